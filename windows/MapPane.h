#pragma once
// What the overview and the detail map share as windows: a scroll area whose
// viewport is the map's client area, an optional caption strip above it, the
// window colour, and the canvas that the map display is pointed at to paint.

#include <memory>

#include <QAbstractScrollArea>

#include "platform/Canvas.h"

class TCaptionStrip;

class TMapPane : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit TMapPane(QWidget *Parent);
  ~TMapPane() override;

  // An empty caption removes the strip.
  void SetCaption(const QString &Caption);
  QString Caption() const;

  TColor Color() const { return FColor; }
  void SetColor(TColor C);

  int ClientWidth() const;
  int ClientHeight() const;
  int ScreenPixelsPerInch() const;

protected:
  bool event(QEvent *E) override;
  // The canvas over the viewport; drawing needs it attached to a painter.
  TCanvas &WindowCanvas() { return *FCanvas; }

private:
  void PlaceCaption();

  TCaptionStrip *FCaption = nullptr;
  TColor FColor;
  std::unique_ptr<TCanvas> FCanvas;
};

// The application-wide drag pointer, set at a drag's first move and taken
// back when the drag ends, however it ends.
class TDragPointer {
public:
  ~TDragPointer() { Restore(); }
  void Set();
  void Restore();
  bool IsSet() const { return FSet; }

private:
  bool FSet = false;
};
