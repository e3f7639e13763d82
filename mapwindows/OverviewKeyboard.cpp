#include "mapwindows/OverviewKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "mapwindows/DetailMapFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"

TOverviewKeyboard::TOverviewKeyboard(TOverviewMapForm *Overview, TDetailMapForm *Detail)
    : QObject(Overview), FOverview(Overview), FDetail(Detail) {
  FOverview->setAccessibleName(tr("Cemetery map"));
  FOverview->setAccessibleDescription(
      tr("The whole cemetery; the white rectangle marks the detail map's area, and the "
         "arrow keys move it"));
  FViewport = FOverview->viewport();
  FOverview->installEventFilter(this);
  // The map's paint draws the focus frame, so a change of focus repaints it.
  // The map also loses the focus while it is being destroyed, when it is
  // only a QWidget any more: hence the viewport kept here.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *Old, QWidget *Now) {
    if (FViewport && (Old == FOverview || Now == FOverview))
      FViewport->update();
  });
}

bool TOverviewKeyboard::eventFilter(QObject *, QEvent *E) {
  switch (E->type()) {
  case QEvent::KeyPress: {
    const auto *K = static_cast<QKeyEvent *>(E);
    if ((K->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    return Arrow(K->key());
  }
  default:
    return false;
  }
}

bool TOverviewKeyboard::Arrow(int Key) {
  int DX = 0, DY = 0;
  switch (Key) {
  case Qt::Key_Left:
    DX = -1;
    break;
  case Qt::Key_Right:
    DX = 1;
    break;
  case Qt::Key_Up:
    DY = -1;
    break;
  case Qt::Key_Down:
    DY = 1;
    break;
  default:
    return false;
  }
  // The area keeps its size, so the detail map keeps its scale; it stops
  // where the detail map's scroll range ends.
  TDetailArea A = FDetail->GetDetailArea();
  A.CenterX += DX * A.Width / 4;
  A.CenterY += DY * A.Height / 4;
  FDetail->SetDetailArea(A);
  return true;
}
