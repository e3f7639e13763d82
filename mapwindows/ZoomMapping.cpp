/*
 * Converts between zoom scale and bar position through a square root and its inverse, the square;
 * a zoom step goes from position to scale, multiplies, and comes back.
 */
#include "mapwindows/ZoomMapping.h"

#include <algorithm>
#include <cmath>

#include "base/Assertion.h"
#include "base/Round.h"

double ScaleForFraction(double ZoomInScale, double ZoomOutScale, double Fraction) {
  // With limits 10 (in) and 2 (out), a fraction of 0.25 gives 10 + 0.5 * -8 = 6.
  return ZoomInScale + std::sqrt(Fraction) * (ZoomOutScale - ZoomInScale);
}

std::optional<double> FractionForScale(double ZoomInScale, double ZoomOutScale, double Scale) {
  const double Span = ZoomOutScale - ZoomInScale;
  if (!std::isfinite(Span) || Span == 0 || !std::isfinite(Scale))
    return std::nullopt;
  const double T = (Scale - ZoomInScale) / Span;
  return T * T;
}

int BarPosition(double Fraction, int Max) {
  const double P = Max * Fraction;
  if (!(P > 0)) // also NaN
    return 0;
  if (P >= Max)
    return Max;
  return Round(P);
}

std::optional<int> PositionForScale(double ZoomInScale, double ZoomOutScale, double Scale,
                                    int Max) {
  const double Span = ZoomOutScale - ZoomInScale;
  // An infinite scale is let through, as the clamp takes it to an end of the bar; NaN would pass
  // the clamp unchanged.
  if (!std::isfinite(Span) || Span == 0 || std::isnan(Scale))
    return std::nullopt;
  // Clamped before squaring: a scale past "Zoom In" has a negative t.
  const double T = std::clamp((Scale - ZoomInScale) / Span, 0.0, 1.0);
  return BarPosition(T * T, Max);
}

int StepPosition(double ZoomInScale, double ZoomOutScale, int Position, int Max, int Steps) {
  TW_REQUIRE(Max > 0 && Position >= 0 && Position <= Max);
  const double From = ScaleForFraction(ZoomInScale, ZoomOutScale, double(Position) / Max);
  const std::optional<int> To =
      PositionForScale(ZoomInScale, ZoomOutScale, From * std::pow(ZoomStepFactor, Steps), Max);
  if (!To || Steps == 0)
    return Position;
  // Rounding could leave the bar where it was, hence at least one position. With limits 10 and 2,
  // Max 1000 and position 250, the scale goes from 6 to 7.5 and the bar to 98.
  if (Steps > 0)
    return std::min(*To, std::max(Position - 1, 0));
  return std::max(*To, std::min(Position + 1, Max));
}
