#pragma once
// What the overview and the detail map share as windows: a scroll area whose
// viewport is the map's client area, an optional caption strip above it, the
// window colour, and the canvas that the map display is pointed at to paint.

#include <memory>

#include <QAbstractScrollArea>

#include "platform/Canvas.h"

class QMouseEvent;
class TCaptionStrip;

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
  bool Dragging() const { return FDragging; }

protected:
  bool event(QEvent *E) override;
  bool viewportEvent(QEvent *E) override;
  void changeEvent(QEvent *E) override;
  // A quick second press arrives as a double click; it grabs all the same.
  void mouseDoubleClickEvent(QMouseEvent *E) override;

  // The drag both maps share: the pointer at the last step, and the drag
  // pointer, which goes back however the drag ends (a release, the window
  // hidden or deactivated, a move with no button held).
  void BeginDrag(const QPoint &At);
  // True for a step of a drag under way; sets the drag pointer.
  bool DragStep(const QMouseEvent *E);
  void EndDrag();
  int FLastX = 0;
  int FLastY = 0;
  bool FDragging = false;
  // The canvas over the viewport; drawing needs it attached to a painter.
  TCanvas &WindowCanvas() { return *FCanvas; }

private:
  void PlaceCaption();

  TCaptionStrip *FCaption = nullptr;
  TColor FColor;
  std::unique_ptr<TCanvas> FCanvas;
  TDragPointer FDragPointer;
};
