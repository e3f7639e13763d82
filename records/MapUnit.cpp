/*
 * Turns and scales survey points on top of TSurvey, each inverse undoing its own step before
 * calling the base class.
 */
#include "records/MapUnit.h"

#include <algorithm>
#include <cmath>

#include "base/Assertion.h"

void TRotatedSurvey::InverseTransform(const TrPoint &P, TrPoint &Q) const {
  TSurvey::InverseTransform({-P.Y, P.X}, Q);
}

void TRotatedSurvey::Transform(const TrPoint &P, TrPoint &Q) const {
  TrPoint R;
  TSurvey::Transform(P, R);
  Q = {R.Y, -R.X};
}

void TMap::InverseTransform(const TrPoint &P, TrPoint &Q) const {
  TRotatedSurvey::InverseTransform({P.X / FScale, P.Y / FScale}, Q);
}

// At scale 2, survey (3, 5) turns to (5, -3) and becomes (10, -6); InverseTransform halves that
// and turns it back to (3, 5).
void TMap::Transform(const TrPoint &P, TrPoint &Q) const {
  TrPoint R;
  TRotatedSurvey::Transform(P, R);
  Q = {FScale * R.X, FScale * R.Y};
}

double TMap::LabelWidth() const { return TRotatedSurvey::LabelWidth() * FScale; }

void TMap::SetScale(double Value) {
  // InverseTransform divides by the scale; pixel coordinates are ints.
  TW_REQUIRE(Value > 0 && Value <= MaxScale());
  FScale = Value;
}
