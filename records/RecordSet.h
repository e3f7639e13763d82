#pragma once
// One cemetery's records as a value the program hands about: the tables and
// what is worked out from them once (the stone index, the people under each
// stone, how far the plan reaches). A set never changes once made. Those
// that show records hold the set they show, so records opened while the
// program runs replace a set without pulling tables from under anybody.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "records/DBUnit.h"

class TStoneIndex;

// The people under one stone, in table order: a run of one array the set
// keeps for all stones.
class TPeopleOnStone {
public:
  TPeopleOnStone(const int *Begin, const int *End) : FBegin(Begin), FEnd(End) {}
  const int *begin() const { return FBegin; }
  const int *end() const { return FEnd; }
  size_t size() const { return size_t(FEnd - FBegin); }
  bool empty() const { return FBegin == FEnd; }
  int operator[](size_t i) const { return FBegin[i]; }

private:
  const int *FBegin, *FEnd;
};

class TRecordSet {
public:
  // The records compiled into the program.
  static std::shared_ptr<const TRecordSet> BuiltIn();

  // Tables whose arrays Owner keeps alive (null when they are static).
  // Folder: where they were read from, empty for the built-in records.
  TRecordSet(const TRecordTables &Tables, std::shared_ptr<const void> Owner, std::string Folder);
  // With the stone index already made of the same stone table.
  TRecordSet(const TRecordTables &Tables, std::shared_ptr<const void> Owner, std::string Folder,
             std::unique_ptr<TStoneIndex> Index);
  ~TRecordSet();
  TRecordSet(const TRecordSet &) = delete;
  TRecordSet &operator=(const TRecordSet &) = delete;

  const TRecordTables &Tables() const { return FTables; }
  const std::string &Folder() const { return FFolder; }
  // Different for every set made in this run: what a cache of worked-out
  // figures keys them by (an address may come again for another set).
  uint64_t Serial() const { return FSerial; }

  int StoneCount() const { return FTables.StoneCount; }
  int PersonCount() const { return FTables.PersonCount; }
  const TStoneRec &Stone(int Index) const;
  const TPersonRec &Person(int Index) const;
  const char *FamilyName(int Index) const;
  // The key a visitor reads on site, such as "R21-030".
  const char *StoneKey(int Stone) const;
  // The person of that number; -1 when nobody has it.
  int PersonNumbered(uint32_t Number) const;

  // Worked out at first use, once, from any thread.
  const TStoneIndex &StoneIndex() const;
  // The people under a stone, in table order.
  TPeopleOnStone PeopleUnderStone(int Stone) const;
  // The farthest any stone centre or landmark point lies from the survey
  // origin along either axis, in survey units, plus room for a stone's
  // corners, its circle and its label.
  double SurveyReach() const;

  // Works out now what would otherwise wait for its first use: for a reader
  // off the window's thread.
  void Prepare() const;

private:
  TRecordTables FTables;
  std::shared_ptr<const void> FOwner;
  std::string FFolder;
  uint64_t FSerial;

  mutable std::once_flag FIndexOnce, FPeopleOnce, FNumbersOnce;
  mutable std::unique_ptr<TStoneIndex> FIndex;
  // The people under stone S: FPeopleOnStones[FPeopleStart[S] ..
  // FPeopleStart[S + 1]).
  mutable std::vector<int> FPeopleStart, FPeopleOnStones;
  // Person numbers with their people, by number.
  mutable std::vector<std::pair<uint32_t, int>> FNumbers;
  double FReach = 0;
};

using TRecordSetPtr = std::shared_ptr<const TRecordSet>;
