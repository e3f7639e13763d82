#pragma once
// Where the stones lie in survey units, which no scale changes: a uniform
// grid over their centres for finding those near a place, and what a map
// layout needs to bound all stones without visiting each. A record set
// builds its own (TRecordSet::StoneIndex).

#include <vector>

#include "records/DBUnit.h"
#include "records/rExtentUnit.h"

class TStoneIndex {
public:
  // The tables' stone table must outlive the index; the rest of them is
  // read here only.
  // Large tables are sorted on two cores unless OneCore.
  explicit TStoneIndex(const TRecordTables &Tables, bool OneCore = false);

  // The stone table it indexes.
  const TStoneRec *Stones() const { return FStoneTable; }

  // The stones whose centres lie within the survey rectangle (either order
  // of the corners), appended to Out in no particular order.
  void Query(const TrRect &Survey, std::vector<int> &Out) const;

  // The farthest any corner of a stone, or its label's anchor (depth along,
  // half the width across; 6 and 1.5 for an unmarked grave), lies from its
  // centre, in survey units, on either axis.
  double Reach() const { return FReach; }

  // The least and greatest survey X and Y of all stones' corners (empty
  // rectangle when there are no stones: HasStones false).
  bool HasStones() const { return !FSortedByAlong.empty(); }
  const TrRect &CornerBounds() const { return FCornerBounds; }

  // The stones in order of their label anchor along the map's X (survey Y
  // plus the anchor's offset) and along the map's Y (minus survey X, minus
  // the anchor's offset across), least first.
  const std::vector<int> &SortedByAlong() const { return FSortedByAlong; }
  const std::vector<int> &SortedByAcross() const { return FSortedByAcross; }
  // Those keys of a stone, in survey units.
  double AlongKey(int Stone) const;
  double AcrossKey(int Stone) const;

private:
  int CellX(double X) const;
  int CellY(double Y) const;

  const TStoneRec *FStoneTable;
  double FReach = 0;
  TrRect FCornerBounds;
  // The grid: columns over survey X, rows over survey Y; the stones of cell
  // (C, R) are FStones[FStart[R * FColumns + C] .. FStart[... + 1]).
  double FOriginX = 0, FOriginY = 0, FCell = 1;
  int FColumns = 1, FRows = 1;
  std::vector<int> FStart;
  std::vector<int> FStones;
  std::vector<int> FSortedByAlong, FSortedByAcross;
  // Survey centres, X and Y in turn.
  std::vector<double> FCentres;
};

// The indexes 0..N-1 of Keys in the order of their keys, ties in index
// order (-0 and +0 are equal).
void OrderByKey(const std::vector<double> &Keys, std::vector<int> &Out);
