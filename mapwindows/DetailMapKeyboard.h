#pragma once
// The main window's detail map by keyboard: the focus frame, a cursor that
// Tab and Shift+Tab step from grave to grave among those on screen, with a
// label of who lies there, Enter to offer them for the list, Escape to take
// the cursor away and Ctrl+Tab (Ctrl+Shift+Tab) to leave the map. It also
// keeps what the map shows in words for assistive technology, and tells it
// when that or the grave under the cursor changes.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QKeyEvent;
class QLabel;
class QPainter;
class QTimer;
class TDetailMapWithPeopleInfoForm;

class TDetailMapKeyboard : public QObject {
  Q_OBJECT
public:
  explicit TDetailMapKeyboard(TDetailMapWithPeopleInfoForm *Map);

  // The grave under the keyboard cursor; -1 for none.
  int CursorStone() const { return FStone; }
  // Who lies under the cursor's grave, on one line; empty without a cursor.
  QString CursorText() const;
  // The cursor's place among the graves on screen (from 1), and their number.
  int CursorPlace() const;
  int GravesOnScreen() const;
  // What the map shows, as "Detail map, 34 graves shown, 2 listed".
  QString Summary() const;

  // Puts the cursor on a grave on screen (0 <= Stone < StoneCount); the
  // ring and label show while the map has the focus.
  void PutCursorOn(int Stone);
  // No cursor, as when the map shows other records.
  void ForgetCursor() { SetCursor(-1); }

  // The ring drawn round the cursor's grave, in viewport pixels; only with
  // a cursor.
  QRect CursorViewportRect() const;

  // Paints the focus frame and the cursor over the map's paint.
  void Paint(QPainter &P) const;
  // The part of the viewport inside the focus frame; all of it without.
  QRect InsideFrame() const;

protected:
  bool eventFilter(QObject *Watched, QEvent *E) override;

private:
  bool KeyPress(QKeyEvent *E);
  void Step(bool Forward);
  void SetCursor(int Stone);
  void OfferCursorPeople();
  // The view moved, zoomed or the list changed: the cursor and its label
  // follow at once (a scroll inside the frame leaves the label behind), the
  // words a moment later.
  void ViewChanged();
  void FollowView();
  void Announce();
  void PlaceLabel();

  TDetailMapWithPeopleInfoForm *const FMap;
  int FStone = -1;
  QPointer<QWidget> FViewport;
  QPointer<QLabel> FLabel;
  QTimer *FFollow;
  QTimer *FAnnounce;
  QString FAnnounced;
  // Set while a key is handed on to the map untouched.
  bool FPassing = false;
};
