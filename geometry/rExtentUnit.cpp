/*
 * Keeps a box in inner coordinates while callers work in outer ones: points and rectangles come in
 * through InverseTransform, and limits go out through Transform. IncludeBox does not convert, so
 * its corners must already be inner ones. Something must be included before the limits are read.
 */
#include "geometry/rExtentUnit.h"

#include <algorithm>

#include "platform/Assertion.h"

void TrExtent::InverseTransform(const TrPoint &P, TrPoint &Q) const { Q = P; }

void TrExtent::Transform(const TrPoint &P, TrPoint &Q) const { Q = P; }

void TrExtent::IncludeBox(const TrPoint &Low, const TrPoint &High) {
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

void TrExtent::IncludePoint(const TrPoint &P) {
  TrPoint Q;
  InverseTransform(P, Q);
  IncludeBox(Q, Q);
}

void TrExtent::IncludeRect(const TrRect &R) {
  // Both corners go through the hook before normalising, so a hook that
  // turns or mirrors the axes still yields a proper box.
  TrPoint A, B;
  InverseTransform({R.Left, R.Top}, A);
  InverseTransform({R.Right, R.Bottom}, B);
  IncludeBox({std::min(A.X, B.X), std::min(A.Y, B.Y)}, {std::max(A.X, B.X), std::max(A.Y, B.Y)});
}

// The converted corners are not sorted: if Transform takes (X, Y) to (Y, -X), then (1, 2) and (3,
// 5) become (2, -1) and (5, -3), and MinY finds its -3 in H.
void TrExtent::OuterCorners(TrPoint &L, TrPoint &H) const {
  Transform(LowCorner, L);
  Transform(HighCorner, H);
}

double TrExtent::MinX() const {
  TW_REQUIRE(NotEmpty);
  TrPoint L, H;
  OuterCorners(L, H);
  return std::min(L.X, H.X);
}

double TrExtent::MinY() const {
  TW_REQUIRE(NotEmpty);
  TrPoint L, H;
  OuterCorners(L, H);
  return std::min(L.Y, H.Y);
}

double TrExtent::MaxX() const {
  TW_REQUIRE(NotEmpty);
  TrPoint L, H;
  OuterCorners(L, H);
  return std::max(L.X, H.X);
}

double TrExtent::MaxY() const {
  TW_REQUIRE(NotEmpty);
  TrPoint L, H;
  OuterCorners(L, H);
  return std::max(L.Y, H.Y);
}

double TrExtent::Width() const {
  TW_REQUIRE(NotEmpty);
  return MaxX() - MinX();
}

// MaxY and MinY each require a non-empty extent.
double TrExtent::Height() const { return MaxY() - MinY(); }
