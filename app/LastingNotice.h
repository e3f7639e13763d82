#pragma once
// A notice laid over the top of a pane that stays until its close button is
// clicked: for what the user may want to act on (its text can be selected
// and copied), where TTransientNotice passes remarks that go by themselves.
// It takes no keyboard focus, so the window's keys and tab order stay as
// they are.

#include <QFrame>

class QLabel;
class QToolButton;

class TLastingNotice : public QFrame {
  Q_OBJECT
public:
  // Over: the pane it lies over, and within which it stays.
  explicit TLastingNotice(QWidget *Over);

  // Shows Text, in place of any text still showing.
  void Show(const QString &Text);
  QString Text() const;
  QToolButton *CloseButton() const { return FClose; }

protected:
  bool eventFilter(QObject *Watched, QEvent *E) override;

private:
  void Place();

  QLabel *FLabel;
  QToolButton *FClose;
};
