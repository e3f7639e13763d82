#pragma once
// Every line of text this program draws reads from left to right: its own
// words are English, and a name in a right-to-left script is one run inside
// the line (its joined parts set apart, see records/NameParts.h). Qt would
// otherwise take a line's direction from its first letter, wherever nothing
// else sets it (a painter on an image or a PDF page, a QStaticText), and a
// line that starts with a Hebrew family name would read "Zoë ,כהן".

#include <QPainter>
#include <QStaticText>
#include <QTextOption>

inline QTextOption LeftToRightTextOption() {
  QTextOption Option;
  Option.setTextDirection(Qt::LeftToRight);
  return Option;
}

inline void SetLeftToRight(QStaticText &Text) { Text.setTextOption(LeftToRightTextOption()); }

inline void SetLeftToRight(QPainter &Painter) { Painter.setLayoutDirection(Qt::LeftToRight); }
