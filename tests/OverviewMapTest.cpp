#include <QGuiApplication>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "ScaledChild.h"
#include "WindowTestSupport.h"
#include "base/Round.h"
#include "tests/support/TestRecords.h"

namespace {

QPoint Centre(const TRect &R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

} // namespace

TEST(OverviewMap, RectangleShowsTheDetailArea) {
  TViewer V;
  const TRect R = V.Overview().GetDetailAreaRect();
  const TDetailArea A = V.Detail().GetDetailArea();
  const double W = V.Overview().MapDisplay().Width(), H = V.Overview().MapDisplay().Height();
  // The map stands in the middle of the pane: its corner is where fractions start.
  const QPoint Corner = V.Overview().MapCorner();
  EXPECT_EQ(R.Left, Corner.x() + Round(W * (A.CenterX - A.Width / 2)));
  EXPECT_EQ(R.Bottom, Corner.y() + Round(H * (A.CenterY + A.Height / 2)));
  // The white rectangle is on the screen where it says, under the stones.
  const QImage Shown = V.Shown(V.OverviewView());
  int White = 0;
  for (int X = R.Left + 1; X < R.Right - 1; ++X)
    White += Shown.pixel(X, (R.Top + R.Bottom) / 2) == qRgb(255, 255, 255);
  EXPECT_GT(White, 0);
}

TEST(OverviewMap, FollowsTheDetailMapInTheSameFrame) {
  TViewer V;
  QWidget *Detail = V.DetailView();
  QWidget *Overview = V.OverviewView();
  // What shows once the events are handled, against a fresh paint after
  // them: a zoom that brings scroll bars resizes the view in a later event.
  const auto ShowsFresh = [&] {
    const QImage Shown = V.Shown(Overview);
    return Shown == TViewer::Fresh(Overview);
  };
  QTest::mousePress(Detail, Qt::LeftButton, Qt::NoModifier, {300, 300});
  for (QPoint At : {QPoint(250, 280), QPoint(150, 200), QPoint(400, 420)}) {
    QTest::mouseMove(Detail, At);
    ASSERT_TRUE(ShowsFresh());
  }
  QTest::mouseRelease(Detail, Qt::LeftButton, Qt::NoModifier, {400, 420});
  V.ZoomBar()->setValue(700);
  ASSERT_TRUE(ShowsFresh());
}

TEST(OverviewMap, MoveWithoutAPressOrAClickOnTheRectangleDoesNothing) {
  TViewer V;
  QWidget *View = V.OverviewView();
  const TRect R = V.Overview().GetDetailAreaRect();
  const int H = V.Detail().HPos(), Vp = V.Detail().VPos();
  QTest::mouseMove(View, {R.Right + 10, R.Bottom + 10});
  QTest::mouseMove(View, Centre(R));
  EXPECT_FALSE(V.Overview().Dragging());
  EXPECT_EQ(V.Detail().HPos(), H);
  EXPECT_EQ(V.Detail().VPos(), Vp);

  // A click on the rectangle without moving leaves the map where it was.
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, Centre(R));
  EXPECT_EQ(V.Detail().HPos(), H);
  EXPECT_EQ(V.Detail().VPos(), Vp);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A press beside the rectangle brings it there and holds it: the drag goes
// on from the press, as far as the detail map's scroll range allows.
TEST(OverviewMap, PressOutsideTheRectangleCentresItThereAndDrags) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  QWidget *View = V.OverviewView();
  const TMapDisplay &M = V.Overview().MapDisplay();
  const int W = Round(M.Width()), H = Round(M.Height());
  enum TAxis { Centred, AtStart, AtEnd };
  const struct {
    const char *Name;
    QPoint At;
    Qt::MouseButton Button;
    TAxis X, Y;
  } Cases[] = {
      {"away from the edges", {W * 3 / 4, H * 7 / 10}, Qt::LeftButton, Centred, Centred},
      {"with the right button", {W / 5, H * 3 / 4}, Qt::RightButton, Centred, Centred},
      {"at the top left corner", {1, 1}, Qt::LeftButton, AtStart, AtStart},
      {"at the bottom right corner", {W - 2, H - 2}, Qt::LeftButton, AtEnd, AtEnd},
      {"at the left edge", {1, H / 2}, Qt::LeftButton, AtStart, Centred},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    D.SetDetailArea(InitialDetailArea(RecordTables()));
    const double Scale = D.MapDisplay().Scale();
    const TRect Before = V.Overview().GetDetailAreaRect();
    ASSERT_FALSE(C.At.x() >= Before.Left && C.At.x() <= Before.Right &&
                 C.At.y() >= Before.Top && C.At.y() <= Before.Bottom);
    QTest::mousePress(View, C.Button, Qt::NoModifier, C.At);
    EXPECT_TRUE(V.Overview().Dragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a press alone keeps the pointer";
    EXPECT_DOUBLE_EQ(D.MapDisplay().Scale(), Scale);
    const TRect R = V.Overview().GetDetailAreaRect();
    auto Check = [](TAxis A, int Middle, int At, const QScrollBar *Bar, const char *Axis) {
      if (A == Centred)
        EXPECT_LE(std::abs(Middle - At), 1) << Axis;
      else
        EXPECT_EQ(Bar->value(), A == AtStart ? 0 : Bar->maximum()) << Axis;
    };
    Check(C.X, Centre(R).x(), C.At.x(), D.horizontalScrollBar(), "across");
    Check(C.Y, Centre(R).y(), C.At.y(), D.verticalScrollBar(), "down");
    // Held, it follows the pointer from there at once.
    const QPoint To = C.At + QPoint(C.X == AtEnd ? -6 : 6, C.Y == AtEnd ? -4 : 4);
    QTest::mouseMove(View, To);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(View, C.Button, Qt::NoModifier, To);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(V.Overview().Dragging());
    const TRect Moved = V.Overview().GetDetailAreaRect();
    if (C.X == Centred) {
      EXPECT_EQ(Moved.Left - R.Left, To.x() - C.At.x());
    }
    if (C.Y == Centred) {
      EXPECT_EQ(Moved.Top - R.Top, To.y() - C.At.y());
    }
    EXPECT_DOUBLE_EQ(D.MapDisplay().Scale(), Scale);
  }
}

TEST(OverviewMap, DragOnTheRectangleMovesTheDetailMap) {
  TViewer V;
  QWidget *View = V.OverviewView();
  // Any point of the rectangle, its border included, starts a drag: of the
  // rectangle as it stands when pressed.
  const std::function<QPoint(const TRect &)> Presses[] = {
      [](const TRect &R) { return QPoint(R.Left, R.Top); },
      [](const TRect &R) { return QPoint(R.Right, R.Bottom); },
      [](const TRect &R) { return QPoint(R.Left, Centre(R).y()); },
      [](const TRect &R) { return QPoint(Centre(R).x(), R.Bottom); },
      [](const TRect &R) { return Centre(R); }};
  for (const auto &Press : Presses) {
    V.Detail().SetDetailArea(InitialDetailArea(RecordTables()));
    const TRect Before = V.Overview().GetDetailAreaRect();
    const QPoint P = Press(Before);
    const double Scale = V.Detail().MapDisplay().Scale();
    const int H = V.Detail().HPos();
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, P);
    EXPECT_TRUE(V.Overview().Dragging());
    QTest::mouseMove(View, P + QPoint(3, 2));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, P + QPoint(3, 2));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const TRect After = V.Overview().GetDetailAreaRect();
    EXPECT_EQ(After.Left - Before.Left, 3);
    EXPECT_EQ(After.Top - Before.Top, 2);
    EXPECT_GT(V.Detail().HPos(), H);
    // Moving the area keeps the detail scale.
    EXPECT_DOUBLE_EQ(V.Detail().MapDisplay().Scale(), Scale);
  }
}

TEST(OverviewMap, DragStopsAtTheEdgeAndComesBackAtOnce) {
  TViewer V;
  QWidget *View = V.OverviewView();
  const TRect R = V.Overview().GetDetailAreaRect();
  QPoint At = Centre(R);
  QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, At);
  // Far past the left edge of the map.
  for (int i = 0; i < 20; ++i) {
    At -= QPoint(20, 0);
    QTest::mouseMove(View, At);
  }
  EXPECT_EQ(V.Detail().HPos(), 0);
  EXPECT_LE(V.Overview().GetDetailAreaRect().Left, V.Overview().MapCorner().x());
  const int Left = V.Overview().GetDetailAreaRect().Left;
  At += QPoint(5, 0);
  QTest::mouseMove(View, At);
  EXPECT_GT(V.Detail().HPos(), 0) << "the way back starts with the pointer's first step";
  EXPECT_NEAR(V.Overview().GetDetailAreaRect().Left - Left, 5, 1);
  QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, At);
}

TEST(OverviewMap, RectangleGrowsPastTheMapWhenTheDetailShowsMore) {
  TViewer V;
  // A detail map clearly wider than the plan, whatever the plan's shape.
  const double Plan = V.Detail().MapDisplay().Width() / V.Detail().MapDisplay().Height();
  const QSize Wanted(std::min(2400, Round(2 * Plan * 400)), 400);
  V.Main().showNormal();
  for (int i = 0; i < 3; ++i) {
    V.Main().resize(V.Main().size() + Wanted -
                    QSize(V.Detail().ClientWidth(), V.Detail().ClientHeight()));
    QApplication::processEvents();
  }
  V.ZoomBar()->setValue(V.ZoomBar()->maximum() - 1);
  V.ZoomBar()->setValue(V.ZoomBar()->maximum());
  const TRect R = V.Overview().GetDetailAreaRect();
  const TMapDisplay &M = V.Overview().MapDisplay();
  const QPoint Corner = V.Overview().MapCorner();
  const int Left = Corner.x(), Top = Corner.y(), Right = Left + Round(M.Width()),
            Bottom = Top + Round(M.Height());
  // The detail map fits the map one way and shows spare room the other,
  // as much on either side: the rectangle reaches as far past each edge.
  EXPECT_GT(R.Right, Right + 2);
  EXPECT_LT(R.Left, Left - 2);
  EXPECT_NEAR(Left - R.Left, R.Right - Right, 1.5);
  EXPECT_NEAR(Top - R.Top, R.Bottom - Bottom, 1.5);
  EXPECT_LE(std::abs(R.Top - Top), 1);
}

TEST(OverviewMap, SplitterRefitsTheMapAndRebuildsTheStoneLayer) {
  TViewer V;
  TOverviewMapForm &O = V.Overview();
  const QSize Before = O.viewport()->size();
  const TDetailArea Area = V.Detail().GetDetailArea();
  // Drag the handle between the people pane and the overview upwards.
  QSplitterHandle *Handle = Named<QSplitter>(&V.Main(), "LeftSplitter")->handle(1);
  const QPoint Grip(Handle->width() / 2, 1);
  QTest::mousePress(Handle, Qt::LeftButton, Qt::NoModifier, Grip);
  QTest::mouseMove(Handle, Grip - QPoint(0, 80));
  QTest::mouseRelease(Handle, Qt::LeftButton, Qt::NoModifier, Grip - QPoint(0, 80));
  QApplication::processEvents();
  const QSize After = O.viewport()->size();
  ASSERT_GT(After.height(), Before.height());
  EXPECT_EQ(O.StoneBitmap().size(), After);
  EXPECT_NEAR(O.MapDisplay().Scale(), O.MapDisplay().FitScale(After.width(), After.height()),
              0.02 * O.MapDisplay().Scale());
  // The detail map did not move; the rectangle still marks its area.
  const TDetailArea Now = V.Detail().GetDetailArea();
  EXPECT_DOUBLE_EQ(Now.CenterX, Area.CenterX);
  EXPECT_DOUBLE_EQ(Now.CenterY, Area.CenterY);
  const QImage Shown = V.Shown(O.viewport());
  ASSERT_TRUE(Shown == TViewer::Fresh(O.viewport()));
}

TEST(OverviewMap, AQuickSecondPressGrabsTheRectangleToo) {
  TViewer V;
  QWidget *View = V.OverviewView();
  const TRect R = V.Overview().GetDetailAreaRect();
  const QPoint At = Centre(R);
  auto Send = [View](QEvent::Type Type, QPoint P, Qt::MouseButtons Held) {
    QMouseEvent E(Type, P, View->mapToGlobal(P), Qt::LeftButton, Held, Qt::NoModifier);
    QApplication::sendEvent(View, &E);
  };
  // Click, then press again at once: the second press comes as a double click.
  Send(QEvent::MouseButtonPress, At, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, At, Qt::NoButton);
  Send(QEvent::MouseButtonDblClick, At, Qt::LeftButton);
  EXPECT_TRUE(V.Overview().Dragging());
  Send(QEvent::MouseMove, At + QPoint(4, 0), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, At + QPoint(4, 0), Qt::NoButton);
  EXPECT_EQ(V.Overview().GetDetailAreaRect().Left - R.Left, 4);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

namespace {

// The overview painted straight from its display, with no kept layer, at
// the screen's pixel ratio: what its kept layers must add up to.
QImage DirectOverview(TViewer &V) {
  TOverviewMapForm &O = V.Overview();
  QWidget *View = O.viewport();
  const qreal Ratio = View->devicePixelRatioF();
  QImage I(View->size() * Ratio, QImage::Format_RGB32);
  I.setDevicePixelRatio(Ratio);
  const int DotsPerMeter = Round(O.ScreenPixelsPerInch() / 0.0254);
  I.setDotsPerMeterX(DotsPerMeter);
  I.setDotsPerMeterY(DotsPerMeter);
  I.fill(ToQColor(O.Color()));
  TCanvas C(&I);
  C.Begin();
  const TMapDisplay &M = O.MapDisplay();
  const TRect R = O.View().Rect();
  M.DrawLandmarks(C, R);
  M.DrawHighlights(C, R, V.People().States(), clYellow, clListedYellow);
  C.SetBrushColor(clWhite);
  const TRect A = O.GetDetailAreaRect();
  C.Rectangle(A.Left, A.Top, A.Right, A.Bottom);
  M.DrawStones(C, R, clBlack, O.Color(), false);
  C.End();
  return I;
}

} // namespace

// On a high-density screen the kept layers are drawn at the screen's pixel
// ratio, not drawn at one and enlarged: the overview equals a direct paint.
TEST(OverviewMap, KeptLayersFollowTheScreensPixelRatio) {
  if (!scaledchild::InChild()) {
    TViewer V;
    EXPECT_EQ(V.Fresh(V.OverviewView()), DirectOverview(V)) << "at the screen's own ratio";
    scaledchild::RunCurrentTestAt("2");
    return;
  }
  TViewer V;
  ASSERT_DOUBLE_EQ(V.OverviewView()->devicePixelRatioF(), 2);
  for (int i = 0; i < PersonCount; i += 11)
    if (PersonTable[i].StoneIndex >= 0)
      V.People().SetListState(i, i % 2 ? lsListed : lsListedSelected);
  QApplication::processEvents();
  const QImage Shown = V.OverviewView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Shown.size(), V.OverviewView()->size() * 2);
  EXPECT_EQ(V.Overview().StoneBitmap().size(), V.OverviewView()->size() * 2);
  EXPECT_TRUE(Shown == DirectOverview(V));
}
