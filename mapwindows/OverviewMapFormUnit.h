#pragma once
// The whole cemetery fitted to its pane, with the white rectangle of the
// detail map's area, which the user drags to move the detail map (a press
// beside it brings it there first). Stones are drawn once per size into a
// layer composed over each paint.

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
  explicit TOverviewMapForm(TBaseForm *ABaseForm);
  ~TOverviewMapForm() override;

  void FitMapToWindow();
  void UpdateMap();
  // The detail area in client pixels (left, top, right, bottom).
  TRect GetDetailAreaRect() const;
  void MoveDetailArea(int X, int Y);
  void SetDetailMapForm(TDetailMapForm *Map) { FDetailMapForm = Map; }

  const TMapDisplay &MapDisplay() const { return *FMapDisplay; }
  // The whole map as the window shows it, in the middle of the client area.
  TMapView View() const;
  // Where the map's top-left corner lies in the client area.
  QPoint MapCorner() const;
  // The kept stone layer, at the screen's device pixel ratio, drawn now if a
  // resize left it to the next paint.
  const QImage &StoneBitmap() {
    UpdateStoneLayer();
    return FStoneBitmap;
  }

protected:
  void paintEvent(QPaintEvent *E) override;
  bool viewportEvent(QEvent *E) override;
  void mousePressEvent(QMouseEvent *E) override;
  void mouseMoveEvent(QMouseEvent *E) override;
  void mouseReleaseEvent(QMouseEvent *E) override;

private:
  void FormResize();
  void UpdateStoneLayer();
  TRect WholeMapView() const { return View().Rect(); }
  // An empty layer of the viewport's size at the screen's pixel ratio that
  // measures text as the window does.
  QImage NewLayer(QImage::Format Format) const;
  void UpdateGroundLayer();
  // Draws the ground layer again within R (client pixels) only.
  void MendGroundLayer(const TRect &R);
  void ListChanged();
  void ReplaceRecords();

  TBaseForm *const FBaseForm;
  TDetailMapForm *FDetailMapForm = nullptr;
  std::unique_ptr<TMapDisplay> FMapDisplay;
  // Drawn at the paint after a resize, not at each resize: a window that
  // opens is laid out more than once before it shows, and the layer draws
  // every grave.
  QImage FStoneBitmap;
  bool FStonesStale = true;
  // Landmarks and highlights, kept until the size, the colour, the people
  // list or the holder's wish for highlights changes: with many people
  // listed, their circles cost more than the rest of a paint.
  QImage FGroundLayer;
  TColor FGroundColor = 0;
  bool FGroundHighlights = false;
  // The people list's changes the layer shows; later ones mend it where
  // their graves lie.
  uint64_t FGroundSeen = 0;
  std::vector<int> FChangedStones;
};
