// The exerciser's event of the find field: Ctrl+F or its button, a few
// letters, Down and Up, then Enter, Escape, a double-click or nothing.
#include "Exerciser.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QTest>

void TExerciser::FindPeople() {
  // Ctrl+F in the main window or the button opens the field (again).
  if (Chance(0.5))
    QTest::keyClick(FControl.ListView, Qt::Key_F, Qt::ControlModifier);
  else
    QTest::mouseClick(FControl.FindButton, Qt::LeftButton);
  QLineEdit *Edit = FControl.FindEdit;
  if (!Edit->isVisible())
    return;
  const char *const Typed[] = {"a",   "e ",      "pat", "young", "1858",
                               "452", "thomson", "zz",  "ak",    " "};
  QTest::keyClicks(Edit, QString::fromLatin1(Typed[Uniform(0, 9)]));
  for (int Steps = Uniform(0, 3); Steps > 0; --Steps)
    QTest::keyClick(Edit, Chance(0.7) ? Qt::Key_Down : Qt::Key_Up);
  switch (Uniform(0, 4)) {
  case 0:
    QTest::keyClick(Edit, Qt::Key_Return);
    break;
  case 1:
    QTest::keyClick(Edit, Qt::Key_Escape);
    return;
  case 2: {
    QWidget *View = FControl.FindResults->viewport();
    const QPoint At = AnyPoint(View);
    QTest::mouseClick(View, Qt::LeftButton, {}, At);
    QTest::mouseDClick(View, Qt::LeftButton, {}, At);
    break;
  }
  default:
    // Left open over the list, or backed out of.
    QTest::keyClick(Edit, Qt::Key_Backspace);
    return;
  }
  // A person taken closes the field and rebuilds the list.
  if (!Edit->isVisible())
    FSelectionFollowsStates = true;
}
