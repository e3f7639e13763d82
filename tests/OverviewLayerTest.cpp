// The overview keeps its landmarks and highlights between paints; what it
// shows must still follow every change of the list states, however the
// change reaches it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QTest>

#include "people/PeopleListUnit.h"
#include "records/SurveyUnit.h"
#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"

namespace {

struct TShownWindows {
  TApplicationWindows Windows;
  TShownWindows() {
    Windows.MainForm->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Windows.MainForm.get()));
  }
  QImage Overview() const {
    return Windows.MainForm->OverviewMapForm->viewport()->grab().toImage();
  }
};

// What a fresh set of windows shows with the current states.
QImage FreshOverview() {
  TShownWindows Fresh;
  return Fresh.Overview();
}

void SetState(int Person, uint8_t State) {
  TPersonIterator It;
  It.Index = Person;
  It.SetListState(State);
}

class OverviewLayerTest : public ::testing::Test {
protected:
  void SetUp() override { ClearListStates(); }
  void TearDown() override { ClearListStates(); }
};

TEST_F(OverviewLayerTest, FollowsEveryChangeOfTheListStates) {
  std::vector<int> OnStones;
  for (int i = 0; i < PersonCount && OnStones.size() < 40; i += 37)
    if (PersonTable[i].StoneIndex >= 0)
      OnStones.push_back(i);
  ASSERT_GE(OnStones.size(), 10u);

  TShownWindows Shown;
  TMainForm &Main = *Shown.Windows.MainForm;
  const QImage Empty = Shown.Overview();
  ASSERT_FALSE(Empty.isNull());
  EXPECT_EQ(Empty, FreshOverview());

  // Through the people list, as the user's actions go.
  for (int P : OnStones)
    SetState(P, lsListed);
  Main.PeopleListForm->RefreshList();
  const QImage Listed = Shown.Overview();
  EXPECT_NE(Listed, Empty) << "listed graves are circled";
  EXPECT_EQ(Listed, FreshOverview());

  // States changed with nothing told but a repaint.
  SetState(OnStones[0], lsListedSelected);
  SetState(OnStones[1], lsNotListed);
  const QImage Changed = Shown.Overview();
  EXPECT_NE(Changed, Listed);
  EXPECT_EQ(Changed, FreshOverview());

  // A resize and back lays the layer out again at the same picture.
  const QSize Size = Main.size();
  Main.resize(Size.width() - 50, Size.height() - 40);
  Main.resize(Size);
  EXPECT_EQ(Shown.Overview(), Changed);

  ClearListStates();
  Main.PeopleListForm->RefreshList();
  EXPECT_EQ(Shown.Overview(), Empty);
}

} // namespace
