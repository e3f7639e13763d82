#pragma once
// A bounding box on doubles. Its bounds are read in the outer frame: they
// come back out through Transform on every read, so a subclass that changes
// its frame (a map's scale) moves the bounds with it.

#include "records/ExtentUnit.h"

struct TrPoint {
  double X = 0;
  double Y = 0;
};

struct TrRect {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

extern template class TExtent<TrPoint, TrRect>;

class TrExtent : public TExtent<TrPoint, TrRect> {
public:
  double MinX() const;
  double MinY() const;
  double MaxX() const;
  double MaxY() const;
  double Width() const;
  double Height() const;

private:
  // The box in the outer frame, with Left <= Right and Top <= Bottom.
  TrRect OuterBounds() const;
};
