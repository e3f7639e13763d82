// Taking people off the people list object, and its one level of undo.
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "people/ListInvariants.h"
#include "peoplelist/PeopleList.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

// A and B share a stone, C lies elsewhere, N has no grave, D (another
// grave) is not listed at the start.
struct TCast {
  int A = -1, B = -1, C = -1, N = -1, D = -1;
  TCast() {
    // Stops at the first stone with two or more people and takes the two lowest table indexes
    // under it. With the stones 5, 5, 7, -1, 7, 9 for persons 0 to 5, A is 0 and B is 1, and the
    // next loop gives C 2, N 3 and D 5.
    for (int k = 0; k < StoneCount && B < 0; ++k) {
      std::vector<int> Under;
      for (int i = 0; i < PersonCount; ++i)
        if (PersonTable[i].StoneIndex == k)
          Under.push_back(i);
      if (Under.size() >= 2) {
        A = Under[0];
        B = Under[1];
      }
    }
    // One pass is enough for D, because C is the first person under a stone other than A's, so
    // nobody who could be D stands before C in the table.
    for (int i = 0; i < PersonCount; ++i) {
      const int K = PersonTable[i].StoneIndex;
      if (K < 0 && N < 0)
        N = i;
      else if (K >= 0 && K != PersonTable[A].StoneIndex && C < 0)
        C = i;
      else if (K >= 0 && C >= 0 && K != PersonTable[C].StoneIndex &&
               K != PersonTable[A].StoneIndex && D < 0)
        D = i;
    }
  }
  int Of(char Who) const {
    switch (Who) {
    case 'A':
      return A;
    case 'B':
      return B;
    case 'C':
      return C;
    case 'N':
      return N;
    default:
      return D;
    }
  }
  // An empty text gives an empty list, which is how a step removes nobody.
  std::vector<int> Of(const char *Who) const {
    std::vector<int> P;
    for (; *Who; ++Who)
      P.push_back(Of(*Who));
    return P;
  }
};

// The states of A, B, C, N and D, as digits.
std::string StatesOf(const TPeopleList &L, const TCast &Cast) {
  std::string S;
  // The digits are the values of the states, so 32210 reads A selected, B and C listed, N listed
  // without a stone, D not listed.
  for (char Who : std::string("ABCND"))
    S += char('0' + L.ListState(Cast.Of(Who)));
  return S;
}

struct TStep {
  // r remove, c "Clear List", u undo, a add (as the dialogs list people),
  // s select among the listed.
  char Op;
  const char *Who;
};

struct TCase {
  const char *Name;
  std::vector<TStep> Steps;
  const char *States; // afterwards, A B C N D
  bool CanUndo;
  int Told; // Changed signals in all
};

// A second removal, traced: 32210 becomes 02210 without A, then 02010 without C, and undo goes
// back only to 02210, since the first removal can no longer be undone. That makes three signals
// and leaves nothing to undo.
const TCase Cases[] = {
    {"nobody to remove", {{'r', ""}}, "32210", false, 0},
    {"somebody not in the list", {{'r', "D"}}, "32210", false, 0},
    {"one of two under a stone", {{'r', "A"}}, "02210", true, 1},
    {"and back", {{'r', "A"}, {'u', ""}}, "32210", false, 2},
    {"a person without a grave", {{'r', "N"}}, "32200", true, 1},
    {"and back without a grave", {{'r', "N"}, {'u', ""}}, "32210", false, 2},
    {"everybody, the last one too", {{'r', "ABCN"}}, "00000", true, 1},
    {"everybody and back", {{'r', "ABCN"}, {'u', ""}}, "32210", false, 2},
    {"undo twice", {{'r', "AC"}, {'u', ""}, {'u', ""}}, "32210", false, 2},
    {"undo with nothing to undo", {{'u', ""}}, "32210", false, 0},
    {"a second removal replaces the first", {{'r', "A"}, {'r', "C"}, {'u', ""}}, "02210", false, 3},
    {"clear", {{'c', ""}}, "00000", true, 1},
    {"clear and back", {{'c', ""}, {'u', ""}}, "32210", false, 2},
    {"removal after clear", {{'c', ""}, {'u', ""}, {'r', "B"}, {'u', ""}}, "32210", false, 4},
    {"clearing an empty list keeps the undo",
     {{'r', "ABCN"}, {'c', ""}, {'u', ""}},
     "32210",
     false,
     2},
    {"an addition forgets the undo", {{'r', "A"}, {'a', "D"}}, "02212", false, 2},
    {"and undo then does nothing", {{'r', "A"}, {'a', "D"}, {'u', ""}}, "02212", false, 2},
    {"an addition after clear", {{'c', ""}, {'a', "C"}, {'u', ""}}, "00200", false, 2},
    {"the added can be removed again", {{'a', "D"}, {'r', "D"}, {'u', ""}}, "32212", false, 3},
    // The selection of the time comes back with the people.
    {"a selection move keeps the undo", {{'r', "A"}, {'s', "C"}}, "02310", true, 2},
    {"and undo restores that time's selection",
     {{'r', "A"}, {'s', "C"}, {'u', ""}},
     "32210",
     false,
     3},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const TCase &Case, std::ostream *Out) { *Out << Case.Name; }

class PeopleListUndo : public testing::TestWithParam<TCase> {};

} // namespace

TEST_P(PeopleListUndo, StatesCountsAndSignals) {
  const TCase &Case = GetParam();
  const TCast Cast;
  // B is set only together with A, and D only once C is found, so these three checks cover all
  // five people.
  ASSERT_GE(Cast.B, 0);
  ASSERT_GE(Cast.N, 0);
  ASSERT_GE(Cast.D, 0);
  TPeopleList L{TestRecords()};
  {
    TPeopleList::TBatch Start(L);
    L.SetListState(Cast.A, lsListedSelected);
    L.SetListState(Cast.B, lsListed);
    L.SetListState(Cast.C, lsListed);
    L.SetListState(Cast.N, lsListedNoStone);
  }
  ASSERT_EQ(StatesOf(L, Cast), "32210");
  ASSERT_FALSE(L.CanUndo()) << "the first listing is no removal";
  // Created after the first listing, so Told counts the signals of the steps alone.
  QSignalSpy Spy(&L, &TPeopleList::Changed);
  for (const TStep &Step : Case.Steps) {
    const int Before = int(Spy.size());
    const bool Could = L.CanUndo();
    switch (Step.Op) {
    case 'r':
      L.Remove(Cast.Of(Step.Who));
      break;
    case 'c':
      L.ClearListStates();
      break;
    case 'u':
      L.Undo();
      break;
    case 'a':
      // The add steps in Cases name one person each, so a single SetListState runs and the limit
      // of one signal a step applies to them too.
      for (int P : Cast.Of(Step.Who))
        L.SetListState(P, PersonTable[P].StoneIndex < 0 ? lsListedNoStone : lsListed);
      break;
    case 's':
      L.SelectListed(Cast.Of(Step.Who));
      break;
    }
    ASSERT_EQ(CheckStoneCounts(L.States()), "") << "after step " << Step.Op << Step.Who;
    ASSERT_LE(Spy.size(), Before + 1) << "one signal a step";
    if (L.CanUndo() != Could) {
      // The windows learn that undo came or went from the signal.
      ASSERT_EQ(Spy.size(), Before + 1);
      // The assertion before this guarantees a new signal, so back() has an element and belongs to
      // this step.
      EXPECT_TRUE(Spy.back().at(0).value<TPeopleList::TChanges>() & TPeopleList::Members);
    }
  }
  EXPECT_EQ(StatesOf(L, Cast), Case.States);
  EXPECT_EQ(L.CanUndo(), Case.CanUndo);
  EXPECT_EQ(Spy.size(), Case.Told);
  const int Shared = PersonTable[Cast.A].StoneIndex;
  // States 2 and 3 both count as listed under the stone; for 02210, A adds 0 and B adds 1.
  EXPECT_EQ(L.States().ListedCount(Shared), (Case.States[0] >= '2') + (Case.States[1] >= '2'));
}

INSTANTIATE_TEST_SUITE_P(Cases, PeopleListUndo, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TCase> &Info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them distinct, so two cases must not differ in
                           // punctuation alone. The case "and back" becomes and_back.
                           std::string Name;
                           for (const char *C = Info.param.Name; *C; ++C)
                             Name += std::isalnum(static_cast<unsigned char>(*C)) ? *C : '_';
                           return Name;
                         });

TEST(PeopleListUndoChecks, RemovingSomebodyOutsideTheTableIsAProgrammingError) {
  TPeopleList L{TestRecords()};
  // Valid indexes run from 0 to PersonCount - 1; these are the nearest values outside at either
  // end.
  EXPECT_PRECONDITION_FAILS(L.Remove({PersonCount}));
  EXPECT_PRECONDITION_FAILS(L.Remove({-1}));
}
