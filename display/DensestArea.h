#pragma once
// Where the graves stand thickest: of all windows of one size on the map,
// the one that holds the most graves, for a view of a cemetery that chose
// none of its own.

#include <vector>

#include "display/MapView.h"
#include "records/rExtentUnit.h"

class TMapDisplay;

// Points and sizes are fractions of the map (0..1 across and down). The
// points are counted into cells a quarter of the window wide and high, and
// every block of cells the window's size is summed from the counts, so the
// cost follows the points and the cells, not their product. The answer is
// the middle of the points in the fullest block; the map's middle when there
// are none.
TrPoint DensestWindowCentre(const std::vector<TrPoint> &Points, double Width, double Height);

// The area Width by Height (fractions of Display's map) centred on the
// densest part of the graves as Display lays them out.
TDetailArea DensestArea(const TMapDisplay &Display, double Width, double Height);
