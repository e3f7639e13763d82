#pragma once
// The zoomable, scrollable detail map. It owns the zoom state (its display's
// scale and the two scroll positions); the overview and the zoom bar follow.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QPointF>

#include "display/MapDisplayUnit.h"
#include "mapwindows/MapLayers.h"
#include "mapwindows/MapPane.h"

class QNativeGestureEvent;
class TBaseForm;
class TOverviewMapForm;

class TDetailMapForm : public TMapPane {
  Q_OBJECT
public:
  explicit TDetailMapForm(TBaseForm *ABaseForm);
  ~TDetailMapForm() override;

  TDetailArea GetDetailArea() const;
  void SetDetailArea(const TDetailArea &A);
  void UpdateZoomLimits();
  void ZoomTo(double Fraction);
  // As ZoomTo, keeping the map point at At (client pixels) in place.
  void ZoomAt(double Fraction, QPointF At);
  void CenterOnStone(int StoneIndex);
  // Scrolls so that the point at these fractions of the map is at the
  // window's centre, as far as the scroll range allows; no zoom.
  void CenterOnPoint(double CenterX, double CenterY);
  // When the stone labels do not show, zooms in to the least scale at which
  // they do that a zoom bar position gives, the bar moving with it.
  void ZoomInToShowLabels();
  // Moves the zoom bar to Fraction and zooms there about the view's middle.
  void ZoomToFraction(double Fraction);

  const TMapDisplay &MapDisplay() const { return *FMapDisplay; }
  int HPos() const;
  int VPos() const;
  // What the viewport shows: the map point at its top-left corner. Where
  // the map is smaller than the viewport it stands in the middle.
  TPoint Origin() const;
  TMapView View() const;
  // The viewport in map pixels.
  TRect ViewRect() const { return View().Rect(); }
  double ZoomInScale() const { return FZoomInScale; }
  double ZoomOutScale() const { return FZoomOutScale; }

  void SetOverviewMapForm(TOverviewMapForm *Overview) { FOverviewMapForm = Overview; }

protected:
  TBaseForm *BaseForm() const { return FBaseForm; }

  void paintEvent(QPaintEvent *E) override;
  // Other records are shown now; the display is already theirs.
  virtual void RecordsReplaced() {}
  // After every zoom, with the view as it was before it.
  virtual void Zoomed(const TMapView &Before) { (void)Before; }
  bool viewportEvent(QEvent *E) override;
  void scrollContentsBy(int DX, int DY) override;
  // Moves the viewport's pixels for a scroll; a holder that draws over the
  // edges keeps them in place.
  virtual void ScrollViewport(int DX, int DY);
  void mousePressEvent(QMouseEvent *E) override;
  void mouseMoveEvent(QMouseEvent *E) override;
  void mouseReleaseEvent(QMouseEvent *E) override;
  // Ctrl+wheel and a pinch zoom about the pointer; the zoom keys.
  void wheelEvent(QWheelEvent *E) override;
  void keyPressEvent(QKeyEvent *E) override;

private:
  void Pinch(const QNativeGestureEvent *E);
  // Ranges from the display's size; positions set afterwards are kept in them.
  void UpdateScrollRanges();
  void SetPositions(int H, int V);
  bool FitDetailArea(const TDetailArea &A);
  void ViewChanged();
  void ReplaceRecords();
  // Repaints where the list's changes show: the changed graves' circles.
  void ListChanged();

  TBaseForm *const FBaseForm;
  TOverviewMapForm *FOverviewMapForm = nullptr;
  std::unique_ptr<TMapDisplay> FMapDisplay;
  // Far out, the whole map is kept as pictures (see TMapLayers).
  TMapLayers FLayers;
  // The people list's changes already repainted.
  uint64_t FListSeen = 0;
  std::vector<int> FChangedStones;
  double FZoomOutScale = 0;
  double FZoomInScale = 0;
  bool FUpdatingZoomTrackBar = false;
  // Set while the view is rebuilt whole: moving the bars then needs no scroll.
  bool FRelayout = false;
  // The ground a zoom about a point kept there, and the view it left.
  struct TKeptGround {
    QPointF At;
    QPointF Ground;
    int HPos = 0, VPos = 0;
    double Scale = 0;
  };
  std::optional<TKeptGround> FKeptGround;
  // What a high-resolution wheel turned short of a whole zoom step.
  int FWheelRest = 0;
  // The scale a pinch under way aims at: its small steps add up even where
  // each alone moves the bar less than one position.
  std::optional<double> FPinchScale;
  double FPinchShown = 0;
};
