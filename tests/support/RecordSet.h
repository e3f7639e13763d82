#pragma once
// Searches over the records the program was built with. Tests, benchmarks and
// the exerciser take their people, stones and families from here, never from
// the sample's numbers, so that they run on any record folder.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/DBUnit.h"
#include "tests/support/TestRecords.h"

namespace recordset {

// Whether the tables are the sample of data/ (the build tells).
bool AreTheSample();

// The first person in table order for whom Pred holds, or -1.
int FirstPerson(const std::function<bool(const TPersonRec &)> &Pred);
// The person with that record number, or -1.
int PersonNumbered(uint32_t Number);
// The first person whose grave is unknown, and the first whose grave is on the
// map; both from a real family (after the placeholders) and with a given name.
int FirstWithoutGrave();
int FirstWithGrave();

// The people with a grave, nearest the middle of the plan (of the stones'
// extent) first: their graves can be brought to the middle of a map.
std::vector<int> PeopleFromTheMiddle();

int PeopleOnStone(int Stone);
// The first of the stones that hold the most people.
int StoneWithMostPeople();
// The first stone that nobody lies under, or -1.
int EmptyStone();

int FamilySize(int Family);
// The first family after the placeholders with at least Least people, or -1.
int FamilyOfAtLeast(int Least);
// The table index of the family's first person, or -1.
int FirstOfFamily(int Family);

// A record text as the tests compare it (the records are UTF-8).
std::string Family(int Person);
std::string Given(int Person);

} // namespace recordset
