/*
 * Grows a box to take in points and rectangles: each is put through InverseTransform, then merged
 * by IncludeBox, which takes its corners as already converted.
 */
#include "geometry/iExtentUnit.h"

#include <algorithm>

void TiExtent::InverseTransform(const TPoint &P, TPoint &Q) const { Q = P; }

void TiExtent::Transform(const TPoint &P, TPoint &Q) const { Q = P; }

// Low must not exceed High on either axis, since the corners are not sorted here.
void TiExtent::IncludeBox(const TPoint &Low, const TPoint &High) {
  // The first box replaces both corners, so their earlier values never count.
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

void TiExtent::IncludePoint(const TPoint &P) {
  TPoint Q;
  InverseTransform(P, Q);
  IncludeBox(Q, Q);
}

void TiExtent::IncludeRect(const TRect &R) {
  TPoint A, B;
  InverseTransform({R.Left, R.Top}, A);
  InverseTransform({R.Right, R.Bottom}, B);
  IncludeBox({std::min(A.X, B.X), std::min(A.Y, B.Y)}, {std::max(A.X, B.X), std::max(A.Y, B.Y)});
}
