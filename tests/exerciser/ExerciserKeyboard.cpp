// The exerciser's event of the maps by keyboard: the grave cursor stepped
// with Tab and Shift+Tab, then Enter on it, Escape, an arrow key or Ctrl+Tab;
// or the overview's arrow keys.
#include "Exerciser.h"

#include <algorithm>

#include <QApplication>
#include <QTest>

#include "app/AddClickedStoneInfoDlgUnit.h"
#include "app/ApplicationWindows.h"
#include "mapwindows/DetailMapKeyboard.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/GraveCursor.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "tests/support/ViewerSession.h"

// Three in ten calls only send one to four arrow keys to the overview. The others step the grave
// cursor on the detail map, check that it rests on a grave in view, and then pick one of four
// follow-ups with equal chance. A broken expectation goes into FEventBroken, which the next check
// reports.
void TExerciser::MapKeys() {
  const Qt::Key Arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
  if (Chance(0.3)) {
    for (int n = Uniform(1, 4); n > 0; --n)
      QTest::keyClick(&S.Overview(), Arrows[Uniform(0, 3)]);
    return;
  }
  TDetailMapWithPeopleInfoForm &D = S.Detail();
  for (int n = Uniform(1, 5); n > 0; --n) {
    if (Chance(0.8))
      QTest::keyClick(&D, Qt::Key_Tab);
    else
      QTest::keyClick(&D, Qt::Key_Backtab, Qt::ShiftModifier);
  }
  // Whatever the key presses queued is handled first, so the cursor and the view are read in their
  // settled state.
  QApplication::processEvents();
  // The cursor is on a grave the view shows, or on none.
  const int Stone = D.Keyboard().CursorStone();
  if (Stone != -1) {
    const std::vector<int> Shown = GravesInReadingOrder(D.MapDisplay(), D.ViewRect());
    if (std::find(Shown.begin(), Shown.end(), Stone) == Shown.end()) {
      const TRect V = D.ViewRect();
      FEventBroken = "the grave cursor is on stone " + std::to_string(Stone) + " of " +
                     std::to_string(D.MapDisplay().Records().StoneCount()) +
                     ", not on screen (" + std::to_string(Shown.size()) + " graves in the view " +
                     std::to_string(V.Left) + "," + std::to_string(V.Top) + " to " +
                     std::to_string(V.Right) + "," + std::to_string(V.Bottom) + ")";
      return;
    }
  }
  switch (Uniform(0, 3)) {
  case 0: {
    // The test for -1 comes first, so FillStoneInfo is never asked about a missing stone. With no
    // text for the stone, Enter is not tried, since the answering key needs an open dialog.
    if (Stone == -1 || TDetailMapWithPeopleInfoForm::FillStoneInfo(S.People().Records(), Stone).isEmpty())
      return;
    const bool Add = Chance(0.5);
    TAddClickedStoneInfoDlg &Dlg = *S.Windows().AddClickedStoneInfoDlg;
    // The same dialog object serves every event, so an Accepted left from an earlier one would
    // otherwise pass for this answer.
    Dlg.setResult(QDialog::Rejected);
    InModal([&] { QTest::keyClick(&D, Qt::Key_Return); },
            [&] { QTest::keyClick(QApplication::activeModalWidget(), Add ? Qt::Key_Return : Qt::Key_Escape); });
    // Only an accepted dialog counts as a rebuild of the list; after Escape the flag keeps its
    // value.
    if (Dlg.result() == QDialog::Accepted)
      FSelectionFollowsStates = true;
    return;
  }
  case 1:
    QTest::keyClick(&D, Qt::Key_Escape);
    // This must hold even when no grave had the cursor before the key.
    if (D.Keyboard().CursorStone() != -1)
      FEventBroken = "Escape left the grave cursor on the map";
    return;
  case 2:
    for (int n = Uniform(1, 8); n > 0; --n)
      QTest::keyClick(&D, Arrows[Uniform(0, 3)]);
    return;
  default:
    QTest::keyClick(&D, Qt::Key_Tab, Qt::ControlModifier);
    return;
  }
}
