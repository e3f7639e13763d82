#include <algorithm>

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

namespace {

// A person of the records by number, or -1.
int PersonByNumber(uint32_t Number) {
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].PersonNumber == Number)
      return i;
  return -1;
}

// The number of a person with a grave away from the map's edges.
uint32_t NumberWithGraveInTheMiddle() {
  for (int i = PersonCount / 2; i < PersonCount; ++i)
    if (PersonTable[i].StoneIndex >= 0 && PersonTable[i].StoneIndex > 200)
      return PersonTable[i].PersonNumber;
  return 0;
}

} // namespace

TEST(MainWindow, OpensMaximisedOnTheOpeningView) {
  TViewer V;
  EXPECT_EQ(V.Main().windowTitle(), "Upper Tarnwick Friends Meeting House Cemetery");
  EXPECT_TRUE(V.Main().windowState() & Qt::WindowMaximized);
  const TDetailArea A = V.Detail().GetDetailArea();
  const TMapDisplay &M = V.Detail().MapDisplay();
  EXPECT_NEAR(A.CenterX, InitialDetailArea().CenterX, 1 / M.Width());
  EXPECT_NEAR(A.CenterY, InitialDetailArea().CenterY, 1 / M.Height());
  // The area fills the window one way and fits the other.
  EXPECT_TRUE(std::abs(A.Width - InitialDetailArea().Width) < 1e-6 ||
              std::abs(A.Height - InitialDetailArea().Height) < 1e-6);
  EXPECT_GE(A.Width, InitialDetailArea().Width - 1e-6);
  EXPECT_GE(A.Height, InitialDetailArea().Height - 1e-6);
  // The overview pane has the map's proportions.
  const TMapDisplay &O = V.Overview().MapDisplay();
  const QWidget *Pane = Named<QWidget>(&V.Main(), "OverviewMapPanel");
  EXPECT_NEAR(double(Pane->height()) / Pane->width(), O.Height() / O.Width(), 0.02);
  EXPECT_EQ(CheckListRows(V.List(), true), "");
  EXPECT_EQ(V.List().RowCount(), 0);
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
  const int Person = PersonByNumber(Number);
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
  const int NoGrave = PersonByNumber(42);
  ASSERT_GE(NoGrave, 0);
  ASSERT_EQ(PersonTable[NoGrave].StoneIndex, -1) << "the sample's person 42 has no grave";
  struct {
    const char *Argument;
    int Listed;
  } Cases[] = {{"0042", NoGrave}, {"42a", -1}, {"+42", -1}, {"", -1}, {"4294967338", -1}};
  for (const auto &C : Cases) {
    TViewer V(std::string(C.Argument));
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
