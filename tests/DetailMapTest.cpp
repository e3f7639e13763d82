#include <cmath>

#include <QGuiApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSlider>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "base/Round.h"
#include "mapwindows/ZoomMapping.h"

namespace {

// Records the areas the viewport is asked to paint.
class TPaintSpy : public QObject {
public:
  explicit TPaintSpy(QWidget *W) { W->installEventFilter(this); }
  QRegion Painted;
  bool eventFilter(QObject *, QEvent *E) override {
    if (E->type() == QEvent::Paint)
      Painted += static_cast<QPaintEvent *>(E)->region();
    return false;
  }
};

// The map point under the window's centre, in survey units.
QPointF CentreInSurvey(TDetailMapForm &D) {
  const TMapDisplay &M = D.MapDisplay();
  return {(D.Origin().X + D.ClientWidth() / 2.0) / M.Scale(),
          (D.Origin().Y + D.ClientHeight() / 2.0) / M.Scale()};
}

} // namespace

TEST(DetailMap, ScrollingPaintsOnlyTheUncoveredStrip) {
  TViewer V;
  if (!V.RoomToScroll())
    GTEST_SKIP() << "the plan fits the detail map even close up: nothing to scroll";
  QWidget *View = V.DetailView();
  TPaintSpy Spy(View);
  const QPoint From(View->width() / 2, View->height() / 2);
  // Small steps in every direction: after each, the screen equals a fresh
  // paint of the whole view at that position.
  const QPoint Steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {3, 2}, {-2, 3}, {-3, -2}, {2, -3}};
  QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, From);
  QPoint At = From;
  for (const QPoint &Step : Steps) {
    QApplication::processEvents();
    Spy.Painted = QRegion();
    const int H = V.Detail().HPos(), Vp = V.Detail().VPos();
    At += Step;
    QTest::mouseMove(View, At);
    EXPECT_EQ(V.Detail().HPos(), H - Step.x());
    EXPECT_EQ(V.Detail().VPos(), Vp - Step.y());
    const QImage Shown = V.Shown(View);
    // Only strips as wide as the step were painted.
    const int Strips = std::abs(Step.x()) * View->height() + std::abs(Step.y()) * View->width();
    int Area = 0;
    for (const QRect &R : Spy.Painted)
      Area += R.width() * R.height();
    EXPECT_GT(Area, 0);
    EXPECT_LE(Area, Strips) << Step.x() << "," << Step.y();
    ASSERT_TRUE(Shown == TViewer::Fresh(View)) << "after a step of " << Step.x() << "," << Step.y();
  }
  QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, At);
}

TEST(DetailMap, DragMovesTheMapWithThePointerAndRestoresThePointerShape) {
  TViewer V;
  if (!V.RoomToScroll())
    GTEST_SKIP() << "the plan fits the detail map even close up: nothing to drag";
  QWidget *View = V.DetailView();
  const int H = V.Detail().HPos(), Vp = V.Detail().VPos();
  QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, {200, 200});
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a press alone keeps the pointer";
  QTest::mouseMove(View, {190, 195});
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
  QTest::mouseMove(View, {170, 190});
  QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, {170, 190});
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(V.Detail().HPos(), H + 30);
  EXPECT_EQ(V.Detail().VPos(), Vp + 10);

  // A click without movement scrolls nothing and leaves the pointer alone.
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, {100, 100});
  EXPECT_EQ(V.Detail().HPos(), H + 30);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // A drag whose release never reaches the map still gives the pointer back.
  QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, {200, 200});
  QTest::mouseMove(View, {210, 210});
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  V.Detail().hide();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(V.Detail().Dragging());
}

TEST(DetailMap, ZoomBarEnds) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  const TMapDisplay &M = D.MapDisplay();
  V.ZoomBar()->setValue(0);
  // The client width spans three label widths, 252 survey units.
  EXPECT_NEAR(D.ClientWidth() / M.Scale(), 252, 1e-9);
  V.ZoomBar()->setValue(1000);
  EXPECT_EQ(D.HPos(), 0);
  EXPECT_EQ(D.VPos(), 0);
  EXPECT_NEAR(M.Scale(), D.ZoomOutScale(), 1e-12 * M.Scale());
  // The whole map fits one direction of the window (the labels do not
  // shrink with the scale, so only about).
  const double Fill = std::max(M.Width() / D.ClientWidth(), M.Height() / D.ClientHeight());
  EXPECT_NEAR(Fill, 1.0, 0.03);
}

TEST(DetailMap, ZoomKeepsTheCentrePointAwayFromTheEdges) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  const TMapDisplay &M = D.MapDisplay();
  int Kept = 0;
  for (int Position : {300, 100, 20, 0, 200, 450}) {
    SCOPED_TRACE(Position);
    if (V.ZoomBar()->value() == Position)
      continue;
    const QPointF Before = CentreInSurvey(D);
    const double Scale = M.Scale();
    V.ZoomBar()->setValue(Position);
    ASSERT_NE(M.Scale(), Scale);
    const QPointF After = CentreInSurvey(D);
    // Within a pixel at either scale, where the scroll range lets the view
    // stand there; at its end where it does not (a map that fits the view
    // stands in its middle, at position 0).
    const double Tolerance = 1 / std::min(Scale, M.Scale());
    const struct {
      double Before, After;
      int Pos, Max;
      double Want;
    } Axes[] = {{Before.x(), After.x(), D.HPos(), D.horizontalScrollBar()->maximum(),
                 Before.x() * M.Scale() - Round(M.MinX()) - D.ClientWidth() / 2.0},
                {Before.y(), After.y(), D.VPos(), D.verticalScrollBar()->maximum(),
                 Before.y() * M.Scale() - Round(M.MinY()) - D.ClientHeight() / 2.0}};
    for (const auto &A : Axes) {
      if (A.Want >= 1 && A.Want <= A.Max - 1) {
        EXPECT_NEAR(A.After, A.Before, Tolerance);
        ++Kept;
      } else if (A.Want < -1) {
        EXPECT_EQ(A.Pos, 0);
      } else if (A.Want > A.Max + 1) {
        EXPECT_EQ(A.Pos, A.Max);
      }
    }
  }
  EXPECT_GT(Kept, 0) << "no zoom had room to keep the centre";
  // Near the edge the scroll range stops it.
  V.ZoomBar()->setValue(100);
  D.horizontalScrollBar()->setValue(0);
  D.verticalScrollBar()->setValue(0);
  V.ZoomBar()->setValue(400);
  EXPECT_EQ(D.HPos(), 0);
  EXPECT_EQ(D.VPos(), 0);
}

TEST(DetailMap, DetailAreaRoundTrips) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  const struct {
    TDetailArea Area;
  } Cases[] = {{{0.5, 0.5, 0.2, 0.2}},
               {{0.405, 0.395, 0.13, 0.07}},
               {{0.3, 0.6, 0.05, 0.4}},
               {{0.7, 0.2, 0.4, 0.01}},
               {{0.5, 0.5, 0.02, 0.02}}};
  for (const auto &C : Cases) {
    const TMapDisplay &M = D.MapDisplay();
    const double WasW = M.Width() / M.Scale(), WasH = M.Height() / M.Scale();
    D.SetDetailArea(C.Area);
    const TDetailArea Got = D.GetDetailArea();
    // The area is a part of the map as large as it was when asked. Names
    // keep their size in pixels as the map scales: where they reach its
    // edge, its size departs from the scale by that much, and the part
    // shown with it.
    const double Departure = std::max(std::abs(M.Width() / M.Scale() / WasW - 1),
                                      std::abs(M.Height() / M.Scale() / WasH - 1));
    const double Slack = 1e-6 + Departure / (1 - Departure) * std::max(C.Area.Width, C.Area.Height);
    // The centre within a pixel unless the scroll range stopped it; the
    // limiting size as given.
    auto Clamped = [](QScrollBar *B) { return B->value() == 0 || B->value() == B->maximum(); };
    if (!Clamped(D.horizontalScrollBar())) {
      EXPECT_NEAR(Got.CenterX, C.Area.CenterX, 1 / M.Width());
    }
    if (!Clamped(D.verticalScrollBar())) {
      EXPECT_NEAR(Got.CenterY, C.Area.CenterY, 1 / M.Height());
    }
    const bool WidthLimits =
        Got.Width <= C.Area.Width + Slack && Got.Height >= C.Area.Height - Slack;
    if (WidthLimits) {
      EXPECT_NEAR(Got.Width, C.Area.Width, Slack);
    } else
      EXPECT_NEAR(Got.Height, C.Area.Height, Slack);
    EXPECT_GE(Got.Width, C.Area.Width - Slack);
    EXPECT_GE(Got.Height, C.Area.Height - Slack);
  }
}

TEST(DetailMap, ResizeKeepsTheScaleAndMovesTheBar) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  V.ZoomBar()->setValue(300);
  const double Scale = D.MapDisplay().Scale();
  const int H = D.HPos(), Vp = D.VPos();
  V.Main().showNormal();
  V.Main().resize(640, 520);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(D.MapDisplay().Scale(), Scale);
  EXPECT_EQ(D.HPos(), std::min(H, D.horizontalScrollBar()->maximum()));
  EXPECT_EQ(D.VPos(), std::min(Vp, D.verticalScrollBar()->maximum()));
  const double Fraction = *FractionForScale(D.ZoomInScale(), D.ZoomOutScale(), Scale);
  EXPECT_EQ(V.ZoomBar()->value(), BarPosition(Fraction, 1000));
  EXPECT_NE(V.ZoomBar()->value(), 300);
}

TEST(DetailMap, ScrollRangesFollowTheMap) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  const TMapDisplay &M = D.MapDisplay();
  EXPECT_EQ(D.horizontalScrollBar()->maximum(), std::max(0, Round(M.Width()) - D.ClientWidth()));
  EXPECT_EQ(D.verticalScrollBar()->maximum(), std::max(0, Round(M.Height()) - D.ClientHeight()));
  V.ZoomBar()->setValue(1000);
  QApplication::processEvents();
  // Nothing to scroll in the direction the map fits: that bar hides.
  const bool WideFits = Round(M.Width()) <= D.ClientWidth();
  QScrollBar *Fitting = WideFits ? D.horizontalScrollBar() : D.verticalScrollBar();
  EXPECT_EQ(Fitting->maximum(), 0);
  EXPECT_FALSE(Fitting->isVisible());
}

TEST(DetailMap, CenterOnStoneBringsItToTheCentre) {
  TViewer V;
  if (!V.RoomToScroll())
    GTEST_SKIP() << "the plan fits the detail map even close up: no stone to centre on";
  TDetailMapForm &D = V.Detail();
  // A stone away from the edges comes to the centre.
  const TMapDisplay &M = D.MapDisplay();
  int Middle = -1;
  const auto FindMiddle = [&] {
    for (int i = 0; i < StoneCount && Middle < 0; ++i) {
      const int H = M.StoneShape(i).Corners[0].X - Round(M.MinX()) - D.ClientWidth() / 2;
      const int Vp = M.StoneShape(i).Corners[1].Y - Round(M.MinY()) - D.ClientHeight() / 2;
      if (H > 0 && H < D.horizontalScrollBar()->maximum() && Vp > 0 &&
          Vp < D.verticalScrollBar()->maximum())
        Middle = i;
    }
  };
  FindMiddle();
  if (Middle < 0) {
    // The closest view leaves the most room around a stone.
    V.ZoomBar()->setValue(0);
    QApplication::processEvents();
    FindMiddle();
  }
  if (Middle < 0)
    GTEST_SKIP() << "no stone stands half a view from every edge of the plan";
  D.CenterOnStone(Middle);
  const TStoneShape &S = M.StoneShape(Middle);
  const TRect View = D.ViewRect();
  EXPECT_EQ(S.Corners[0].X - View.Left, D.ClientWidth() / 2);
  EXPECT_EQ(S.Corners[1].Y - View.Top, D.ClientHeight() / 2);
}

TEST(DetailMap, CenterOnStoneStopsAtTheScrollRange) {
  TViewer V;
  if (!V.RoomToScroll())
    GTEST_SKIP() << "the plan fits the detail map even close up: nothing to stop at";
  TDetailMapForm &D = V.Detail();
  const TMapDisplay &M = D.MapDisplay();
  // The stone nearest the map's left edge, zoomed out until centring it would
  // take the view past the left end: the view stops at position 0.
  int Leftmost = 0;
  for (int i = 0; i < StoneCount; ++i)
    if (D.MapDisplay().StoneShape(i).Corners[0].X <
        D.MapDisplay().StoneShape(Leftmost).Corners[0].X)
      Leftmost = i;
  const auto Wanted = [&] {
    return M.StoneShape(Leftmost).Corners[0].X - Round(M.MinX()) - D.ClientWidth() / 2;
  };
  while (Wanted() >= 0 && V.ZoomBar()->value() < V.ZoomBar()->maximum())
    V.ZoomBar()->setValue(V.ZoomBar()->value() + 1);
  ASSERT_LT(Wanted(), 0);
  ASSERT_GT(D.horizontalScrollBar()->maximum(), 0) << "the whole map fits: nothing to stop at";
  D.CenterOnStone(Leftmost);
  EXPECT_EQ(D.HPos(), 0);
}

TEST(DetailMap, SqueezedToNothingKeepsItsZoomAndRecovers) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  V.ZoomBar()->setValue(250);
  for (const QSize Squeeze : {QSize(D.width(), 0), QSize(0, D.height())}) {
    // Whether a scroll bar shows can change the scale the bar's position
    // gives: what counts is the zoom just before the squeeze.
    const double Scale = D.MapDisplay().Scale();
    const int Bar = V.ZoomBar()->value();
    D.setFixedSize(Squeeze.width() ? Squeeze.width() : D.width() - D.viewport()->width(),
                   Squeeze.height() ? Squeeze.height() : D.height() - D.viewport()->height());
    QApplication::processEvents();
    ASSERT_TRUE(D.ClientWidth() == 0 || D.ClientHeight() == 0);
    EXPECT_DOUBLE_EQ(D.MapDisplay().Scale(), Scale);
    EXPECT_EQ(V.ZoomBar()->value(), Bar);
    // Moving the bar or setting an area now changes nothing and breaks nothing.
    V.ZoomBar()->setValue(600);
    D.SetDetailArea({0.5, 0.5, 0.1, 0.1});
    EXPECT_TRUE(std::isfinite(D.MapDisplay().Scale()) && D.MapDisplay().Scale() > 0);
    V.ZoomBar()->setValue(Bar);
    D.setMinimumSize(0, 0);
    D.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QApplication::processEvents();
    ASSERT_GT(D.ClientWidth(), 0);
    ASSERT_GT(D.ClientHeight(), 0);
    V.ZoomBar()->setValue(0);
    EXPECT_NEAR(D.ClientWidth() / D.MapDisplay().Scale(), 252, 1e-9) << "the zoom works again";
    V.ZoomBar()->setValue(250);
  }
}
