#pragma once
// How each kind of landmark looks, on screen and on paper alike.

#include "platform/Colors.h"
#include "records/DBUnit.h"

// The kind's own fill.
TColor KindFill(TLandmarkKind Kind);
// The landmark's fill: the one its records give, else its kind's.
TColor LandmarkFill(const TLandmarkRec &Landmark);
