#pragma once
// The whole cemetery fitted to its pane, with the white rectangle of the
// detail map's area, which the user drags to move the detail map. Stones are
// drawn once per size into a layer composed over each paint.

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include "display/MapDisplayUnit.h"
#include "mapwindows/MapPane.h"

class TBaseForm;
class TDetailMapForm;

class TOverviewMapForm : public TMapPane {
  Q_OBJECT
public:
  explicit TOverviewMapForm(QWidget *Owner);
  ~TOverviewMapForm() override;

  void FitMapToWindow();
  void UpdateMap();
  // The detail area in client pixels (left, top, right, bottom).
  TRect GetDetailAreaRect() const;
  void MoveDetailArea(int X, int Y);

  TMapDisplay &MapDisplay() { return *FMapDisplay; }
  const QImage &StoneBitmap() const { return FStoneBitmap; }

  TDetailMapForm *DetailMapForm = nullptr;
  TBaseForm *BaseForm = nullptr;

protected:
  void paintEvent(QPaintEvent *E) override;
  bool viewportEvent(QEvent *E) override;
  void mousePressEvent(QMouseEvent *E) override;
  void mouseMoveEvent(QMouseEvent *E) override;
  void mouseReleaseEvent(QMouseEvent *E) override;

private:
  void FormResize();
  TRect WholeMapView() const;
  void UpdateGroundLayer();

  std::unique_ptr<TMapDisplay> FMapDisplay;
  QImage FStoneBitmap;
  // Landmarks and highlights, kept until the size, the list states or the
  // holder's wish for highlights change:
  // with many people listed, their circles cost more than the rest of a paint.
  QImage FGroundLayer;
  std::vector<uint8_t> FGroundStates;
  TColor FGroundColor = 0;
  bool FGroundHighlights = false;
};
