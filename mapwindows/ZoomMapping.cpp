#include "mapwindows/ZoomMapping.h"

#include <cmath>

#include "base/Round.h"

double ScaleForFraction(double ZoomInScale, double ZoomOutScale, double Fraction) {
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
