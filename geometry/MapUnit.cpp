/*
 * Each class wraps its base's conversion: Transform calls the base first and then adds its own
 * step, and InverseTransform undoes that step before calling the base.
 */
#include "geometry/MapUnit.h"

#include "platform/Assertion.h"

// Transform's last step turns (3, 5) into (5, -3); here (5, -3) becomes (3, 5) again.
void TRotatedSurvey::InverseTransform(const TrPoint &P, TrPoint &Q) const {
  TSurvey::InverseTransform({-P.Y, P.X}, Q);
}

void TRotatedSurvey::Transform(const TrPoint &P, TrPoint &Q) const {
  TrPoint R;
  TSurvey::Transform(P, R);
  Q = {R.Y, -R.X};
}

void TMap::InverseTransform(const TrPoint &P, TrPoint &Q) const {
  TRotatedSurvey::InverseTransform({P.X / Scale, P.Y / Scale}, Q);
}

void TMap::Transform(const TrPoint &P, TrPoint &Q) const {
  TrPoint R;
  TRotatedSurvey::Transform(P, R);
  Q = {Scale * R.X, Scale * R.Y};
}

double TMap::LabelWidth() const { return TRotatedSurvey::LabelWidth() * Scale; }

void TMap::SetScale(double Value) {
  // InverseTransform divides by the scale.
  TW_REQUIRE(Value > 0);
  Scale = Value;
}
