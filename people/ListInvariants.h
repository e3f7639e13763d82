#pragma once
// What must hold between the list states, the stone counts and the people
// list after every user action. Empty when all holds, else what broke.

#include <string>

class TListStates;
class TPeopleListForm;

// Every stone's count of listed people equals its people in states 2 and 3.
std::string CheckStoneCounts(const TListStates &States);
// The list's rows are the people in states 1 to 3, in person-table order;
// with SelectionFollowsStates (right after RefreshList) the selected rows are
// exactly the people in state 3.
std::string CheckListRows(const TPeopleListForm &List, bool SelectionFollowsStates);
