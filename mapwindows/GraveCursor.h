#pragma once
// The graves a keyboard steps through on the detail map, and what the map
// shows in words. No widgets: the map's keyboard handler and its accessible
// interface read these.

#include <vector>

#include "base/PlatformTypes.h"

class TListStates;
class TMapDisplay;

// The middle of a stone's drawn outline, in map pixels.
TPoint StoneMiddle(const TMapDisplay &Display, int Stone);

// The stones whose middle lies in View (map pixels, right and bottom
// outside), in reading order: lines from the top, each from the left. A
// stone starts a new line when its middle lies lower than half a stone's
// height below the middle of the line's first stone.
std::vector<int> GravesInReadingOrder(const TMapDisplay &Display, const TRect &View);

// The grave after (Forward) or before From in Order, wrapping round; from a
// grave not in Order (such as -1), the first or the last. -1 for no graves.
int StepGrave(const std::vector<int> &Order, int From, bool Forward);

struct TViewSummary {
  int Graves = 0;
  // Graves of people in the list among them.
  int Listed = 0;
};
TViewSummary SummarizeView(const TMapDisplay &Display, const TRect &View,
                           const TListStates *States);
