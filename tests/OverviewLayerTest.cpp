// The overview keeps its landmarks and highlights between paints; what it
// shows must still follow every change of the people list, however the
// change reaches it.
#include <algorithm>

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QTest>

#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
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

} // namespace
