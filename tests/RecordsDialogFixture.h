#pragma once
// The records dialog on a fresh set of windows, opened with the people
// list's button, and what its tests read of its rows.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "people/ListInvariants.h"
#include "people/PeopleInfoFormUnit.h"
#include "people/PeopleListUnit.h"
#include "people/PeopleSelectionDlgUnit.h"
#include "platform/Colors.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"
#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "support/TypeText.h"
#include "support/ViewerSession.h"

namespace recordsdialog {


inline const QString ChooseFamilyHint = "Click on a family name";
inline const QString ChooseIndividualHint = "Click on an individual's name";
inline const QString MultipleHint = "Multiple people may be selected using <ctrl>-click";

inline std::vector<int> Members(int Family) {
  std::vector<int> Out;
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].FamilyIndex == Family)
      Out.push_back(i);
  return Out;
}

// The first proper family (after the placeholders) whose members satisfy Pred.
inline int FamilyWhere(const std::function<bool(const std::vector<int> &)> &Pred) {
  for (int f = RecordTables().FirstPersonFamily; f < FamilyNameCount; ++f)
    if (Pred(Members(f)))
      return f;
  return -1;
}

inline bool HasStone(int Person) { return PersonTable[Person].StoneIndex != -1; }

inline std::vector<std::string> LinesOf(int Person) {
  TPersonIterator It{*TestRecords()};
  It.Index = Person;
  It.Info->Reset();
  std::vector<std::string> Out;
  std::string S;
  while (It.Info->Next()) {
    It.Info->LineText(S);
    Out.push_back(S);
  }
  return Out;
}

// What the information panel shows of a person: the information lines and,
// where the grave is known, its key under them.
inline std::vector<std::string> PanelLinesOf(int Person) {
  std::vector<std::string> Out = LinesOf(Person);
  if (HasStone(Person))
    Out.push_back(std::string("   Grave ") +
                  RecordTables().StoneKeys[PersonTable[Person].StoneIndex]);
  return Out;
}

// What a row's pixels show: the darkest channel, whether any pixel has a
// hue (the selection colour), whether anything but the fill was drawn.
struct TRowInk {
  int Darkest = 255;
  bool Coloured = false;
};

inline TRowInk InkOf(QListView *List, int Row) {
  List->scrollTo(List->model()->index(Row, 0));
  const QImage Image = List->viewport()->grab().toImage();
  const QRect R = List->visualRect(List->model()->index(Row, 0)) & Image.rect();
  TRowInk Ink;
  for (int y = R.top(); y <= R.bottom(); ++y)
    for (int x = R.left(); x <= R.right(); ++x) {
      const QColor C = Image.pixelColor(x, y);
      Ink.Darkest = std::min({Ink.Darkest, C.red(), C.green(), C.blue()});
      Ink.Coloured |= C.red() != C.green() || C.green() != C.blue();
    }
  return Ink;
}

// Grey text on white, whatever the selection.
inline void ExpectGrey(QListView *List, int Row) {
  const TRowInk Ink = InkOf(List, Row);
  EXPECT_FALSE(Ink.Coloured) << "row " << Row;
  EXPECT_GE(Ink.Darkest, 120) << "row " << Row;
  EXPECT_LT(Ink.Darkest, 250) << "row " << Row << " shows no text";
}

inline void ExpectBlackOnWhite(QListView *List, int Row) {
  const TRowInk Ink = InkOf(List, Row);
  EXPECT_FALSE(Ink.Coloured) << "row " << Row;
  EXPECT_LT(Ink.Darkest, 100) << "row " << Row;
}

class RecordsDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    OldFont = QApplication::font();
    // The window as a user first sees it: shown and painted.
    S = std::make_unique<TViewerSession>();
    ASSERT_TRUE(Named<QPushButton>(&List(), "SearchButton")->isEnabled());
  }
  void TearDown() override {
    S.reset();
    QApplication::setFont(OldFont);
  }

  TPeopleSelectionDlg &Dlg() { return S->Records(); }
  TPeopleListForm &List() { return S->List(); }
  TDetailMapForm &Detail() { return S->Detail(); }
  TPeopleList &People() { return S->People(); }
  TPeopleInfoForm &Panel() { return *Named<TPeopleInfoForm>(&Dlg(), "PeopleInfoForm"); }
  QListView *FamilyList() { return Named<QListView>(&Dlg(), "FamilyNameListBox"); }
  QListView *RowsList() { return Named<QListView>(&Dlg(), "RestOfNameListBox"); }
  QPushButton *Button(const char *Name) { return Named<QPushButton>(&Dlg(), Name); }
  QLabel *Hint() { return Named<QLabel>(&Dlg(), "HintLabel"); }

  // Opens the dialog with the people list's button; Inside runs in its
  // modal loop, and a dialog still open afterwards is cancelled.
  int Open(const std::function<void()> &Inside) {
    bool Ran = false;
    QTimer::singleShot(0, [&] {
      Ran = Dlg().isVisible();
      if (Ran)
        Inside();
      if (Dlg().isVisible())
        Dlg().reject();
    });
    QTest::mouseClick(Named<QPushButton>(&List(), "SearchButton"), Qt::LeftButton);
    EXPECT_TRUE(Ran) << "the dialog did not open";
    return Dlg().result();
  }

  void ClickFamily(int Family) {
    QListView *L = FamilyList();
    const QModelIndex I = L->model()->index(Family - RecordTables().FirstPersonFamily, 0);
    L->scrollTo(I);
    QTest::mouseClick(L->viewport(), Qt::LeftButton, {}, L->visualRect(I).center());
  }

  void ClickRow(int Row, Qt::KeyboardModifiers Mods = {}) {
    QListView *L = RowsList();
    const QModelIndex I = L->model()->index(Row, 0);
    L->scrollTo(I);
    QTest::mouseClick(L->viewport(), Qt::LeftButton, Mods, L->visualRect(I).center());
  }

  std::vector<int> SelectedRows() {
    std::vector<int> Out;
    for (int r = 0; r < Dlg().RowCount(); ++r)
      if (Dlg().RowSelected(r))
        Out.push_back(r);
    return Out;
  }

  // Selects one person of another family and adds it: listed and selected.
  void AddAlone(int Person) {
    const int Family = PersonTable[Person].FamilyIndex;
    const std::vector<int> M = Members(Family);
    const int Row = int(std::find(M.begin(), M.end(), Person) - M.begin());
    EXPECT_EQ(Open([&] {
                ClickFamily(Family);
                ClickRow(Row);
                QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
              }),
              QDialog::Accepted);
  }

  void ExpectInvariants() {
    EXPECT_EQ(CheckStoneCounts(People().States()), "");
    EXPECT_EQ(CheckListRows(List(), true), "");
  }

  int LineHeight() { return Panel().ScrollBox()->viewport()->fontMetrics().height(); }
  int LineWidth(const std::string &S) {
    return Panel().ScrollBox()->viewport()->fontMetrics().horizontalAdvance(
        QString::fromUtf8(S.data(), int(S.size())));
  }

  QFont OldFont;
  std::unique_ptr<TViewerSession> S;
};

} // namespace recordsdialog
