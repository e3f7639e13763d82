/*
 * Drives the people list window with mouse and keyboard and checks that list states, rows, map
 * position and painted colours stay in step. Most tests start from a fixture that lists four
 * people of known kinds in one batch, then send clicks or keys to the view and read the result
 * back from the people list object and the detail map. Rows are found by position, which works
 * because the list shows people in table order. Where the records cannot supply the four people,
 * the test is to be skipped before it touches the rows. The last test calls the row painter
 * directly on an image, without a window.
 */
#include <algorithm>
#include <string>

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "base/Round.h"
#include "people/ListInvariants.h"
#include "people/PersonRowPainter.h"
#include "tests/support/TestRecords.h"

namespace {

// People picked from the records for their kind: with a grave, without.
struct TPeople {
  // Indexes into PersonTable, ascending because the constructor walks the table once from the
  // start.
  std::vector<int> WithGrave, WithoutGrave;
  TPeople() {
    for (int i = 0; i < PersonCount; ++i)
      (PersonTable[i].StoneIndex >= 0 ? WithGrave : WithoutGrave).push_back(i);
  }
};
// Filled at the first call and kept for the whole run, so the indexes hold only while PersonTable
// stays the same.
const TPeople &Kinds() {
  static TPeople P;
  return P;
}

// In viewport coordinates, so clicks at these points must go to the viewport and not to the list
// view itself.
QRect RowRect(TViewer &V, int Row) {
  return V.ListView()->visualRect(V.ListView()->model()->index(Row, 0));
}
QPoint RowCentre(TViewer &V, int Row) { return RowRect(V, Row).center(); }

// Both checks give an empty text when all is well, so a failure prints what disagrees. Pass false
// after input that may have left a row selected whose person has no grave: that person's state
// stays lsListedNoStone, so row and state differ.
void ExpectInvariants(TViewer &V, bool AfterRefresh) {
  EXPECT_EQ(CheckStoneCounts(V.People().States()), "");
  EXPECT_EQ(CheckListRows(V.List(), AfterRefresh), "");
}

// Four listed people in table order: graves at rows 0, 2, 3; none at row 1.
struct TListed : TViewer {
  // Person indexes, not row numbers: Rows[R] is the person expected at row R.
  int Rows[4];
  // Empty when the four people were found, else what the records are missing.
  std::string Lacks;
  TListed() {
    // One without a grave from the middle of the table (or the first from
    // there on that has them), with graves one before it and two after.
    const auto &G = Kinds().WithGrave, &N = Kinds().WithoutGrave;
    std::vector<int> Before, After;
    int Without = -1;
    // Starts at the middle and wraps round: with ten candidates the order is 5 to 9, then 0 to 4.
    // It stops at the first one with enough graves on both sides. If there are no candidates at
    // all, Before stays empty and the check below catches it.
    for (size_t k = 0; k < N.size() && (Before.empty() || After.size() < 2); ++k) {
      Without = N[(N.size() / 2 + k) % N.size()];
      Before.clear();
      After.clear();
      for (int P : G)
        (P < Without ? Before : After).push_back(P);
    }
    if (Before.empty() || After.size() < 2) {
      Lacks = "someone without a grave between people with graves (one before, two after)";
      std::fill(std::begin(Rows), std::end(Rows), 0);
      return;
    }
    // Ascending, as the rows will be. The two picks from After are always different people: with 2
    // entries they are 0 and 1, with 80 they are 2 and 77.
    const int Picks[] = {Before[Before.size() / 20], Without, After[After.size() / 40],
                         After[After.size() - 1 - After.size() / 40]};
    std::copy(std::begin(Picks), std::end(Picks), Rows);
    // One change, as the records dialog makes it; the list follows by itself.
    TPeopleList::TBatch Batch(People());
    for (int P : Rows)
      People().SetListState(P, PersonTable[P].StoneIndex < 0 ? lsListedNoStone : lsListed);
    // Row 3 has a grave, so it can take the selected state; the tests use it as the selection that
    // a later click takes away or keeps.
    People().SetListState(Rows[3], lsListedSelected);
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
  EXPECT_EQ(V.List().RowCount(), 0);
  EXPECT_FALSE(Named<QPushButton>(&V.List(), "RemoveAllButton")->isEnabled());
  EXPECT_FALSE(Named<QLabel>(&V.List(), "ClickInstructionsLabel")->isVisible());
  // With no rows the click below hits nobody, so the map must stay where it is.
  const int H = V.Detail().HPos();
  QTest::mouseClick(V.ListView()->viewport(), Qt::LeftButton, Qt::NoModifier, {20, 20});
  EXPECT_EQ(V.Detail().HPos(), H);
  ExpectInvariants(V, true);
  for (int i = 0; i < PersonCount; ++i)
    ASSERT_EQ(V.People().ListState(i), lsNotListed);
}

TEST(PeopleList, RowsFollowTheStatesInTableOrder) {
  TListed V;
  SKIP_IF_LACKING(V);
  ASSERT_EQ(V.List().RowCount(), 4);
  ExpectInvariants(V, true);
  EXPECT_TRUE(Named<QPushButton>(&V.List(), "RemoveAllButton")->isEnabled());
  EXPECT_TRUE(Named<QLabel>(&V.List(), "ClickInstructionsLabel")->isVisible());
  // A row is as high as the person's information lines.
  const QFontMetrics Metrics(V.ListView()->font());
  for (int R = 0; R < 4; ++R) {
    // The iterator gives the information lines of the person its Index is set to. Four lines in a
    // font 15 pixels high make a row of 60.
    TPersonIterator It{*TestRecords()};
    It.Index = V.Rows[R];
    EXPECT_EQ(RowRect(V, R).height(),
              Metrics.height() * It.Info->LineCount())
        << "row " << R;
  }
  // Colours on the screen: listed light yellow, selected yellow.
  const QImage Shown = V.Shown(V.ListView()->viewport());
  // Samples close to the top right corner of the row, where the bare fill is expected and not the
  // writing.
  auto ColourAt = [&](int Row) {
    const QRect R = RowRect(V, Row);
    return Shown.pixel(R.right() - 3, R.top() + 2);
  };
  EXPECT_EQ(ColourAt(3), qRgb(255, 255, 0));
  EXPECT_EQ(ColourAt(0), qRgb(238, 238, 102));
  EXPECT_EQ(ColourAt(V.RowOfNoGrave()), qRgb(255, 255, 255));
}

TEST(PeopleList, ClickSelectsOnePersonAndCentresTheGrave) {
  TListed V;
  SKIP_IF_LACKING(V);
  QWidget *View = V.ListView()->viewport();
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, RowCentre(V, 2));
  EXPECT_EQ(V.People().ListState(V.Rows[2]), lsListedSelected);
  // A plain click replaces the selection, so the person selected by the fixture falls back to
  // listed but stays in the list.
  EXPECT_EQ(V.People().ListState(V.Rows[3]), lsListed);
  ExpectInvariants(V, true);
  const int Stone = PersonTable[V.Rows[2]].StoneIndex;
  const TStoneShape &S = V.Detail().MapDisplay().StoneShape(Stone);
  const TRect View2 = V.Detail().ViewRect();
  // Centred, as far as the scroll range allows.
  const QScrollBar *H = V.Detail().horizontalScrollBar();
  const TMapDisplay &M = V.Detail().MapDisplay();
  // The first corner of the grave goes to the middle of the view. With the corner at 500, the
  // map's left edge at 100 and a view 300 wide, the value is 500 - 100 - 150 = 250. A corner at
  // 120 would give -130, which the clamp turns into 0.
  EXPECT_EQ(H->value(), std::clamp(S.Corners[0].X - Round(M.MinX()) - V.Detail().ClientWidth() / 2,
                                   0, H->maximum()));
  EXPECT_TRUE(S.Box.Intersects(View2));
}

TEST(PeopleList, CtrlClickAddsAndRemovesWithoutScrollingOnRemoval) {
  TListed V;
  SKIP_IF_LACKING(V);
  QWidget *View = V.ListView()->viewport();
  QTest::mouseClick(View, Qt::LeftButton, Qt::ControlModifier, RowCentre(V, 0));
  EXPECT_EQ(V.People().ListState(V.Rows[0]), lsListedSelected);
  EXPECT_EQ(V.People().ListState(V.Rows[3]), lsListedSelected);
  // Read after the first click, since adding a person may scroll the map; only the removal that
  // follows must leave it alone.
  const int H = V.Detail().HPos(), Vp = V.Detail().VPos();
  QTest::mouseClick(View, Qt::LeftButton, Qt::ControlModifier, RowCentre(V, 0));
  EXPECT_EQ(V.People().ListState(V.Rows[0]), lsListed);
  EXPECT_EQ(V.Detail().HPos(), H);
  EXPECT_EQ(V.Detail().VPos(), Vp);
  ExpectInvariants(V, true);
}

TEST(PeopleList, ShiftClickSelectsARangeButAPersonWithoutGraveStaysUnmarked) {
  TListed V;
  SKIP_IF_LACKING(V);
  QWidget *View = V.ListView()->viewport();
  // The plain click drops the fixture's selection and sets the row from which the Shift-click
  // extends.
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, RowCentre(V, 0));
  QTest::mouseClick(View, Qt::LeftButton, Qt::ShiftModifier, RowCentre(V, 3));
  for (int R = 0; R < 4; ++R)
    EXPECT_EQ(V.People().ListState(V.Rows[R]),
              R == V.RowOfNoGrave() ? lsListedNoStone : lsListedSelected)
        << "row " << R;
  // Its row stays white though selected.
  const QImage Shown = V.Shown(View);
  const QRect R = RowRect(V, V.RowOfNoGrave());
  EXPECT_EQ(Shown.pixel(R.right() - 3, R.top() + 2), qRgb(255, 255, 255));
  ExpectInvariants(V, false); // a selected row may hold a person without grave
}

TEST(PeopleList, ClickOnAPersonWithoutGraveOrOnNoRowDoesNotScroll) {
  TListed V;
  SKIP_IF_LACKING(V);
  QWidget *View = V.ListView()->viewport();
  // Taken before both clicks, so the comparison at the end covers the two together.
  const int H = V.Detail().HPos(), Vp = V.Detail().VPos();
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, RowCentre(V, V.RowOfNoGrave()));
  EXPECT_EQ(V.People().ListState(V.Rows[V.RowOfNoGrave()]), lsListedNoStone);
  EXPECT_EQ(V.People().ListState(V.Rows[3]), lsListed) << "the click took the selection";
  // Below the last row: the selection is still taken over, nothing scrolls.
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, {10, View->height() - 5});
  EXPECT_EQ(V.Detail().HPos(), H);
  EXPECT_EQ(V.Detail().VPos(), Vp);
  ExpectInvariants(V, false);
}

TEST(PeopleList, KeyboardSelectionTurnsIntoStates) {
  TListed V;
  SKIP_IF_LACKING(V);
  QListView *Box = V.ListView();
  Box->setFocus();
  QTest::mouseClick(Box->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(V, 0));
  // Two steps lead from row 0 over row 1, the person without a grave, to row 2.
  QTest::keyClick(Box, Qt::Key_Down);
  QTest::keyClick(Box, Qt::Key_Down);
  EXPECT_EQ(V.People().ListState(V.Rows[0]), lsListed);
  EXPECT_EQ(V.People().ListState(V.Rows[2]), lsListedSelected);
  // The grave of the current row came into view.
  EXPECT_TRUE(V.Detail().MapDisplay().StoneShape(PersonTable[V.Rows[2]].StoneIndex).Box.Intersects(
      V.Detail().ViewRect()));
  QTest::keyClick(Box, Qt::Key_A, Qt::ControlModifier);
  for (int R = 0; R < 4; ++R) {
    if (R != V.RowOfNoGrave()) {
      EXPECT_EQ(V.People().ListState(V.Rows[R]), lsListedSelected);
    }
  }
  ExpectInvariants(V, false);
}

TEST(PeopleList, ClearListEmptiesEverything) {
  // An index 15 percent into those with graves, 15 out of 100. It may be one of the four already
  // listed, which does no harm: the list must end up empty either way.
  const int Person = Kinds().WithGrave[Kinds().WithGrave.size() * 3 / 20];
  TListed V;
  SKIP_IF_LACKING(V);
  V.People().SetListState(Person, lsListedSelected);
  QTest::mouseClick(Named<QPushButton>(&V.List(), "RemoveAllButton"), Qt::LeftButton);
  for (int i = 0; i < PersonCount; ++i)
    ASSERT_EQ(V.People().ListState(i), lsNotListed);
  for (int s = 0; s < StoneCount; ++s)
    ASSERT_EQ(V.People().States().ListedCount(s), 0);
  EXPECT_EQ(V.List().RowCount(), 0);
  EXPECT_FALSE(Named<QPushButton>(&V.List(), "RemoveAllButton")->isEnabled());
  EXPECT_FALSE(Named<QLabel>(&V.List(), "ClickInstructionsLabel")->isVisible());
  // No yellow left on the overview.
  const QImage Shown = V.Shown(V.OverviewView());
  for (int Y = 0; Y < Shown.height(); ++Y)
    for (int X = 0; X < Shown.width(); ++X)
      ASSERT_NE(Shown.pixel(X, Y), qRgb(255, 255, 0)) << X << "," << Y;
}

TEST(PeopleList, RowPainterColours) {
  // Painted apart from any window, as the print preview or a test would.
  const auto &G = Kinds().WithGrave, &N = Kinds().WithoutGrave;
  ASSERT_FALSE(G.empty() || N.empty());
  // The sixth of each kind, or the last if there are fewer: index 5 of 50, index 2 of 3. The check
  // above keeps size() - 1 from wrapping round on an empty vector.
  const int Grave = G[std::min<size_t>(5, G.size() - 1)], NoGrave = N[std::min<size_t>(5, N.size() - 1)];
  EXPECT_EQ(PersonRowFill(lsListed, false), QColor(238, 238, 102));
  EXPECT_EQ(PersonRowFill(lsListedSelected, true), QColor(255, 255, 0));
  // White wins even with true as the second argument.
  EXPECT_EQ(PersonRowFill(lsListedNoStone, true), QColor(Qt::white));
  ASSERT_GE(NoGrave, 0);
  QImage Row(300, 80, QImage::Format_RGB32);
  // Red is none of the row colours, so a pixel the painter left out shows up in the corner check
  // below.
  Row.fill(Qt::red);
  QPainter P(&Row);
  PaintPersonRow(P, QRect(0, 0, 300, 80), *TestRecords(), Grave, lsListedSelected, true);
  // Painting must be finished before the pixels are read.
  P.end();
  EXPECT_EQ(Row.pixel(299, 79), qRgb(255, 255, 0)) << "the whole row is filled";
  // Counts dark pixels on the line just above the baseline of the first text line. The yellow fill
  // has a grey value of 215, far above the limit of 100, so only the writing counts.
  int Dark = 0;
  for (int X = 0; X < 300; ++X)
    Dark += qGray(Row.pixel(X, QFontMetrics(QApplication::font()).ascent() - 1)) < 100;
  EXPECT_GT(Dark, 0) << "the name is written on the first line";
}
