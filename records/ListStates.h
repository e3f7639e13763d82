#pragma once
// Who is in the people list: the list state of every person, and for every
// stone the number of its people in states lsListed and lsListedSelected,
// which the painters read to find the graves to circle. No Qt: the object
// that tells the windows about changes wraps one of these.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/ZeroedArray.h"
#include "records/DBUnit.h"
#include "records/RecordSet.h"

class TListStates {
public:
  // Everybody of the set, nobody listed. The set must outlive the states.
  explicit TListStates(const TRecordSet &ARecords);

  const TRecordSet &Records() const { return *FRecords; }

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
  TPeopleOnStone PeopleOfStone(int Stone) const;
  // The stones with a ListedCount above 0, in no particular order: what a
  // painter of a few highlights over a large cemetery walks.
  const std::vector<int> &ListedStones() const { return FListedStones; }

  // The stones whose highlights may have changed since a reader's last
  // look (Seen, which this moves on), so that a kept picture of them can be
  // mended where they changed. False when the reader must draw them all
  // again: too many changes to keep, the list cleared, or another list put
  // in this one's place.
  bool StonesChangedSince(uint64_t &Seen, std::vector<int> &Stones) const;

private:
  void CountOnStone(int Stone, int By);

  // Changes numbered from one count for all lists, so that a number seen on
  // one list is never taken for a number of another.
  class TChangeLog {
  public:
    TChangeLog() { Restart(); }
    // A copy starts afresh: its history is not the original's.
    TChangeLog(const TChangeLog &) { Restart(); }
    TChangeLog &operator=(const TChangeLog &) {
      Restart();
      return *this;
    }
    void Note(int Stone);
    void Restart();
    bool Since(uint64_t &Seen, std::vector<int> &Stones) const;

  private:
    uint64_t FFloor = 0, FLast = 0;
    std::vector<std::pair<uint64_t, int>> FEntries;
  };

  const TRecordSet *FRecords;
  // Zeros (lsNotListed) until people are listed: most of a large set never is.
  TZeroedArray<uint8_t> FStates;
  TZeroedArray<uint32_t> FStoneCounts;
  int FListed = 0;
  std::vector<int> FListedStones;
  // Each stone's place in FListedStones, read only while its count is above 0.
  TZeroedArray<int> FListedPlace;
  TChangeLog FChanges;
};
