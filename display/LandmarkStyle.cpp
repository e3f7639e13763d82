#include "display/LandmarkStyle.h"

#include "base/Assertion.h"

TColor KindFill(TLandmarkKind Kind) {
  // Apart in grey as well as in colour: printed in grey, by whichever
  // weighting of red, green and blue, the kinds other than walls and fences
  // (both white) keep greys 20 levels or more apart. Muted colours keep the
  // weightings close to each other.
  switch (Kind) {
  case TLandmarkKind::Building:
    return clRed;
  case TLandmarkKind::Wall:
  case TLandmarkKind::Fence:
    // A wall or fence is a thin band: white with the black outline reads as
    // a double line.
    return clWhite;
  case TLandmarkKind::Hedge:
    return RGBColor(90, 135, 90);
  case TLandmarkKind::Road:
    return clBlack;
  case TLandmarkKind::Path:
    return RGBColor(235, 225, 200);
  case TLandmarkKind::Water:
    return RGBColor(140, 180, 225);
  case TLandmarkKind::Gate:
    return RGBColor(185, 140, 100);
  case TLandmarkKind::Other:
    return RGBColor(200, 200, 200);
  }
  TW_REQUIRE(false);
  return clBlack;
}

TColor LandmarkFill(const TLandmarkRec &Landmark) {
  if (Landmark.Fill < 0)
    return KindFill(Landmark.Kind);
  const uint32_t F = uint32_t(Landmark.Fill);
  return RGBColor(uint8_t(F >> 16), uint8_t(F >> 8), uint8_t(F));
}
