// What assistive technology reads of the main window through Qt's
// accessibility interfaces: every control's name, the detail map's words
// for what it shows, the grave under the keyboard cursor and the events
// that announce it, and the people list's rows.
#include <functional>
#include <string>

#include <QAccessible>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "mapwindows/DetailMapKeyboard.h"
#include "tests/support/TestRecords.h"

namespace {

QAccessibleInterface *Iface(QObject *O) { return QAccessible::queryAccessibleInterface(O); }

void Walk(QAccessibleInterface *I, const std::function<void(QAccessibleInterface *)> &Visit) {
  Visit(I);
  for (int i = 0; i < I->childCount(); ++i)
    if (QAccessibleInterface *C = I->child(i))
      Walk(C, Visit);
}

class MapAccessibility : public ::testing::Test {
public:
  void SetUp() override {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
    V.ZoomBar()->setValue(20);
    V.Detail().CenterOnStone(StoneCount / 2);
    V.Detail().setFocus();
    QApplication::processEvents();
  }
  TViewer V;
};

int GravesShown(TDetailMapForm &D, const TListStates *States, int *Listed) {
  const TRect V = D.ViewRect();
  int N = 0, Stone = 0;
  *Listed = 0;
  for (const TStoneShape &S : D.MapDisplay().StoneShapes()) {
    int X = 0, Y = 0;
    for (const TPoint &C : S.Corners) {
      X += C.X;
      Y += C.Y;
    }
    X /= 4;
    Y /= 4;
    if (X >= V.Left && X < V.Right && Y >= V.Top && Y < V.Bottom) {
      ++N;
      *Listed += States && States->ListedCount(Stone) > 0;
    }
    ++Stone;
  }
  return N;
}

} // namespace

TEST_F(MapAccessibility, EveryControlOfTheMainWindowHasAName) {
  std::vector<std::string> Unnamed;
  int Controls = 0;
  Walk(Iface(&V.Main()), [&](QAccessibleInterface *I) {
    const QAccessible::State S = I->state();
    if (!S.focusable || S.invisible)
      return;
    ++Controls;
    if (I->text(QAccessible::Name).trimmed().isEmpty())
      Unnamed.push_back(I->object() ? I->object()->metaObject()->className() : "(no object)");
  });
  EXPECT_GE(Controls, 8) << "the window's buttons, list, bar and maps";
  EXPECT_TRUE(Unnamed.empty()) << Unnamed.size() << " unnamed, first " << Unnamed.front();

  QAccessibleInterface *Map = Iface(&V.Detail());
  EXPECT_EQ(Map->text(QAccessible::Name), "Detail map");
  EXPECT_EQ(Iface(&V.Overview())->text(QAccessible::Name), "Cemetery map");
  EXPECT_FALSE(Iface(&V.Overview())->text(QAccessible::Description).isEmpty());
}

TEST_F(MapAccessibility, DetailMapSaysWhatItShows) {
  int Listed = 0;
  const int Graves = GravesShown(V.Detail(), nullptr, &Listed);
  ASSERT_GT(Graves, 1);
  QAccessibleInterface *Map = Iface(&V.Detail());
  EXPECT_EQ(Map->text(QAccessible::Description).toStdString(),
            "Detail map, " + std::to_string(Graves) + " graves shown, 0 listed");

  // Listing the people of one grave in view makes it "1 listed".
  int OnScreen = -1;
  for (int s = 0; s < StoneCount && OnScreen == -1; ++s) {
    const TRect R = V.Detail().ViewRect();
    const TStoneShape &S = V.Detail().MapDisplay().StoneShape(s);
    if (S.Corners[0].X > R.Left + 20 && S.Corners[0].X < R.Right - 20 &&
        S.Corners[0].Y > R.Top + 20 && S.Corners[0].Y < R.Bottom - 20 &&
        !V.People().States().PeopleOfStone(s).empty())
      OnScreen = s;
  }
  ASSERT_NE(OnScreen, -1);
  V.People().ListStonePeople(OnScreen);
  EXPECT_EQ(GravesShown(V.Detail(), &V.People().States(), &Listed), Graves);
  EXPECT_EQ(Listed, 1);
  EXPECT_EQ(Map->text(QAccessible::Description).toStdString(),
            "Detail map, " + std::to_string(Graves) + " graves shown, 1 listed");

  // A scroll changes the words too. (That the change is announced needs a
  // screen reader's bridge: the test under the AT-SPI registry checks it.)
  for (int i = 0; i < 5; ++i)
    QTest::keyClick(&V.Detail(), Qt::Key_Right);
  const int Now = GravesShown(V.Detail(), &V.People().States(), &Listed);
  EXPECT_EQ(Map->text(QAccessible::Description).toStdString(),
            "Detail map, " + std::to_string(Now) + " graves shown, " + std::to_string(Listed) +
                " listed");
}

TEST_F(MapAccessibility, GraveUnderTheCursorIsAFocusedChild) {
  QAccessibleInterface *Map = Iface(&V.Detail());
  const int Children = Map->childCount();
  QTest::keyClick(&V.Detail(), Qt::Key_Tab);
  QTest::keyClick(&V.Detail(), Qt::Key_Tab);
  const int Stone = V.Detail().Keyboard().CursorStone();
  ASSERT_NE(Stone, -1);
  ASSERT_EQ(Map->childCount(), Children + 1);
  QAccessibleInterface *Grave = Map->child(Children);
  ASSERT_TRUE(Grave);
  EXPECT_EQ(Map->indexOfChild(Grave), Children);
  EXPECT_EQ(Grave->parent(), Map);
  EXPECT_EQ(Map->focusChild(), Grave);
  EXPECT_TRUE(Grave->state().focused);
  // The label's lines on one line, without their indents.
  const QString Who = TDetailMapWithPeopleInfoForm::FillStoneInfo(*TestRecords(), Stone);
  const QString Name = Grave->text(QAccessible::Name);
  if (!Who.isEmpty()) {
    const QStringList Lines = Who.split('\n');
    EXPECT_EQ(Name.count("; "), Lines.size() - 1) << Name.toStdString();
    EXPECT_TRUE(Name.startsWith(Lines[0].trimmed()));
    EXPECT_FALSE(Name.contains("  ")) << Name.toStdString();
  }
  EXPECT_TRUE(Grave->text(QAccessible::Description).startsWith("grave 2 of "));
  // Its place on the screen is the cursor's ring.
  const QRect Ring = V.Detail().Keyboard().CursorViewportRect();
  EXPECT_EQ(Grave->rect(), QRect(V.DetailView()->mapToGlobal(Ring.topLeft()), Ring.size()));
  // (Qt sends the focus and name events only to a screen reader's bridge:
  // the test under the AT-SPI registry hears them.)

  // Escape: no grave child, and the map itself has the focus.
  QTest::keyClick(&V.Detail(), Qt::Key_Escape);
  EXPECT_EQ(Map->childCount(), Children);
  EXPECT_NE(Map->focusChild(), Grave);
}

TEST_F(MapAccessibility, PeopleListRowsReadNameYearsAndGrave) {
  // A person with both years and a grave, and one without a grave, if the
  // records have them.
  int WithGrave = -1, WithoutGrave = -1;
  std::string Born, Died;
  for (int i = 0; i < PersonCount && (WithGrave == -1 || WithoutGrave == -1); ++i) {
    TPersonIterator It{*TestRecords()};
    It.Index = i;
    It.BirthYear(Born);
    It.DeathYear(Died);
    if (It.StoneIndex() != -1 && WithGrave == -1 && !Born.empty() && !Died.empty())
      WithGrave = i;
    if (It.StoneIndex() == -1 && WithoutGrave == -1)
      WithoutGrave = i;
  }
  ASSERT_NE(WithGrave, -1);
  V.People().SetListState(WithGrave, lsListedSelected);
  QApplication::processEvents();
  QAccessibleInterface *List = Iface(V.ListView());
  EXPECT_EQ(List->text(QAccessible::Name), "People list");
  QString Row;
  Walk(List, [&](QAccessibleInterface *I) {
    if (I->role() == QAccessible::ListItem && Row.isEmpty())
      Row = I->text(QAccessible::Name);
  });
  TPersonIterator It{*TestRecords()};
  It.Index = WithGrave;
  std::string Name;
  It.FullName(Name);
  It.BirthYear(Born);
  It.DeathYear(Died);
  EXPECT_TRUE(Row.startsWith(QString::fromStdString(Name).trimmed())) << Row.toStdString();
  EXPECT_TRUE(Row.contains(QString::fromStdString(Born).trimmed() + " to " +
                           QString::fromStdString(Died).trimmed()))
      << Row.toStdString();
  EXPECT_TRUE(Row.endsWith("grave on the map")) << Row.toStdString();

  if (WithoutGrave == -1)
    return;
  V.People().ClearListStates();
  V.People().SetListState(WithoutGrave, lsListed);
  QApplication::processEvents();
  // Offscreen, Qt's interface for the view is not told of the model's
  // reset: read the row where that interface reads it.
  Row = V.ListView()->model()->data(V.ListView()->model()->index(0, 0), Qt::AccessibleTextRole)
            .toString();
  It.Index = WithoutGrave;
  It.FullName(Name);
  EXPECT_TRUE(Row.startsWith(QString::fromStdString(Name).trimmed())) << Row.toStdString();
  EXPECT_TRUE(Row.endsWith("grave unknown")) << Row.toStdString();
}
