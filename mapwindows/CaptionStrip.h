#pragma once
// The small title bar of an embedded tool window: its caption on the
// desktop's title colours, in a slim bold line.

#include <QLabel>

class TCaptionStrip : public QLabel {
  Q_OBJECT
public:
  explicit TCaptionStrip(const QString &Caption, QWidget *Parent);
  static int StripHeight(const QWidget *Reference);
};
