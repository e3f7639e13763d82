/*
 * Checks the people list against its sources: it counts again, from the person table and the list
 * states, what the stone counts and the list's rows should say. Both checks only read, and both
 * stop at the first mismatch and put it in words, so an empty string means that everything agreed.
 */
#include "people/ListInvariants.h"

#include <vector>

#include "people/PeopleListUnit.h"
#include "peoplelist/PeopleList.h"

std::string CheckStoneCounts(const TListStates &States) {
  const TRecordTables &T = States.Records().Tables();
  const int StoneCount = T.StoneCount, PersonCount = T.PersonCount;
  const TPersonRec *PersonTable = T.PersonTable;
  // One slot for each stone, all starting at 0, so a stone with nobody listed is compared too and
  // must have a count of 0.
  std::vector<int> Counted(size_t(StoneCount), 0);
  for (int i = 0; i < PersonCount; ++i) {
    const uint8_t S = States.ListState(i);
    if ((S == lsListed || S == lsListedSelected) && PersonTable[i].StoneIndex >= 0)
      ++Counted[PersonTable[i].StoneIndex];
  }
  for (int s = 0; s < StoneCount; ++s)
    if (Counted[s] != States.ListedCount(s))
      return "stone " + std::to_string(s) + " counts " + std::to_string(States.ListedCount(s)) +
             " listed people, holds " + std::to_string(Counted[s]);
  return {};
}

// Walks the person table and the rows side by side. Row moves on only past a listed person, so it
// is the row the next listed person must have: with persons 2 and 5 listed, row 0 must show 2 and
// row 1 must show 5.
std::string CheckListRows(const TPeopleListForm &List, bool SelectionFollowsStates) {
  const TListStates &States = List.PeopleList().States();
  const int PersonCount = States.Records().PersonCount();
  const int Rows = List.RowCount();
  int Row = 0;
  for (int i = 0; i < PersonCount; ++i) {
    const uint8_t S = States.ListState(i);
    if (S == lsNotListed)
      continue;
    if (Row >= Rows)
      return "person " + std::to_string(i) + " is listed but has no row";
    if (List.PersonAtRow(Row) != i)
      return "row " + std::to_string(Row) + " shows person " +
             std::to_string(List.PersonAtRow(Row)) + ", not " + std::to_string(i);
    const bool Selected = List.RowSelected(Row);
    if (SelectionFollowsStates && Selected != (S == lsListedSelected))
      return "row " + std::to_string(Row) + (Selected ? " is selected" : " is not selected") +
             " but its person has state " + std::to_string(S);
    ++Row;
  }
  // Row now equals the number of listed people, so 5 rows for 3 people are reported as 2 too many.
  if (Row != Rows)
    return std::to_string(Rows - Row) + " rows more than listed people";
  return {};
}
