#pragma once
// What one view of the map is, as a value: the scale the map is laid out
// at, the view's top-left corner in map pixels, its size in device pixels
// and the device's resolution. Areas (fractions of the whole map) and
// rectangles (pixels) are converted here and nowhere else.

#include "records/DBUnit.h"
#include "base/PlatformTypes.h"

// A part of the map as fractions of the whole map's width and height.
struct TDetailArea {
  double CenterX = 0;
  double CenterY = 0;
  double Width = 0;
  double Height = 0;
};

// The area a map opens on: the one the cemetery's records choose or, when
// they choose none, one in the middle.
TDetailArea InitialDetailArea(const TRecordTables &Tables);
bool RecordsChooseOpeningArea(const TRecordTables &Tables);

struct TMapView {
  double Scale = 1;
  TPoint Origin;
  int Width = 0;
  int Height = 0;
  int PixelsPerInch = 96;

  // The view in map pixels.
  TRect Rect() const { return {Origin.X, Origin.Y, Origin.X + Width, Origin.Y + Height}; }
};

// Where a map is narrower (or lower) than a view of it, the map stands in
// the middle: the view begins this many pixels before the map does.
int CentringMargin(int ViewSize, double MapSize);

// The rectangle of area A on a map MapWidth by MapHeight pixels whose
// top-left corner lies at (Left, Top).
TRect AreaRect(const TDetailArea &A, double MapWidth, double MapHeight, double Left = 0,
               double Top = 0);
// The area a view of Width by Height pixels shows when scrolled by (HPos,
// VPos) from the top-left of a map MapWidth by MapHeight pixels (centred
// where it is the smaller): the centre against the whole pixels the scroll
// range covers, the size against the map.
TDetailArea ViewArea(int HPos, int VPos, int Width, int Height, double MapWidth, double MapHeight);
