/*
 * Holds the one active record set and offers it both whole and through a global name for each
 * table. Those names are references into ActiveRecordTables, so they follow when UseRecordTables
 * overwrites it.
 */
#include "records/DBUnit.h"

#include "base/Assertion.h"

// Defined, with constant initialisation, by the generated tables: the
// built-in set until UseRecordTables replaces it.
extern TRecordTables ActiveRecordTables;

const TRecordTables &RecordTables() { return ActiveRecordTables; }

// Copies the pointers, not the arrays, so the arrays behind Tables must outlive their use here.
// Pointers read from the earlier set still lead to its arrays.
void UseRecordTables(const TRecordTables &Tables) {
  TW_REQUIRE(Tables.FamilyNameCount >= 1 && Tables.FirstPersonFamily >= 1 &&
             Tables.FirstPersonFamily <= Tables.FamilyNameCount);
  ActiveRecordTables = Tables;
}

// The index must belong to the set now active: with StoneCount 3, only 0 to 2 pass.
const char *StoneKey(int StoneIndex) {
  TW_REQUIRE(StoneIndex >= 0 && StoneIndex < ActiveRecordTables.StoneCount);
  return ActiveRecordTables.StoneKeys[StoneIndex];
}

// decltype gives the member's exact type; with another type the reference could bind to a
// temporary copy and miss a later UseRecordTables.
#define TW_TABLE(Name, Count)                                                                      \
  decltype(TRecordTables::Name) const &Name = ActiveRecordTables.Name;                             \
  const int &Count = ActiveRecordTables.Count;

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

#define TW_LANDMARK(Name, Slot)                                                                    \
  const TPoint *const &Name##Points = ActiveRecordTables.LandmarkPoints[Slot];                     \
  const int &Name##PointCount = ActiveRecordTables.LandmarkPointCounts[Slot];

TW_LANDMARK(MeetingHouse, 0)
TW_LANDMARK(Garage, 1)
TW_LANDMARK(StoneWall, 2)
TW_LANDMARK(IronFence, 3)
TW_LANDMARK(PicketFence, 4)
TW_LANDMARK(Driveway1, 5)
TW_LANDMARK(Driveway2, 6)
TW_LANDMARK(Driveway3, 7)
TW_LANDMARK(Driveway4, 8)
TW_LANDMARK(Driveway5, 9)
TW_LANDMARK(Driveway6, 10)
#undef TW_LANDMARK
