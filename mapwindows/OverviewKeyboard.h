#pragma once
// The cemetery map by keyboard: the arrow keys move the white rectangle, a
// quarter of its size a press, and the detail map follows; a frame shows
// while the map has the focus.

#include <QObject>
#include <QPointer>

class QWidget;
class TDetailMapForm;
class TOverviewMapForm;

class TOverviewKeyboard : public QObject {
  Q_OBJECT
public:
  TOverviewKeyboard(TOverviewMapForm *Overview, TDetailMapForm *Detail);

protected:
  bool eventFilter(QObject *Watched, QEvent *E) override;

private:
  bool Arrow(int Key);

  TOverviewMapForm *const FOverview;
  TDetailMapForm *const FDetail;
  QPointer<QWidget> FViewport;
};
