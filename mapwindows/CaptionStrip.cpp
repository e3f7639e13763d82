/*
 * Sets up a bold, fixed-height caption label, with the height rule and the colouring as static
 * functions that work on other widgets too.
 */
#include "mapwindows/CaptionStrip.h"

#include <QFontMetrics>
#include <QPalette>

TCaptionStrip::TCaptionStrip(const QString &Caption, QWidget *Parent) : QLabel(Caption, Parent) {
  setTextFormat(Qt::PlainText);
  QFont F = font();
  F.setBold(true);
  setFont(F);
  UseTitleColours(this, QPalette::Active);
  setContentsMargins(4, 0, 4, 0);
  setFixedHeight(StripHeight(this));
}

int TCaptionStrip::StripHeight(const QWidget *Reference) {
  QFont F = Reference->font();
  F.setBold(true);
  return QFontMetrics(F).height() + 4;
}

void TCaptionStrip::UseTitleColours(QWidget *W, QPalette::ColorGroup Group) {
  W->setAutoFillBackground(true);
  QPalette P = W->palette();
  // Without a group, setColor() fills every group, so the colours stay the same when the window's
  // activation changes.
  P.setColor(QPalette::Window, P.color(Group, QPalette::Highlight));
  P.setColor(QPalette::WindowText, P.color(Group, QPalette::HighlightedText));
  W->setPalette(P);
}
