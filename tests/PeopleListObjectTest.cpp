// The people list object: what each operation changes and what it tells.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "peoplelist/PeopleList.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

int PersonWhere(const std::function<bool(const TPersonRec &)> &Pred, int Skip = 0) {
  for (int i = 0; i < PersonCount; ++i)
    if (Pred(PersonTable[i]) && Skip-- == 0)
      return i;
  return -1;
}

// The changes heard since the last call.
std::vector<TPeopleList::TChanges> Heard(QSignalSpy &Spy) {
  std::vector<TPeopleList::TChanges> Out;
  for (const QList<QVariant> &Args : Spy)
    Out.push_back(Args.at(0).value<TPeopleList::TChanges>());
  Spy.clear();
  return Out;
}

using TChanges = std::vector<TPeopleList::TChanges>;

} // namespace

TEST(PeopleListObject, EachOperationTellsWhatChangedOnceAndOnlyWhenSomethingDid) {
  const int A = PersonWhere([](const TPersonRec &P) { return P.StoneIndex >= 0; });
  const int B = PersonWhere([](const TPersonRec &P) { return P.StoneIndex >= 0; }, 1);
  const int NoGrave = PersonWhere([](const TPersonRec &P) { return P.StoneIndex == -1; });
  ASSERT_GE(B, 0);
  ASSERT_GE(NoGrave, 0);
  TPeopleList L{TestRecords()};
  QSignalSpy Spy(&L, &TPeopleList::Changed);
  const TChanges Members = {TPeopleList::Members}, Selection = {TPeopleList::Selection};

  L.SetListState(A, lsListed);
  EXPECT_EQ(Heard(Spy), Members);
  L.SetListState(A, lsListed);
  EXPECT_EQ(Heard(Spy), TChanges{}) << "the same state again tells nothing";
  L.SetListState(A, lsListedSelected);
  EXPECT_EQ(Heard(Spy), Selection);
  L.DeselectListed();
  EXPECT_EQ(Heard(Spy), Selection);
  L.DeselectListed();
  EXPECT_EQ(Heard(Spy), TChanges{}) << "nobody was selected";

  // Several changes, one signal with all they changed.
  {
    TPeopleList::TBatch Outer(L);
    L.SetListState(B, lsListedSelected);
    {
      TPeopleList::TBatch Inner(L);
      L.SetListState(NoGrave, lsListedNoStone);
    }
    EXPECT_EQ(Heard(Spy), TChanges{}) << "nothing before the outer batch ends";
    L.SelectListed({A});
  }
  EXPECT_EQ(Heard(Spy), TChanges{TPeopleList::Members | TPeopleList::Selection});
  EXPECT_EQ(L.ListState(A), lsListedSelected);
  EXPECT_EQ(L.ListState(B), lsListed);
  EXPECT_EQ(L.ListState(NoGrave), lsListedNoStone) << "a person without a grave keeps state 1";

  // A batch that changes nothing tells nothing unless asked to.
  { TPeopleList::TBatch Quiet(L); }
  EXPECT_EQ(Heard(Spy), TChanges{});
  { TPeopleList::TBatch Told(L, TPeopleList::Selection); }
  EXPECT_EQ(Heard(Spy), Selection);

  L.ClearListStates();
  EXPECT_EQ(Heard(Spy), Members);
  EXPECT_FALSE(L.AnyListed());
  L.ClearListStates();
  EXPECT_EQ(Heard(Spy), TChanges{}) << "an empty list stays as it was";
}

TEST(PeopleListObject, StonePeopleBecomeTheSelectionAndTheFamilyIsCompleteWhenAllAreIn) {
  // A stone with two people, and somebody else selected before.
  int Stone = -1;
  for (int k = 0; k < StoneCount && Stone < 0; ++k) {
    int Under = 0;
    for (int i = 0; i < PersonCount; ++i)
      Under += PersonTable[i].StoneIndex == k;
    if (Under >= 2)
      Stone = k;
  }
  ASSERT_GE(Stone, 0);
  const int Other = PersonWhere([&](const TPersonRec &P) { return P.StoneIndex >= 0 && P.StoneIndex != Stone; });
  TPeopleList L{TestRecords()};
  L.SetListState(Other, lsListedSelected);
  QSignalSpy Spy(&L, &TPeopleList::Changed);
  L.ListStonePeople(Stone);
  ASSERT_EQ(Spy.size(), 1);
  EXPECT_EQ(L.ListState(Other), lsListed);
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].StoneIndex == Stone) {
      EXPECT_EQ(L.ListState(i), lsListedSelected) << i;
    }
  EXPECT_EQ(L.States().ListedCount(Stone), int(L.States().PeopleOfStone(Stone).size()));
  // Again: nothing new, but the windows are still told to follow the states.
  L.ListStonePeople(Stone);
  EXPECT_EQ(Spy.size(), 2);

  // A family is complete once every member is in the list, in any state.
  const int First = PersonTable[Other].FamilyIndex;
  std::vector<int> Members;
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].FamilyIndex == First)
      Members.push_back(i);
  TPeopleList F{TestRecords()};
  EXPECT_FALSE(F.FamilyIsComplete(First));
  for (int P : Members)
    F.SetListState(P, PersonTable[P].StoneIndex < 0 ? lsListedNoStone : lsListed);
  EXPECT_TRUE(F.FamilyIsComplete(First));
  F.SetListState(Members.back(), lsNotListed);
  EXPECT_FALSE(F.FamilyIsComplete(First));
}

// Other records in place of the list's: the same people where the numbers
// match, wherever they stand in the new tables.
TEST(PeopleListObject, OtherRecordsKeepWhomTheyFindAgainByNumber) {
  const int Graves = PersonWhere([](const TPersonRec &P) { return P.StoneIndex >= 0; });
  const int Second = PersonWhere([](const TPersonRec &P) { return P.StoneIndex >= 0; }, 1);
  const int Third = PersonWhere([](const TPersonRec &P) { return P.StoneIndex >= 0; }, 2);
  if (Third < 0)
    GTEST_SKIP() << "the records have fewer than three people with a grave";
  // The new set: the same tables, but Second's number is nobody's any more,
  // Third has lost the grave, and the person table is read through another
  // copy, so that the list cannot be keeping indexes by luck of address.
  struct TOwned {
    TRecordSetPtr Base;
    std::vector<TPersonRec> People;
  };
  auto Owned = std::make_shared<TOwned>();
  Owned->Base = TestRecords();
  Owned->People.assign(PersonTable, PersonTable + PersonCount);
  uint32_t Unused = 0;
  for (const TPersonRec &P : Owned->People)
    Unused = std::max(Unused, P.PersonNumber + 1);
  Owned->People[size_t(Second)].PersonNumber = Unused;
  Owned->People[size_t(Third)].StoneIndex = -1;
  TRecordTables Tables = RecordTables();
  Tables.PersonTable = Owned->People.data();
  const auto Other = std::make_shared<const TRecordSet>(Tables, Owned, "/elsewhere");

  TPeopleList L{TestRecords()};
  L.SetListState(Graves, lsListedSelected);
  L.SetListState(Second, lsListed);
  L.SetListState(Third, lsListed);

  // What the windows hear: first that the records are others (the list
  // already theirs), then one change of members.
  std::vector<std::string> Order;
  const TRecordSet *SeenInReplaced = nullptr;
  QObject::connect(&L, &TPeopleList::RecordsReplaced, [&] {
    Order.push_back("replaced");
    SeenInReplaced = &L.Records();
  });
  // An undo the new records must forget: it names people of the old ones.
  const int Fourth = PersonWhere([](const TPersonRec &P) { return P.StoneIndex >= 0; }, 3);
  if (Fourth >= 0) {
    L.SetListState(Fourth, lsListed);
    L.Remove({Fourth});
    ASSERT_TRUE(L.CanUndo());
  }
  QSignalSpy Spy(&L, &TPeopleList::Changed);
  L.SetRecords(Other);
  EXPECT_EQ(Order, std::vector<std::string>({"replaced"}));
  EXPECT_EQ(SeenInReplaced, Other.get());
  EXPECT_EQ(Heard(Spy), TChanges({TPeopleList::NewRecords | TPeopleList::Members}));
  EXPECT_EQ(&L.Records(), Other.get());
  EXPECT_EQ(&L.States().Records(), Other.get());

  EXPECT_EQ(L.ListState(Graves), lsListedSelected) << "kept, selected still";
  EXPECT_EQ(L.ListState(Second), lsNotListed) << "the number is nobody's in the new records";
  EXPECT_EQ(L.ListState(Third), lsListedNoStone) << "kept, without a grave now";
  int Listed = 0;
  for (int i = 0; i < Other->PersonCount(); ++i)
    Listed += L.ListState(i) != lsNotListed;
  EXPECT_EQ(Listed, 2);
  EXPECT_FALSE(L.CanUndo());
  // The stone counts follow the new records: Third's old grave holds nobody listed.
  EXPECT_EQ(L.States().ListedCount(PersonTable[Third].StoneIndex),
            PersonTable[Third].StoneIndex == PersonTable[Graves].StoneIndex ? 1 : 0);
}
