/*
 * Keeps a caption strip above the viewport and runs the state of a drag. Showing a caption
 * reserves a top margin of the strip's height, so the client size shrinks with it. A drag goes
 * from BeginDrag through a DragStep for each move to EndDrag, and hiding the viewport,
 * deactivating the window or a move without a button ends it as well.
 */
#include "mapwindows/MapPane.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

#include "base/Round.h"
#include "mapwindows/ScrollBarPieces.h"
#include "mapwindows/CaptionStrip.h"

TMapPane::TMapPane(QWidget *Parent) : QAbstractScrollArea(Parent), FColor(clBtnFace) {
  setFrameShape(QFrame::NoFrame);
  // Every paint covers its region itself, so scrolling can move pixels.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  FCanvas = std::make_unique<TCanvas>(viewport());
  horizontalScrollBar()->setAccessibleName(tr("Move the map left or right"));
  verticalScrollBar()->setAccessibleName(tr("Move the map up or down"));
  DrawFromPieces(horizontalScrollBar());
  DrawFromPieces(verticalScrollBar());
}

// Destroying FDragPointer here gives the pointer back if a drag is still under way.
TMapPane::~TMapPane() = default;

void TMapPane::SetCaption(const QString &Caption) {
  if (Caption.isEmpty()) {
    delete FCaption;
    FCaption = nullptr;
    setViewportMargins(0, 0, 0, 0);
    return;
  }
  if (!FCaption)
    FCaption = new TCaptionStrip(Caption, this);
  FCaption->setText(Caption);
  // The viewport starts below the strip: one 20 pixels high takes 20 off ClientHeight().
  setViewportMargins(0, FCaption->height(), 0, 0);
  PlaceCaption();
  FCaption->show();
}

QString TMapPane::Caption() const { return FCaption ? FCaption->text() : QString(); }

void TMapPane::SetColor(TColor C) {
  FColor = C;
  viewport()->update();
}

int TMapPane::ClientWidth() const { return viewport()->width(); }
int TMapPane::ClientHeight() const { return viewport()->height(); }

int TMapPane::ScreenPixelsPerInch() const { return Round(viewport()->logicalDpiY()); }

bool TMapPane::event(QEvent *E) {
  const bool Done = QAbstractScrollArea::event(E);
  if (E->type() == QEvent::Resize)
    PlaceCaption();
  return Done;
}

bool TMapPane::viewportEvent(QEvent *E) {
  if (E->type() == QEvent::Hide)
    EndDrag();
  return QAbstractScrollArea::viewportEvent(E);
}

void TMapPane::changeEvent(QEvent *E) {
  QAbstractScrollArea::changeEvent(E);
  if (E->type() == QEvent::ActivationChange && !isActiveWindow())
    EndDrag();
}

void TMapPane::mouseDoubleClickEvent(QMouseEvent *E) { mousePressEvent(E); }

void TMapPane::BeginDrag(const QPoint &At) {
  // A press alone leaves the usual pointer; the closed hand waits for the first DragStep, so a
  // plain click never shows it.
  FDragPointer.Restore();
  FLastX = At.x();
  FLastY = At.y();
  FDragging = true;
}

bool TMapPane::DragStep(const QMouseEvent *E) {
  if (!FDragging)
    return false;
  // Without this check the map would stay stuck to the pointer after a release it never received.
  if (E->buttons() == Qt::NoButton) {
    // The release went elsewhere.
    EndDrag();
    return false;
  }
  FDragPointer.Set();
  return true;
}

void TMapPane::EndDrag() {
  FDragPointer.Restore();
  FDragging = false;
}

void TMapPane::PlaceCaption() {
  if (FCaption) {
    const int F = frameWidth();
    FCaption->setGeometry(F, F, width() - 2 * F, FCaption->height());
  }
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. FSet lets this run
// at every step of a drag and still push only one.
void TDragPointer::Set() {
  if (!FSet) {
    QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
    FSet = true;
  }
}

void TDragPointer::Restore() {
  // Restoring without a set of our own could pop an override cursor that other code pushed.
  if (FSet) {
    QGuiApplication::restoreOverrideCursor();
    FSet = false;
  }
}
