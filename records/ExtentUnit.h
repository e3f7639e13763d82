#pragma once
// The bounding box that grows as points and rectangles are included, on
// whatever point and rectangle types an extent holds. The two hooks let a
// subclass keep its bounds in an inner frame while callers speak an outer
// one: inputs go in through InverseTransform; LowCorner and HighCorner stay
// in the inner frame.

#include <algorithm>

template <class TPt, class TRc> class TExtent {
public:
  TExtent() = default;
  virtual ~TExtent() = default;

  // Outer frame to inner frame.
  virtual void InverseTransform(const TPt &P, TPt &Q) const { Q = P; }
  // Inner frame to outer frame.
  virtual void Transform(const TPt &P, TPt &Q) const { Q = P; }

  void Clear() { NotEmpty = false; }

  void IncludePoint(const TPt &P) {
    TPt Q;
    InverseTransform(P, Q);
    Grow(Q, Q);
  }

  void IncludeRect(const TRc &R) {
    TPt A, B;
    InverseTransform({R.Left, R.Top}, A);
    InverseTransform({R.Right, R.Bottom}, B);
    // Either corner order is a box, and a hook that turns or mirrors the axes
    // may have swapped them anyway.
    TPt Low, High;
    Low.X = std::min(A.X, B.X);
    Low.Y = std::min(A.Y, B.Y);
    High.X = std::max(A.X, B.X);
    High.Y = std::max(A.Y, B.Y);
    Grow(Low, High);
  }

  TPt LowCorner;
  TPt HighCorner;
  bool NotEmpty = false;

private:
  void Grow(const TPt &Low, const TPt &High) {
    if (!NotEmpty) {
      LowCorner = Low;
      HighCorner = High;
      NotEmpty = true;
      return;
    }
    LowCorner.X = std::min(LowCorner.X, Low.X);
    LowCorner.Y = std::min(LowCorner.Y, Low.Y);
    HighCorner.X = std::max(HighCorner.X, High.X);
    HighCorner.Y = std::max(HighCorner.Y, High.Y);
  }
};
