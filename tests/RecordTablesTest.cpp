// The compiled burial records meet the figures of the data set the program was built for;
// the other units rely on these counts, orders and ranges without checking them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "records/DBUnit.h"
#include "records/ListStates.h"

namespace {

struct DictionaryInfo {
  const char *Name;
  const char *const *Entries;
  int Count;
  int Expected;
  bool Collated; // names are in collation order, the rest in byte order
};

const DictionaryInfo Dictionaries[] = {
    {"FamilyNames", FamilyNames, FamilyNameCount, 541, true},
    {"GivenNames", GivenNames, GivenNameCount, 477, true},
    {"NameAdditions", NameAdditions, NameAdditionCount, 364, true},
    {"MonthTexts", MonthTexts, MonthTextCount, 72, false},
    {"DayTexts", DayTexts, DayTextCount, 57, false},
    {"YearTexts", YearTexts, YearTextCount, 236, false},
    {"FullDates", FullDates, FullDateCount, 877, false},
    {"Inscriptions", Inscriptions, InscriptionCount, 415, false},
    {"NoteTexts", NoteTexts, NoteTextCount, 43, false},
};


size_t LongestText(const char *const *entries, int count) {
  size_t longest = 0;
  for (int i = 0; i < count; ++i)
    longest = std::max(longest, std::strlen(entries[i]));
  return longest;
}

TEST(RecordTables, DictionariesAreDistinctBehindAnEmptyEntry) {
  for (const DictionaryInfo &d : Dictionaries) {
    SCOPED_TRACE(d.Name);
    EXPECT_EQ(d.Count, d.Expected);
    ASSERT_GT(d.Count, 0);
    EXPECT_STREQ(d.Entries[0], "");
    // Distinct always; in byte order where the order is not a collation's.
    const std::set<std::string> Distinct(d.Entries, d.Entries + d.Count);
    EXPECT_EQ(int(Distinct.size()), d.Count);
    for (int i = 1; i < d.Count && !d.Collated; ++i)
      ASSERT_LT(std::strcmp(d.Entries[i - 1], d.Entries[i]), 0)
          << "entries " << i - 1 << " and " << i << ": \"" << d.Entries[i - 1] << "\", \""
          << d.Entries[i] << "\"";
  }
  EXPECT_STREQ(FamilyNames[1], "(date only)");
  EXPECT_STREQ(FamilyNames[2], "(illegible)");
  EXPECT_STREQ(FamilyNames[3], "???");
  for (const char *placeholder : {"(illegible)", "?", "???"})
    EXPECT_TRUE(std::any_of(GivenNames, GivenNames + GivenNameCount,
                            [&](const char *g) { return std::strcmp(g, placeholder) == 0; }))
        << "given name \"" << placeholder << "\" is missing";
  EXPECT_LE(LongestText(Inscriptions, InscriptionCount), 182u);
  EXPECT_LE(LongestText(NoteTexts, NoteTextCount), 46u);
}

TEST(RecordTables, DirectionsAndRowsAreTheSurveys) {
  ASSERT_EQ(DirectionCount, 3);
  EXPECT_EQ(DirectionTable[0].Sine, 0.0);
  EXPECT_EQ(DirectionTable[0].Cosine, 1.0);
  EXPECT_EQ(DirectionTable[1].Sine, 0.22495);
  EXPECT_EQ(DirectionTable[1].Cosine, 0.97437);
  EXPECT_EQ(DirectionTable[2].Sine, 0.0);
  EXPECT_EQ(DirectionTable[2].Cosine, -1.0);

  ASSERT_EQ(RowCount, 86);
  struct RowCase {
    int Row, X0, Y0, Direction;
  };
  const RowCase rows[] = {{0, 0, 204, 2},      {5, 0, 444, 0},      {19, 0, 348, 2},
                          {20, 2628, 732, 1},  {36, 0, 444, 2},     {50, 0, 2508, 0},
                          {56, 4524, 3516, 1}, {71, 2592, 4032, 1}, {85, 4692, 4656, 1}};
  for (const RowCase &r : rows) {
    SCOPED_TRACE("row " + std::to_string(r.Row));
    EXPECT_EQ(RowTable[r.Row].X0, r.X0);
    EXPECT_EQ(RowTable[r.Row].Y0, r.Y0);
    EXPECT_EQ(RowTable[r.Row].Direction, r.Direction);
  }
  for (int i = 0; i < RowCount; ++i)
    EXPECT_LT(RowTable[i].Direction, DirectionCount) << "row " << i;
}

TEST(RecordTables, StonesHaveSizesInPairsAndFillEveryRow) {
  ASSERT_EQ(StoneCount, 1697);
  int sized = 0, unsized = 0, secondLines = 0;
  int maxWidth = 0, maxDepth = 0, minPosition = 32767, maxPosition = -32768;
  std::vector<bool> rowUsed(RowCount, false);
  for (int i = 0; i < StoneCount; ++i) {
    const TStoneRec &s = StoneTable[i];
    EXPECT_EQ(s.Width == 0, s.Depth == 0) << "stone " << i << " has one size only";
    sized += s.Width != 0 && s.Depth != 0;
    unsized += s.Width == 0 && s.Depth == 0;
    maxWidth = std::max<int>(maxWidth, s.Width);
    maxDepth = std::max<int>(maxDepth, s.Depth);
    minPosition = std::min<int>(minPosition, s.Position);
    maxPosition = std::max<int>(maxPosition, s.Position);
    ASSERT_LT(s.Row, RowCount) << "stone " << i;
    rowUsed[s.Row] = true;
    for (int family : {s.FamilyIndex1, s.FamilyIndex2, s.FamilyIndex3}) {
      EXPECT_GE(family, 0) << "stone " << i;
      EXPECT_LT(family, FamilyNameCount) << "stone " << i;
    }
    secondLines += s.FamilyIndex2 != 0;
  }
  EXPECT_EQ(sized, 1381);
  EXPECT_EQ(unsized, 316);
  EXPECT_EQ(maxWidth, 60);
  EXPECT_EQ(maxDepth, 37);
  EXPECT_EQ(minPosition, -1464);
  EXPECT_EQ(maxPosition, 2844);
  EXPECT_EQ(secondLines, 10);
  for (int r = 0; r < RowCount; ++r)
    EXPECT_TRUE(rowUsed[r]) << "row " << r << " holds no stone";
}

TEST(RecordTables, PeopleAreSortedAndCoverEveryFamily) {
  ASSERT_EQ(PersonCount, 2387);
  int withoutStone = 0, familyZero = 0;
  std::vector<int> onStone(StoneCount, 0);
  std::vector<bool> familyHeld(FamilyNameCount, false);
  std::set<uint32_t> numbers;
  bool ascending = true;
  for (int i = 0; i < PersonCount; ++i) {
    const TPersonRec &p = PersonTable[i];
    SCOPED_TRACE("person " + std::to_string(i));
    if (i > 0) {
      const TPersonRec &q = PersonTable[i - 1];
      ASSERT_TRUE(q.FamilyIndex < p.FamilyIndex ||
                  (q.FamilyIndex == p.FamilyIndex && q.GivenIndex <= p.GivenIndex))
          << "out of family-then-given order";
      ascending = ascending && q.PersonNumber < p.PersonNumber;
    }
    ASSERT_TRUE(p.FamilyIndex >= 0 && p.FamilyIndex < FamilyNameCount);
    ASSERT_TRUE(p.GivenIndex >= 0 && p.GivenIndex < GivenNameCount);
    ASSERT_TRUE(p.AdditionIndex < NameAdditionCount);
    ASSERT_TRUE(p.BirthMonthIndex >= 0 && p.BirthMonthIndex < MonthTextCount);
    ASSERT_TRUE(p.DeathMonthIndex >= 0 && p.DeathMonthIndex < MonthTextCount);
    ASSERT_TRUE(p.BirthDayIndex >= 0 && p.BirthDayIndex < DayTextCount);
    ASSERT_TRUE(p.DeathDayIndex >= 0 && p.DeathDayIndex < DayTextCount);
    ASSERT_TRUE(p.BirthYearIndex < YearTextCount && p.DeathYearIndex < YearTextCount);
    ASSERT_TRUE(p.BurialDateIndex >= 0 && p.BurialDateIndex < FullDateCount);
    ASSERT_TRUE(p.InscriptionIndex >= 0 && p.InscriptionIndex < InscriptionCount);
    ASSERT_TRUE(p.NoteIndex >= 0 && p.NoteIndex < NoteTextCount);
    ASSERT_TRUE(p.StoneIndex >= -1 && p.StoneIndex < StoneCount);

    EXPECT_TRUE(p.PersonNumber >= 1 && p.PersonNumber <= 2390) << p.PersonNumber;
    EXPECT_TRUE(numbers.insert(p.PersonNumber).second) << "number " << p.PersonNumber << " twice";
    familyHeld[p.FamilyIndex] = true;
    familyZero += p.FamilyIndex == 0;
    if (p.StoneIndex < 0)
      ++withoutStone;
    else
      ++onStone[p.StoneIndex];
  }
  EXPECT_EQ(2390 - numbers.size(), 3u) << "person numbers left unused in 1..2390";
  EXPECT_FALSE(ascending) << "person numbers should not follow table order";
  EXPECT_EQ(withoutStone, 409);
  EXPECT_EQ(familyZero, 1);
  EXPECT_EQ(*std::max_element(onStone.begin(), onStone.end()), 5);
  for (int f = 4; f < FamilyNameCount; ++f)
    EXPECT_TRUE(familyHeld[f]) << "family " << f << " \"" << FamilyNames[f] << "\" has nobody";
}

std::string Outline(const TPoint *points, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out +=
        (i ? " (" : "(") + std::to_string(points[i].X) + ", " + std::to_string(points[i].Y) + ")";
  return out;
}

TEST(RecordTables, LandmarkOutlinesHaveTheirPoints) {
  struct LandmarkInfo {
    const char *Name;
    int Count;
    int Expected;
  };
  const LandmarkInfo landmarks[] = {
      {"MeetingHouse", MeetingHousePointCount, 10}, {"Garage", GaragePointCount, 4},
      {"StoneWall", StoneWallPointCount, 6},        {"IronFence", IronFencePointCount, 4},
      {"PicketFence", PicketFencePointCount, 4},    {"Driveway1", Driveway1PointCount, 6},
      {"Driveway2", Driveway2PointCount, 12},       {"Driveway3", Driveway3PointCount, 15},
      {"Driveway4", Driveway4PointCount, 17},       {"Driveway5", Driveway5PointCount, 9},
      {"Driveway6", Driveway6PointCount, 8}};
  for (const LandmarkInfo &l : landmarks)
    EXPECT_EQ(l.Count, l.Expected) << l.Name;

  EXPECT_EQ(Outline(GaragePoints, GaragePointCount),
            "(2424, 2208) (2688, 2208) (2688, 2424) (2424, 2424)");
  EXPECT_EQ(Outline(IronFencePoints, IronFencePointCount),
            "(2496, 4104) (3107, 4318) (3107, 4321) (2496, 4107)");
  EXPECT_EQ(Outline(Driveway1Points, 1), "(0, 0)");
  EXPECT_EQ(Outline(Driveway6Points, 1), "(0, 0)");
}

TEST(RecordTables, ListStatesStartAtZero) {
  const TListStates States;
  EXPECT_FALSE(States.AnyListed());
  for (int i = 0; i < PersonCount; ++i)
    ASSERT_EQ(States.ListState(i), lsNotListed);
  for (int k = 0; k < StoneCount; ++k)
    ASSERT_EQ(States.ListedCount(k), 0);
}

} // namespace
