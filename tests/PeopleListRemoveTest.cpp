// Taking people off the people list window: Delete and Backspace, the
// context menu, "Clear List", and Ctrl+Z in the main window.
#include <algorithm>
#include <string>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "people/ListInvariants.h"

namespace {

// Listed in one change, as the dialogs list people: A (selected) and B share
// a stone, C lies elsewhere, N has no grave. D, with a grave, is not listed.
struct TRemovable : TViewer {
  int A = -1, B = -1, C = -1, N = -1, D = -1;
  std::string Lacks;
  TRemovable() {
    // Searched from the middle of the tables on, then from their start.
    for (int j = 0; j < StoneCount && B < 0; ++j) {
      const TPeopleOnStone Under =
          People().States().PeopleOfStone((StoneCount / 2 + j) % StoneCount);
      if (Under.size() >= 2) {
        A = Under[0];
        B = Under[1];
      }
    }
    if (B < 0) {
      Lacks = "a stone two people lie under";
      return;
    }
    for (int j = 0; j < PersonCount; ++j) {
      const int i = (PersonCount / 3 + j) % PersonCount;
      const int K = PersonTable[i].StoneIndex;
      if (K < 0 && N < 0)
        N = i;
      else if (K >= 0 && K != PersonTable[A].StoneIndex && C < 0)
        C = i;
      else if (K >= 0 && K != PersonTable[A].StoneIndex && K != PersonTable[C].StoneIndex && D < 0)
        D = i;
    }
    if (C < 0 || N < 0 || D < 0) {
      Lacks = "a person without a grave, or people under three stones";
      return;
    }
    TPeopleList::TBatch Batch(People());
    People().SetListState(A, lsListedSelected);
    People().SetListState(B, lsListed);
    People().SetListState(C, lsListed);
    People().SetListState(N, lsListedNoStone);
  }
  int Of(char Who) const {
    return Who == 'A' ? A : Who == 'B' ? B : Who == 'C' ? C : Who == 'N' ? N : D;
  }
  int RowOf(char Who) {
    for (int R = 0; R < List().RowCount(); ++R)
      if (List().PersonAtRow(R) == Of(Who))
        return R;
    return -1;
  }
  QPoint CentreOf(char Who) {
    return ListView()->visualRect(ListView()->model()->index(RowOf(Who), 0)).center();
  }
  // The states of A, B, C, N and D, as digits.
  std::string States() {
    std::string S;
    for (char Who : std::string("ABCND"))
      S += char('0' + People().ListState(Of(Who)));
    return S;
  }
  // A plain click on the first, Ctrl-clicks on the others.
  void Select(const std::string &Who) {
    for (size_t i = 0; i < Who.size(); ++i)
      QTest::mouseClick(ListView()->viewport(), Qt::LeftButton,
                        i == 0 ? Qt::NoModifier : Qt::ControlModifier, CentreOf(Who[i]));
  }
  void ExpectInvariants(bool AfterRefresh) {
    EXPECT_EQ(CheckStoneCounts(People().States()), "");
    EXPECT_EQ(CheckListRows(List(), AfterRefresh), "");
  }
  // The selected graves' colour on the detail map as the screen shows it.
  int YellowOnDetail() {
    const QImage Shown = TViewer::Shown(DetailView());
    int Yellow = 0;
    for (int Y = 0; Y < Shown.height(); ++Y)
      for (int X = 0; X < Shown.width(); ++X)
        Yellow += Shown.pixel(X, Y) == qRgb(255, 255, 0);
    return Yellow;
  }
  void CtrlZOnTheMap() {
    DetailView()->setFocus();
    QTest::keyClick(DetailView(), Qt::Key_Z, Qt::ControlModifier);
  }
};

QMenu *OpenMenu() {
  QApplication::processEvents();
  return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QAction *Entry(QMenu *Menu, const char *Text) {
  for (QAction *A : Menu->actions())
    if (A->text() == QLatin1String(Text))
      return A;
  return nullptr;
}

void ClickEntry(QMenu *Menu, QAction *A) {
  QTest::mouseClick(Menu, Qt::LeftButton, Qt::NoModifier, Menu->actionGeometry(A).center());
}

void SendContextMenu(QWidget *Viewport, QPoint At) {
  QContextMenuEvent E(QContextMenuEvent::Mouse, At, Viewport->mapToGlobal(At));
  QApplication::sendEvent(Viewport, &E);
}

class PeopleListRemoveKey : public testing::TestWithParam<Qt::Key> {};

} // namespace

TEST_P(PeopleListRemoveKey, TakesTheSelectedRowsOffAndCtrlZOnTheMapBringsThemBack) {
  TRemovable V;
  SKIP_IF_LACKING(V);
  V.Select("AN"); // N's row is selected though N keeps state 1
  ASSERT_EQ(V.States(), "32210");
  ASSERT_TRUE(V.List().RowSelected(V.RowOf('N')));
  ASSERT_GT(V.YellowOnDetail(), 0) << "the click brought A's grave into view";

  V.ListView()->setFocus();
  QTest::keyClick(V.ListView(), GetParam());
  EXPECT_EQ(V.States(), "02200");
  EXPECT_EQ(V.List().RowCount(), 2);
  EXPECT_EQ(V.People().States().ListedCount(PersonTable[V.B].StoneIndex), 1);
  V.ExpectInvariants(true);
  EXPECT_EQ(V.YellowOnDetail(), 0) << "A's grave is no longer marked selected";

  V.CtrlZOnTheMap();
  EXPECT_EQ(V.States(), "32210");
  EXPECT_EQ(V.List().RowCount(), 4);
  EXPECT_TRUE(V.List().RowSelected(V.RowOf('A')));
  V.ExpectInvariants(true);
  EXPECT_GT(V.YellowOnDetail(), 0) << "A's grave is marked selected again";

  V.CtrlZOnTheMap();
  EXPECT_EQ(V.States(), "32210") << "one level: a second Ctrl+Z does nothing";
  V.ExpectInvariants(true);
}

INSTANTIATE_TEST_SUITE_P(Keys, PeopleListRemoveKey,
                         testing::Values(Qt::Key_Delete, Qt::Key_Backspace),
                         [](const testing::TestParamInfo<Qt::Key> &Info) {
                           return Info.param == Qt::Key_Delete ? "Delete" : "Backspace";
                         });

TEST(PeopleListRemove, DeleteWithNothingSelectedKeepsTheListAndTheUndoOfClearList) {
  TRemovable V;
  SKIP_IF_LACKING(V);
  QTest::mouseClick(Named<QPushButton>(&V.List(), "RemoveAllButton"), Qt::LeftButton);
  ASSERT_EQ(V.States(), "00000");
  V.ListView()->setFocus();
  QTest::keyClick(V.ListView(), Qt::Key_Delete);
  V.CtrlZOnTheMap();
  EXPECT_EQ(V.States(), "32210") << "\"Clear List\" is undone";
  EXPECT_TRUE(Named<QPushButton>(&V.List(), "RemoveAllButton")->isEnabled());
  V.ExpectInvariants(true);

  // Nobody selected now: Delete leaves everybody, and there is no undo.
  QTest::mouseClick(V.ListView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    {10, V.ListView()->viewport()->height() - 3});
  ASSERT_EQ(V.States(), "22210");
  V.ListView()->setFocus();
  QTest::keyClick(V.ListView(), Qt::Key_Delete);
  EXPECT_EQ(V.States(), "22210");
  EXPECT_FALSE(V.People().CanUndo());
  V.ExpectInvariants(false);
}

TEST(PeopleListRemove, RemovingTheLastPersonEmptiesTheListAndUndoRefillsIt) {
  TRemovable V;
  SKIP_IF_LACKING(V);
  V.Select("A");
  {
    TPeopleList::TBatch Batch(V.People());
    for (char Who : std::string("BCN"))
      V.People().SetListState(V.Of(Who), lsNotListed);
  }
  ASSERT_EQ(V.List().RowCount(), 1);
  V.ListView()->setFocus();
  QTest::keyClick(V.ListView(), Qt::Key_Delete);
  EXPECT_EQ(V.List().RowCount(), 0);
  EXPECT_FALSE(Named<QPushButton>(&V.List(), "RemoveAllButton")->isEnabled());
  EXPECT_FALSE(Named<QWidget>(&V.List(), "ClickInstructionsLabel")->isVisible());
  V.ExpectInvariants(true);
  V.CtrlZOnTheMap();
  EXPECT_EQ(V.States(), "30000");
  EXPECT_TRUE(Named<QPushButton>(&V.List(), "RemoveAllButton")->isEnabled());
  V.ExpectInvariants(true);
}

TEST(PeopleListRemove, AnAdditionForgetsTheUndo) {
  TRemovable V;
  SKIP_IF_LACKING(V);
  V.Select("C");
  V.ListView()->setFocus();
  QTest::keyClick(V.ListView(), Qt::Key_Delete);
  ASSERT_EQ(V.States(), "22010");
  // Somebody joins, as the records or the stone dialog lists people.
  V.People().ListStonePeople(PersonTable[V.D].StoneIndex);
  V.CtrlZOnTheMap();
  EXPECT_EQ(V.People().ListState(V.C), lsNotListed) << "C stays off the list";
  EXPECT_EQ(V.People().ListState(V.D), lsListedSelected);
  V.ExpectInvariants(true);

  // The menu offers no undo either.
  SendContextMenu(V.ListView()->viewport(), V.CentreOf('A'));
  QMenu *Menu = OpenMenu();
  ASSERT_NE(Menu, nullptr);
  ASSERT_NE(Entry(Menu, "Undo"), nullptr);
  EXPECT_FALSE(Entry(Menu, "Undo")->isEnabled());
  QTest::keyClick(Menu, Qt::Key_Escape);
  EXPECT_EQ(OpenMenu(), nullptr);
}

namespace {

// The menu on a row: who is selected first, on whose row the menu opens,
// and the states of A B C N D after "Remove From List".
struct TMenuCase {
  const char *Name;
  const char *Selected;
  char On;
  const char *After;
};

const TMenuCase MenuCases[] = {
    {"OnASelectedRowTakesTheSelection", "AB", 'A', "00210"},
    {"OnAnUnselectedRowTakesOnlyThatRow", "AB", 'C', "33010"},
    {"OnARowWithoutGraveNotSelected", "A", 'N', "32200"},
    {"OnASelectedRowWithoutGrave", "NC", 'N', "22000"},
};

void PrintTo(const TMenuCase &Case, std::ostream *Out) { *Out << Case.Name; }

class PeopleListMenu : public testing::TestWithParam<TMenuCase> {};

} // namespace

TEST_P(PeopleListMenu, RemoveFromListChosenWithTheMouseThenUndoneFromTheMenu) {
  const TMenuCase &Case = GetParam();
  TRemovable V;
  SKIP_IF_LACKING(V);
  V.Select(Case.Selected);
  const std::string Before = V.States();
  SendContextMenu(V.ListView()->viewport(), V.CentreOf(Case.On));
  QMenu *Menu = OpenMenu();
  ASSERT_NE(Menu, nullptr);
  QAction *Remove = Entry(Menu, "Remove From List");
  ASSERT_NE(Remove, nullptr);
  ASSERT_TRUE(Remove->isEnabled());
  EXPECT_FALSE(Entry(Menu, "Undo")->isEnabled());
  ClickEntry(Menu, Remove);
  EXPECT_EQ(OpenMenu(), nullptr);
  EXPECT_EQ(V.States(), Case.After);
  V.ExpectInvariants(true);

  // Below the rows the menu offers to remove the selection, if any, and
  // to undo.
  const QPoint Below(10, V.ListView()->viewport()->height() - 3);
  ASSERT_FALSE(V.ListView()->indexAt(Below).isValid());
  bool AnySelected = false;
  for (int R = 0; R < V.List().RowCount(); ++R)
    AnySelected |= V.List().RowSelected(R);
  SendContextMenu(V.ListView()->viewport(), Below);
  Menu = OpenMenu();
  ASSERT_NE(Menu, nullptr);
  EXPECT_EQ(Entry(Menu, "Remove From List")->isEnabled(), AnySelected);
  ASSERT_TRUE(Entry(Menu, "Undo")->isEnabled());
  ClickEntry(Menu, Entry(Menu, "Undo"));
  EXPECT_EQ(V.States(), Before);
  V.ExpectInvariants(true);
}

INSTANTIATE_TEST_SUITE_P(Rows, PeopleListMenu, testing::ValuesIn(MenuCases),
                         [](const testing::TestParamInfo<TMenuCase> &Info) {
                           return std::string(Info.param.Name);
                         });

TEST(PeopleListRemove, ARealRightClickSelectsTheRowAndTheMenuIsWorkedByKeys) {
  TRemovable V;
  SKIP_IF_LACKING(V);
  V.Select("AB");
  // Through the window, as the desktop sends it: the press opens the menu.
  QWidget *View = V.ListView()->viewport();
  QTest::mouseClick(V.Main().windowHandle(), Qt::RightButton, Qt::NoModifier,
                    View->mapTo(&V.Main(), V.CentreOf('C')));
  QMenu *Menu = OpenMenu();
  ASSERT_NE(Menu, nullptr);
  // The right press chose C alone, and the states follow the list at once.
  EXPECT_EQ(V.States(), "22310");
  V.ExpectInvariants(true);
  QTest::keyClick(Menu, Qt::Key_Down);
  ASSERT_EQ(Menu->activeAction(), Entry(Menu, "Remove From List"));
  QTest::keyClick(Menu, Qt::Key_Return);
  EXPECT_EQ(OpenMenu(), nullptr);
  EXPECT_EQ(V.States(), "22010");
  V.ExpectInvariants(true);
  V.CtrlZOnTheMap();
  EXPECT_EQ(V.States(), "22310");
  V.ExpectInvariants(true);
}
