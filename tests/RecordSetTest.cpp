// What a record set works out of its tables, against the tables themselves.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/RecordFolder.h"
#include "records/StoneIndex.h"
#include "tests/support/TestRecords.h"

// Every stone lists exactly the people buried under it, in table order;
// people with no grave are under none.
TEST(RecordSet, EachStoneListsItsPeopleInTableOrder) {
  const TRecordSet &Set = *TestRecords();
  std::vector<std::vector<int>> Want(size_t(Set.StoneCount()));
  for (int P = 0; P < Set.PersonCount(); ++P)
    if (Set.Person(P).StoneIndex >= 0)
      Want[size_t(Set.Person(P).StoneIndex)].push_back(P);
  size_t Listed = 0;
  for (int S = 0; S < Set.StoneCount(); ++S) {
    const TPeopleOnStone Under = Set.PeopleUnderStone(S);
    ASSERT_EQ(std::vector<int>(Under.begin(), Under.end()), Want[size_t(S)]) << "stone " << S;
    EXPECT_EQ(Under.empty(), Want[size_t(S)].empty());
    Listed += Under.size();
  }
  size_t WithGrave = 0;
  for (const auto &W : Want)
    WithGrave += W.size();
  EXPECT_EQ(Listed, WithGrave);
}

// A folder's stone index is made while its people are still being read; it
// is the index made afresh of the finished tables, over the same stones.
TEST(RecordSet, TheStoneIndexMadeWhileReadingIsTheOneMadeAfterwards) {
  for (const char *Name : {"multiscript", "turned-edges", "kirkyard"}) {
    std::vector<std::string> Faults;
    const TRecordSetPtr Set =
        ReadRecordFolder(std::string(TW_TEST_RECORDS_DIR "/") + Name, Faults);
    ASSERT_TRUE(Set && Faults.empty()) << Name;
    const TStoneIndex &Early = Set->StoneIndex();
    const TStoneIndex Afresh(Set->Tables());
    EXPECT_EQ(Early.Stones(), Set->Tables().StoneTable) << Name;
    EXPECT_EQ(Early.SortedByAlong(), Afresh.SortedByAlong()) << Name;
    EXPECT_EQ(Early.SortedByAcross(), Afresh.SortedByAcross()) << Name;
    EXPECT_EQ(Early.Reach(), Afresh.Reach()) << Name;
    const TrRect &Box = Afresh.CornerBounds();
    EXPECT_EQ(Early.CornerBounds().Left, Box.Left) << Name;
    EXPECT_EQ(Early.CornerBounds().Bottom, Box.Bottom) << Name;
    std::vector<int> InEarly, InAfresh;
    Early.Query(Box, InEarly);
    Afresh.Query(Box, InAfresh);
    std::sort(InEarly.begin(), InEarly.end());
    std::sort(InAfresh.begin(), InAfresh.end());
    EXPECT_EQ(InEarly, InAfresh) << Name;
    EXPECT_EQ(int(InEarly.size()), Set->StoneCount()) << Name;
  }
}
