// The records dialog and its information panel, driven through the people
// list's button with real mouse and key events on a fresh set of windows.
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
#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "support/ViewerSession.h"

namespace {

const QString ChooseFamilyHint = "Click on a family name";
const QString ChooseIndividualHint = "Click on an individual's name";
const QString MultipleHint = "Multiple people may be selected using <ctrl>-click";

std::vector<int> Members(int Family) {
  std::vector<int> Out;
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].FamilyIndex == Family)
      Out.push_back(i);
  return Out;
}

// The first proper family (index 4 on) whose members satisfy Pred.
int FamilyWhere(const std::function<bool(const std::vector<int> &)> &Pred) {
  for (int f = 4; f < FamilyNameCount; ++f)
    if (Pred(Members(f)))
      return f;
  return -1;
}

bool HasStone(int Person) { return PersonTable[Person].StoneIndex != -1; }

std::vector<std::string> LinesOf(int Person) {
  TPersonIterator It;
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

// What a row's pixels show: the darkest channel, whether any pixel has a
// hue (the selection colour), whether anything but the fill was drawn.
struct TRowInk {
  int Darkest = 255;
  bool Coloured = false;
};

TRowInk InkOf(QListView *List, int Row) {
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
void ExpectGrey(QListView *List, int Row) {
  const TRowInk Ink = InkOf(List, Row);
  EXPECT_FALSE(Ink.Coloured) << "row " << Row;
  EXPECT_GE(Ink.Darkest, 120) << "row " << Row;
  EXPECT_LT(Ink.Darkest, 250) << "row " << Row << " shows no text";
}

void ExpectBlackOnWhite(QListView *List, int Row) {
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
    const QModelIndex I = L->model()->index(Family - 4, 0);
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
        QString::fromLatin1(S.data(), int(S.size())));
  }

  QFont OldFont;
  std::unique_ptr<TViewerSession> S;
};

TEST_F(RecordsDialogTest, BeforeAnyFamilyOnlyTheFamiliesAreOffered) {
  const int Result = Open([&] {
    EXPECT_EQ(Dlg().windowTitle(), "Cemetery Records");
    EXPECT_EQ(Dlg().size(), QSize(572, 341));
    const QAbstractItemModel *Families = FamilyList()->model();
    ASSERT_EQ(Families->rowCount(), 537);
    EXPECT_EQ(Families->index(0, 0).data().toString(), QString::fromLatin1(FamilyNames[4]));
    EXPECT_EQ(Families->index(536, 0).data().toString(), QString::fromLatin1(FamilyNames[540]));
    EXPECT_EQ(Dlg().RowCount(), 0);
    EXPECT_FALSE(Button("SelectAllButton")->isEnabled());
    EXPECT_FALSE(Button("DeselectAllButton")->isEnabled());
    EXPECT_FALSE(Button("AddToListBtn")->isEnabled());
    EXPECT_EQ(Hint()->text(), ChooseFamilyHint);
    EXPECT_EQ(Panel().HorzRange(), 0);
    EXPECT_EQ(Panel().VertRange(), 0);
    // Captions are never clipped: every button is at least as wide as its text.
    for (QPushButton *B :
         {Button("SelectAllButton"), Button("DeselectAllButton"), Button("CancelBtn"), Button("AddToListBtn")}) {
      EXPECT_GE(B->width(), B->sizeHint().width()) << B->text().toStdString();
      EXPECT_LE(B->geometry().right(), Dlg().width()) << B->text().toStdString();
    }
    EXPECT_LE(Button("SelectAllButton")->geometry().right(), Button("DeselectAllButton")->x());
    EXPECT_LE(Button("CancelBtn")->geometry().right(), Button("AddToListBtn")->x());
    QTest::keyClick(FamilyList(), Qt::Key_Escape);
  });
  EXPECT_EQ(Result, QDialog::Rejected);
  EXPECT_EQ(List().RowCount(), 0);
}

TEST_F(RecordsDialogTest, TypingJumpsToAFamilyThatStaysChosen) {
  // The first family whose name starts with the first two letters of the
  // largest family's name, as a reader would type them.
  int Largest = 4;
  for (int f = 4; f < FamilyNameCount; ++f)
    if (Members(f).size() > Members(Largest).size())
      Largest = f;
  const QString Typed = QString::fromLatin1(FamilyNames[Largest]).left(2);
  int Expected = -1;
  for (int f = 4; f < FamilyNameCount && Expected < 0; ++f)
    if (QString::fromLatin1(FamilyNames[f]).startsWith(Typed, Qt::CaseInsensitive))
      Expected = f;

  Open([&] {
    FamilyList()->setFocus();
    QTest::keyClicks(FamilyList(), Typed.toLower());
    EXPECT_EQ(Dlg().FamilyIndex(), Expected);
    const std::vector<int> M = Members(Expected);
    ASSERT_EQ(Dlg().RowCount(), int(M.size()));
    std::string Given;
    TPersonIterator It;
    for (int r = 0; r < int(M.size()); ++r) {
      It.Index = M[r];
      It.GivenName(Given);
      EXPECT_EQ(RowsList()->model()->index(r, 0).data().toString(),
                QString::fromLatin1(Given.c_str()));
    }
    EXPECT_EQ(Hint()->text(), ChooseIndividualHint);
    EXPECT_TRUE(Button("SelectAllButton")->isEnabled());
    EXPECT_FALSE(Button("AddToListBtn")->isEnabled());

    // A ctrl-click on the chosen family keeps it and its rows.
    QListView *L = FamilyList();
    QTest::mouseClick(L->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      L->visualRect(L->model()->index(Expected - 4, 0)).center());
    EXPECT_EQ(Dlg().FamilyIndex(), Expected);
    EXPECT_EQ(Dlg().RowCount(), int(M.size()));
    EXPECT_EQ(Hint()->text(), ChooseIndividualHint);
  });
}

TEST_F(RecordsDialogTest, AClickBelowTheLastFamilyChangesNothing) {
  const int Family = FamilyWhere([](const std::vector<int> &M) { return M.size() >= 4; });
  ASSERT_GE(Family, 0);
  const std::vector<int> M = Members(Family);
  // Scrolled to its end, the list shows empty space below the last name.
  const auto ClickBelowTheLast = [&](Qt::KeyboardModifiers Mods) {
    QListView *L = FamilyList();
    L->scrollToBottom();
    const QRect Last = L->visualRect(L->model()->index(L->model()->rowCount() - 1, 0));
    const QPoint Below(Last.center().x(), (Last.bottom() + L->viewport()->height()) / 2);
    ASSERT_GT(Below.y(), Last.bottom()) << "no empty strip below the last name";
    ASSERT_FALSE(L->indexAt(Below).isValid());
    QTest::mouseClick(L->viewport(), Qt::LeftButton, Mods, Below);
  };
  const struct {
    const char *Name;
    Qt::KeyboardModifiers Mods;
  } Cases[] = {{"plain", Qt::NoModifier},
               {"ctrl", Qt::ControlModifier},
               {"shift", Qt::ShiftModifier}};
  const int Result = Open([&] {
    // Before any family: still none, and no rows.
    ClickBelowTheLast(Qt::NoModifier);
    EXPECT_FALSE(FamilyList()->selectionModel()->hasSelection());
    EXPECT_EQ(Dlg().RowCount(), 0);
    EXPECT_EQ(Hint()->text(), ChooseFamilyHint);

    ClickFamily(Family);
    ClickRow(1);
    ClickRow(3, Qt::ControlModifier);
    const int V = Panel().VertRange();
    for (const auto &C : Cases) {
      SCOPED_TRACE(C.Name);
      ClickBelowTheLast(C.Mods);
      EXPECT_EQ(Dlg().FamilyIndex(), Family);
      EXPECT_TRUE(FamilyList()->selectionModel()->isRowSelected(Family - 4, {}));
      EXPECT_EQ(Dlg().RowCount(), int(M.size()));
      EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));
      EXPECT_EQ(Hint()->text(), MultipleHint);
      EXPECT_EQ(Panel().VertRange(), V);
    }
    // The buttons still act on the family shown.
    QTest::mouseClick(Button("SelectAllButton"), Qt::LeftButton);
    EXPECT_EQ(int(SelectedRows().size()), int(M.size()));
    QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
  });
  EXPECT_EQ(Result, QDialog::Accepted);
  int Listed = 0;
  for (int P = 0; P < PersonCount; ++P)
    Listed += People().ListState(P) != lsNotListed;
  EXPECT_EQ(Listed, int(M.size()));
  for (int P : M)
    EXPECT_NE(People().ListState(P), lsNotListed) << P;
  ExpectInvariants();
}

TEST_F(RecordsDialogTest, SelectingIndividualsByMouseKeyboardAndButtons) {
  const int Family = FamilyWhere([](const std::vector<int> &M) { return M.size() >= 6; });
  ASSERT_GE(Family, 0);
  const std::vector<int> M = Members(Family);
  const auto PanelHeight = [&](const std::vector<int> &Rows) {
    int Lines = 0;
    for (int r : Rows)
      Lines += int(LinesOf(M[r]).size());
    return Lines * LineHeight();
  };
  Open([&] {
    ClickFamily(Family);
    ClickRow(0);
    ClickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2, 3}));
    ClickRow(1, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Hint()->text(), MultipleHint);
    EXPECT_TRUE(Button("AddToListBtn")->isEnabled());
    EXPECT_EQ(Panel().VertRange(), PanelHeight({0, 2, 3}));

    ClickRow(4);
    QTest::keyClick(RowsList(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4, 5}));
    EXPECT_EQ(Panel().VertRange(), PanelHeight({4, 5}));

    QTest::mouseClick(Button("SelectAllButton"), Qt::LeftButton);
    EXPECT_EQ(int(SelectedRows().size()), int(M.size()));
    std::vector<int> All(M.size());
    for (int r = 0; r < int(M.size()); ++r)
      All[r] = r;
    EXPECT_EQ(Panel().VertRange(), PanelHeight(All));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Panel().ScrollBox()->verticalScrollBar()->isVisible());

    QTest::mouseClick(Button("DeselectAllButton"), Qt::LeftButton);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(Hint()->text(), ChooseIndividualHint);
    EXPECT_FALSE(Button("AddToListBtn")->isEnabled());
    EXPECT_EQ(Panel().VertRange(), 0);
    EXPECT_EQ(Panel().HorzRange(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Panel().ScrollBox()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(Panel().ScrollBox()->verticalScrollBar()->isVisible());
  });
}

TEST_F(RecordsDialogTest, OneMemberFamilyLeavesTheHintEmpty) {
  const int Family = FamilyWhere([](const std::vector<int> &M) { return M.size() == 1; });
  ASSERT_GE(Family, 0);
  Open([&] {
    ClickFamily(Family);
    ASSERT_EQ(Dlg().RowCount(), 1);
    EXPECT_EQ(Hint()->text(), ChooseIndividualHint);
    ClickRow(0);
    EXPECT_EQ(Hint()->text(), "");
    EXPECT_TRUE(Button("AddToListBtn")->isEnabled());
  });
}

TEST_F(RecordsDialogTest, AddingAMemberWithoutAGraveLeavesTheMapWhereItIs) {
  const int Family = FamilyWhere([](const std::vector<int> &M) {
    return M.size() >= 2 && std::any_of(M.begin(), M.end(), HasStone) &&
           !std::all_of(M.begin(), M.end(), HasStone);
  });
  ASSERT_GE(Family, 0);
  const std::vector<int> M = Members(Family);
  const int Row = int(std::find_if_not(M.begin(), M.end(), HasStone) - M.begin());
  const int H = Detail().HPos(), V = Detail().VPos();
  const int Result = Open([&] {
    ClickFamily(Family);
    ClickRow(Row);
    // Enter answers the default button from the list.
    QTest::keyClick(RowsList(), Qt::Key_Return);
  });
  EXPECT_EQ(Result, QDialog::Accepted);
  for (int r = 0; r < int(M.size()); ++r)
    EXPECT_EQ(People().ListState(M[r]), r == Row ? lsListedNoStone : lsNotListed) << r;
  EXPECT_EQ(Detail().HPos(), H);
  EXPECT_EQ(Detail().VPos(), V);
  EXPECT_EQ(List().RowCount(), 1);
  ExpectInvariants();
}

TEST_F(RecordsDialogTest, AddingSeveralCentresOnTheFirstGraveInRowOrder) {
  // A family whose first member has no grave and whose next two lie apart.
  const int Family = FamilyWhere([](const std::vector<int> &M) {
    return M.size() >= 3 && !HasStone(M[0]) && HasStone(M[1]) && HasStone(M[2]) &&
           PersonTable[M[1]].StoneIndex != PersonTable[M[2]].StoneIndex;
  });
  ASSERT_GE(Family, 0);
  const std::vector<int> M = Members(Family);
  const int Earlier = Members(FamilyWhere([&](const std::vector<int> &F) {
    return !F.empty() && HasStone(F[0]) && PersonTable[F[0]].FamilyIndex != Family;
  }))[0];
  AddAlone(Earlier);
  ASSERT_EQ(People().ListState(Earlier), lsListedSelected);

  EXPECT_EQ(Open([&] {
              ClickFamily(Family);
              ClickRow(0);
              ClickRow(2, Qt::ShiftModifier);
              QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
            }),
            QDialog::Accepted);
  EXPECT_EQ(People().ListState(M[0]), lsListedNoStone);
  EXPECT_EQ(People().ListState(M[1]), lsListedSelected);
  EXPECT_EQ(People().ListState(M[2]), lsListedSelected);
  EXPECT_EQ(People().ListState(Earlier), lsListed);
  for (size_t r = 3; r < M.size(); ++r)
    EXPECT_EQ(People().ListState(M[r]), lsNotListed);
  ExpectInvariants();

  // The view is the one centred on the second row's grave, not the third's.
  const QPoint After(Detail().HPos(), Detail().VPos());
  Detail().CenterOnStone(PersonTable[M[2]].StoneIndex);
  const QPoint OnThird(Detail().HPos(), Detail().VPos());
  Detail().CenterOnStone(PersonTable[M[1]].StoneIndex);
  EXPECT_EQ(After, QPoint(Detail().HPos(), Detail().VPos()));
  EXPECT_NE(After, OnThird);
}

TEST_F(RecordsDialogTest, CompletelyListedFamilyIsGreyAndAddsNobody) {
  const int Family = FamilyWhere([](const std::vector<int> &M) {
    return M.size() >= 3 && std::all_of(M.begin(), M.end(), HasStone);
  });
  ASSERT_GE(Family, 0);
  const std::vector<int> M = Members(Family);
  EXPECT_EQ(Open([&] {
              ClickFamily(Family);
              ExpectBlackOnWhite(RowsList(), 1);
              QTest::mouseClick(Button("SelectAllButton"), Qt::LeftButton);
              QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
            }),
            QDialog::Accepted);
  for (int P : M)
    EXPECT_EQ(People().ListState(P), lsListedSelected);
  ExpectInvariants();
  const QPoint Centred(Detail().HPos(), Detail().VPos());

  const int Result = Open([&] {
    // The same family, all rows still selected, all grey.
    EXPECT_EQ(Dlg().FamilyIndex(), Family);
    EXPECT_EQ(int(SelectedRows().size()), int(M.size()));
    ExpectGrey(FamilyList(), Family - 4);
    for (int r = 0; r < int(M.size()); ++r)
      ExpectGrey(RowsList(), r);
    // A neighbouring family with people not listed keeps black text.
    ExpectBlackOnWhite(FamilyList(), Family - 4 + 1);
    EXPECT_FALSE(Button("SelectAllButton")->isEnabled());
    EXPECT_FALSE(Button("DeselectAllButton")->isEnabled());
    EXPECT_TRUE(Button("AddToListBtn")->isEnabled());
    // Only listed people selected: the panel shows nobody.
    ClickRow(0);
    EXPECT_EQ(Panel().HorzRange(), 0);
    EXPECT_EQ(Panel().VertRange(), 0);
    const QImage Shown = Panel().ScrollBox()->viewport()->grab().toImage();
    for (int y = 0; y < Shown.height(); y += 3)
      for (int x = 0; x < Shown.width(); x += 3)
        ASSERT_EQ(FromQColor(Shown.pixelColor(x, y)), clBtnFace) << x << "," << y;
    EXPECT_TRUE(Button("AddToListBtn")->isEnabled());
    QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
  });
  EXPECT_EQ(Result, QDialog::Accepted);
  // Nobody new, but the earlier selection is taken back and the list follows.
  for (int P : M)
    EXPECT_EQ(People().ListState(P), lsListed);
  EXPECT_EQ(List().RowCount(), int(M.size()));
  EXPECT_FALSE(Named<QListView>(&List(), "PeopleListView")->selectionModel()->hasSelection());
  EXPECT_EQ(QPoint(Detail().HPos(), Detail().VPos()), Centred);
  ExpectInvariants();
}

TEST_F(RecordsDialogTest, ReopeningShowsTheFamilyRowsAndSelectionAsLeft) {
  const int Family = FamilyWhere([](const std::vector<int> &M) { return M.size() >= 5; });
  ASSERT_GE(Family, 0);
  QStringList Rows;
  int H = 0, V = 0;
  EXPECT_EQ(Open([&] {
              ClickFamily(Family);
              ClickRow(1);
              ClickRow(3, Qt::ControlModifier);
              H = Panel().HorzRange();
              V = Panel().VertRange();
              for (int r = 0; r < Dlg().RowCount(); ++r)
                Rows << RowsList()->model()->index(r, 0).data().toString();
              QTest::mouseClick(Button("CancelBtn"), Qt::LeftButton);
            }),
            QDialog::Rejected);
  EXPECT_EQ(List().RowCount(), 0);
  Open([&] {
    EXPECT_EQ(Dlg().FamilyIndex(), Family);
    EXPECT_TRUE(FamilyList()->selectionModel()->isRowSelected(Family - 4, {}));
    QStringList Again;
    for (int r = 0; r < Dlg().RowCount(); ++r)
      Again << RowsList()->model()->index(r, 0).data().toString();
    EXPECT_EQ(Again, Rows);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Hint()->text(), MultipleHint);
    EXPECT_EQ(Panel().HorzRange(), H);
    EXPECT_EQ(Panel().VertRange(), V);
  });
}

TEST_F(RecordsDialogTest, PanelRangesCoverTheWidestLineAndOutliveAnAddition) {
  // The person with the widest information line of all, among a family's others.
  int Widest = -1, WidestLine = 0;
  std::vector<std::string> Lines;
  Open([&] {
    for (int P = 0; P < PersonCount; ++P)
      for (const std::string &L : LinesOf(P))
        if (PersonTable[P].FamilyIndex >= 4 && LineWidth(L) > WidestLine) {
          WidestLine = LineWidth(L);
          Widest = P;
        }
  });
  ASSERT_GE(Widest, 0);
  const int Family = PersonTable[Widest].FamilyIndex;
  const std::vector<int> M = Members(Family);
  const int Row = int(std::find(M.begin(), M.end(), Widest) - M.begin());
  const int LineCount = int(LinesOf(Widest).size());

  int Height = 0;
  Open([&] {
    ClickFamily(Family);
    ClickRow(Row);
    EXPECT_EQ(Panel().HorzRange(), WidestLine);
    Height = Panel().VertRange();
    EXPECT_EQ(Height, LineCount * LineHeight());
    // The widest line scrolls fully into view.
    QScrollBar *HBar = Panel().ScrollBox()->horizontalScrollBar();
    ASSERT_GT(WidestLine, Panel().ScrollBox()->viewport()->width());
    QCoreApplication::processEvents(); // scroll bars show or hide a moment later
    EXPECT_TRUE(HBar->isVisible());
    EXPECT_EQ(HBar->maximum() + Panel().ScrollBox()->viewport()->width(), WidestLine);
    QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
  });
  EXPECT_NE(People().ListState(Widest), lsNotListed);
  ExpectInvariants();

  Open([&] {
    // Added: no longer shown, but the ranges stay until the selection changes.
    EXPECT_EQ(Panel().HorzRange(), WidestLine);
    EXPECT_EQ(Panel().VertRange(), Height);
    ClickRow(Row, Qt::ControlModifier);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(Panel().HorzRange(), 0);
    EXPECT_EQ(Panel().VertRange(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Panel().ScrollBox()->horizontalScrollBar()->isVisible());
  });
}

} // namespace
