#pragma once
// The zoomable, scrollable detail map. It owns the zoom state (its display's
// scale and the two scroll positions); the overview and the zoom bar follow.

#include <memory>

#include "display/MapDisplayUnit.h"
#include "mapwindows/MapPane.h"

class TBaseForm;
class TOverviewMapForm;

// The shown area as fractions of the whole map's width and height.
struct TDetailArea {
  double CenterX = 0;
  double CenterY = 0;
  double Width = 0;
  double Height = 0;
};

class TDetailMapForm : public TMapPane {
  Q_OBJECT
public:
  TDetailMapForm(QWidget *Owner, TBaseForm *ABaseForm);
  ~TDetailMapForm() override;

  TDetailArea GetDetailArea() const;
  void SetDetailArea(const TDetailArea &A);
  void UpdateZoomLimits();
  void ZoomTo(double Fraction);
  void CenterOnStone(int StoneIndex);

  TMapDisplay &MapDisplay() { return *FMapDisplay; }
  const TMapDisplay &MapDisplay() const { return *FMapDisplay; }
  int HPos() const;
  int VPos() const;
  // The viewport in map pixels.
  TRect ViewRect() const;
  double ZoomInScale() const { return FZoomInScale; }
  double ZoomOutScale() const { return FZoomOutScale; }

  TOverviewMapForm *OverviewMapForm = nullptr;
  TBaseForm *const BaseForm;

protected:
  void paintEvent(QPaintEvent *E) override;
  bool viewportEvent(QEvent *E) override;
  void scrollContentsBy(int DX, int DY) override;
  void mousePressEvent(QMouseEvent *E) override;
  void mouseMoveEvent(QMouseEvent *E) override;
  void mouseReleaseEvent(QMouseEvent *E) override;

private:
  // Ranges from the display's size; positions set afterwards are kept in them.
  void UpdateScrollRanges();
  void SetPositions(int H, int V);
  bool FitDetailArea(const TDetailArea &A);
  void ViewChanged();

  std::unique_ptr<TMapDisplay> FMapDisplay;
  double FZoomOutScale = 0;
  double FZoomInScale = 0;
  bool FUpdatingZoomTrackBar = false;
  // Set while the view is rebuilt whole: moving the bars then needs no scroll.
  bool FRelayout = false;
};
