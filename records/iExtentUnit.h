#pragma once
// An integer bounding box; each stone of a map display keeps one in map
// pixels for culling and hit testing.

#include "base/PlatformTypes.h"

class TiExtent {
public:
  TiExtent() = default;
  virtual ~TiExtent() = default;

  virtual void InverseTransform(const TPoint &P, TPoint &Q) const;
  virtual void Transform(const TPoint &P, TPoint &Q) const;

  void Clear() { NotEmpty = false; }
  void IncludePoint(const TPoint &P);
  void IncludeRect(const TRect &R);

  // Inclusive on every side; R must have Left <= Right and Top <= Bottom.
  bool Intersects(const TRect &R) const {
    return HighCorner.Y >= R.Top && LowCorner.Y <= R.Bottom && HighCorner.X >= R.Left &&
           LowCorner.X <= R.Right;
  }
  bool Contains(int32_t X, int32_t Y) const {
    return LowCorner.X <= X && X <= HighCorner.X && LowCorner.Y <= Y && Y <= HighCorner.Y;
  }

  TPoint LowCorner;
  TPoint HighCorner;
  bool NotEmpty = false;
};
