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

// The bar position that gives Scale, the bar's end for a scale beyond a
// limit; none without usable limits.
std::optional<int> PositionForScale(double ZoomInScale, double ZoomOutScale, double Scale, int Max);

// One step of the wheel, the keys or the zoom buttons changes the scale by
// this factor: the same look closer or farther wherever the bar stands (a
// fixed number of bar positions would be a 2% step in the bar's middle).
constexpr double ZoomStepFactor = 1.25;

// The position Steps zoom steps from Position (positive: in, towards 0),
// at least one position on while the bar has room that way.
int StepPosition(double ZoomInScale, double ZoomOutScale, int Position, int Max, int Steps);
