#include "app/TransientNotice.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QEvent>

#include "base/Assertion.h"

TTransientNotice::TTransientNotice(QWidget *Over) : QLabel(Over) {
  TW_REQUIRE(Over != nullptr);
  setTextFormat(Qt::PlainText);
  // The tool tip's colours and frame: it reads as a passing remark.
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setMargin(4);
  // The map under it still takes the pointer.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  FTimer.setSingleShot(true);
  FTimer.setInterval(ShowMilliseconds);
  connect(&FTimer, &QTimer::timeout, this, &QWidget::hide);
  Over->installEventFilter(this);
}

void TTransientNotice::Show(const QString &Text) {
  FText = Text;
  Place();
  show();
  raise();
  FTimer.start();
}

bool TTransientNotice::eventFilter(QObject *Watched, QEvent *E) {
  if (Watched == parentWidget() && E->type() == QEvent::Resize && isVisible())
    Place();
  return QLabel::eventFilter(Watched, E);
}

void TTransientNotice::Place() {
  constexpr int Inset = 6;
  const QWidget *Over = parentWidget();
  // Never wider than the pane: a long path loses its start, not the file's name.
  const int Room = std::max(1, Over->width() - 2 * Inset);
  const int Frame = 2 * (margin() + frameWidth());
  setText(fontMetrics().elidedText(FText, Qt::ElideLeft, std::max(1, Room - Frame)));
  const QSize Wanted = sizeHint();
  resize(std::min(Wanted.width(), Room), Wanted.height());
  // Above a scroll area's bottom bar, which would cover it.
  int Bottom = Over->height();
  if (const auto *Area = qobject_cast<const QAbstractScrollArea *>(Over))
    Bottom = Area->viewport()->geometry().bottom() + 1;
  move(Inset, Bottom - Inset - height());
}
