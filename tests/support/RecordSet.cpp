/*
 * Answers questions about the loaded records by scanning the table names of TestRecords.h from the
 * start. People, stones and families are passed around as table indices, with -1 where a search
 * finds nothing. Those names show the set TestRecords() chose only once it has run, so a test
 * calls it before its first search. Nothing is cached: each call scans again.
 */
#include "RecordSet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "records/SurveyUnit.h"
#include "records/rExtentUnit.h"
#include "tests/support/TestRecords.h"

#ifndef TW_RECORDS_ARE_SAMPLE
#error "the build tells whether the records are the sample of data/"
#endif

namespace recordset {

bool AreTheSample() {
  // The build's records, when they are the sample, and no others given.
  return TW_RECORDS_ARE_SAMPLE != 0 && TestRecords() == TRecordSet::BuiltIn();
}

int FirstPerson(const std::function<bool(const TPersonRec &)> &Pred) {
  for (int i = 0; i < PersonCount; ++i)
    if (Pred(PersonTable[i]))
      return i;
  return -1;
}

int PersonNumbered(uint32_t Number) {
  return FirstPerson([Number](const TPersonRec &P) { return P.PersonNumber == Number; });
}

namespace {
// GivenIndex 0 is the empty name, so such a person has no given name.
bool Named(const TPersonRec &P) {
  return P.FamilyIndex >= RecordTables().FirstPersonFamily && P.GivenIndex > 0;
}
} // namespace

int FirstWithoutGrave() {
  return FirstPerson([](const TPersonRec &P) { return Named(P) && P.StoneIndex == -1; });
}

int FirstWithGrave() {
  return FirstPerson([](const TPersonRec &P) { return Named(P) && P.StoneIndex >= 0; });
}

std::vector<int> PeopleFromTheMiddle() {
  TSurvey S{*TestRecords()};
  TrExtent All;
  std::vector<TrPoint> Centre(static_cast<size_t>(StoneCount));
  S.Stones->Reset();
  while (S.Stones->Next()) {
    S.Stones->CenterPoint(Centre[size_t(S.Stones->Index)]);
    All.IncludePoint(Centre[size_t(S.Stones->Index)]);
  }
  // The middle of the bounding box, not the mean of the stones: x values 0, 10 and 100 give 50, so
  // a crowded corner does not pull it over.
  const double MidX = (All.MinX() + All.MaxX()) / 2, MidY = (All.MinY() + All.MaxY()) / 2;
  std::vector<std::pair<double, int>> Far;
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].StoneIndex >= 0) {
      const TrPoint &P = Centre[size_t(PersonTable[i].StoneIndex)];
      Far.emplace_back(std::hypot(P.X - MidX, P.Y - MidY), i);
    }
  // People under one stone have equal distances; the stable sort keeps them in table order.
  std::stable_sort(Far.begin(), Far.end(),
                   [](const auto &A, const auto &B) { return A.first < B.first; });
  std::vector<int> Out;
  for (const auto &F : Far)
    Out.push_back(F.second);
  return Out;
}

int PeopleOnStone(int Stone) {
  int N = 0;
  // Each comparison adds 0 or 1. Stone -1 counts the people without a known grave.
  for (int i = 0; i < PersonCount; ++i)
    N += PersonTable[i].StoneIndex == Stone;
  return N;
}

int StoneWithMostPeople() {
  std::vector<int> On(size_t(StoneCount), 0);
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].StoneIndex >= 0)
      ++On[size_t(PersonTable[i].StoneIndex)];
  // The strict comparison keeps the earliest of equals: counts 2, 5, 5 give stone 1.
  int Best = 0;
  for (int k = 1; k < StoneCount; ++k)
    if (On[size_t(k)] > On[size_t(Best)])
      Best = k;
  return Best;
}

int EmptyStone() {
  std::vector<bool> Held(size_t(StoneCount), false);
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].StoneIndex >= 0)
      Held[size_t(PersonTable[i].StoneIndex)] = true;
  for (int k = 0; k < StoneCount; ++k)
    if (!Held[size_t(k)])
      return k;
  return -1;
}

int FamilySize(int Family) {
  int N = 0;
  for (int i = 0; i < PersonCount; ++i)
    N += PersonTable[i].FamilyIndex == Family;
  return N;
}

int FamilyOfAtLeast(int Least) {
  // A Least of 0 or less accepts the first family, even an empty one.
  for (int F = RecordTables().FirstPersonFamily; F < FamilyNameCount; ++F)
    if (FamilySize(F) >= Least)
      return F;
  return -1;
}

int FirstOfFamily(int Family) {
  return FirstPerson([Family](const TPersonRec &P) { return P.FamilyIndex == Family; });
}

// Person must be a valid index; the -1 of a failed search would read before the table.
std::string Family(int Person) { return FamilyNames[PersonTable[Person].FamilyIndex]; }
std::string Given(int Person) { return GivenNames[PersonTable[Person].GivenIndex]; }

} // namespace recordset
