#include "records/ListStates.h"

#include <algorithm>

#include "base/Assertion.h"

namespace {

// The people under each stone, in table order: built once, since people do
// not move.
const std::vector<std::vector<int>> &StonePeople() {
  static const std::vector<std::vector<int>> People = [] {
    std::vector<std::vector<int>> P(StoneCount);
    for (int i = 0; i < PersonCount; ++i)
      if (PersonTable[i].StoneIndex >= 0)
        P[PersonTable[i].StoneIndex].push_back(i);
    return P;
  }();
  return People;
}

bool CountsUnderStone(uint8_t State) { return State == lsListed || State == lsListedSelected; }

} // namespace

TListStates::TListStates() : FStates(PersonCount, lsNotListed), FStoneCounts(StoneCount, 0) {}

uint8_t TListStates::ListState(int Person) const {
  TW_REQUIRE(Person >= 0 && Person < PersonCount);
  return FStates[Person];
}

int TListStates::ListedCount(int Stone) const {
  TW_REQUIRE(Stone >= 0 && Stone < StoneCount);
  return int(FStoneCounts[Stone]);
}

const std::vector<int> &TListStates::PeopleOfStone(int Stone) const {
  TW_REQUIRE(Stone >= 0 && Stone < StoneCount);
  return StonePeople()[Stone];
}

bool TListStates::HasPersonOnStone(int Stone, uint8_t State) const {
  // The painters ask this for every highlighted stone on every paint: only
  // the people under the stone can match.
  if (Stone < 0 || Stone >= StoneCount) {
    for (int i = 0; i < PersonCount; ++i)
      if (FStates[i] == State && PersonTable[i].StoneIndex == Stone)
        return true;
    return false;
  }
  return std::any_of(StonePeople()[Stone].begin(), StonePeople()[Stone].end(),
                     [&](int i) { return FStates[i] == State; });
}

void TListStates::SetListState(int Person, uint8_t Value) {
  TW_REQUIRE(Person >= 0 && Person < PersonCount && Value <= lsListedSelected);
  const uint8_t Old = FStates[Person];
  const int K = PersonTable[Person].StoneIndex;
  if (K != -1) {
    if (!CountsUnderStone(Old) && CountsUnderStone(Value))
      ++FStoneCounts[K];
    else if (CountsUnderStone(Old) && !CountsUnderStone(Value))
      --FStoneCounts[K];
  }
  FListed += (Value != lsNotListed) - (Old != lsNotListed);
  FStates[Person] = Value;
}

void TListStates::ClearListStates() {
  std::fill(FStates.begin(), FStates.end(), lsNotListed);
  std::fill(FStoneCounts.begin(), FStoneCounts.end(), 0);
  FListed = 0;
}

void TListStates::DeselectListed() {
  // Both states count under a stone, so the counts stay as they are.
  for (uint8_t &S : FStates)
    if (S == lsListedSelected)
      S = lsListed;
}
