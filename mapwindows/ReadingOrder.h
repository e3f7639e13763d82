#pragma once
// Names in lines that read from left to right, for Qt's strings and labels:
// the rule of records/NameParts.h where a name is one part of a longer text,
// and a label that keeps every line left to right.

#include <QLabel>
#include <QString>

// Part as it goes into a longer text (a name and its years; the lines of a
// label read out as one): between isolates when it holds a right-to-left
// character, else as it is.
QString NamePart(const QString &Part);

// Text without the isolates that set name parts apart.
QString WithoutIsolates(const QString &Text);

// A label of plain text whose lines all read from left to right. QLabel
// turns its whole text right to left, aligned right, when the first letter
// is Hebrew or Arabic, as a hover label that starts with such a family name
// would be.
class TLeftToRightLabel : public QLabel {
  Q_OBJECT
public:
  explicit TLeftToRightLabel(QWidget *Parent = nullptr);

protected:
  void paintEvent(QPaintEvent *E) override;
};
