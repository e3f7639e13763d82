// The whole plan in the middle of its pane, both ways, filling it one way
// and never cut: the detail map at Ctrl+0 and the overview, on the window as
// it opens and on panes much wider and much taller than the plan.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QScrollBar>
#include <QSplitter>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "base/Round.h"

namespace {

struct TMargins {
  int Left, Right, Top, Bottom;
};

// Room between the pane's edges and the whole map's bounds (the display's,
// which hold every stone, label and landmark), in client pixels.
TMargins Around(int ClientWidth, int ClientHeight, int MapLeft, int MapTop, const TMapDisplay &M) {
  return {MapLeft, ClientWidth - MapLeft - Round(M.Width()), MapTop,
          ClientHeight - MapTop - Round(M.Height())};
}

TMargins DetailMargins(TDetailMapForm &D) {
  const TMapDisplay &M = D.MapDisplay();
  return Around(D.ClientWidth(), D.ClientHeight(), Round(M.MinX()) - D.Origin().X,
                Round(M.MinY()) - D.Origin().Y, M);
}

TMargins OverviewMargins(TOverviewMapForm &O) {
  return Around(O.ClientWidth(), O.ClientHeight(), O.MapCorner().x(), O.MapCorner().y(),
                O.MapDisplay());
}

std::string Text(const TMargins &M) {
  return "left " + std::to_string(M.Left) + ", right " + std::to_string(M.Right) + ", top " +
         std::to_string(M.Top) + ", bottom " + std::to_string(M.Bottom);
}

void ExpectCentred(const TMargins &M) {
  SCOPED_TRACE(Text(M));
  EXPECT_GE(std::min({M.Left, M.Right, M.Top, M.Bottom}), 0) << "the plan is cut";
  EXPECT_LE(std::abs(M.Left - M.Right), 1);
  EXPECT_LE(std::abs(M.Top - M.Bottom), 1);
  EXPECT_LE(std::min(M.Left + M.Right, M.Top + M.Bottom), 2) << "fills the pane one way";
}

// The box of the pixels of Image unlike Ground, leaving a border of Edge
// pixels out (a focus frame); empty when there are none.
QRect Ink(const QImage &Image, QRgb Ground, int Edge) {
  int L = INT32_MAX, T = INT32_MAX, R = -1, B = -1;
  for (int Y = Edge; Y < Image.height() - Edge; ++Y)
    for (int X = Edge; X < Image.width() - Edge; ++X)
      if (Image.pixel(X, Y) != Ground) {
        L = std::min(L, X), R = std::max(R, X);
        T = std::min(T, Y), B = std::max(B, Y);
      }
  return R < 0 ? QRect() : QRect(QPoint(L, T), QPoint(R, B));
}

// Resizes the main window until the detail map's client area is Size.
void GiveDetailMap(TViewer &V, QSize Size) {
  V.Main().showNormal();
  for (int i = 0; i < 3; ++i) {
    const QSize Client(V.Detail().ClientWidth(), V.Detail().ClientHeight());
    if (Client == Size)
      break;
    V.Main().resize(V.Main().size() + Size - Client);
    QApplication::processEvents();
  }
}

void DragHandle(QSplitterHandle *Handle, QPoint By) {
  const QPoint Grip(Handle->width() / 2, Handle->height() / 2);
  QTest::mousePress(Handle, Qt::LeftButton, Qt::NoModifier, Grip);
  QTest::mouseMove(Handle, Grip + By);
  QTest::mouseRelease(Handle, Qt::LeftButton, Qt::NoModifier, Grip + By);
  QApplication::processEvents();
}

} // namespace

TEST(WholeView, CtrlZeroShowsTheWholePlanInTheMiddleOfTheDetailMap) {
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  TDetailMapForm &D = V.Detail();
  // The plan's width against its height, at any scale.
  const double Plan = D.MapDisplay().Width() / D.MapDisplay().Height();
  struct TShape {
    const char *Name;
    QSize Size; // empty: the window as it opens
    bool Wider;
  };
  const TShape Shapes[] = {
      {"as the window opens", QSize(), false},
      {"much wider than the plan", QSize(std::clamp(Round(3 * Plan * 250), 250, 2400), 250), true},
      {"much taller than the plan", QSize(300, std::clamp(Round(3 * 300 / Plan), 300, 2400)),
       false},
  };
  int Tried = 0;
  for (const TShape &S : Shapes) {
    SCOPED_TRACE(S.Name);
    if (!S.Size.isEmpty()) {
      GiveDetailMap(V, S.Size);
      const double Pane = double(D.ClientWidth()) / D.ClientHeight();
      if (S.Wider ? Pane < 1.5 * Plan : Pane > Plan / 1.5) {
        std::printf("%s: skipped, the plan's shape (%g) leaves no such pane\n", S.Name, Plan);
        continue;
      }
    }
    ++Tried;
    D.setFocus();
    QTest::keyClick(&D, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(V.ZoomBar()->value(), V.ZoomBar()->maximum());
    EXPECT_FALSE(D.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(D.verticalScrollBar()->isVisible());
    const TMargins M = DetailMargins(D);
    ExpectCentred(M);
    // The paint follows: what is drawn lies within the map's bounds (lines
    // on them reach a pixel or two beyond).
    const QRect Drawn = Ink(TViewer::Fresh(V.DetailView()), ToQColor(D.Color()).rgb(), 3);
    ASSERT_FALSE(Drawn.isEmpty());
    EXPECT_GE(Drawn.left(), M.Left - 2);
    EXPECT_LE(Drawn.right(), D.ClientWidth() - M.Right + 2);
    EXPECT_GE(Drawn.top(), M.Top - 2);
    EXPECT_LE(Drawn.bottom(), D.ClientHeight() - M.Bottom + 2);
  }
  EXPECT_GE(Tried, 2);
}

// From close up, where both scroll bars show, Ctrl+0 fits the plan to the
// room the bars leave when they go; laid out there, the plan must not come
// out a pixel too large and bring a bar back. Panes of many sizes, each way
// the plan is limited.
TEST(WholeView, CtrlZeroFromCloseUpLeavesNoScrollBarAtAnySize) {
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  TDetailMapForm &D = V.Detail();
  const double Plan = D.MapDisplay().Width() / D.MapDisplay().Height();
  std::vector<QSize> Sizes;
  for (int k = 0; k < 8; ++k) {
    const int Short = 200 + 7 * k;
    Sizes.push_back(QSize(std::clamp(Round(2 * Plan * Short), Short, 1800), Short));
    Sizes.push_back(QSize(Short + 50, std::clamp(Round(2 * (Short + 50) / Plan), Short, 1200)));
  }
  for (const QSize &Size : Sizes) {
    GiveDetailMap(V, Size);
    SCOPED_TRACE(std::to_string(D.ClientWidth()) + "x" + std::to_string(D.ClientHeight()));
    V.ZoomBar()->setValue(V.ZoomBar()->maximum() / 3);
    QApplication::processEvents();
    D.setFocus();
    QTest::keyClick(&D, Qt::Key_0, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(V.ZoomBar()->value(), V.ZoomBar()->maximum());
    EXPECT_FALSE(D.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(D.verticalScrollBar()->isVisible());
    const TMargins M = DetailMargins(D);
    EXPECT_GE(std::min({M.Left, M.Right, M.Top, M.Bottom}), 0) << Text(M);
  }
}

TEST(WholeView, TheOverviewShowsTheWholePlanInTheMiddleOfItsPane) {
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  TOverviewMapForm &O = V.Overview();
  V.Main().showNormal();
  V.Main().resize(1400, 950);
  QApplication::processEvents();
  auto *Columns = Named<QSplitter>(&V.Main(), "ColumnSplitter");
  auto *Left = Named<QSplitter>(&V.Main(), "LeftSplitter");
  ASSERT_TRUE(Columns && Left);
  const double Plan = O.MapDisplay().Width() / O.MapDisplay().Height();
  struct TShape {
    const char *Name;
    int ColumnWidth, PaneHeight; // 0: as it is
  };
  int Tried = 0;
  const TShape Shapes[] = {
      {"as the window opens", 0, 0},
      {"a wide column, a low pane", 900, 150},
      {"a narrow column, a tall pane", 120, 750},
  };
  for (const TShape &S : Shapes) {
    SCOPED_TRACE(S.Name);
    if (S.ColumnWidth > 0) {
      // By the splitters' handles, as a person drags them.
      DragHandle(Columns->handle(1), {S.ColumnWidth - Columns->sizes()[0], 0});
      DragHandle(Left->handle(1), {0, O.parentWidget()->height() - S.PaneHeight});
    }
    // The pane wider or taller than the plan, as the case asks; a plan of
    // a shape the splitters cannot outdo skips it.
    const double Pane = double(O.ClientWidth()) / O.ClientHeight();
    if (S.ColumnWidth > 0 &&
        (S.ColumnWidth > S.PaneHeight ? Pane < 1.5 * Plan : Pane > Plan / 1.5)) {
      std::printf("%s: skipped, the plan's shape (%g) leaves no such pane\n", S.Name, Plan);
      continue;
    }
    ++Tried;
    const TMargins M = OverviewMargins(O);
    ExpectCentred(M);
    // The stones drawn lie within the map's bounds; the outline of the
    // detail map's area may pass them where the detail map shows more.
    const QImage Shown = TViewer::Fresh(O.viewport());
    const TRect Frame = O.GetDetailAreaRect();
    const auto OnFrame = [&](int X, int Y) {
      const bool Across = Y >= Frame.Top - 1 && Y <= Frame.Bottom + 1;
      const bool Along = X >= Frame.Left - 1 && X <= Frame.Right + 1;
      return (Across && (std::abs(X - Frame.Left) <= 1 || std::abs(X - Frame.Right) <= 1)) ||
             (Along && (std::abs(Y - Frame.Top) <= 1 || std::abs(Y - Frame.Bottom) <= 1));
    };
    int L = INT32_MAX, R = -1, T = INT32_MAX, B = -1;
    for (int Y = 3; Y < Shown.height() - 3; ++Y)
      for (int X = 3; X < Shown.width() - 3; ++X)
        if (Shown.pixel(X, Y) == qRgb(0, 0, 0) && !OnFrame(X, Y)) {
          L = std::min(L, X), R = std::max(R, X);
          T = std::min(T, Y), B = std::max(B, Y);
        }
    ASSERT_GE(R, 0) << "no stone drawn";
    EXPECT_GE(L, M.Left - 2);
    EXPECT_LE(R, O.ClientWidth() - M.Right + 2);
    EXPECT_GE(T, M.Top - 2);
    EXPECT_LE(B, O.ClientHeight() - M.Bottom + 2);
  }
  EXPECT_GE(Tried, 2);
}
