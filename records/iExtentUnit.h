#pragma once
// An integer bounding box; each stone of a map display keeps one in map
// pixels for culling and hit testing.

#include "base/PlatformTypes.h"
#include "records/ExtentUnit.h"

extern template class TExtent<TPoint, TRect>;

class TiExtent : public TExtent<TPoint, TRect> {
public:
  // Inclusive on every side; R must have Left <= Right and Top <= Bottom.
  bool Intersects(const TRect &R) const {
    return HighCorner.Y >= R.Top && LowCorner.Y <= R.Bottom && HighCorner.X >= R.Left &&
           LowCorner.X <= R.Right;
  }
  bool Contains(int32_t X, int32_t Y) const {
    return LowCorner.X <= X && X <= HighCorner.X && LowCorner.Y <= Y && Y <= HighCorner.Y;
  }
};
