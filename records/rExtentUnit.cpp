/*
 * Puts the two stored corners through Transform and sorts the results, and every bound and size is
 * read from that one outer box.
 */
#include "records/rExtentUnit.h"

#include <algorithm>

#include "base/Assertion.h"

template class TExtent<TrPoint, TrRect>;

TrRect TrExtent::OuterBounds() const {
  TW_REQUIRE(NotEmpty);
  TrPoint L, H;
  Transform(LowCorner, L);
  Transform(HighCorner, H);
  // Sorted per axis, since a Transform that negates X turns corners 2 and 5 into -2 and -5,
  // swapping them.
  return {std::min(L.X, H.X), std::min(L.Y, H.Y), std::max(L.X, H.X), std::max(L.Y, H.Y)};
}

double TrExtent::MinX() const { return OuterBounds().Left; }
double TrExtent::MinY() const { return OuterBounds().Top; }
double TrExtent::MaxX() const { return OuterBounds().Right; }
double TrExtent::MaxY() const { return OuterBounds().Bottom; }

double TrExtent::Width() const {
  const TrRect B = OuterBounds();
  return B.Right - B.Left;
}

double TrExtent::Height() const {
  const TrRect B = OuterBounds();
  return B.Bottom - B.Top;
}
