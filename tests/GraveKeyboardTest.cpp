// The maps by keyboard alone: the grave cursor on the detail map, Enter on
// a grave, the ways out of the map, the overview's arrow keys, and the
// focus frames; all through real key events.
#include <algorithm>
#include <set>
#include <vector>

#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/AddClickedStoneInfoDlgUnit.h"
#include "mapwindows/DetailMapKeyboard.h"
#include "mapwindows/GraveCursor.h"
#include "tests/support/TestRecords.h"

namespace {

TPoint Middle(const TStoneShape &S) {
  int X = 0, Y = 0;
  for (const TPoint &C : S.Corners) {
    X += C.X;
    Y += C.Y;
  }
  return {X / 4, Y / 4};
}

// The stones whose middle the view shows, found afresh from the shapes.
std::set<int> OnScreen(TDetailMapForm &D) {
  const TRect V = D.ViewRect();
  std::set<int> Out;
  int Stone = 0;
  for (const TStoneShape &S : D.MapDisplay().StoneShapes()) {
    const TPoint M = Middle(S);
    if (M.X >= V.Left && M.X < V.Right && M.Y >= V.Top && M.Y < V.Bottom)
      Out.insert(Stone);
    ++Stone;
  }
  return Out;
}

class GraveKeyboard : public ::testing::Test {
public:
  void SetUp() override {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
    // Close enough for the labels, as a user zooms before reading stones.
    V.ZoomBar()->setValue(20);
    // Among graves: the middle one of the stone table.
    ASSERT_GT(StoneCount, 0);
    V.Detail().CenterOnStone(StoneCount / 2);
    V.Detail().setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(V.Detail().hasFocus());
  }
  TDetailMapKeyboard &Cursor() { return V.Detail().Keyboard(); }
  void Key(Qt::Key K, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), K, Mods);
    QApplication::processEvents();
  }
  // Tab until the cursor is on a grave with somebody recorded under it.
  int StepToGraveWithPeople() {
    for (size_t i = 0; i <= OnScreen(V.Detail()).size(); ++i) {
      Key(Qt::Key_Tab);
      if (Cursor().CursorStone() != -1 &&
          !TDetailMapWithPeopleInfoForm::FillStoneInfo(*TestRecords(), Cursor().CursorStone()).isEmpty())
        return Cursor().CursorStone();
    }
    return -1;
  }

  TViewer V;
};

// Answers the next modal dialog with a key, keeping what it said.
struct TAnswer {
  bool Came = false;
  QString Text;
  explicit TAnswer(Qt::Key Key) {
    QTimer::singleShot(0, [this, Key] {
      if (auto *Dlg = qobject_cast<TAddClickedStoneInfoDlg *>(QApplication::activeModalWidget())) {
        Came = true;
        Text = Dlg->PeopleText();
        QTest::keyClick(Dlg, Key);
      }
    });
  }
};

} // namespace

TEST_F(GraveKeyboard, TabVisitsEveryGraveOnScreenOnceInReadingOrder) {
  const std::set<int> Expected = OnScreen(V.Detail());
  ASSERT_GE(Expected.size(), 3u) << "the test needs a few graves in view";
  std::vector<int> Visited;
  for (size_t i = 0; i < Expected.size(); ++i) {
    Key(Qt::Key_Tab);
    ASSERT_TRUE(V.Detail().hasFocus()) << "Tab stays in the map while it steps";
    Visited.push_back(Cursor().CursorStone());
  }
  EXPECT_EQ(std::set<int>(Visited.begin(), Visited.end()), Expected) << "each once, all of them";
  Key(Qt::Key_Tab);
  EXPECT_EQ(Cursor().CursorStone(), Visited.front()) << "after the last, the first again";

  // Reading order: runs that go right, each run starting lower than the last.
  const TMapDisplay &D = V.Detail().MapDisplay();
  int LineStartY = Middle(D.StoneShape(Visited[0])).Y;
  for (size_t i = 1; i < Visited.size(); ++i) {
    const TPoint A = Middle(D.StoneShape(Visited[i - 1]));
    const TPoint B = Middle(D.StoneShape(Visited[i]));
    if (B.X > A.X)
      continue;
    EXPECT_GT(B.Y, LineStartY) << "a new line starts below the one before, at step " << i;
    LineStartY = B.Y;
  }

  // Shift+Tab walks the same way back.
  const size_t N = Visited.size();
  for (size_t k = 1; k <= N; ++k) {
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Cursor().CursorStone(), Visited[(N - k) % N]) << k << " back";
  }
}

TEST_F(GraveKeyboard, CursorShowsWhoLiesThereAndEnterOffersThem) {
  const int Stone = StepToGraveWithPeople();
  ASSERT_NE(Stone, -1);
  const QString Who = TDetailMapWithPeopleInfoForm::FillStoneInfo(*TestRecords(), Stone);
  auto *Label = Named<QLabel>(&V.Detail(), "GraveCursorLabel");
  ASSERT_TRUE(Label && Label->isVisible());
  EXPECT_EQ(Label->text(), Who);
  EXPECT_TRUE(QRect(QPoint(0, 0), V.DetailView()->size()).contains(Label->geometry()));

  // The cursor is drawn: its ring in the highlight colour. A grave near the
  // view's edge may have part of its ring outside; the sides in view show it.
  const QRect Ring = Cursor().CursorViewportRect();
  const QImage Shown = TViewer::Fresh(V.DetailView());
  const QRgb Mark = V.Detail().palette().color(QPalette::Highlight).rgb();
  int SidesInView = 0;
  for (const QPoint &P : {QPoint(Ring.left(), Ring.center().y()),
                          QPoint(Ring.right(), Ring.center().y()),
                          QPoint(Ring.center().x(), Ring.top()),
                          QPoint(Ring.center().x(), Ring.bottom())}) {
    if (!Shown.rect().contains(P))
      continue;
    ++SidesInView;
    EXPECT_EQ(Shown.pixel(P), Mark) << "ring side at " << P.x() << "," << P.y();
  }
  EXPECT_GE(SidesInView, 2) << "the grave's centre is in view, so half its ring is";

  // Enter: the dialog a click on the labelled stone brings, for this grave.
  {
    TAnswer Ignore(Qt::Key_Escape);
    Key(Qt::Key_Return);
    ASSERT_TRUE(Ignore.Came);
    EXPECT_EQ(Ignore.Text, Who);
  }
  EXPECT_FALSE(V.People().States().AnyListed()) << "Ignore lists nobody";
  EXPECT_EQ(Cursor().CursorStone(), Stone) << "the cursor stays on the grave";
  // Offscreen, no window manager gives the focus back as a desktop does.
  QApplication::setActiveWindow(&V.Main());
  V.Detail().setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &V.Detail());
  {
    TAnswer Add(Qt::Key_Return);
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(Add.Came);
  }
  EXPECT_GT(V.People().States().ListedCount(Stone), 0) << "Add To List lists them";
}

TEST_F(GraveKeyboard, EscapeAndCtrlTabAndTheArrowKeys) {
  Key(Qt::Key_Tab);
  ASSERT_NE(Cursor().CursorStone(), -1);
  // Escape takes the cursor away, and then means nothing to the map.
  Key(Qt::Key_Escape);
  EXPECT_EQ(Cursor().CursorStone(), -1);
  EXPECT_FALSE(Named<QLabel>(&V.Detail(), "GraveCursorLabel")->isVisible());

  // The arrow keys scroll as before, the cursor on screen or not: each way
  // the view has room to go (it may open at an end of the scroll range).
  Key(Qt::Key_Tab);
  const int H = V.Detail().HPos(), Vp = V.Detail().VPos();
  const bool Rightwards = H < V.Detail().horizontalScrollBar()->maximum();
  const bool Downwards = Vp < V.Detail().verticalScrollBar()->maximum();
  Key(Rightwards ? Qt::Key_Right : Qt::Key_Left);
  Key(Downwards ? Qt::Key_Down : Qt::Key_Up);
  EXPECT_EQ(V.Detail().HPos() > H, Rightwards);
  EXPECT_NE(V.Detail().HPos(), H);
  EXPECT_EQ(V.Detail().VPos() > Vp, Downwards);
  EXPECT_NE(V.Detail().VPos(), Vp);
  // A grave the scrolling took off the screen is no longer under the cursor.
  for (int i = 0; i < 200 && Cursor().CursorStone() != -1; ++i)
    Key(Rightwards ? Qt::Key_Right : Qt::Key_Left);
  EXPECT_EQ(Cursor().CursorStone(), -1);

  // Ctrl+Tab and Ctrl+Shift+Tab leave the map, whatever the cursor.
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_FALSE(V.Detail().hasFocus());
  V.Detail().setFocus();
  Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(V.Detail().hasFocus());
}

TEST_F(GraveKeyboard, TabLeavesAMapWithNoGraveOnScreen) {
  // Closest in, some view over ground without stones (a building, a drive).
  V.ZoomBar()->setValue(0);
  QScrollBar *HBar = V.Detail().horizontalScrollBar(), *VBar = V.Detail().verticalScrollBar();
  bool Found = false;
  for (int Y = 0; !Found && Y <= VBar->maximum(); Y += std::max(1, VBar->pageStep() / 2))
    for (int X = 0; !Found && X <= HBar->maximum(); X += std::max(1, HBar->pageStep() / 2)) {
      HBar->setValue(X);
      VBar->setValue(Y);
      Found = OnScreen(V.Detail()).empty();
    }
  QApplication::processEvents();
  if (!Found)
    GTEST_SKIP() << "graves everywhere in this plan";
  Key(Qt::Key_Tab);
  EXPECT_FALSE(V.Detail().hasFocus());
}

TEST_F(GraveKeyboard, FocusFrameShowsOnlyWithTheFocus) {
  const QRgb Mark = V.Detail().palette().color(QPalette::Highlight).rgb();
  const QImage Focused = TViewer::Fresh(V.DetailView());
  const int W = Focused.width(), H = Focused.height();
  for (const QPoint P : {QPoint(1, H / 2), QPoint(W - 2, H / 2), QPoint(W / 2, 1), QPoint(W / 2, H - 2)})
    EXPECT_EQ(Focused.pixel(P), Mark) << P.x() << "," << P.y();
  // Scrolled by the keys, the frame is at the edges still, not carried in.
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  const QImage Scrolled = V.Shown(V.DetailView());
  EXPECT_EQ(Scrolled.pixel(1, H / 2), Mark);
  EXPECT_EQ(Scrolled.pixel(W / 2, 1), Mark);
  const QImage Fresh = TViewer::Fresh(V.DetailView());
  int Differ = 0;
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X)
      if (Scrolled.pixel(X, Y) != Fresh.pixel(X, Y) && Differ++ < 5)
        ADD_FAILURE() << "the screen is not what a fresh paint gives at " << X << "," << Y;

  V.ListView()->setFocus();
  QApplication::processEvents();
  const QImage Unfocused = TViewer::Fresh(V.DetailView());
  EXPECT_NE(Unfocused.pixel(1, H / 2), Mark);
}

TEST_F(GraveKeyboard, OverviewArrowsMoveTheRectangleAndTheDetailMapFollows) {
  // From the middle, so that every direction has room.
  TDetailArea A = V.Detail().GetDetailArea();
  A.CenterX = A.CenterY = 0.5;
  V.Detail().SetDetailArea(A);
  V.Overview().setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(V.Overview().hasFocus());
  struct TCase {
    Qt::Key Key;
    int DX, DY;
  };
  for (const TCase &C : {TCase{Qt::Key_Right, 1, 0}, TCase{Qt::Key_Down, 0, 1},
                         TCase{Qt::Key_Left, -1, 0}, TCase{Qt::Key_Up, 0, -1}}) {
    const TRect Before = V.Overview().GetDetailAreaRect();
    const int H = V.Detail().HPos(), Vp = V.Detail().VPos();
    const double Scale = V.Detail().MapDisplay().Scale();
    Key(C.Key);
    const TRect After = V.Overview().GetDetailAreaRect();
    EXPECT_EQ((After.Left > Before.Left) - (After.Left < Before.Left), C.DX) << C.Key;
    EXPECT_EQ((After.Top > Before.Top) - (After.Top < Before.Top), C.DY) << C.Key;
    EXPECT_EQ((V.Detail().HPos() > H) - (V.Detail().HPos() < H), C.DX) << C.Key;
    EXPECT_EQ((V.Detail().VPos() > Vp) - (V.Detail().VPos() < Vp), C.DY) << C.Key;
    EXPECT_EQ(V.Detail().MapDisplay().Scale(), Scale) << "moving keeps the zoom";
    // A quarter of the rectangle a press.
    const int Step = C.DX ? (Before.Right - Before.Left) / 4 : (Before.Bottom - Before.Top) / 4;
    EXPECT_NEAR(std::abs(After.Left - Before.Left) + std::abs(After.Top - Before.Top), Step, 2);
  }
  // At the edge the rectangle stops.
  for (int i = 0; i < 200; ++i)
    Key(Qt::Key_Left);
  EXPECT_EQ(V.Detail().HPos(), 0);
  // Its focus frame shows over the map on the screen, and goes with the focus.
  const QRgb Mark = V.Overview().palette().color(QPalette::Highlight).rgb();
  const QImage Shown = V.Shown(V.OverviewView());
  EXPECT_EQ(Shown.pixel(1, Shown.height() / 2), Mark);
  EXPECT_EQ(Shown.pixel(Shown.width() / 2, Shown.height() - 1), Mark);
  V.Detail().setFocus();
  QApplication::processEvents();
  const QImage Left = V.Shown(V.OverviewView());
  EXPECT_NE(Left.pixel(1, Left.height() / 2), Mark);
  EXPECT_NE(Left.pixel(Left.width() / 2, Left.height() - 1), Mark);
}

TEST(GraveCursor, StepGraveWrapsAndStartsAtTheEnds) {
  struct TCase {
    std::vector<int> Order;
    int From;
    bool Forward;
    int Expected;
  };
  const TCase Cases[] = {
      {{}, -1, true, -1},          {{}, 5, false, -1},       {{7, 3, 9}, -1, true, 7},
      {{7, 3, 9}, -1, false, 9},   {{7, 3, 9}, 7, true, 3},  {{7, 3, 9}, 9, true, 7},
      {{7, 3, 9}, 7, false, 9},    {{7, 3, 9}, 3, false, 7}, {{7, 3, 9}, 4, true, 7},
      {{4}, 4, true, 4},
  };
  for (const TCase &C : Cases)
    EXPECT_EQ(StepGrave(C.Order, C.From, C.Forward), C.Expected)
        << "from " << C.From << (C.Forward ? " forward" : " back");
}
