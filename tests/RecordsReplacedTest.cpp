// Other records coming while something of the old ones is open, as a folder
// read in the background puts them in use: the find field lets go of what it
// showed and works on the new records.
#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "find/FindIndex.h"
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
