#pragma once
// A bounding box on doubles that grows as points and rectangles are included.
// The two hooks let a subclass keep its bounds in an inner frame while callers
// speak an outer one: inputs go in through InverseTransform, and the bounds
// come back out through Transform on every read.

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

class TrExtent {
public:
  TrExtent() = default;
  virtual ~TrExtent() = default;

  // Outer frame to inner frame.
  virtual void InverseTransform(const TrPoint &P, TrPoint &Q) const;
  // Inner frame to outer frame.
  virtual void Transform(const TrPoint &P, TrPoint &Q) const;

  void Clear() { NotEmpty = false; }
  void IncludePoint(const TrPoint &P);
  void IncludeRect(const TrRect &R);

  double MinX() const;
  double MinY() const;
  double MaxX() const;
  double MaxY() const;
  double Width() const;
  double Height() const;

  TrPoint LowCorner;
  TrPoint HighCorner;
  bool NotEmpty = false;

private:
  void OuterCorners(TrPoint &L, TrPoint &H) const;
};
