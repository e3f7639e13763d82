#pragma once
// The small title bar of an embedded tool window: its caption on the
// desktop's title colours, in a slim bold line.

#include <QLabel>
#include <QPalette>

class TCaptionStrip : public QLabel {
  Q_OBJECT
public:
  explicit TCaptionStrip(const QString &Caption, QWidget *Parent);
  static int StripHeight(const QWidget *Reference);
  // Gives W the desktop's title colours, of the active or inactive title.
  static void UseTitleColours(QWidget *W, QPalette::ColorGroup Group);
};
