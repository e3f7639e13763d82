/*
 * Checks the walks over people, the text lines about a person, and the list states with their
 * counts per stone. Much of what is expected is worked out from the raw record tables, so those
 * checks follow the data instead of fixed people. A typical test searches the table for a person
 * with some trait, walks an iterator there and compares the texts it gives. Where the records lack
 * such a person, several tests note it, go on with the rest and report a skip at the end.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "records/ListStates.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

// The first person in table order for whom Pred holds, or -1.
int FindPerson(const std::function<bool(const TPersonRec &)> &Pred) {
  for (int i = 0; i < PersonCount; ++i)
    if (Pred(PersonTable[i]))
      return i;
  return -1;
}

// Steps a fresh walk onto person Index.
void MoveTo(TPersonIterator &It, int Index) {
  // Going by Reset() and Next(), rather than by setting Index, also starts Info afresh on the
  // person reached.
  It.Reset();
  while (It.Next())
    if (It.Index == Index)
      return;
  // FAIL returns from this helper only; the calling test goes on with the walk at its end.
  FAIL() << "person " << Index << " not reached";
}

std::vector<std::string> Lines(TPersonIterator &It) {
  std::vector<std::string> Out;
  std::string S;
  // Starts Info over, so the result does not depend on earlier reading, and the loop leaves it
  // past the last line.
  It.Info->Reset();
  while (It.Info->Next()) {
    It.Info->LineText(S);
    Out.push_back(S);
  }
  return Out;
}

// Stone must be a valid index; callers rule out -1 first.
bool Unmarked(int Stone) { return StoneTable[Stone].Width == 0 && StoneTable[Stone].Depth == 0; }

// Leaves the shared list state as the program starts.
class ListStateTest : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture object for each test, so no listing carries over from one to
  // the next.
  TListStates States{*TestRecords()};
};

} // namespace

TEST(PersonIterator, WalksTheWholeTableAndResetsInfoOnEachStep) {
  TPersonIterator It{*TestRecords()};
  EXPECT_FALSE(It.IsValid());
  EXPECT_PRECONDITION_FAILS(It.PersonNumber());
  EXPECT_EQ(It.Info->Person, &It);
  int N = 0;
  It.Reset();
  while (It.Next()) {
    ASSERT_EQ(It.Index, N++);
    ASSERT_EQ(It.Info->Index, -1) << "Info starts afresh on every person";
    // Moves Info off its start, so that the check in the next round shows that Next() put it back.
    It.Info->ResetToEnd();
  }
  EXPECT_EQ(N, PersonCount);

  // Prior does not reset the information walk.
  It.ResetToEnd();
  ASSERT_TRUE(It.Prior());
  // The first Prior() lands on the last person; Info is then sent to its end, index 8, and must
  // still be there after one more step back.
  It.Info->ResetToEnd();
  ASSERT_TRUE(It.Prior());
  EXPECT_EQ(It.Info->Index, 8);
}

TEST(PersonIterator, NamesFollowTheAdditionAndCommaRules) {
  TPersonIterator It{*TestRecords()};
  std::string Given, Full, Family;
  struct Case {
    const char *What;
    std::function<bool(const TPersonRec &)> Pred;
    std::function<std::string(const TPersonRec &)> WantGiven;
  };
  // The first character of the addition decides the joining: John with ", Jr." gives "John, Jr.",
  // while "(twin)" is set off by a blank as "John (twin)".
  const Case Cases[] = {
      {"addition starting with a comma",
       [](const TPersonRec &P) {
         return P.GivenIndex > 0 && P.AdditionIndex > 0 && NameAdditions[P.AdditionIndex][0] == ',';
       },
       [](const TPersonRec &P) {
         return std::string(GivenNames[P.GivenIndex]) + NameAdditions[P.AdditionIndex];
       }},
      {"parenthesised remark",
       [](const TPersonRec &P) {
         return P.GivenIndex > 0 && P.AdditionIndex > 0 && NameAdditions[P.AdditionIndex][0] == '(';
       },
       [](const TPersonRec &P) {
         return std::string(GivenNames[P.GivenIndex]) + " " + NameAdditions[P.AdditionIndex];
       }},
      {"no addition", [](const TPersonRec &P) { return P.GivenIndex > 0 && P.AdditionIndex <= 0; },
       [](const TPersonRec &P) { return std::string(GivenNames[P.GivenIndex]); }},
      {"no given name and no addition",
       [](const TPersonRec &P) { return P.GivenIndex == 0 && P.AdditionIndex <= 0; },
       [](const TPersonRec &) { return std::string(); }},
  };
  std::string Lacks;
  for (const Case &C : Cases) {
    const int i = FindPerson(C.Pred);
    // A case the records cannot show is noted and passed over, so the remaining cases still run.
    if (i < 0) {
      Lacks += std::string(Lacks.empty() ? "" : "; ") + "a person with " + C.What;
      continue;
    }
    MoveTo(It, i);
    It.GivenName(Given);
    It.FullName(Full);
    It.FamilyName(Family);
    const std::string Want = C.WantGiven(PersonTable[i]);
    EXPECT_EQ(Given, Want) << C.What;
    // Without a given name the comma is dropped too, and the family name stands alone.
    EXPECT_EQ(Full, Want.empty() ? Family : Family + ", " + Want) << C.What;
  }

  // A person without a family name.
  const int Nameless = FindPerson([](const TPersonRec &P) { return P.FamilyIndex == 0; });
  if (Nameless >= 0) {
    MoveTo(It, Nameless);
    It.GivenName(Given);
    It.FullName(Full);
    // The comma stays when only the family name is missing, so a given name John reads ", John".
    EXPECT_EQ(Full, Given.empty() ? "" : ", " + Given);
  } else {
    Lacks += std::string(Lacks.empty() ? "" : "; ") + "a person without a family name";
  }
  // Skipping comes last, so the checks above have run; a failed one still makes the test fail.
  if (!Lacks.empty())
    GTEST_SKIP() << "the other cases hold; the records lack " << Lacks;
}

TEST(PersonIterator, FamilyWalk) {
  // The family of the middle person: a contiguous run, in table order.
  const int Family = PersonTable[PersonCount / 2].FamilyIndex;
  TFamilyPersonIterator It(*TestRecords(), Family);
  std::vector<int> Got;
  It.Reset();
  while (It.Next())
    Got.push_back(It.Index);
  std::vector<int> Want;
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].FamilyIndex == Family)
      Want.push_back(i);
  EXPECT_EQ(Got, Want);
  ASSERT_FALSE(Got.empty());
  // The span equals the count only if the run has no gaps: persons 40 to 44 give 44 - 40 + 1 = 5.
  // The assertion before it protects back() and front() from an empty vector.
  EXPECT_EQ(Got.back() - Got.front() + 1, int(Got.size()));

  // The people without a family name are a family too.
  TFamilyPersonIterator Nameless(*TestRecords(), 0);
  std::vector<int> GotNameless, WantNameless;
  Nameless.Reset();
  while (Nameless.Next())
    GotNameless.push_back(Nameless.Index);
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].FamilyIndex == 0)
      WantNameless.push_back(i);
  EXPECT_EQ(GotNameless, WantNameless);

  TFamilyPersonIterator Nobody(*TestRecords(), FamilyNameCount);
  EXPECT_FALSE(Nobody.Next());
  // Count() is that of the whole table, even for a family walk that yields nobody.
  EXPECT_EQ(Nobody.Count(), PersonCount);
  if (WantNameless.empty())
    GTEST_SKIP() << "the rest holds; the records have nobody without a family name to walk";
}

TEST(InformationLines, JoiningTexts) {
  struct {
    const char *M, *D, *Y, *Want;
  } Dates[] = {{"7th Mo.", "12th", "1835", "7th Mo. 12th 1835"},
               {"Sept", "", "1870", "Sept 1870"},
               {"", "", "1901", "1901"},
               {"", "3", "", "3"},
               {"", "", "", ""}};
  // Starts with text in it and is reused between cases, so JoinDate has to replace what it finds,
  // even when the result is empty.
  std::string S = "stale";
  for (auto C : Dates) {
    JoinDate(C.M, C.D, C.Y, S);
    EXPECT_EQ(S, C.Want);
  }
  EXPECT_TRUE(AnyNonEmpty("", "", "x"));
  EXPECT_FALSE(AnyNonEmpty("", "", ""));
}

TEST(InformationLines, EveryPersonsLinesComeInKindOrder) {
  TPersonIterator It{*TestRecords()};
  std::string Text, Part;
  It.Reset();
  while (It.Next()) {
    const TPersonRec &P = PersonTable[It.Index];
    TPersonInformationIterator &Info = *It.Info;
    std::vector<int> Kinds;
    while (Info.Next()) {
      // Info.Index is the kind of the line, not its position, so kinds that are absent leave gaps.
      Kinds.push_back(Info.Index);
      Info.LineText(Text);
      ASSERT_FALSE(Text.empty());
      if (Info.Index > 0) {
        ASSERT_EQ(Text.compare(0, 3, "   "), 0) << "indented: " << Text;
      }
    }
    // LineCount neither uses nor moves the cursor, wherever it stands.
    ASSERT_EQ(Info.LineCount(), int(Kinds.size())) << It.Index;
    ASSERT_EQ(Info.Index, 8);
    // Walks again to stop on each line in turn: with the kinds 0, 1 and 5 and Stop at 2, three
    // Next() calls lead to index 5, where LineCount() must leave it.
    for (int Stop = 0; Stop < int(Kinds.size()); ++Stop) {
      Info.Reset();
      for (int k = 0; k <= Stop; ++k)
        Info.Next();
      ASSERT_EQ(Info.LineCount(), int(Kinds.size())) << It.Index;
      ASSERT_EQ(Info.Index, Kinds[Stop]);
    }
    ASSERT_FALSE(Info.LineIsPresent(8));
    const bool NoStone = P.StoneIndex == -1;
    ASSERT_EQ(Info.LineIsPresent(1), NoStone);
    // Testing NoStone first keeps -1 from being used as an index into StoneTable.
    ASSERT_EQ(Info.LineIsPresent(2), !NoStone && Unmarked(P.StoneIndex));
    ASSERT_EQ(Info.LineIsPresent(5), FullDates[P.BurialDateIndex][0] != '\0');
  }
}

TEST(InformationLines, TextsOfTypicalPeople) {
  TPersonIterator It{*TestRecords()};
  std::vector<std::string> L;
  std::string Full;
  // Each kind of person the records hold is checked; those they lack are
  // named when the test skips at the end.
  std::string Lacks;
  const auto Lack = [&Lacks](const std::string &What) {
    Lacks += (Lacks.empty() ? "" : "; ") + What;
  };

  const int Lost = FindPerson([](const TPersonRec &P) {
    return P.StoneIndex == -1 && P.FamilyIndex >= RecordTables().FirstPersonFamily && P.GivenIndex > 0;
  });
  if (Lost < 0) {
    Lack("a named person without a grave");
  } else {
    MoveTo(It, Lost);
    It.FullName(Full);
    L = Lines(It);
    ASSERT_GE(L.size(), 2u);
    EXPECT_EQ(L[0], Full);
    EXPECT_EQ(L[1], "   Burial Location Unknown.");
  }

  const int Inscribed = FindPerson([](const TPersonRec &P) { return P.InscriptionIndex > 0; });
  if (Inscribed < 0) {
    Lack("an inscription");
  } else {
    MoveTo(It, Inscribed);
    L = Lines(It);
    // Searched for among all lines, as its position depends on which other lines the person has.
    EXPECT_NE(std::find(L.begin(), L.end(),
                        std::string("   ") + Inscriptions[PersonTable[Inscribed].InscriptionIndex]),
              L.end());
  }

  const int UnderUnmarked = FindPerson([](const TPersonRec &P) {
    return P.StoneIndex >= 0 && Unmarked(P.StoneIndex) && P.DeathYearIndex > 0;
  });
  if (UnderUnmarked < 0) {
    Lack("a person with a year of death under an unmarked stone");
  } else {
    MoveTo(It, UnderUnmarked);
    L = Lines(It);
    ASSERT_GE(L.size(), 2u);
    // The line for an unknown burial place needs a stone index of -1, so here the one for the
    // unmarked stone comes directly after the name.
    EXPECT_EQ(L[1], "   Unmarked Grave (no tombstone)");
    std::string Month, Day, Date;
    It.DeathMonth(Month);
    It.DeathDay(Day);
    JoinDate(Month, Day, YearTexts[PersonTable[UnderUnmarked].DeathYearIndex], Date);
    EXPECT_NE(std::find(L.begin(), L.end(), "   Died: " + Date), L.end());
  }

  // Only the recorded parts, single blanks between them.
  const struct {
    const char *What;
    bool Month, Day, Year;
  } Shapes[] = {{"month, day and year", true, true, true},
                {"month and year", true, false, true},
                {"year alone", false, false, true},
                {"day alone", false, true, false}};
  for (const auto &Shape : Shapes) {
    const int i = FindPerson([&Shape](const TPersonRec &P) {
      // Presence and absence must both match, so a full date is not taken for the case of a year
      // alone.
      return (P.DeathMonthIndex > 0) == Shape.Month && (P.DeathDayIndex > 0) == Shape.Day &&
             (P.DeathYearIndex > 0) == Shape.Year;
    });
    if (i < 0) {
      Lack(std::string("a death date of ") + Shape.What);
      continue;
    }
    const TPersonRec &P = PersonTable[i];
    // Each part that is not empty brings its own blank in front: Sept and 1870 give "   Died: Sept
    // 1870", with no second blank for the day left out.
    std::string Died = "   Died:";
    for (const char *Part :
         {MonthTexts[P.DeathMonthIndex], DayTexts[P.DeathDayIndex], YearTexts[P.DeathYearIndex]})
      if (*Part)
        Died = Died + " " + Part;
    MoveTo(It, i);
    L = Lines(It);
    EXPECT_NE(std::find(L.begin(), L.end(), Died), L.end()) << Died;
  }

  const int WithNote = FindPerson([](const TPersonRec &P) { return P.NoteIndex > 0; });
  if (WithNote < 0) {
    Lack("a note");
  } else {
    MoveTo(It, WithNote);
    L = Lines(It);
    EXPECT_EQ(L.back(), std::string("   Notes: ") + NoteTexts[PersonTable[WithNote].NoteIndex]);
  }
  if (!Lacks.empty())
    GTEST_SKIP() << "the other kinds hold; the records lack " << Lacks;
}

TEST_F(ListStateTest, SetListStateKeepsTheStoneCounts) {
  const int OnStone = FindPerson([](const TPersonRec &P) { return P.StoneIndex >= 0; });
  const int NoStone = FindPerson([](const TPersonRec &P) { return P.StoneIndex == -1; });
  ASSERT_GE(OnStone, 0);
  ASSERT_GE(NoStone, 0);
  const int K = PersonTable[OnStone].StoneIndex;
  // Moving between lsListed and lsListedSelected leaves the count at 1, and a repeated lsNotListed
  // leaves it at 0. lsListedNoStone makes AnyListed() true but adds nothing to a stone, even for a
  // person who has one.
  struct {
    uint8_t To;
    int Count;
  } Steps[] = {{lsListedSelected, 1}, {lsListed, 1},        {lsListedSelected, 1},
               {lsNotListed, 0},      {lsListed, 1},        {lsNotListed, 0},
               {lsNotListed, 0},      {lsListedNoStone, 0}, {lsNotListed, 0}};
  for (auto S : Steps) {
    States.SetListState(OnStone, S.To);
    EXPECT_EQ(States.ListState(OnStone), S.To);
    EXPECT_EQ(States.ListedCount(K), S.Count) << "after state " << int(S.To);
    EXPECT_EQ(States.AnyListed(), S.To != lsNotListed);
  }

  States.SetListState(NoStone, lsListedSelected);
  EXPECT_EQ(States.ListState(NoStone), lsListedSelected);
  EXPECT_TRUE(States.AnyListed());
  for (int i = 0; i < StoneCount; ++i)
    ASSERT_EQ(States.ListedCount(i), 0) << "a person without a stone changes no count";
}

TEST_F(ListStateTest, DeselectClearAndStoneQueries) {
  // Two people under one stone: one listed, one selected.
  int A = -1, B = -1;
  // The break leaves only the inner loop; the outer one ends because B is set. A and B are set
  // together, so checking B covers both.
  for (int i = 0; i < PersonCount && B < 0; ++i)
    for (int j = i + 1; j < PersonCount; ++j)
      if (PersonTable[i].StoneIndex >= 0 &&
          PersonTable[i].StoneIndex == PersonTable[j].StoneIndex) {
        A = i;
        B = j;
        break;
      }
  ASSERT_GE(B, 0);
  const int K = PersonTable[A].StoneIndex;
  const int NoStone = FindPerson([](const TPersonRec &P) { return P.StoneIndex == -1; });
  States.SetListState(A, lsListed);
  States.SetListState(B, lsListedSelected);
  States.SetListState(NoStone, lsListedNoStone);
  EXPECT_EQ(States.ListedCount(K), 2);
  EXPECT_TRUE(States.HasPersonOnStone(K, lsListed));
  EXPECT_TRUE(States.HasPersonOnStone(K, lsListedSelected));
  // Picks a stone that cannot be K: 1 when K is 0, otherwise 0. Nobody listed here lies under it.
  EXPECT_FALSE(States.HasPersonOnStone(K == 0 ? 1 : 0, lsListed));
  EXPECT_FALSE(States.HasPersonOnStone(-1, lsListed)) << "people without a stone are listed in state 1";

  // Only the selected state falls back to lsListed; lsListedNoStone keeps its value.
  States.DeselectListed();
  EXPECT_EQ(States.ListState(A), lsListed);
  EXPECT_EQ(States.ListState(B), lsListed);
  EXPECT_EQ(States.ListState(NoStone), lsListedNoStone);
  EXPECT_EQ(States.ListedCount(K), 2) << "both states count";
  EXPECT_FALSE(States.HasPersonOnStone(K, lsListedSelected));

  States.ClearListStates();
  EXPECT_FALSE(States.AnyListed());
  for (int i = 0; i < PersonCount; ++i)
    ASSERT_EQ(States.ListState(i), lsNotListed);
  EXPECT_EQ(States.ListedCount(K), 0);
  EXPECT_FALSE(States.HasPersonOnStone(K, lsListed));
}
