/*
 * Keeps a state byte for each person, with the totals painters need to find stones without walking
 * the people. SetListState adjusts a stone's count through CountOnStone, which also keeps the
 * unordered list of counted stones, and then notes the stone in the change log. Readers with a
 * kept picture ask that log which stones changed after the number they last saw.
 */
#include "records/ListStates.h"

#include <algorithm>

#include "base/Assertion.h"

namespace {

bool CountsUnderStone(uint8_t State) { return State == lsListed || State == lsListedSelected; }

// Counting starts at 1 and a new log takes its floor from here, so a reader whose Seen is still 0
// is told to draw everything.
uint64_t NextChange() {
  static uint64_t Last = 0;
  return ++Last;
}

// More changes than a mended picture would gain from.
constexpr size_t MaxKeptChanges = 4096;

} // namespace

TListStates::TListStates(const TRecordSet &ARecords)
    : FRecords(&ARecords), FStates(size_t(ARecords.PersonCount())),
      FStoneCounts(size_t(ARecords.StoneCount())), FListedPlace(size_t(ARecords.StoneCount())) {
  static_assert(lsNotListed == 0, "a person starts unlisted");
}

uint8_t TListStates::ListState(int Person) const {
  TW_REQUIRE(Person >= 0 && Person < FRecords->PersonCount());
  return FStates[Person];
}

int TListStates::ListedCount(int Stone) const {
  TW_REQUIRE(Stone >= 0 && Stone < FRecords->StoneCount());
  return int(FStoneCounts[Stone]);
}

TPeopleOnStone TListStates::PeopleOfStone(int Stone) const {
  return FRecords->PeopleUnderStone(Stone);
}

bool TListStates::HasPersonOnStone(int Stone, uint8_t State) const {
  // The painters ask this for every highlighted stone on every paint: only
  // the people under the stone can match.
  if (Stone < 0 || Stone >= FRecords->StoneCount()) {
    for (int i = 0; i < FRecords->PersonCount(); ++i)
      if (FStates[i] == State && FRecords->Person(i).StoneIndex == Stone)
        return true;
    return false;
  }
  const TPeopleOnStone People = FRecords->PeopleUnderStone(Stone);
  return std::any_of(People.begin(), People.end(), [&](int i) { return FStates[i] == State; });
}

void TListStates::SetListState(int Person, uint8_t Value) {
  TW_REQUIRE(Person >= 0 && Person < FRecords->PersonCount() && Value <= lsListedSelected);
  const uint8_t Old = FStates[Person];
  const int K = FRecords->Person(Person).StoneIndex;
  if (K != -1) {
    if (!CountsUnderStone(Old) && CountsUnderStone(Value))
      CountOnStone(K, +1);
    else if (CountsUnderStone(Old) && !CountsUnderStone(Value))
      CountOnStone(K, -1);
  }
  // Each comparison yields 0 or 1: lsNotListed to lsListed adds 1 - 0, lsListed to
  // lsListedSelected adds 1 - 1.
  FListed += (Value != lsNotListed) - (Old != lsNotListed);
  FStates[Person] = Value;
  if (K != -1 && Old != Value)
    FChanges.Note(K);
}

void TListStates::CountOnStone(int Stone, int By) {
  FStoneCounts[Stone] += By;
  // A fall from 2 also ends at 1, but that stone is already in the list; By tells the two apart.
  if (FStoneCounts[Stone] == 1 && By > 0) {
    FListedPlace[Stone] = int(FListedStones.size());
    FListedStones.push_back(Stone);
  } else if (FStoneCounts[Stone] == 0) {
    // The last stone takes the leaving one's place.
    const int Place = FListedPlace[Stone];
    // With {4, 7, 9} and 4 leaving, 9 moves to place 0, giving {9, 7}. If the last stone leaves,
    // it is assigned to itself and then popped.
    FListedStones[Place] = FListedStones.back();
    FListedPlace[FListedStones[Place]] = Place;
    FListedStones.pop_back();
  }
}

void TListStates::ClearListStates() {
  std::fill(FStates.begin(), FStates.end(), lsNotListed);
  for (int Stone : FListedStones)
    FStoneCounts[Stone] = 0;
  FListedStones.clear();
  FListed = 0;
  FChanges.Restart();
}

void TListStates::DeselectListed() {
  // Both states count under a stone, so the counts stay as they are.
  for (size_t i = 0; i < FStates.size(); ++i)
    if (FStates[i] == lsListedSelected) {
      FStates[i] = lsListed;
      if (FRecords->Person(i).StoneIndex != -1)
        FChanges.Note(FRecords->Person(i).StoneIndex);
    }
}

bool TListStates::StonesChangedSince(uint64_t &Seen, std::vector<int> &Stones) const {
  return FChanges.Since(Seen, Stones);
}

void TListStates::TChangeLog::Restart() {
  FEntries.clear();
  FFloor = FLast = NextChange();
}

void TListStates::TChangeLog::Note(int Stone) {
  // Restart lifts the floor above the numbers readers hold, so they draw everything and this stone
  // needs no entry.
  if (FEntries.size() >= MaxKeptChanges) {
    Restart();
    return;
  }
  FLast = NextChange();
  FEntries.emplace_back(FLast, Stone);
}

// Entries ascend, so the walk stops at the first one seen: with (6, 3), (8, 3), (9, 2) and Seen 6,
// Stones becomes {2, 3} and Seen 9. A stone noted twice after Seen appears twice.
bool TListStates::TChangeLog::Since(uint64_t &Seen, std::vector<int> &Stones) const {
  Stones.clear();
  const bool Kept = Seen >= FFloor;
  if (Kept)
    for (auto E = FEntries.rbegin(); E != FEntries.rend() && E->first > Seen; ++E)
      Stones.push_back(E->second);
  Seen = FLast;
  return Kept;
}
