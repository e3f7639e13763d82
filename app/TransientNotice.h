#pragma once
// A short message laid over the bottom left corner of a pane, which goes by
// itself after a few seconds: nothing to click away, and the pane keeps its
// size and its mouse.

#include <QLabel>
#include <QTimer>

class TTransientNotice : public QLabel {
  Q_OBJECT
public:
  static constexpr int ShowMilliseconds = 5000;

  // Over: the pane it lies over, and within which it stays.
  explicit TTransientNotice(QWidget *Over);

  // Shows Text, in place of any text still showing, for the full time.
  void Show(const QString &Text);

protected:
  bool eventFilter(QObject *Watched, QEvent *E) override;

private:
  void Place();

  QString FText;
  QTimer FTimer;
};
