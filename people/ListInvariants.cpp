#include "people/ListInvariants.h"

#include <vector>

#include <QItemSelectionModel>

#include "people/PeopleListUnit.h"
#include "records/DBUnit.h"

std::string CheckStoneCounts() {
  std::vector<int> Counted(StoneCount, 0);
  for (int i = 0; i < PersonCount; ++i) {
    const uint8_t S = PersonListState[i];
    if ((S == lsListed || S == lsListedSelected) && PersonTable[i].StoneIndex >= 0)
      ++Counted[PersonTable[i].StoneIndex];
  }
  for (int s = 0; s < StoneCount; ++s)
    if (Counted[s] != StoneListedCount[s])
      return "stone " + std::to_string(s) + " counts " + std::to_string(StoneListedCount[s]) +
             " listed people, holds " + std::to_string(Counted[s]);
  return {};
}

std::string CheckListRows(const TPeopleListForm &List, bool SelectionFollowsStates) {
  const int Rows = List.Model->rowCount();
  int Row = 0;
  for (int i = 0; i < PersonCount; ++i) {
    const uint8_t S = PersonListState[i];
    if (S == lsNotListed)
      continue;
    if (Row >= Rows)
      return "person " + std::to_string(i) + " is listed but has no row";
    if (List.PersonAtRow(Row) != i)
      return "row " + std::to_string(Row) + " shows person " +
             std::to_string(List.PersonAtRow(Row)) + ", not " + std::to_string(i);
    const bool Selected = List.ListBox->selectionModel()->isRowSelected(Row, QModelIndex());
    if (SelectionFollowsStates && Selected != (S == lsListedSelected))
      return "row " + std::to_string(Row) + (Selected ? " is selected" : " is not selected") +
             " but its person has state " + std::to_string(S);
    ++Row;
  }
  if (Row != Rows)
    return std::to_string(Rows - Row) + " rows more than listed people";
  return {};
}
