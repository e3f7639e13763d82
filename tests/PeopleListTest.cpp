#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "people/ListInvariants.h"
#include "people/PersonRowPainter.h"

namespace {

// People picked from the records for their kind: with a grave, without.
struct TPeople {
  std::vector<int> WithGrave, WithoutGrave;
  TPeople() {
    for (int i = 0; i < PersonCount; ++i)
      (PersonTable[i].StoneIndex >= 0 ? WithGrave : WithoutGrave).push_back(i);
  }
};
const TPeople &People() {
  static TPeople P;
  return P;
}

void SetState(int Person, uint8_t State) {
  TPersonIterator It;
  It.Index = Person;
  It.SetListState(State);
}

QPoint RowCentre(TPeopleListForm &L, int Row) {
  return L.ListBox->visualRect(L.Model->index(Row)).center();
}

void ExpectInvariants(TViewer &V, bool AfterRefresh) {
  EXPECT_EQ(CheckStoneCounts(), "");
  EXPECT_EQ(CheckListRows(V.List(), AfterRefresh), "");
}

// Four listed people in table order: graves at rows 0, 2, 3; none at row 1.
struct TListed : TViewer {
  int Rows[4];
  TListed() {
    const auto &G = People().WithGrave, &N = People().WithoutGrave;
    const int Picks[] = {G[100], N[N.size() / 2], G[G.size() / 2 + 50], G[G.size() - 40]};
    std::copy(std::begin(Picks), std::end(Picks), Rows);
    std::sort(std::begin(Rows), std::end(Rows));
    for (int P : Rows)
      SetState(P, PersonTable[P].StoneIndex < 0 ? lsListedNoStone : lsListed);
    SetState(Rows[3], lsListedSelected);
    List().RefreshList();
    QApplication::processEvents();
  }
  int RowOfNoGrave() const {
    for (int R = 0; R < 4; ++R)
      if (PersonTable[Rows[R]].StoneIndex < 0)
        return R;
    return -1;
  }
};

} // namespace

TEST(PeopleList, EmptyListChangesNothing) {
  TViewer V;
  EXPECT_EQ(V.List().Model->rowCount(), 0);
  EXPECT_FALSE(V.List().RemoveAllButton->isEnabled());
  EXPECT_FALSE(V.List().ClickInstructionsLabel1->isVisible());
  const int H = V.Detail().HPos();
  QTest::mouseClick(V.List().ListBox->viewport(), Qt::LeftButton, Qt::NoModifier, {20, 20});
  EXPECT_EQ(V.Detail().HPos(), H);
  ExpectInvariants(V, true);
  for (int i = 0; i < PersonCount; ++i)
    ASSERT_EQ(PersonListState[i], lsNotListed);
}

TEST(PeopleList, RowsFollowTheStatesInTableOrder) {
  TListed V;
  ASSERT_EQ(V.List().Model->rowCount(), 4);
  ExpectInvariants(V, true);
  EXPECT_TRUE(V.List().RemoveAllButton->isEnabled());
  EXPECT_TRUE(V.List().ClickInstructionsLabel1->isVisible());
  // A row is as high as the person's information lines.
  const QFontMetrics Metrics(V.List().ListBox->font());
  for (int R = 0; R < 4; ++R) {
    TPersonIterator It;
    It.Index = V.Rows[R];
    EXPECT_EQ(V.List().ListBox->visualRect(V.List().Model->index(R)).height(),
              Metrics.height() * It.Info->LineCount())
        << "row " << R;
  }
  // Colours on the screen: listed light yellow, selected yellow.
  const QImage Shown = V.Shown(V.List().ListBox->viewport());
  auto ColourAt = [&](int Row) {
    const QRect R = V.List().ListBox->visualRect(V.List().Model->index(Row));
    return Shown.pixel(R.right() - 3, R.top() + 2);
  };
  EXPECT_EQ(ColourAt(3), qRgb(255, 255, 0));
  EXPECT_EQ(ColourAt(0), qRgb(238, 238, 102));
  EXPECT_EQ(ColourAt(V.RowOfNoGrave()), qRgb(255, 255, 255));
}

TEST(PeopleList, ClickSelectsOnePersonAndCentresTheGrave) {
  TListed V;
  QWidget *View = V.List().ListBox->viewport();
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, RowCentre(V.List(), 2));
  EXPECT_EQ(PersonListState[V.Rows[2]], lsListedSelected);
  EXPECT_EQ(PersonListState[V.Rows[3]], lsListed);
  ExpectInvariants(V, true);
  const int Stone = PersonTable[V.Rows[2]].StoneIndex;
  const TStoneShape &S = V.Detail().MapDisplay().StoneShapes[Stone];
  const TRect View2 = V.Detail().ViewRect();
  QScrollBar *H = V.Detail().horizontalScrollBar();
  if (H->value() > 0 && H->value() < H->maximum()) {
    EXPECT_EQ(S.Corners[0].X - View2.Left, V.Detail().ClientWidth() / 2);
  }
  EXPECT_TRUE(S.Box.Intersects(View2));
}

TEST(PeopleList, CtrlClickAddsAndRemovesWithoutScrollingOnRemoval) {
  TListed V;
  QWidget *View = V.List().ListBox->viewport();
  QTest::mouseClick(View, Qt::LeftButton, Qt::ControlModifier, RowCentre(V.List(), 0));
  EXPECT_EQ(PersonListState[V.Rows[0]], lsListedSelected);
  EXPECT_EQ(PersonListState[V.Rows[3]], lsListedSelected);
  const int H = V.Detail().HPos(), Vp = V.Detail().VPos();
  QTest::mouseClick(View, Qt::LeftButton, Qt::ControlModifier, RowCentre(V.List(), 0));
  EXPECT_EQ(PersonListState[V.Rows[0]], lsListed);
  EXPECT_EQ(V.Detail().HPos(), H);
  EXPECT_EQ(V.Detail().VPos(), Vp);
  ExpectInvariants(V, true);
}

TEST(PeopleList, ShiftClickSelectsARangeButAPersonWithoutGraveStaysUnmarked) {
  TListed V;
  QWidget *View = V.List().ListBox->viewport();
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, RowCentre(V.List(), 0));
  QTest::mouseClick(View, Qt::LeftButton, Qt::ShiftModifier, RowCentre(V.List(), 3));
  for (int R = 0; R < 4; ++R)
    EXPECT_EQ(PersonListState[V.Rows[R]],
              R == V.RowOfNoGrave() ? lsListedNoStone : lsListedSelected)
        << "row " << R;
  // Its row stays white though selected.
  const QImage Shown = V.Shown(View);
  const QRect R = V.List().ListBox->visualRect(V.List().Model->index(V.RowOfNoGrave()));
  EXPECT_EQ(Shown.pixel(R.right() - 3, R.top() + 2), qRgb(255, 255, 255));
  ExpectInvariants(V, false); // a selected row may hold a person without grave
}

TEST(PeopleList, ClickOnAPersonWithoutGraveOrOnNoRowDoesNotScroll) {
  TListed V;
  QWidget *View = V.List().ListBox->viewport();
  const int H = V.Detail().HPos(), Vp = V.Detail().VPos();
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, RowCentre(V.List(), V.RowOfNoGrave()));
  EXPECT_EQ(PersonListState[V.Rows[V.RowOfNoGrave()]], lsListedNoStone);
  EXPECT_EQ(PersonListState[V.Rows[3]], lsListed) << "the click took the selection";
  // Below the last row: the selection is still taken over, nothing scrolls.
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, {10, View->height() - 5});
  EXPECT_EQ(V.Detail().HPos(), H);
  EXPECT_EQ(V.Detail().VPos(), Vp);
  ExpectInvariants(V, false);
}

TEST(PeopleList, KeyboardSelectionTurnsIntoStates) {
  TListed V;
  TPeopleListView *Box = V.List().ListBox;
  Box->setFocus();
  QTest::mouseClick(Box->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(V.List(), 0));
  QTest::keyClick(Box, Qt::Key_Down);
  QTest::keyClick(Box, Qt::Key_Down);
  EXPECT_EQ(PersonListState[V.Rows[0]], lsListed);
  EXPECT_EQ(PersonListState[V.Rows[2]], lsListedSelected);
  // The grave of the current row came into view.
  EXPECT_TRUE(V.Detail().MapDisplay().StoneShapes[PersonTable[V.Rows[2]].StoneIndex].Box.Intersects(
      V.Detail().ViewRect()));
  QTest::keyClick(Box, Qt::Key_A, Qt::ControlModifier);
  for (int R = 0; R < 4; ++R) {
    if (R != V.RowOfNoGrave()) {
      EXPECT_EQ(PersonListState[V.Rows[R]], lsListedSelected);
    }
  }
  ExpectInvariants(V, false);
}

TEST(PeopleList, ClearListEmptiesEverything) {
  const int Person = People().WithGrave[300];
  TListed V;
  SetState(Person, lsListedSelected);
  V.List().RefreshList();
  QTest::mouseClick(V.List().RemoveAllButton, Qt::LeftButton);
  for (int i = 0; i < PersonCount; ++i)
    ASSERT_EQ(PersonListState[i], lsNotListed);
  for (int s = 0; s < StoneCount; ++s)
    ASSERT_EQ(StoneListedCount[s], 0);
  EXPECT_EQ(V.List().Model->rowCount(), 0);
  EXPECT_FALSE(V.List().RemoveAllButton->isEnabled());
  EXPECT_FALSE(V.List().ClickInstructionsLabel1->isVisible());
  // No yellow left on the overview.
  const QImage Shown = V.Shown(V.OverviewView());
  for (int Y = 0; Y < Shown.height(); ++Y)
    for (int X = 0; X < Shown.width(); ++X)
      ASSERT_NE(Shown.pixel(X, Y), qRgb(255, 255, 0)) << X << "," << Y;
}

TEST(PeopleList, RowPainterColours) {
  // Painted apart from any window, as the print preview or a test would.
  const int Grave = People().WithGrave[5], NoGrave = People().WithoutGrave[5];
  SetState(Grave, lsListed);
  SetState(NoGrave, lsListedNoStone);
  EXPECT_EQ(PersonRowFill(Grave, false), QColor(238, 238, 102));
  EXPECT_EQ(PersonRowFill(Grave, true), QColor(255, 255, 0));
  EXPECT_EQ(PersonRowFill(NoGrave, true), QColor(Qt::white));
  QImage Row(300, 80, QImage::Format_RGB32);
  Row.fill(Qt::red);
  QPainter P(&Row);
  PaintPersonRow(P, QRect(0, 0, 300, 80), Grave, true);
  P.end();
  EXPECT_EQ(Row.pixel(299, 79), qRgb(255, 255, 0)) << "the whole row is filled";
  int Dark = 0;
  for (int X = 0; X < 300; ++X)
    Dark += qGray(Row.pixel(X, QFontMetrics(QApplication::font()).ascent() - 1)) < 100;
  EXPECT_GT(Dark, 0) << "the name is written on the first line";
  ClearListStates();
}
