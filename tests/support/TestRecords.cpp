/*
 * Picks the one record set of a test run and serves it to the tests. The first TestRecords() call
 * loads it and copies its tables into Tables. The accessor functions go through that call, but the
 * table names are plain references into Tables and load nothing. They show the built-in records
 * until the call has been made.
 */
#include "tests/support/TestRecords.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/RecordFolder.h"
#include "records/StoneIndex.h"

extern const TRecordTables BuiltInRecordTables;

namespace {

// What the names below read: the built-in tables (constant, so ready before
// any test's own initialisation) until TestRecords puts its set's here.
TRecordTables Tables = BuiltInRecordTables;

TRecordSetPtr Load() {
  const char *Dir = std::getenv("TW_TEST_RECORDS");
  // An empty variable counts as unset.
  if (!Dir || !*Dir)
    return TRecordSet::BuiltIn();
  std::vector<std::string> Faults;
  TRecordSetPtr Set = ReadRecordFolder(Dir, Faults);
  if (!Set) {
    for (const std::string &F : Faults)
      std::fprintf(stderr, "%s\n", F.c_str());
    std::fprintf(stderr, "TW_TEST_RECORDS=%s: the records do not read\n", Dir);
    // Ends the program rather than hand on a null set, which the accessors would dereference.
    std::exit(2);
  }
  return Set;
}

} // namespace

const TRecordSetPtr &TestRecords() {
  // The static's initialiser runs once, so Tables is switched a single time.
  static const TRecordSetPtr Set = [] {
    TRecordSetPtr S = Load();
    Tables = S->Tables();
    return S;
  }();
  return Set;
}

const TRecordTables &RecordTables() { return TestRecords()->Tables(); }
const TStoneIndex &StoneIndex() { return TestRecords()->StoneIndex(); }
TPeopleOnStone PeopleUnderStone(int Stone) {
  return TestRecords()->PeopleUnderStone(Stone);
}
const char *StoneKey(int Stone) { return TestRecords()->StoneKey(Stone); }

const TLandmarkRec *LandmarkNamed(const char *Name) {
  const TRecordTables &T = RecordTables();
  for (int k = 0; k < T.LandmarkCount; ++k)
    if (std::string(T.Landmarks[k].Name) == Name)
      return &T.Landmarks[k];
  return nullptr;
}

// References to the fields of Tables, not copies: a copied pointer or count would still show the
// built-in records after TestRecords() assigns Tables.
#define TW_TABLE(Name, Count)                                                                      \
  decltype(TRecordTables::Name) const &Name = Tables.Name;                                         \
  const int &Count = Tables.Count;

TW_TABLE(FamilyNames, FamilyNameCount)
TW_TABLE(GivenNames, GivenNameCount)
TW_TABLE(NameAdditions, NameAdditionCount)
TW_TABLE(MonthTexts, MonthTextCount)
TW_TABLE(DayTexts, DayTextCount)
TW_TABLE(YearTexts, YearTextCount)
TW_TABLE(FullDates, FullDateCount)
TW_TABLE(Inscriptions, InscriptionCount)
TW_TABLE(NoteTexts, NoteTextCount)
TW_TABLE(DirectionTable, DirectionCount)
TW_TABLE(RowTable, RowCount)
TW_TABLE(StoneTable, StoneCount)
TW_TABLE(PersonTable, PersonCount)
#undef TW_TABLE
