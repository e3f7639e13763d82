/*
 * Carries the name part rules over to QString by way of UTF-8 strings, and paints a plain text
 * label itself so that its lines keep running left to right.
 */
#include "mapwindows/ReadingOrder.h"

#include <string>

#include <QPainter>
#include <QStyle>

#include "records/NameParts.h"

QString NamePart(const QString &Part) {
  std::string S;
  AppendNamePart(S, Part.toStdString());
  return QString::fromStdString(S);
}

QString WithoutIsolates(const QString &Text) {
  std::string S = Text.toStdString();
  RemoveIsolates(S);
  return QString::fromStdString(S);
}

TLeftToRightLabel::TLeftToRightLabel(QWidget *Parent) : QLabel(Parent) {
  // Fixed as plain, or Qt would guess the format and text that looks like markup would bypass the
  // drawing below.
  setTextFormat(Qt::PlainText);
}

void TLeftToRightLabel::paintEvent(QPaintEvent *E) {
  // Only plain text is drawn here; anything else QLabel draws itself.
  if (textFormat() != Qt::PlainText || text().isEmpty()) {
    QLabel::paintEvent(E);
    return;
  }
  QPainter P(this);
  drawFrame(&P);
  const int M = margin();
  QRect R = contentsRect().adjusted(M, M, -M, -M);
  // Resolved as for a left to right layout, so that left stays left even where the widget's own
  // layout is mirrored.
  const Qt::Alignment Align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
  // QLabel's indent: given, or half an x inside a frame, on the aligned side.
  int Indent = indent();
  // A negative indent means none was set: an x 7 pixels wide then gives 3. Centred text matches
  // neither side below and gets none.
  if (Indent < 0 && frameWidth() > 0)
    Indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
  if (Indent > 0) {
    if (Align & Qt::AlignLeft)
      R.setLeft(R.left() + Indent);
    else if (Align & Qt::AlignRight)
      R.setRight(R.right() - Indent);
    if (Align & Qt::AlignTop)
      R.setTop(R.top() + Indent);
    else if (Align & Qt::AlignBottom)
      R.setBottom(R.bottom() - Indent);
  }
  int Flags = int(Align) | Qt::TextForceLeftToRight;
  if (wordWrap())
    Flags |= Qt::TextWordWrap;
  style()->drawItemText(&P, R, Flags, palette(), isEnabled(), text(), foregroundRole());
}
