// The exerciser's events that take people off the people list and bring
// them back: Delete and Backspace, the list's menu, Ctrl+Z.
#include "Exerciser.h"

#include <memory>

#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <memory>

#include <QMenu>
#include <QTimer>
#include <QSlider>
#include <QTest>

#include "ExerciserPicks.h"
#include "app/MainFormUnit.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "people/PeopleListUnit.h"
#include "tests/support/ViewerSession.h"

QPoint TExerciser::ListPoint() {
  QListView *List = FControl.ListView;
  QWidget *View = List->viewport();
  const int Rows = S.List().RowCount();
  QPoint At = AnyPoint(View);
  if (Rows > 0 && Chance(0.8)) {
    const QRect R = List->visualRect(List->model()->index(Uniform(0, Rows - 1), 0));
    if (R.isValid() && View->rect().contains(R.center()))
      At = R.center();
  }
  return At;
}

void TExerciser::ActivateMain() {
  // Keys reach the window a person is working in; a closed dialog leaves
  // none active here.
  S.Main().activateWindow();
  QApplication::processEvents();
}

void TExerciser::RemoveKeys() {
  ActivateMain();
  if (Chance(0.7)) {
    QTest::mouseClick(FControl.ListView->viewport(), Qt::LeftButton, AnyModifiers(Uniform(0, 3)),
                      ListPoint());
    FSelectionFollowsStates = false;
  }
  FControl.ListView->setFocus();
  QTest::keyClick(FControl.ListView, Chance(0.7) ? Qt::Key_Delete : Qt::Key_Backspace);
}

void TExerciser::ListMenu() {
  QWidget *View = FControl.ListView->viewport();
  ActivateMain();
  const QPoint InWindow = View->mapTo(&S.Main(), ListPoint());
  // Through the window only where the list lies on top: over another
  // widget (the find field's results, a scroll bar) Qt's own menu would
  // open there and wait in a loop of its own.
  if (S.Main().childAt(InWindow) == View && Chance(0.6)) {
    // Through the window, as the desktop sends it: the press opens the
    // menu, and may move the selection first.
    auto InClick = std::make_shared<bool>(true);
    QTimer::singleShot(2000, [InClick] {
      if (*InClick)
        if (QWidget *Popup = QApplication::activePopupWidget())
          Popup->close();
    });
    QTest::mouseClick(S.Main().windowHandle(), Qt::RightButton, AnyModifiers(Uniform(0, 3)),
                      InWindow);
    *InClick = false;
  } else {
    // As the menu key or a press that left the selection alone: the row
    // under the point need not be selected.
    const QPoint At = AnyPoint(View);
    QContextMenuEvent E(QContextMenuEvent::Mouse, At, View->mapToGlobal(At));
    QApplication::sendEvent(View, &E);
  }
  FSelectionFollowsStates = false;
  auto *Menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
  if (!Menu)
    return;
  switch (Uniform(0, 2)) {
  case 0: // by keys: the first or the second enabled entry
    for (int Down = Uniform(1, 2); Down > 0; --Down)
      QTest::keyClick(Menu, Qt::Key_Down);
    QTest::keyClick(Menu, Qt::Key_Return);
    break;
  case 1: { // a click on any entry, enabled or not
    const QList<QAction *> Entries = Menu->actions();
    QAction *A = Entries[Uniform(0, int(Entries.size()) - 1)];
    QTest::mouseClick(Menu, Qt::LeftButton, Qt::NoModifier, Menu->actionGeometry(A).center());
    break;
  }
  default:
    QTest::keyClick(Menu, Qt::Key_Escape);
  }
}

void TExerciser::UndoKeys() {
  // Wherever the focus is in the main window.
  QWidget *Focus[] = {FControl.ListView, S.Detail().viewport(), S.Overview().viewport(),
                      FControl.ZoomBar};
  QWidget *W = Focus[Uniform(0, 3)];
  ActivateMain();
  W->setFocus();
  QTest::keyClick(W, Qt::Key_Z, Qt::ControlModifier);
}
