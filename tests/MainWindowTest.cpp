#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTimer>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "base/Round.h"
#include "people/ListInvariants.h"
#include "app/AboutBoxUnit.h"
#include "tests/support/TestRecords.h"

namespace {

using recordset::PersonNumbered;

// A stone's centre on the map: its circle is drawn round it.
TPoint Middle(const TStoneShape &S) {
  return {(S.Circle.Left + S.Circle.Right) / 2, (S.Circle.Top + S.Circle.Bottom) / 2};
}

// The number of a person with a grave away from the map's edges.
uint32_t NumberWithGraveInTheMiddle() {
  const std::vector<int> People = recordset::PeopleFromTheMiddle();
  return People.empty() ? 0 : PersonTable[People.front()].PersonNumber;
}

} // namespace

TEST(MainWindow, OpensMaximisedOnTheOpeningView) {
  TViewer V;
  EXPECT_EQ(V.Main().windowTitle(), QString::fromUtf8(RecordTables().Caption));
  EXPECT_TRUE(V.Main().windowState() & Qt::WindowMaximized);
  const TDetailArea A = V.Detail().GetDetailArea();
  const TMapDisplay &M = V.Detail().MapDisplay();
  // Records that choose their opening area open on it, unless the whole
  // plan shows with its names; the others where their graves stand
  // thickest (the next test).
  const bool Whole = A.Width >= 1 - 1e-9 && A.Height >= 1 - 1e-9;
  if (RecordsChooseOpeningArea(RecordTables()) && !Whole) {
    EXPECT_NEAR(A.CenterX, InitialDetailArea(RecordTables()).CenterX, 1 / M.Width());
    EXPECT_NEAR(A.CenterY, InitialDetailArea(RecordTables()).CenterY, 1 / M.Height());
    // The area fills the window one way and fits the other.
    EXPECT_TRUE(std::abs(A.Width - InitialDetailArea(RecordTables()).Width) < 1e-6 ||
                std::abs(A.Height - InitialDetailArea(RecordTables()).Height) < 1e-6);
    EXPECT_GE(A.Width, InitialDetailArea(RecordTables()).Width - 1e-6);
    EXPECT_GE(A.Height, InitialDetailArea(RecordTables()).Height - 1e-6);
  } else {
    EXPECT_TRUE(M.LabelsFit()) << "names show in the opening view";
  }
  // The overview's map area, below its caption, has the map's proportions.
  const TMapDisplay &O = V.Overview().MapDisplay();
  EXPECT_NEAR(double(V.Overview().ClientHeight()) / V.Overview().ClientWidth(),
              O.Height() / O.Width(), 0.02);
  EXPECT_EQ(CheckListRows(V.List(), true), "");
  EXPECT_EQ(V.List().RowCount(), 0);
}

// Records that choose no opening area: a plan whose names fit opens whole;
// any other opens at the least zoom where names show, where the graves stand
// thickest.
TEST(MainWindow, RecordsWithoutAnOpeningAreaOpenWhereTheGravesStandThickest) {
  TRecordTables None = RecordTables();
  std::fill(std::begin(None.Opening), std::end(None.Opening), 0.0);
  // The same records but for their opening area, beside the tests' own.
  const auto Records = std::make_shared<const TRecordSet>(None, TestRecords(), "");
  {
    TViewer V(std::nullopt, Records);
    TDetailMapForm &D = V.Detail();
    const TMapDisplay &M = D.MapDisplay();
    const TDetailArea A = D.GetDetailArea();
    if (A.Width >= 1 - 1e-9 && A.Height >= 1 - 1e-9) {
      EXPECT_TRUE(M.LabelsFit()) << "whole only when the names show";
    } else {
      EXPECT_TRUE(M.LabelsFit()) << "names show in the opening view";
      // As many graves in view as any view of its size holds, or near it.
      std::vector<TPoint> Graves;
      for (int S = 0; S < StoneCount; ++S)
        Graves.push_back(Middle(M.StoneShape(S)));
      const auto CountIn = [&](const TRect &R) {
        return std::count_if(Graves.begin(), Graves.end(), [&](const TPoint &P) {
          return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
        });
      };
      const TRect View = D.ViewRect();
      const int VW = View.Right - View.Left, VH = View.Bottom - View.Top;
      long Most = 0;
      const int Left = Round(M.MinX()), Top = Round(M.MinY());
      for (int Y = Top - VH / 2; Y < Top + Round(M.Height()); Y += std::max(1, VH / 4))
        for (int X = Left - VW / 2; X < Left + Round(M.Width()); X += std::max(1, VW / 4))
          Most = std::max<long>(Most, CountIn({X, Y, X + VW, Y + VH}));
      EXPECT_GE(CountIn(View), 0.75 * Most) << "graves in the opening view; the most a view holds";
      // The least zoom where names show: a step out and they go.
      D.setFocus();
      QTest::keyClick(&D, Qt::Key_Minus);
      EXPECT_FALSE(M.LabelsFit()) << "a zoom step out still shows the names";
    }
  }
}

TEST(MainWindow, ResizingKeepsTheOverviewPane) {
  TViewer V;
  const QSize Pane = Named<QWidget>(&V.Main(), "OverviewMapPanel")->size();
  const double OverviewScale = V.Overview().MapDisplay().Scale();
  V.Main().showNormal();
  V.Main().resize(700, 600);
  QApplication::processEvents();
  EXPECT_EQ(Named<QWidget>(&V.Main(), "OverviewMapPanel")->size(), Pane);
  EXPECT_DOUBLE_EQ(V.Overview().MapDisplay().Scale(), OverviewScale);
  // The panes keep their least sizes when the window gets small.
  V.Main().resize(150, 150);
  QApplication::processEvents();
  EXPECT_GE(Named<QWidget>(&V.Main(), "LeftSidePanel")->width(), 100);
  EXPECT_GE(Named<QWidget>(&V.Main(), "PeopleInfoPanel")->height(), 100);
  EXPECT_GE(Named<QWidget>(&V.Main(), "OverviewMapPanel")->height(), 100);
}

TEST(MainWindow, CommandLinePersonWithAGrave) {
  const uint32_t Number = NumberWithGraveInTheMiddle();
  const int Person = PersonNumbered(Number);
  ASSERT_GE(Person, 0);
  TViewer V(" " + std::to_string(Number) + " ");
  EXPECT_EQ(V.People().ListState(Person), lsListedSelected);
  ASSERT_EQ(V.List().RowCount(), 1);
  EXPECT_EQ(V.List().PersonAtRow(0), Person);
  EXPECT_EQ(CheckListRows(V.List(), true), "");
  EXPECT_EQ(CheckStoneCounts(V.People().States()), "");
  EXPECT_TRUE(Named<QPushButton>(&V.List(), "RemoveAllButton")->isEnabled());
  // The grave is at the centre of the detail map, as far as the range allows.
  const int Stone = PersonTable[Person].StoneIndex;
  const TStoneShape &S = V.Detail().MapDisplay().StoneShape(Stone);
  const TRect View = V.Detail().ViewRect();
  const QScrollBar *H = V.Detail().horizontalScrollBar();
  const QScrollBar *Vb = V.Detail().verticalScrollBar();
  const TMapDisplay &M = V.Detail().MapDisplay();
  EXPECT_EQ(H->value(), std::clamp(S.Corners[0].X - Round(M.MinX()) - V.Detail().ClientWidth() / 2,
                                   0, H->maximum()));
  EXPECT_EQ(Vb->value(), std::clamp(S.Corners[1].Y - Round(M.MinY()) - V.Detail().ClientHeight() / 2,
                                    0, Vb->maximum()));
  // And circled in yellow on the screen.
  const QImage Shown = V.Shown(V.DetailView());
  const int CX = (S.Circle.Left + S.Circle.Right) / 2 - View.Left;
  const int CY = (S.Circle.Top + S.Circle.Bottom) / 2 - View.Top;
  int Yellow = 0;
  for (int dx = -S.Circle.Right + S.Circle.Left; dx < S.Circle.Right - S.Circle.Left; ++dx)
    Yellow += Shown.valid(CX + dx / 2, CY) && Shown.pixel(CX + dx / 2, CY) == qRgb(255, 255, 0);
  EXPECT_GT(Yellow, 0);
}

TEST(MainWindow, CommandLineArgumentsThatNameNobodyOrNoGrave) {
  TViewer Plain;
  const TDetailArea Opening = Plain.Detail().GetDetailArea();
  const int NoGrave = recordset::FirstWithoutGrave();
  ASSERT_GE(NoGrave, 0) << "the records have nobody without a grave";
  const std::string Number = std::to_string(PersonTable[NoGrave].PersonNumber);
  uint32_t Unused = 1;
  while (PersonNumbered(Unused) >= 0)
    ++Unused;
  struct {
    std::string Argument;
    int Listed;
  } Cases[] = {{"00" + Number, NoGrave},
               {Number + "a", -1},
               {"+" + Number, -1},
               {"", -1},
               {std::to_string(uint64_t(1) << 32 | PersonTable[NoGrave].PersonNumber), -1},
               {std::to_string(Unused), -1}};
  for (const auto &C : Cases) {
    TViewer V(C.Argument);
    EXPECT_EQ(V.List().RowCount(), C.Listed >= 0 ? 1 : 0) << C.Argument;
    // Given on the command line, even a person without a grave is the
    // selected entry.
    if (C.Listed >= 0) {
      EXPECT_EQ(V.People().ListState(C.Listed), lsListedSelected);
    }
    // The map stays on the opening view.
    EXPECT_DOUBLE_EQ(V.Detail().GetDetailArea().CenterX, Opening.CenterX) << C.Argument;
    EXPECT_EQ(CheckStoneCounts(V.People().States()), "");
  }
}

TEST(MainWindow, AboutBoxChangesNothing) {
  TViewer V;
  TDetailMapForm *Detail = V.Main().DetailMapForm();
  const TDetailArea Before = Detail->GetDetailArea();
  const int Children = V.Main().findChildren<QWidget *>().size();
  bool Shown = false;
  QTimer::singleShot(0, [&] {
    Shown = V.Windows().AboutBox->isVisible();
    QTest::keyClick(V.Windows().AboutBox.get(), Qt::Key_Return);
  });
  QTest::mouseClick(Named<QPushButton>(&V.Main(), "AboutButton"), Qt::LeftButton);
  EXPECT_TRUE(Shown);
  EXPECT_FALSE(V.Windows().AboutBox->isVisible());
  EXPECT_EQ(V.Main().DetailMapForm(), Detail);
  EXPECT_EQ(V.Main().findChildren<QWidget *>().size(), Children);
  EXPECT_DOUBLE_EQ(Detail->GetDetailArea().CenterX, Before.CenterX);
  EXPECT_DOUBLE_EQ(Detail->GetDetailArea().CenterY, Before.CenterY);
}
