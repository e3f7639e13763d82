/*
 * Keeps a scroll area's viewport, its painting canvas and an optional caption strip in step. The
 * strip sits in a top viewport margin, so the client size excludes it. A separate drag pointer
 * changes the application's cursor and puts it back.
 */
#include "windows/MapPane.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "platform/Round.h"
#include "windows/CaptionStrip.h"

TMapPane::TMapPane(QWidget *Parent) : QAbstractScrollArea(Parent), FColor(clBtnFace) {
  setFrameShape(QFrame::NoFrame);
  // Every paint covers its region itself, so scrolling can move pixels.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  FCanvas = std::make_unique<TCanvas>(viewport());
}

TMapPane::~TMapPane() = default;

void TMapPane::SetCaption(const QString &Caption) {
  if (Caption.isEmpty()) {
    // Clearing the pointer matters: Caption, PlaceCaption and a later SetCaption test it to see
    // whether a strip exists.
    delete FCaption;
    FCaption = nullptr;
    setViewportMargins(0, 0, 0, 0);
    return;
  }
  if (!FCaption)
    FCaption = new TCaptionStrip(Caption, this);
  FCaption->setText(Caption);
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
  // No layout manages the strip, so its width has to follow each resize by hand.
  if (E->type() == QEvent::Resize)
    PlaceCaption();
  return Done;
}

void TMapPane::PlaceCaption() {
  if (FCaption) {
    const int F = frameWidth();
    FCaption->setGeometry(F, F, width() - 2 * F, FCaption->height());
  }
}

void TDragPointer::Set() {
  // Qt stacks override cursors, so the flag keeps repeated calls to one push, matched by one pop
  // in Restore.
  if (!FSet) {
    QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
    FSet = true;
  }
}

void TDragPointer::Restore() {
  if (FSet) {
    QGuiApplication::restoreOverrideCursor();
    FSet = false;
  }
}
