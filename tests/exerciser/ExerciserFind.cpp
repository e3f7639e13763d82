// The exerciser's event of the find field: Ctrl+F or its button, a few
// letters, Down and Up, then Enter, Escape, a double-click or nothing.
#include "Exerciser.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "peoplelist/PeopleList.h"
#include "records/RecordSet.h"
#include "tests/support/TypeText.h"
#include "tests/support/ViewerSession.h"

// Pieces of the records in use (the start of a family name, a given name, a number, a
// year) that find people, and a few texts that find many or nobody.
QString TExerciser::SomethingToFind() {
  const TRecordTables &T = S.People().Records().Tables();
  const TPersonRec &P = T.PersonTable[Uniform(0, T.PersonCount - 1)];
  switch (Uniform(0, 6)) {
  case 0:
    return QString::fromUtf8(T.FamilyNames[P.FamilyIndex]).left(Uniform(1, 3));
  case 1:
    return QString::fromUtf8(T.GivenNames[P.GivenIndex]);
  case 2:
    return QString::number(P.PersonNumber);
  case 3:
    return QString::fromUtf8(T.YearTexts[P.DeathYearIndex]);
  case 4:
    return QString::fromUtf8(T.GivenNames[P.GivenIndex]) + QLatin1Char(' ') +
           QString::fromUtf8(T.FamilyNames[P.FamilyIndex]);
  default: {
    const char *const Typed[] = {"a", "e ", "zz", " "};
    return QString::fromLatin1(Typed[Uniform(0, 3)]);
  }
  }
}

void TExerciser::FindPeople() {
  // Ctrl+F in the main window or the button opens the field (again).
  if (Chance(0.5))
    QTest::keyClick(FControl.ListView, Qt::Key_F, Qt::ControlModifier);
  else
    QTest::mouseClick(FControl.FindButton, Qt::LeftButton);
  QLineEdit *Edit = FControl.FindEdit;
  if (!Edit->isVisible())
    return;
  TypeText(Edit, SomethingToFind());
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
