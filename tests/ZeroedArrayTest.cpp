#include <gtest/gtest.h>

#include "base/ZeroedArray.h"

// Small arrays come from the allocator and large ones are mapped: both start as zeros, and a
// copy or a move hands on the values, the copy apart from the original.
TEST(ZeroedArray, StartsAsZerosAndCopiesAndMovesAsValues) {
  for (const size_t Count : {size_t(0), size_t(3), size_t(1) << 20}) {
    TZeroedArray<int> A(Count);
    ASSERT_EQ(A.size(), Count);
    size_t NonZero = 0;
    for (size_t i = 0; i < Count; ++i)
      NonZero += A[i] != 0;
    EXPECT_EQ(NonZero, 0u) << Count;
    if (Count == 0)
      continue;
    A[0] = 7;
    A[Count - 1] = 9;
    TZeroedArray<int> Copy(A);
    Copy[0] = 1;
    EXPECT_EQ(A[0], 7) << "the copy is apart, " << Count;
    EXPECT_EQ(Copy[Count - 1], 9) << Count;
    TZeroedArray<int> Moved(std::move(Copy));
    EXPECT_EQ(Moved[0], 1) << Count;
    EXPECT_EQ(Copy.size(), 0u) << Count;
    Moved = A;
    EXPECT_EQ(Moved[0], 7) << Count;
    EXPECT_EQ(Moved[Count - 1], 9) << Count;
    A = TZeroedArray<int>(2);
    EXPECT_EQ(A.size(), 2u);
    EXPECT_EQ(A[1], 0);
    EXPECT_EQ(Moved[Count - 1], 9) << "assigning to the original leaves the copy, " << Count;
  }
}
