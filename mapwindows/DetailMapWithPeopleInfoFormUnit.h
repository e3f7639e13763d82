#pragma once
// The main window's detail map: resting the pointer on a stone shows who
// lies under it; a click on a stone offers to add them to the list.

#include <optional>
#include <string>

#include <QPoint>

#include "mapwindows/DetailMapFormUnit.h"

class QLabel;
class QTimer;
class TDetailMapKeyboard;

// What the map asks of the window that holds it when a stone is clicked.
class TStonePeopleHost {
public:
  virtual ~TStonePeopleHost() = default;
  // Shows the people of the clicked stone; true when they are to be added.
  // Should other records come meanwhile, the map adds nobody.
  virtual bool ConfirmAddStonePeople(const QString &Text) = 0;
};

class TDetailMapWithPeopleInfoForm : public TDetailMapForm {
  Q_OBJECT
public:
  TDetailMapWithPeopleInfoForm(TBaseForm *ABaseForm, TStonePeopleHost *AHost);

  int StoneAtHoverPoint() const;
  // The stone's key ("Grave R21-030"), then everybody under it, line by
  // line, as the label shows it; empty when nobody is recorded there.
  static QString FillStoneInfo(const TRecordSet &Records, int StoneIndex);
  // What a click on a labelled stone does: asks the host, then lists them.
  void OfferStonePeople(int StoneIndex);
  // The graves by keyboard, and what the map reads to assistive technology.
  TDetailMapKeyboard &Keyboard() const { return *FKeyboard; }

protected:
  void mousePressEvent(QMouseEvent *E) override;
  void mouseMoveEvent(QMouseEvent *E) override;
  void mouseReleaseEvent(QMouseEvent *E) override;
  bool viewportEvent(QEvent *E) override;
  void scrollContentsBy(int DX, int DY) override;
  void paintEvent(QPaintEvent *E) override;
  void ScrollViewport(int DX, int DY) override;
  void RecordsReplaced() override;

private:
  friend class TDetailMapKeyboard;
  void HoverTimerTimeout();

  TStonePeopleHost *FHost;
  QLabel *FStoneInfoLabel;
  QTimer *FHoverTimer;
  int FHoverX = 0;
  int FHoverY = 0;
  // Where the button went down; unset once the pointer moves from there.
  std::optional<QPoint> FClickAt;
  TDetailMapKeyboard *FKeyboard;
};
