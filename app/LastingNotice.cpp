#include "app/LastingNotice.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "base/Assertion.h"

TLastingNotice::TLastingNotice(QWidget *Over) : QFrame(Over) {
  TW_REQUIRE(Over != nullptr);
  // The tool tip's colours and frame, as the passing notices have.
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  FLabel = new QLabel(this);
  FLabel->setTextFormat(Qt::PlainText);
  FLabel->setWordWrap(true);
  FLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FLabel->setForegroundRole(QPalette::ToolTipText);
  FClose = new QToolButton(this);
  FClose->setObjectName(QStringLiteral("LastingNoticeClose"));
  FClose->setAutoRaise(true);
  FClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  FClose->setToolTip(tr("Close"));
  FClose->setAccessibleName(tr("Close"));
  FClose->setFocusPolicy(Qt::NoFocus);
  connect(FClose, &QToolButton::clicked, this, &QWidget::hide);
  auto *Row = new QHBoxLayout(this);
  Row->setContentsMargins(6, 2, 2, 2);
  Row->addWidget(FLabel, 1);
  Row->addWidget(FClose, 0, Qt::AlignTop);
  hide();
  Over->installEventFilter(this);
  // A scroll bar that comes or goes changes the view, not the pane.
  if (const auto *Area = qobject_cast<const QAbstractScrollArea *>(Over))
    Area->viewport()->installEventFilter(this);
}

void TLastingNotice::Show(const QString &Text) {
  FLabel->setText(Text);
  setAccessibleName(Text);
  show();
  Place();
  raise();
}

QString TLastingNotice::Text() const { return FLabel->text(); }

bool TLastingNotice::eventFilter(QObject *Watched, QEvent *E) {
  if (E->type() == QEvent::Resize && isVisible())
    Place();
  return QFrame::eventFilter(Watched, E);
}

void TLastingNotice::Place() {
  constexpr int Inset = 6;
  const QWidget *Over = parentWidget();
  // Within a scroll area's view: clear of its caption and its bars.
  QRect Within = Over->rect();
  if (const auto *Area = qobject_cast<const QAbstractScrollArea *>(Over))
    Within = Area->viewport()->geometry();
  // One line when the pane has room for it, else wrapped to the pane's width.
  const int Room = std::max(1, Within.width() - 2 * Inset);
  const QMargins M = layout()->contentsMargins();
  const int OneLine = FLabel->fontMetrics().horizontalAdvance(FLabel->text()) +
                      FClose->sizeHint().width() + layout()->spacing() + M.left() + M.right() +
                      2 * frameWidth() + 2;
  const int Width = std::min(OneLine, Room);
  const int Height =
      layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(Width) : sizeHint().height();
  setGeometry(Within.left() + Inset, Within.top() + Inset, Width, Height);
}
