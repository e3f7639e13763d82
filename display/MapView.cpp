#include "display/MapView.h"

#include "base/Round.h"

TRect AreaRect(const TDetailArea &A, double MapWidth, double MapHeight, double Left, double Top) {
  return {Round(Left + MapWidth * (A.CenterX - A.Width / 2)),
          Round(Top + MapHeight * (A.CenterY - A.Height / 2)),
          Round(Left + MapWidth * (A.CenterX + A.Width / 2)),
          Round(Top + MapHeight * (A.CenterY + A.Height / 2))};
}

TDetailArea ViewArea(int HPos, int VPos, int Width, int Height, double MapWidth, double MapHeight) {
  const double CW = Width, CH = Height;
  const double HRange = Round(MapWidth), VRange = Round(MapHeight);
  return {(CW / 2 + HPos) / HRange, (CH / 2 + VPos) / VRange, CW / MapWidth, CH / MapHeight};
}
