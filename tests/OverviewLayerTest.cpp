// The overview keeps its landmarks and highlights between paints; what it
// shows must still follow every change of the people list, however the
// change reaches it.
#include <algorithm>

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QSlider>
#include <QTest>

#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "base/Round.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "records/SurveyUnit.h"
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
  Shown.Main().resize(Size.width() - 50, Size.height() - 40);
  Shown.Main().resize(Size);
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

} // namespace
