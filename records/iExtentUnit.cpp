#include "records/iExtentUnit.h"

#include <algorithm>

#include "records/ExtentGrowth.h"

void TiExtent::InverseTransform(const TPoint &P, TPoint &Q) const { Q = P; }

void TiExtent::Transform(const TPoint &P, TPoint &Q) const { Q = P; }

void TiExtent::IncludePoint(const TPoint &P) {
  TPoint Q;
  InverseTransform(P, Q);
  GrowBounds(LowCorner, HighCorner, NotEmpty, Q, Q);
}

void TiExtent::IncludeRect(const TRect &R) {
  TPoint A, B;
  InverseTransform({R.Left, R.Top}, A);
  InverseTransform({R.Right, R.Bottom}, B);
  GrowBoundsByCorners(LowCorner, HighCorner, NotEmpty, A, B);
}
