#include "display/LandmarkStyle.h"

#include "base/Assertion.h"

TColor KindFill(TLandmarkKind Kind) {
  switch (Kind) {
  case TLandmarkKind::Building:
    return clRed;
  case TLandmarkKind::Wall:
  case TLandmarkKind::Fence:
    // A wall or fence is a thin band: white with the black outline reads as
    // a double line.
    return clWhite;
  case TLandmarkKind::Hedge:
    return RGBColor(60, 150, 60);
  case TLandmarkKind::Road:
    return clBlack;
  case TLandmarkKind::Path:
    return RGBColor(210, 190, 150);
  case TLandmarkKind::Water:
    return RGBColor(90, 160, 230);
  case TLandmarkKind::Gate:
    return RGBColor(150, 90, 40);
  case TLandmarkKind::Other:
    return RGBColor(170, 170, 170);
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
