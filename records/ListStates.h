#pragma once
// Who is in the people list: the list state of every person, and for every
// stone the number of its people in states lsListed and lsListedSelected,
// which the painters read to find the graves to circle. No Qt: the object
// that tells the windows about changes wraps one of these.

#include <cstdint>
#include <vector>

#include "records/DBUnit.h"

class TListStates {
public:
  TListStates();

  uint8_t ListState(int Person) const;
  // People of the stone in states lsListed and lsListedSelected.
  int ListedCount(int Stone) const;
  // Whether anybody under the stone is in State; a stone outside the table
  // (such as -1, no grave) asks about the people without a grave.
  bool HasPersonOnStone(int Stone, uint8_t State) const;
  bool AnyListed() const { return FListed > 0; }
  int Listed() const { return FListed; }

  // Keeps the stone counts equal to the people in states 2 and 3.
  void SetListState(int Person, uint8_t Value);
  void ClearListStates();
  // Every selected person becomes merely listed.
  void DeselectListed();

  // The people under a stone, in table order.
  const std::vector<int> &PeopleOfStone(int Stone) const;

private:
  std::vector<uint8_t> FStates;
  std::vector<uint32_t> FStoneCounts;
  int FListed = 0;
};
