#pragma once
// The keyboard's place in a list: a dotted frame just inside the row.

#include <QPainter>

inline void PaintFocusFrame(QPainter &Painter, const QRect &Row, const QColor &Colour) {
  Painter.save();
  Painter.setPen(QPen(Colour, 0, Qt::DotLine));
  Painter.setBrush(Qt::NoBrush);
  Painter.drawRect(Row.adjusted(0, 0, -1, -1));
  Painter.restore();
}
