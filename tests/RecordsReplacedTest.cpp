// Other records coming while something of the old ones is open, as a folder
// read in the background puts them in use: the find field and the stone
// dialog let go of what they showed and work on the new records.
#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/AddClickedStoneInfoDlgUnit.h"
#include "find/FindIndex.h"
#include "mapwindows/DetailMapKeyboard.h"
#include "people/FindField.h"
#include "records/RecordFolder.h"
#include "tests/support/TestRecords.h"

namespace {

// A record folder of the tests other than the records in use; null when
// each reads as those.
TRecordSetPtr OtherRecords() {
  for (const char *Name : {"multiscript", "turned-edges"}) {
    std::vector<std::string> Faults;
    TRecordSetPtr Set =
        ReadRecordFolder(std::string(TW_TEST_RECORDS_DIR "/") + Name, Faults);
    if (Set && std::string(Set->Tables().Caption) != RecordTables().Caption)
      return Set;
  }
  return nullptr;
}

// The records in use with their stones in the opposite file order: every
// stone number names another grave.
TRecordSetPtr StonesReversed() {
  struct TOwned {
    TRecordSetPtr Texts;
    std::vector<TStoneRec> Stones;
    std::vector<const char *> Keys;
    std::vector<TPersonRec> People;
  };
  auto Own = std::make_shared<TOwned>();
  const TRecordTables &T = RecordTables();
  Own->Texts = TestRecords();
  for (int s = T.StoneCount - 1; s >= 0; --s) {
    Own->Stones.push_back(T.StoneTable[s]);
    Own->Keys.push_back(T.StoneKeys[s]);
  }
  Own->People.assign(T.PersonTable, T.PersonTable + T.PersonCount);
  for (TPersonRec &P : Own->People)
    if (P.StoneIndex >= 0)
      P.StoneIndex = T.StoneCount - 1 - P.StoneIndex;
  TRecordTables Reversed = T;
  Reversed.StoneTable = Own->Stones.data();
  Reversed.StoneKeys = Own->Keys.data();
  Reversed.PersonTable = Own->People.data();
  return std::make_shared<const TRecordSet>(Reversed, Own, "");
}

QString Text(const char *Utf8) { return QString::fromUtf8(Utf8); }

} // namespace

TEST(RecordsReplaced, TheFindFieldFindsInTheNewRecords) {
  const TRecordSetPtr Other = OtherRecords();
  if (!Other)
    GTEST_SKIP() << "no record folder of the tests differs from the records in use";
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  TFindField &Field = *V.List().FindField();
  // The field is used on the records in use: its index is made.
  QTest::keyClick(V.ListView(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(Field.isVisible());
  TypeText(Field.Edit(), Text(FamilyNames[PersonTable[0].FamilyIndex]).left(2));

  V.People().SetRecords(Other);
  EXPECT_FALSE(Field.isVisible()) << "what it showed named people of the records gone";

  // A family name of the new records finds its people there.
  QString Family;
  for (int p = Other->PersonCount() - 1; p >= 0 && Family.isEmpty(); --p)
    if (Other->Person(p).FamilyIndex >= Other->Tables().FirstPersonFamily)
      Family = Text(Other->FamilyName(Other->Person(p).FamilyIndex));
  ASSERT_FALSE(Family.isEmpty()) << "the other records name no family";
  QTest::keyClick(V.ListView(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(Field.isVisible());
  TypeText(Field.Edit(), Family);
  int People = 0;
  bool Found = false;
  for (int Row = 0; Row < Field.Model().rowCount(); ++Row) {
    const TFindResultsModel::TRow &R = Field.Model().Row(Row);
    if (R.Kind != TFindResultsModel::rkPerson)
      continue;
    ++People;
    ASSERT_LT(R.Value, Other->PersonCount()) << "row " << Row;
    Found = Found || Text(Other->FamilyName(Other->Person(R.Value).FamilyIndex)) == Family;
  }
  EXPECT_GT(People, 0) << Family.toStdString();
  EXPECT_TRUE(Found) << "nobody of the family " << Family.toStdString() << " among the results";
}

TEST(RecordsReplaced, TheStoneDialogGoesWithTheRecordsItShowed) {
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  const TRecordSetPtr Reversed = StonesReversed();
  V.ZoomBar()->setValue(20);
  V.Detail().CenterOnStone(StoneCount / 2);
  V.Detail().setFocus();
  QApplication::processEvents();
  // The cursor on a grave whose number, in the reversed records, names a
  // grave with other people.
  int Stone = -1;
  for (int Steps = 0; Steps < 200 && Stone == -1; ++Steps) {
    QTest::keyClick(&V.Detail(), Qt::Key_Tab);
    const int S = V.Detail().Keyboard().CursorStone();
    if (S == -1)
      break;
    const QString Who = TDetailMapWithPeopleInfoForm::FillStoneInfo(*TestRecords(), S);
    if (!Who.isEmpty() && Who != TDetailMapWithPeopleInfoForm::FillStoneInfo(*Reversed, S))
      Stone = S;
  }
  if (Stone == -1)
    GTEST_SKIP() << "no grave in view whose number names other people once reversed";

  bool Came = false, StayedOpen = false;
  QTimer::singleShot(0, [&] {
    auto *Dlg = qobject_cast<TAddClickedStoneInfoDlg *>(QApplication::activeModalWidget());
    if (!Dlg)
      return;
    Came = true;
    // The folder read meanwhile puts its records in use.
    V.People().SetRecords(Reversed);
    QApplication::processEvents();
    StayedOpen = Dlg->isVisible();
    if (StayedOpen)
      QTest::keyClick(Dlg, Qt::Key_Return);
  });
  QTest::keyClick(&V.Detail(), Qt::Key_Return);
  ASSERT_TRUE(Came);
  EXPECT_FALSE(StayedOpen) << "the dialog stays over records that no longer hold its grave";
  EXPECT_FALSE(V.People().AnyListed()) << "people listed whom the dialog did not show";
}
