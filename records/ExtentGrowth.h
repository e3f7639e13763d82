#pragma once
// How both extents grow, on whatever point type they hold.

#include <algorithm>

template <class TPt>
void GrowBounds(TPt &LowCorner, TPt &HighCorner, bool &NotEmpty, const TPt &Low, const TPt &High) {
  if (!NotEmpty) {
    LowCorner = Low;
    HighCorner = High;
    NotEmpty = true;
    return;
  }
  if (HighCorner.X < High.X)
    HighCorner.X = High.X;
  if (Low.X < LowCorner.X)
    LowCorner.X = Low.X;
  if (HighCorner.Y < High.Y)
    HighCorner.Y = High.Y;
  if (Low.Y < LowCorner.Y)
    LowCorner.Y = Low.Y;
}

// A rectangle's two corners, already in the inner frame, as a proper box:
// a hook that turns or mirrors the axes may have swapped them.
template <class TPt>
void GrowBoundsByCorners(TPt &LowCorner, TPt &HighCorner, bool &NotEmpty, const TPt &A,
                         const TPt &B) {
  TPt Low, High;
  Low.X = std::min(A.X, B.X);
  Low.Y = std::min(A.Y, B.Y);
  High.X = std::max(A.X, B.X);
  High.Y = std::max(A.Y, B.Y);
  GrowBounds(LowCorner, HighCorner, NotEmpty, Low, High);
}
