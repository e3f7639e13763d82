// What a record set works out of its tables, against the tables themselves.
#include <vector>

#include <gtest/gtest.h>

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
