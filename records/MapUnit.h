#pragma once
// Survey units to map pixels: a fixed quarter turn, then a uniform scale.
// Map X = Scale * survey Y, map Y = -Scale * survey X; no translation.

#include "records/SurveyUnit.h"

class TRotatedSurvey : public TSurvey {
public:
  using TSurvey::TSurvey;
  void InverseTransform(const TrPoint &P, TrPoint &Q) const override;
  void Transform(const TrPoint &P, TrPoint &Q) const override;
};

class TMap : public TRotatedSurvey {
public:
  using TRotatedSurvey::TRotatedSurvey;
  void InverseTransform(const TrPoint &P, TrPoint &Q) const override;
  void Transform(const TrPoint &P, TrPoint &Q) const override;
  double LabelWidth() const override;
  // Above 0 and at most MaxScale().
  virtual void SetScale(double Value);
  double Scale() const { return FScale; }

  // The largest scale at which every map pixel coordinate stays within
  // +-2^29, so that the difference of any two of them, and a view's width or
  // height, still fits an int with room to spare.
  double MaxScale() const { return double(1 << 29) / Records().SurveyReach(); }

private:
  double FScale = 1.0;
};
