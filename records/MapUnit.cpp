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

double TMap::SurveyReach() {
  static const double Reach = [] {
    double Far = 0;
    auto Include = [&Far](double X, double Y) { Far = std::max({Far, std::abs(X), std::abs(Y)}); };
    TSurvey Plain;
    TrPoint P;
    Plain.Stones->Reset();
    while (Plain.Stones->Next()) {
      Plain.Stones->CenterPoint(P);
      Include(P.X, P.Y);
    }
    const struct {
      const TPoint *Points;
      int Count;
    } Outlines[] = {
        {MeetingHousePoints, MeetingHousePointCount}, {GaragePoints, GaragePointCount},
        {StoneWallPoints, StoneWallPointCount},       {IronFencePoints, IronFencePointCount},
        {PicketFencePoints, PicketFencePointCount},   {Driveway1Points, Driveway1PointCount},
        {Driveway2Points, Driveway2PointCount},       {Driveway3Points, Driveway3PointCount},
        {Driveway4Points, Driveway4PointCount},       {Driveway5Points, Driveway5PointCount},
        {Driveway6Points, Driveway6PointCount}};
    for (const auto &O : Outlines)
      for (int k = 0; k < O.Count; ++k)
        Include(O.Points[k].X, O.Points[k].Y);
    // A stone of 255 by 255: corners 181 from its centre, a circle of twice
    // that, a label as far as its depth; 512 covers all of them.
    return Far + 512;
  }();
  return Reach;
}

double TMap::MaxScale() { return double(1 << 29) / SurveyReach(); }
