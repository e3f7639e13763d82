#include "mapwindows/CaptionStrip.h"

#include <QFontMetrics>
#include <QPalette>

TCaptionStrip::TCaptionStrip(const QString &Caption, QWidget *Parent) : QLabel(Caption, Parent) {
  setTextFormat(Qt::PlainText);
  QFont F = font();
  F.setBold(true);
  setFont(F);
  setAutoFillBackground(true);
  QPalette P = palette();
  P.setColor(QPalette::Window, P.color(QPalette::Active, QPalette::Highlight));
  P.setColor(QPalette::WindowText, P.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(P);
  setContentsMargins(4, 0, 4, 0);
  setFixedHeight(StripHeight(this));
}

int TCaptionStrip::StripHeight(const QWidget *Reference) {
  QFont F = Reference->font();
  F.setBold(true);
  return QFontMetrics(F).height() + 4;
}
