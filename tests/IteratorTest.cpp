/*
 * Checks how the array iterators move Index over a range that includes both ends, with and without
 * a membership test that skips indices. Two helpers take an iterator by its base type, run a full
 * pass each way and collect what it visits, so one walk serves both kinds. The tests then look at
 * where Index rests once a step fails, which is where the two kinds differ.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "records/IteratorUnit.h"

namespace {

class TPredicateIterator : public TArraySubsetIterator {
public:
  TPredicateIterator(int Low, int High, std::function<bool(int)> Member)
      : TArraySubsetIterator(Low, High), FMember(std::move(Member)) {}
  // Index already holds the candidate when this is asked, so the predicate judges that index, not
  // the last member found.
  bool Includes() const override { return FMember(Index); }

private:
  std::function<bool(int)> FMember;
};

// Resets first, so a used iterator may be passed; it comes back standing past the end, which
// callers go on to check.
std::vector<int> Forward(TArrayIterator &It) {
  std::vector<int> Seen;
  It.Reset();
  while (It.Next())
    Seen.push_back(It.Index);
  return Seen;
}

std::vector<int> Backward(TArrayIterator &It) {
  std::vector<int> Seen;
  It.ResetToEnd();
  while (It.Prior())
    Seen.push_back(It.Index);
  return Seen;
}

} // namespace

TEST(ArrayIterator, WalksItsRangeBothWaysAndDoesNotClamp) {
  TArrayIterator It(-2, 1);
  EXPECT_FALSE(It.IsValid()) << "a new iterator stands before the first member";
  EXPECT_EQ(It.Index, -3);
  EXPECT_EQ(Forward(It), (std::vector<int>{-2, -1, 0, 1}));
  EXPECT_EQ(Backward(It), (std::vector<int>{1, 0, -1, -2}));
  EXPECT_EQ(It.Count(), 4);

  // Past the end every step still moves the cursor.
  It.ResetToEnd();
  // ResetToEnd left Index at 2, so this failing step makes it 3 and two Prior calls are needed to
  // reach 1.
  EXPECT_FALSE(It.Next());
  EXPECT_EQ(It.Index, 3);
  EXPECT_FALSE(It.Prior());
  EXPECT_TRUE(It.Prior());
  EXPECT_EQ(It.Index, 1);
}

TEST(ArrayIterator, SingleIndexRange) {
  TArrayIterator It(7, 7);
  EXPECT_TRUE(It.Next());
  EXPECT_EQ(It.Index, 7);
  EXPECT_FALSE(It.Next());
  EXPECT_EQ(It.Count(), 1);
}

TEST(ArrayIterator, EmptyRangeIsAProgrammingError) {
  EXPECT_PRECONDITION_FAILS(TArrayIterator(3, 2));
}

TEST(SubsetIterator, SkipsNonMembersAndClampsOneStepOutside) {
  TPredicateIterator Even(0, 9, [](int i) { return i % 2 == 0; });
  EXPECT_FALSE(Even.IsValid());
  EXPECT_EQ(Forward(Even), (std::vector<int>{0, 2, 4, 6, 8}));
  EXPECT_EQ(Even.Index, 10);
  EXPECT_FALSE(Even.Next()) << "Next after the end keeps failing";
  EXPECT_EQ(Even.Index, 10) << "without moving";
  EXPECT_TRUE(Even.Prior()) << "Prior after a failed Next returns to the last member";
  EXPECT_EQ(Even.Index, 8);
  EXPECT_EQ(Backward(Even), (std::vector<int>{8, 6, 4, 2, 0}));
  EXPECT_FALSE(Even.Prior());
  EXPECT_EQ(Even.Index, -1);
  EXPECT_EQ(Even.Count(), 10) << "Count is the size of the range, not of the members";

  TPredicateIterator Odd(0, 9, [](int i) { return i % 2 == 1; });
  Odd.Reset();
  EXPECT_TRUE(Odd.Next());
  EXPECT_EQ(Odd.Index, 1) << "the first member at or after Low";
  // 9 is a member, yet the iterator stands beyond it until Prior is called.
  Odd.ResetToEnd();
  EXPECT_FALSE(Odd.IsValid());
}

TEST(SubsetIterator, NoMemberAtAll) {
  int Asked = 0;
  TPredicateIterator None(3, 6, [&Asked](int i) {
    EXPECT_TRUE(i >= 3 && i <= 6) << "Includes is asked only inside the range";
    ++Asked;
    return false;
  });
  EXPECT_FALSE(None.Next());
  EXPECT_EQ(None.Index, 7);
  None.ResetToEnd();
  EXPECT_FALSE(None.Prior());
  EXPECT_EQ(None.Index, 2);
  // Without a call the range check inside the predicate would pass unproved.
  EXPECT_GT(Asked, 0);
}
