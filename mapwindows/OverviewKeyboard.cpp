#include "mapwindows/OverviewKeyboard.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include "mapwindows/DetailMapFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"

namespace {

// Drawn over the viewport rather than in the map's paint, which composes
// cached layers; the overview never scrolls, so a child stays in place.
class TFocusFrame : public QWidget {
public:
  explicit TFocusFrame(QWidget *Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("OverviewFocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter P(this);
    P.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    P.setBrush(Qt::NoBrush);
    P.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
};

} // namespace

TOverviewKeyboard::TOverviewKeyboard(TOverviewMapForm *Overview, TDetailMapForm *Detail)
    : QObject(Overview), FOverview(Overview), FDetail(Detail) {
  FOverview->setAccessibleName(tr("Cemetery map"));
  FOverview->setAccessibleDescription(
      tr("The whole cemetery; the white rectangle marks the detail map's area, and the "
         "arrow keys move it"));
  FViewport = FOverview->viewport();
  FFrame = new TFocusFrame(FViewport);
  FOverview->installEventFilter(this);
  FViewport->installEventFilter(this);
}

// The map loses the focus while it is being destroyed, when it is only a
// QWidget any more: keep to the viewport and frame kept here.
bool TOverviewKeyboard::eventFilter(QObject *Watched, QEvent *E) {
  if (!FViewport || !FFrame)
    return false;
  if (Watched == FViewport) {
    if (E->type() == QEvent::Resize)
      FFrame->setGeometry(FViewport->rect());
    return false;
  }
  switch (E->type()) {
  case QEvent::FocusIn:
  case QEvent::FocusOut:
    FFrame->setGeometry(FViewport->rect());
    FFrame->setVisible(FOverview->hasFocus());
    return false;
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
