// The About box names the program and the records in use, and shows nothing
// but the records' own words besides: no cemetery is built into its texts.
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "WindowTestSupport.h"
#include "app/AboutBoxUnit.h"
#include "peoplelist/PeopleList.h"
#include "tests/support/TestRecords.h"

using printtest::Answer;

namespace {

struct TShown {
  QString Title;
  QStringList Lines;
};

// The About box as the About button opens it.
TShown OpenAbout(TViewer &V) {
  TShown Shown;
  bool Answered = false;
  Answer<TAboutBox>(
      [&](TAboutBox *B) {
        Shown.Title = B->windowTitle();
        for (const QLabel *L : B->findChildren<QLabel *>())
          if (L->isVisible())
            Shown.Lines << L->text();
        QTest::keyClick(B, Qt::Key_Return);
      },
      &Answered);
  QTest::mouseClick(Named<QPushButton>(&V.Main(), "AboutButton"), Qt::LeftButton);
  EXPECT_TRUE(Answered);
  return Shown;
}

} // namespace

TEST(AboutBox, NamesTheProgramAndTheRecordsInUse) {
  QStringList Own;
  for (int k = 0; k < RecordTables().AboutLineCount; ++k)
    Own << QString::fromUtf8(RecordTables().AboutLines[k]);
  const QString Records = "Records: " + QString::fromUtf8(RecordTables().Caption);
  TViewer V(std::nullopt, std::make_shared<const TRecordSet>(RecordTables(), TestRecords(), ""));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  {
    SCOPED_TRACE("built-in records");
    const TShown Shown = OpenAbout(V);
    EXPECT_EQ(Shown.Title, "Tarnwick Map");
    EXPECT_EQ(Shown.Lines, QStringList({Records, "Built into the program"}) + Own);
  }
  // Other records opened while the program runs: nothing of the first shows.
  TRecordTables Hillside = RecordTables();
  Hillside.Caption = "Hillside Burial Ground";
  Hillside.AboutLineCount = 0;
  V.People().SetRecords(
      std::make_shared<const TRecordSet>(Hillside, TestRecords(), "/srv/records/hillside"));
  {
    SCOPED_TRACE("records from a folder");
    const TShown Shown = OpenAbout(V);
    EXPECT_EQ(Shown.Title, "Tarnwick Map");
    EXPECT_EQ(Shown.Lines,
              QStringList({"Records: Hillside Burial Ground", "Folder: /srv/records/hillside"}));
    EXPECT_EQ(V.Main().windowTitle(), "Hillside Burial Ground");
  }
}
