// The main window tells when texts hold characters no installed font draws:
// a notice over the map naming them and the package to install, which stays
// until its close button is clicked; the records in use raise it only for a
// character no installed font has, and it goes with them.
#include <memory>
#include <string>
#include <vector>

#include <QToolButton>
#include <gtest/gtest.h>

#include "FontOracle.h"
#include "WindowTestSupport.h"
#include "app/LastingNotice.h"
#include "app/RecordFontCheck.h"
#include "tests/support/TestRecords.h"

namespace {

constexpr int WaitMs = 20000;

TLastingNotice *NoticeOver(QWidget *Pane) {
  return Pane->findChild<TLastingNotice *>(QStringLiteral("MissingFontNotice"),
                                           Qt::FindDirectChildrenOnly);
}

// Some visible character of the records in use that no installed font has.
bool RecordsHaveCharacterWithoutFont() {
  const TRecordTables &T = RecordTables();
  TTextCharacters Seen;
  ForEachRecordText(T, [&](std::string_view Text) { Seen.AddUtf8(Text); });
  for (const char32_t C : Seen.Characters())
    if (!IsInvisibleCharacter(C) && !SomeFamilyHas(C))
      return true;
  return false;
}

} // namespace

TEST(MissingFontNotice, TellsOverTheMapUntilClosed) {
  const char32_t C = PrivateUseWithoutFont();
  if (C == 0)
    GTEST_SKIP() << "every private-use character has a font on this machine";
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  QWidget *Map = &V.Detail();
  const std::string Name = "Ann " + QString::fromUcs4(&C, 1).toStdString() + "\u200D";
  TFontCheck *Check = CheckFonts(Map, [&Name](const auto &Add) {
    Add("Berg");
    Add(Name);
  });
  ASSERT_TRUE(QTest::qWaitFor([Check] { return Check->IsDone(); }, WaitMs));
  TLastingNotice *Notice = NoticeOver(Map);
  ASSERT_NE(Notice, nullptr);
  EXPECT_TRUE(Notice->isVisible());
  const QString Code = QStringLiteral("U+%1").arg(uint(C), 4, 16, QLatin1Char('0')).toUpper();
  EXPECT_EQ(Notice->Text(), QStringLiteral("Some of the records use characters no installed font "
                                           "can draw (%1). Install fonts-noto to see them.")
                                .arg(Code));
  // Within the map, above its scroll bar.
  EXPECT_TRUE(V.Detail().viewport()->geometry().contains(Notice->geometry()))
      << "notice " << QDebug::toString(Notice->geometry()).toStdString() << " viewport "
      << QDebug::toString(V.Detail().viewport()->geometry()).toStdString();

  QTest::mouseClick(Notice->CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(Notice->isVisible());
}

TEST(MissingFontNotice, RecordsInUseTellOnlyOfCharactersNoFontHas) {
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  auto *Check = V.Detail().findChild<TFontCheck *>();
  ASSERT_NE(Check, nullptr) << "the records in use are not checked";
  ASSERT_TRUE(QTest::qWaitFor([Check] { return Check->IsDone(); }, WaitMs));
  TLastingNotice *Notice = NoticeOver(&V.Detail());
  const bool Shown = Notice && Notice->isVisible();
  EXPECT_EQ(Shown, RecordsHaveCharacterWithoutFont())
      << (Shown ? Notice->Text().toStdString() : "no notice");
}

TEST(MissingFontNotice, GoesWithTheRecordsThatRaisedIt) {
  const char32_t C = PrivateUseWithoutFont();
  if (C == 0)
    GTEST_SKIP() << "every private-use character has a font on this machine";
  if (RecordsHaveCharacterWithoutFont())
    GTEST_SKIP() << "the records in use raise the notice themselves";
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  // The records in use with a given name holding the character, and the
  // records in use as they are.
  struct TOwned {
    TRecordSetPtr Texts;
    std::string Name;
    std::vector<const char *> Given;
  };
  auto Own = std::make_shared<TOwned>();
  Own->Texts = TestRecords();
  Own->Name = "Ann " + QString::fromUcs4(&C, 1).toStdString();
  Own->Given.assign(GivenNames, GivenNames + GivenNameCount);
  Own->Given[size_t(PersonTable[0].GivenIndex)] = Own->Name.c_str();
  TRecordTables Tables = RecordTables();
  Tables.GivenNames = Own->Given.data();
  const auto Odd = std::make_shared<const TRecordSet>(Tables, Own, "");
  const auto Plain = std::make_shared<const TRecordSet>(RecordTables(), TestRecords(), "");
  const auto Shown = [&] {
    const TLastingNotice *Notice = NoticeOver(&V.Detail());
    return Notice && Notice->isVisible();
  };

  // Replaced before their check ended: what it finds tells of nothing shown.
  V.People().SetRecords(Odd);
  V.People().SetRecords(Plain);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const TFontCheck *Check : V.Detail().findChildren<TFontCheck *>())
          if (!Check->IsDone())
            return false;
        return true;
      },
      WaitMs));
  QApplication::processEvents();
  EXPECT_FALSE(Shown()) << "a notice of records no longer in use";

  // Checked, then replaced by records every character of which has a font.
  V.People().SetRecords(Odd);
  ASSERT_TRUE(QTest::qWaitFor(Shown, WaitMs));
  V.People().SetRecords(Plain);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Shown(); }, WaitMs))
      << "the notice stays over records that draw whole";
}
