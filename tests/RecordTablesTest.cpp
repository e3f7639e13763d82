// The compiled burial records keep the rules the other units rely on without checking them
// (orders, ranges, references between tables), whatever records the program was built with;
// the sample of data/ also meets its own figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "records/DBUnit.h"
#include "records/ListStates.h"
#include "tests/support/TestRecords.h"

namespace {

// Checks the record tables by walking them directly: the texts first, then the links from rows to
// directions, from stones to rows and families, and from people to texts and stones.
// Dictionaries() pairs each text table with its count and its sample figure, so one loop can test
// them all. The tests only read the tables and share no results, so they can run in any order.
// Those whose names begin with Sample skip themselves unless the sample is in use, because they
// compare exact figures.
struct DictionaryInfo {
  const char *Name;
  const char *const *Entries;
  int Count;
  int SampleCount;
  // Names are collated; the other dictionaries are in byte order.
  bool ByteOrder;
};

// Read when a test runs, from the tables the tests' records are in by then.
std::vector<DictionaryInfo> Dictionaries() {
  // The counts include the empty entry 0, so 541 family names are 540 texts and the empty one. A
  // table added here is covered by both the general test and the sample's.
  return {
    {"FamilyNames", FamilyNames, FamilyNameCount, 541, false},
    {"GivenNames", GivenNames, GivenNameCount, 477, false},
    {"NameAdditions", NameAdditions, NameAdditionCount, 364, false},
    {"MonthTexts", MonthTexts, MonthTextCount, 72, true},
    {"DayTexts", DayTexts, DayTextCount, 57, true},
    {"YearTexts", YearTexts, YearTextCount, 236, true},
    {"FullDates", FullDates, FullDateCount, 877, true},
    {"Inscriptions", Inscriptions, InscriptionCount, 415, true},
    {"NoteTexts", NoteTexts, NoteTextCount, 43, true},
  };
}

// Counts bytes up to the terminator, not characters, so an accented letter in UTF-8 counts more
// than once. An empty table gives 0.
size_t LongestText(const char *const *entries, int count) {
  size_t longest = 0;
  for (int i = 0; i < count; ++i)
    longest = std::max(longest, std::strlen(entries[i]));
  return longest;
}

TEST(RecordTables, DictionariesHoldDistinctTextsBehindAnEmptyEntry) {
  for (const DictionaryInfo &d : Dictionaries()) {
    SCOPED_TRACE(d.Name);
    // Entry 0 is read next, so an empty dictionary has to end the test here.
    ASSERT_GT(d.Count, 0);
    EXPECT_STREQ(d.Entries[0], "");
    std::set<std::string> seen;
    // The set holds std::string copies, so texts are compared by content and not by address. As
    // entry 0 is empty, a second empty entry fails too.
    for (int i = 0; i < d.Count; ++i)
      EXPECT_TRUE(seen.insert(d.Entries[i]).second) << "\"" << d.Entries[i] << "\" twice";
    // ByteOrder is part of the loop condition, so the collated name tables skip this check. Each
    // entry must be strictly greater than the one before it.
    for (int i = 1; i < d.Count && d.ByteOrder; ++i)
      ASSERT_LT(std::strcmp(d.Entries[i - 1], d.Entries[i]), 0)
          << "entries " << i - 1 << " and " << i << ": \"" << d.Entries[i - 1] << "\", \""
          << d.Entries[i] << "\"";
  }
  // The first family that must have people, tested in PeopleAreSortedAndCoverEveryFamily. It is at
  // least 1 because entry 0 is the empty text; equal to the count, it leaves no family to test
  // there.
  const int First = RecordTables().FirstPersonFamily;
  EXPECT_GE(First, 1);
  EXPECT_LE(First, FamilyNameCount);
}

TEST(RecordTables, RowsAndStonesReferToTheirTables) {
  ASSERT_GT(DirectionCount, 0);
  ASSERT_GT(RowCount, 0);
  for (int i = 0; i < RowCount; ++i) {
    EXPECT_GE(RowTable[i].Direction, 0) << "row " << i;
    EXPECT_LT(RowTable[i].Direction, DirectionCount) << "row " << i;
  }
  ASSERT_GT(StoneCount, 0);
  for (int i = 0; i < StoneCount; ++i) {
    const TStoneRec &s = StoneTable[i];
    // Both sizes are given or both are 0: 24 by 0 fails, 0 by 0 passes.
    EXPECT_EQ(s.Width == 0, s.Depth == 0) << "stone " << i << " has one size only";
    ASSERT_GE(s.Row, 0) << "stone " << i;
    ASSERT_LT(s.Row, RowCount) << "stone " << i;
    // All three indices must be valid even where a stone has fewer names; an index of 0 passes and
    // leads to the empty text.
    for (int family : {s.FamilyIndex1, s.FamilyIndex2, s.FamilyIndex3}) {
      EXPECT_GE(family, 0) << "stone " << i;
      EXPECT_LT(family, FamilyNameCount) << "stone " << i;
    }
  }
}

TEST(RecordTables, PeopleAreSortedAndCoverEveryFamily) {
  ASSERT_GT(PersonCount, 0);
  std::vector<int> onStone(StoneCount, 0);
  std::vector<bool> familyHeld(FamilyNameCount, false);
  std::set<uint32_t> numbers;
  for (int i = 0; i < PersonCount; ++i) {
    const TPersonRec &p = PersonTable[i];
    SCOPED_TRACE("person " + std::to_string(i));
    if (i > 0) {
      const TPersonRec &q = PersonTable[i - 1];
      // Compares indices, not texts, and allows equal neighbours. After family 5, given name 9,
      // the pairs (5, 9) and (6, 2) pass, but (5, 8) fails.
      ASSERT_TRUE(q.FamilyIndex < p.FamilyIndex ||
                  (q.FamilyIndex == p.FamilyIndex && q.GivenIndex <= p.GivenIndex))
          << "out of family-then-given order";
    }
    // These range checks end the test on failure, because the family and stone indices are used as
    // subscripts further down.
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
    // -1 marks a person without a grave. Nothing lower is accepted, though the tally below would
    // treat any negative index the same way.
    ASSERT_TRUE(p.StoneIndex >= -1 && p.StoneIndex < StoneCount);

    EXPECT_GE(p.PersonNumber, 1u);
    // insert() reports false in second when the number was already there. Numbers must be unique
    // but need not follow the table's order.
    EXPECT_TRUE(numbers.insert(p.PersonNumber).second) << "number " << p.PersonNumber << " twice";
    familyHeld[p.FamilyIndex] = true;
    if (p.StoneIndex >= 0)
      ++onStone[p.StoneIndex];
  }
  // 255 people under one stone pass and 256 fail; 255 is the largest value that fits in eight
  // unsigned bits.
  EXPECT_LE(*std::max_element(onStone.begin(), onStone.end()), 255);
  // Families before FirstPersonFamily may be without people; from there on, each needs at least
  // one person whose FamilyIndex names it.
  for (int f = RecordTables().FirstPersonFamily; f < FamilyNameCount; ++f)
    EXPECT_TRUE(familyHeld[f]) << "family " << f << " \"" << FamilyNames[f] << "\" has nobody";
}

TEST(RecordTables, EveryLandmarkHasAnOutlineANameAndAKind) {
  const TRecordTables &t = RecordTables();
  // A cemetery without landmarks passes, as the loop then does not run.
  for (int k = 0; k < t.LandmarkCount; ++k) {
    const TLandmarkRec &L = t.Landmarks[k];
    EXPECT_GE(L.PointCount, 1) << "landmark " << k;
    EXPECT_NE(L.Points, nullptr) << "landmark " << k;
    // Ends the test on a null name, since strlen below would read through it.
    ASSERT_NE(L.Name, nullptr) << "landmark " << k;
    EXPECT_GT(std::strlen(L.Name), 0u) << "landmark " << k;
    EXPECT_LT(int(L.Kind), LandmarkKindCount) << L.Name;
    // Fill is either -1 or a value of at most 24 bits; 0 is an ordinary value, so it cannot stand
    // for unset.
    EXPECT_GE(L.Fill, -1) << L.Name;
    EXPECT_LE(L.Fill, 0xFFFFFF) << L.Name;
  }
}

TEST(RecordTables, CemeteryWordsAreThere) {
  const TRecordTables &t = RecordTables();
  ASSERT_NE(t.Caption, nullptr);
  EXPECT_STRNE(t.Caption, "");
  EXPECT_STRNE(t.Document, "");
  EXPECT_STRNE(t.PdfFile, "");
  // Exactly four title lines are required whatever the records, while the about text may have
  // none.
  EXPECT_EQ(t.TitleLineCount, 4);
  EXPECT_GE(t.AboutLineCount, 0);
}

TEST(RecordTables, EveryStoneHasItsOwnKey) {
  const TRecordTables &t = RecordTables();
  ASSERT_NE(t.StoneKeys, nullptr);
  std::set<std::string> seen;
  for (int i = 0; i < StoneCount; ++i) {
    ASSERT_EQ(StoneKey(i), t.StoneKeys[i]) << "stone " << i;
    // Copied into a string so that the set finds equal keys stored at different addresses.
    const std::string key = StoneKey(i);
    // A lone hyphen is refused as a key, but a hyphen within a longer one is fine.
    EXPECT_FALSE(key.empty() || key == "-") << "stone " << i;
    EXPECT_EQ(key.find_first_of(" \t"), std::string::npos) << "stone " << i;
    EXPECT_TRUE(seen.insert(key).second) << "key \"" << key << "\" twice";
  }
  // Valid stones run from 0 to StoneCount - 1, so the count itself is the first index that must be
  // refused.
  EXPECT_PRECONDITION_FAILS(StoneKey(StoneCount));
}

TEST(RecordTables, NorthAndUnitAreUnsetOrUsable) {
  const TRecordTables &t = RecordTables();
  // Unset is NaN here because 0 is a valid bearing. The range is half open: 359.9 passes, 360 does
  // not.
  EXPECT_TRUE(std::isnan(t.NorthBearing) || (t.NorthBearing >= 0 && t.NorthBearing < 360))
      << t.NorthBearing;
  // Unset is 0 here, as no usable scale is 0. Negative, infinite and NaN values fail.
  EXPECT_TRUE(t.MetresPerUnit == 0 || (std::isfinite(t.MetresPerUnit) && t.MetresPerUnit > 0))
      << t.MetresPerUnit;
}

TEST(RecordTables, ListStatesStartAtZero) {
  // A newly made object, so nothing listed elsewhere can show up in it.
  const TListStates States{*TestRecords()};
  EXPECT_FALSE(States.AnyListed());
  for (int i = 0; i < PersonCount; ++i)
    ASSERT_EQ(States.ListState(i), lsNotListed);
  for (int k = 0; k < StoneCount; ++k)
    ASSERT_EQ(States.ListedCount(k), 0);
}

// The figures below are the sample's; the rules above hold for any records.

TEST(RecordTables, SampleDictionaries) {
  SKIP_UNLESS_SAMPLE_RECORDS("the sizes of its dictionaries and its placeholders");
  for (const DictionaryInfo &d : Dictionaries())
    EXPECT_EQ(d.Count, d.SampleCount) << d.Name;
  // Entries 0 to 3 are the empty text and the three placeholders checked below, so real families
  // start at 4.
  EXPECT_EQ(RecordTables().FirstPersonFamily, 4);
  EXPECT_STREQ(FamilyNames[1], "(date only)");
  EXPECT_STREQ(FamilyNames[2], "(illegible)");
  EXPECT_STREQ(FamilyNames[3], "???");
  // Looked up by content anywhere in the table, since the given names have no fixed places for
  // their placeholders.
  for (const char *placeholder : {"(illegible)", "?", "???"})
    EXPECT_TRUE(std::any_of(GivenNames, GivenNames + GivenNameCount,
                            [&](const char *g) { return std::strcmp(g, placeholder) == 0; }))
        << "given name \"" << placeholder << "\" is missing";
  EXPECT_LE(LongestText(Inscriptions, InscriptionCount), 182u);
  EXPECT_LE(LongestText(NoteTexts, NoteTextCount), 46u);
}

TEST(RecordTables, SampleDirectionsAndRowsAreTheSurveys) {
  SKIP_UNLESS_SAMPLE_RECORDS("the survey's directions and 86 rows");
  ASSERT_EQ(DirectionCount, 3);
  // Compared exactly, without a tolerance. The three directions are turns of 0, about 13 and 180
  // degrees.
  EXPECT_EQ(DirectionTable[0].Sine, 0.0);
  EXPECT_EQ(DirectionTable[0].Cosine, 1.0);
  EXPECT_EQ(DirectionTable[1].Sine, 0.22495);
  EXPECT_EQ(DirectionTable[1].Cosine, 0.97437);
  EXPECT_EQ(DirectionTable[2].Sine, 0.0);
  EXPECT_EQ(DirectionTable[2].Cosine, -1.0);

  // Must hold before the cases below, which index rows up to 85.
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
}

TEST(RecordTables, SampleStonesHaveSizesInPairsAndFillEveryRow) {
  SKIP_UNLESS_SAMPLE_RECORDS("its stone counts, sizes and positions");
  ASSERT_EQ(StoneCount, 1697);
  int sized = 0, unsized = 0, secondLines = 0;
  // The extremes start at opposite ends of the 16-bit range, so the first stone replaces both.
  int maxWidth = 0, maxDepth = 0, minPosition = 32767, maxPosition = -32768;
  std::vector<bool> rowUsed(RowCount, false);
  for (int i = 0; i < StoneCount; ++i) {
    const TStoneRec &s = StoneTable[i];
    // The comparison adds 1 or 0. With the next line it splits the stones in two groups: 1381
    // sized and 316 unsized make 1697, leaving none with one size only.
    sized += s.Width != 0 && s.Depth != 0;
    unsized += s.Width == 0 && s.Depth == 0;
    maxWidth = std::max<int>(maxWidth, s.Width);
    maxDepth = std::max<int>(maxDepth, s.Depth);
    minPosition = std::min<int>(minPosition, s.Position);
    maxPosition = std::max<int>(maxPosition, s.Position);
    rowUsed[s.Row] = true;
    // Index 0 is the empty text, so any other value means the stone carries a second family name.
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

TEST(RecordTables, SamplePeople) {
  SKIP_UNLESS_SAMPLE_RECORDS("its people's count, numbers and graves");
  ASSERT_EQ(PersonCount, 2387);
  int withoutStone = 0, familyZero = 0;
  std::vector<int> onStone(StoneCount, 0);
  std::set<uint32_t> numbers;
  bool ascending = true;
  for (int i = 0; i < PersonCount; ++i) {
    const TPersonRec &p = PersonTable[i];
    // Stays true only while each number exceeds the one before; a single step down settles it as
    // false.
    if (i > 0)
      ascending = ascending && PersonTable[i - 1].PersonNumber < p.PersonNumber;
    EXPECT_TRUE(p.PersonNumber >= 1 && p.PersonNumber <= 2390) << p.PersonNumber;
    numbers.insert(p.PersonNumber);
    familyZero += p.FamilyIndex == 0;
    if (p.StoneIndex < 0)
      ++withoutStone;
    else
      ++onStone[p.StoneIndex];
  }
  // 2387 people with distinct numbers leave 3 of 2390 unused; a repeated number would shrink the
  // set and raise this figure.
  EXPECT_EQ(2390 - numbers.size(), 3u) << "person numbers left unused in 1..2390";
  EXPECT_FALSE(ascending) << "person numbers should not follow table order";
  // The other 1978 of the 2387 people lie under a stone.
  EXPECT_EQ(withoutStone, 409);
  EXPECT_EQ(familyZero, 1);
  EXPECT_EQ(*std::max_element(onStone.begin(), onStone.end()), 5);
}

// Writes points as "(0, 0) (5, 7)", so a failed comparison shows the whole outline at once. A
// count of 1 gives just the first point, and 0 an empty string.
std::string Outline(const TPoint *points, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out +=
        (i ? " (" : "(") + std::to_string(points[i].X) + ", " + std::to_string(points[i].Y) + ")";
  return out;
}

TEST(RecordTables, SampleLandmarkOutlinesHaveTheirPoints) {
  SKIP_UNLESS_SAMPLE_RECORDS("its landmark outlines");
  const TLandmarkRec *Garage = LandmarkNamed("Garage"), *Iron = LandmarkNamed("Iron fence");
  // Both pointers are read through below, so a landmark that is not found ends the test here.
  ASSERT_TRUE(Garage && Iron);
  EXPECT_EQ(Outline(Garage->Points, Garage->PointCount),
            "(2424, 2208) (2688, 2208) (2688, 2424) (2424, 2424)");
  // A thin slanted strip: each long side rises from 4104 to 4318 or from 4107 to 4321, 3 units
  // apart.
  EXPECT_EQ(Outline(Iron->Points, Iron->PointCount),
            "(2496, 4104) (3107, 4318) (3107, 4321) (2496, 4107)");
  // The first and the last driveway start at the survey origin.
  const TRecordTables &t = RecordTables();
  EXPECT_EQ(Outline(t.Landmarks[5].Points, 1), "(0, 0)");
  EXPECT_EQ(Outline(t.Landmarks[t.LandmarkCount - 1].Points, 1), "(0, 0)");
}

} // namespace
