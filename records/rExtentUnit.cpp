#include "records/rExtentUnit.h"

#include <algorithm>

#include "records/ExtentGrowth.h"
#include "base/Assertion.h"

void TrExtent::InverseTransform(const TrPoint &P, TrPoint &Q) const { Q = P; }

void TrExtent::Transform(const TrPoint &P, TrPoint &Q) const { Q = P; }

void TrExtent::IncludePoint(const TrPoint &P) {
  TrPoint Q;
  InverseTransform(P, Q);
  GrowBounds(LowCorner, HighCorner, NotEmpty, Q, Q);
}

void TrExtent::IncludeRect(const TrRect &R) {
  TrPoint A, B;
  InverseTransform({R.Left, R.Top}, A);
  InverseTransform({R.Right, R.Bottom}, B);
  GrowBoundsByCorners(LowCorner, HighCorner, NotEmpty, A, B);
}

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

double TrExtent::Height() const { return MaxY() - MinY(); }
