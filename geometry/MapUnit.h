#pragma once
// Survey units to map pixels: a fixed quarter turn, then a uniform scale.
// Map X = Scale * survey Y, map Y = -Scale * survey X; no translation.

#include "records/SurveyUnit.h"

class TRotatedSurvey : public TSurvey {
public:
  void InverseTransform(const TrPoint &P, TrPoint &Q) const override;
  void Transform(const TrPoint &P, TrPoint &Q) const override;
};

class TMap : public TRotatedSurvey {
public:
  void InverseTransform(const TrPoint &P, TrPoint &Q) const override;
  void Transform(const TrPoint &P, TrPoint &Q) const override;
  double LabelWidth() const override;
  virtual void SetScale(double Value);
  double Scale() const { return FScale; }

private:
  double FScale = 1.0;
};
