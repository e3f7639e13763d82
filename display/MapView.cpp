/*
 * Converts areas between map fractions and pixels, and picks the opening area from the records or
 * a fixed default.
 */
#include "display/MapView.h"

#include <algorithm>

#include "base/Round.h"
#include "records/DBUnit.h"

int CentringMargin(int ViewSize, double MapSize) {
  // A view of 800 over a map of 500 gives 150; a larger map gives 0, never a negative margin.
  return std::max(0, ViewSize - Round(MapSize)) / 2;
}

TRect AreaRect(const TDetailArea &A, double MapWidth, double MapHeight, double Left, double Top) {
  return {Round(Left + MapWidth * (A.CenterX - A.Width / 2)),
          Round(Top + MapHeight * (A.CenterY - A.Height / 2)),
          Round(Left + MapWidth * (A.CenterX + A.Width / 2)),
          Round(Top + MapHeight * (A.CenterY + A.Height / 2))};
}

TDetailArea ViewArea(int HPos, int VPos, int Width, int Height, double MapWidth, double MapHeight) {
  const double CW = Width, CH = Height;
  const double HRange = Round(MapWidth), VRange = Round(MapHeight);
  // For that same view unscrolled, (400 + 0 - 150) / 500 centres on 0.5; the map must not round to
  // zero pixels.
  return {(CW / 2 + HPos - CentringMargin(Width, MapWidth)) / HRange,
          (CH / 2 + VPos - CentringMargin(Height, MapHeight)) / VRange, CW / MapWidth,
          CH / MapHeight};
}

// Opening[2] is the area's width, so zero or less means no choice.
bool RecordsChooseOpeningArea(const TRecordTables &Tables) { return Tables.Opening[2] > 0; }

TDetailArea InitialDetailArea(const TRecordTables &Tables) {
  const double *O = Tables.Opening;
  return RecordsChooseOpeningArea(Tables) ? TDetailArea{O[0], O[1], O[2], O[3]}
                                    : TDetailArea{0.5, 0.5, 0.13, 0.07};
}
