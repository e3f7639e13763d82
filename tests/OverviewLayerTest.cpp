// The overview keeps its landmarks and highlights between paints; what it
// shows must still follow every change of the people list, however the
// change reaches it.
#include <algorithm>

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include "WindowTestSupport.h"
#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "base/Round.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/MapLayers.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"
#include "support/ViewerSession.h"

namespace {

QImage OverviewOf(TViewerSession &S) { return S.Overview().viewport()->grab().toImage(); }

// What a fresh set of windows shows with the same list states.
QImage FreshOverview(const TListStates &States) {
  TViewerSession Fresh;
  {
    TPeopleList::TBatch Batch(Fresh.People());
    for (int i = 0; i < PersonCount; ++i)
      Fresh.People().SetListState(i, States.ListState(i));
  }
  return OverviewOf(Fresh);
}

TEST(OverviewLayer, FollowsEveryChangeOfThePeopleList) {
  std::vector<int> OnStones;
  // Forty people spread over the table (every 37th of the sample).
  for (int i = 0; i < PersonCount && OnStones.size() < 40; i += std::max(1, PersonCount / 64))
    if (PersonTable[i].StoneIndex >= 0)
      OnStones.push_back(i);
  ASSERT_GE(OnStones.size(), 10u);

  TViewerSession Shown;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Shown.Main()));
  TPeopleList &List = Shown.People();
  const QImage Empty = OverviewOf(Shown);
  ASSERT_FALSE(Empty.isNull());
  EXPECT_EQ(Empty, FreshOverview(List.States()));

  // Many people in one change.
  {
    TPeopleList::TBatch Batch(List);
    for (int P : OnStones)
      List.SetListState(P, lsListed);
  }
  const QImage Listed = OverviewOf(Shown);
  EXPECT_NE(Listed, Empty) << "listed graves are circled";
  EXPECT_EQ(Listed, FreshOverview(List.States()));

  // Single changes: a selection and a removal.
  List.SetListState(OnStones[0], lsListedSelected);
  List.SetListState(OnStones[1], lsNotListed);
  const QImage Changed = OverviewOf(Shown);
  EXPECT_NE(Changed, Listed);
  EXPECT_EQ(Changed, FreshOverview(List.States()));

  // The selection alone moves.
  List.DeselectListed();
  EXPECT_EQ(OverviewOf(Shown), FreshOverview(List.States()));
  List.SetListState(OnStones[0], lsListedSelected);

  // A resize and back lays the layer out again at the same picture.
  const QSize Size = Shown.Main().size();
  // Each handled as a window system would: a scroll bar that came or went
  // resizes the map's pane in an event of its own.
  Shown.Main().resize(Size.width() - 50, Size.height() - 40);
  QApplication::processEvents();
  Shown.Main().resize(Size);
  QApplication::processEvents();
  EXPECT_EQ(OverviewOf(Shown), Changed);

  List.ClearListStates();
  EXPECT_EQ(OverviewOf(Shown), Empty);
}

// The detail map zoomed right out keeps the whole map as pictures: what it
// shows is what drawing the view gives, after any change of the list.
TEST(OverviewLayer, DetailMapFarOutShowsWhatDrawingGives) {
  TViewerSession Shown;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Shown.Main()));
  // The main window's own bar, not the print dialog's of the same name.
  QSlider *Bar = nullptr;
  for (QSlider *S : Shown.Main().findChildren<QSlider *>(QStringLiteral("ZoomTrackBar")))
    if (S->window() == &Shown.Main())
      Bar = S;
  ASSERT_NE(Bar, nullptr);
  Bar->setValue(Bar->maximum());
  TDetailMapForm &Detail = Shown.Detail();
  ASSERT_FALSE(Detail.MapDisplay().LabelsFit()) << "the pictures are for views without labels";
  TPeopleList &List = Shown.People();
  auto Drawn = [&] {
    QImage I(Detail.viewport()->size(), QImage::Format_RGB32);
    const int Dpm = Round(Detail.ScreenPixelsPerInch() / 0.0254);
    I.setDotsPerMeterX(Dpm);
    I.setDotsPerMeterY(Dpm);
    I.fill(ToQColor(Detail.Color()));
    TCanvas C(&I);
    C.Begin();
    Detail.MapDisplay().PaintView(C, Detail.View(), &List.States(), Detail.Color());
    C.End();
    return I;
  };
  auto ShownNow = [&] {
    return Detail.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  EXPECT_EQ(ShownNow(), Drawn());
  {
    TPeopleList::TBatch Batch(List);
    for (int i = 0; i < PersonCount; i += 3)
      if (PersonTable[i].StoneIndex >= 0)
        List.SetListState(i, lsListed);
  }
  const QImage Listed = ShownNow();
  EXPECT_EQ(Listed, Drawn());
  for (int i = 0; i < PersonCount; ++i)
    if (List.ListState(i) == lsListed) {
      List.SetListState(i, lsListedSelected);
      break;
    }
  EXPECT_NE(ShownNow(), Listed);
  EXPECT_EQ(ShownNow(), Drawn());
  List.ClearListStates();
  EXPECT_EQ(ShownNow(), Drawn());
}

// Far out, the map dragged so that a listed grave's box lies just outside
// the view while its circle reaches in: the view shows no circle there, as
// drawing the view gives, though the kept whole-map ground has one.
TEST(OverviewLayer, DetailMapFarOutCirclesNoGraveWhoseBoxIsOutsideTheView) {
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&V.Main()));
  V.ZoomBar()->setValue(V.ZoomBar()->maximum());
  TDetailMapForm &D = V.Detail();
  const TMapDisplay &M = D.MapDisplay();
  const double FarOut = M.Scale();
  // A smaller window keeps the scale: the map then goes on past the view.
  V.Main().showNormal();
  V.Main().resize(V.Main().width() * 3 / 4, V.Main().height() * 3 / 4);
  QApplication::processEvents();
  ASSERT_EQ(M.Scale(), FarOut);
  ASSERT_FALSE(M.LabelsFit());
  const int W = D.ClientWidth(), H = D.ClientHeight();
  ASSERT_TRUE(TMapLayers::Worth(M.Width(), M.Height(), W, H)) << "the pictures are in use";
  const int HMax = D.horizontalScrollBar()->maximum(), VMax = D.verticalScrollBar()->maximum();
  ASSERT_GT(HMax + VMax, 0) << "the map is larger than the view";

  // The grave and the scroll positions that put its box a pixel outside the
  // view with the most of its circle inside.
  const int Left0 = Round(M.MinX()), Top0 = Round(M.MinY());
  struct TPick {
    int Person = -1, HPos = 0, VPos = 0, Reach = 0;
    bool Sideways = false;
  } Best;
  for (int i = 0; i < PersonCount; ++i) {
    const int Stone = PersonTable[i].StoneIndex;
    if (Stone < 0)
      continue;
    const TStoneShape S = M.StoneShape(Stone);
    const TPoint Lo = S.Box.LowCorner, Hi = S.Box.HighCorner;
    // The view's left edge just past the box, its right edge just before
    // it, its top, its bottom; Reach: how far the circle comes in.
    const TPick Picks[] = {{i, Hi.X + 1 - Left0, D.VPos(), S.Circle.Right - (Hi.X + 1), true},
                           {i, Lo.X - 1 - W - Left0, D.VPos(), (Lo.X - 1) - S.Circle.Left, true},
                           {i, D.HPos(), Hi.Y + 1 - Top0, S.Circle.Bottom - (Hi.Y + 1), false},
                           {i, D.HPos(), Lo.Y - 1 - H - Top0, (Lo.Y - 1) - S.Circle.Top, false}};
    for (const TPick &P : Picks) {
      const TRect View = {Left0 + P.HPos, Top0 + P.VPos, Left0 + P.HPos + W, Top0 + P.VPos + H};
      const bool InRange = P.HPos >= 0 && P.HPos <= HMax && P.VPos >= 0 && P.VPos <= VMax;
      // Across the way the view moved, the circle lies inside the view.
      const bool Inside = P.Sideways ? S.Circle.Top > View.Top && S.Circle.Bottom < View.Bottom
                                     : S.Circle.Left > View.Left && S.Circle.Right < View.Right;
      if (InRange && Inside && !S.Box.Intersects(View) && P.Reach > Best.Reach)
        Best = P;
    }
  }
  if (Best.Person < 0 || Best.Reach < 3)
    GTEST_SKIP() << "no grave lies where the view can leave its box out and show its circle";
  V.People().SetListState(Best.Person, lsListedSelected);

  // Dragged there with the pointer, a step of at most a third of the view
  // at a time.
  QWidget *Map = D.viewport();
  const QPoint Centre = Map->rect().center();
  for (int Steps = 0; Steps < 50 && (D.HPos() != Best.HPos || D.VPos() != Best.VPos); ++Steps) {
    const int DX = std::clamp(Best.HPos - D.HPos(), -W / 3, W / 3);
    const int DY = std::clamp(Best.VPos - D.VPos(), -H / 3, H / 3);
    Drag(Map, Centre, {Centre + QPoint(-DX / 2, -DY / 2), Centre - QPoint(DX, DY)});
  }
  ASSERT_EQ(D.HPos(), Best.HPos);
  ASSERT_EQ(D.VPos(), Best.VPos);
  const TStoneShape S = M.StoneShape(PersonTable[Best.Person].StoneIndex);
  ASSERT_FALSE(S.Box.Intersects(D.View().Rect()));

  QImage Drawn(Map->size(), QImage::Format_RGB32);
  const int Dpm = Round(D.ScreenPixelsPerInch() / 0.0254);
  Drawn.setDotsPerMeterX(Dpm);
  Drawn.setDotsPerMeterY(Dpm);
  Drawn.fill(ToQColor(D.Color()));
  {
    TCanvas C(&Drawn);
    C.Begin();
    M.PaintView(C, D.View(), &V.People().States(), D.Color());
    C.End();
  }
  // Without the focus frame the drag gave the map.
  V.ZoomBar()->setFocus();
  EXPECT_TRUE(V.Shown(Map) == Drawn) << "on the screen";
  EXPECT_TRUE(TViewer::Fresh(Map) == Drawn) << "painted whole";
}

} // namespace
