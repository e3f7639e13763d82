#pragma once
// The zoom bar's mapping between a bar fraction x (0..1) and a map scale s:
//   s = ZoomIn + sqrt(x) * (ZoomOut - ZoomIn),  x = ((s - ZoomIn) / (ZoomOut - ZoomIn))^2.
// The square root makes the bar move the scale fastest near "Zoom In".

#include <optional>

double ScaleForFraction(double ZoomInScale, double ZoomOutScale, double Fraction);

// No fraction when the limits coincide or are not usable numbers.
std::optional<double> FractionForScale(double ZoomInScale, double ZoomOutScale, double Scale);

// Round(Max * Fraction), kept within 0..Max as the bar keeps its positions.
int BarPosition(double Fraction, int Max);
