#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "people/ListInvariants.h"
#include "app/AddClickedStoneInfoDlgUnit.h"
#include "tests/support/TestRecords.h"

namespace {

int PeopleUnder(int Stone) {
  int N = 0;
  for (int i = 0; i < PersonCount; ++i)
    N += PersonTable[i].StoneIndex == Stone;
  return N;
}

int LinesOf(int Person) {
  TPersonIterator It{*TestRecords()};
  It.Index = Person;
  return It.Info->LineCount();
}

// A client point of the detail map over the stone, brought into view.
QPoint OnStone(TViewer &V, int Stone) {
  TDetailMapWithPeopleInfoForm &D = V.Detail();
  D.CenterOnStone(Stone);
  QApplication::processEvents();
  const TStoneShape &S = D.MapDisplay().StoneShape(Stone);
  const TRect View = D.ViewRect();
  for (int k = 0; k < 4; ++k) {
    // Between the centre and each corner; the lowest box there must be ours.
    const int X = (S.Corners[k].X + S.Corners[(k + 2) % 4].X * 3) / 4 - View.Left;
    const int Y = (S.Corners[k].Y + S.Corners[(k + 2) % 4].Y * 3) / 4 - View.Top;
    if (D.MapDisplay().StoneAt(X + View.Left, Y + View.Top) == Stone)
      return {X, Y};
  }
  return {-1, -1};
}

// A stone with the given number of people, its point on the map in view.
struct TStoneAt {
  int Stone = -1;
  QPoint At;
};
TStoneAt FindStone(TViewer &V, int People) {
  // Close enough for labels, as a user zooms before reading stones.
  V.ZoomBar()->setValue(20);
  for (int s = 0; s < StoneCount; ++s)
    if (PeopleUnder(s) == People) {
      const QPoint P = OnStone(V, s);
      if (P.x() >= 0)
        return {s, P};
    }
  return {};
}

void Rest(QWidget *View, QPoint At) {
  QTest::mouseMove(View, At + QPoint(1, 0));
  QTest::mouseMove(View, At);
  QTest::qWait(300);
}

// Answers the next modal dialog with a key, and says whether one came.
struct TAnswer {
  bool Came = false;
  explicit TAnswer(Qt::Key Key) {
    QTimer::singleShot(0, [this, Key] {
      if (QWidget *Modal = QApplication::activeModalWidget()) {
        Came = true;
        QTest::keyClick(Modal, Key);
      }
    });
  }
};

} // namespace

TEST(StoneHover, RestingShowsEverybodyUnderTheStone) {
  TViewer V;
  const TStoneAt Two = FindStone(V, 2);
  ASSERT_GE(Two.Stone, 0);
  ASSERT_TRUE(V.Detail().MapDisplay().LabelsFit());
  Rest(V.DetailView(), Two.At);
  QLabel *Label = Named<QLabel>(&V.Detail(), "StoneInfoLabel");
  ASSERT_TRUE(Label->isVisible());
  EXPECT_EQ(Label->pos(), Two.At + QPoint(12, 21));
  // The second person's name line follows the first person's last line.
  std::vector<int> Under;
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].StoneIndex == Two.Stone)
      Under.push_back(i);
  // Above them, the stone's key as the records give it.
  const QStringList Lines = Label->text().split('\n');
  ASSERT_EQ(Lines.size(), 1 + LinesOf(Under[0]) + LinesOf(Under[1]));
  EXPECT_EQ(Lines[0], "Grave " + QString::fromUtf8(RecordTables().StoneKeys[Two.Stone]));
  std::string Name;
  TPersonIterator It{*TestRecords()};
  It.Index = Under[0];
  It.FullName(Name);
  EXPECT_EQ(Lines[1].toStdString(), Name);
  It.Index = Under[1];
  It.FullName(Name);
  EXPECT_EQ(Lines[1 + LinesOf(Under[0])].toStdString(), Name);
  EXPECT_FALSE(Label->text().contains('\r'));

  // Any move hides it.
  QTest::mouseMove(V.DetailView(), Two.At + QPoint(2, 0));
  EXPECT_FALSE(Label->isVisible());

  // So does the wheel moving the map under the resting pointer: the label
  // would name a stone no longer there.
  Rest(V.DetailView(), Two.At);
  ASSERT_TRUE(Label->isVisible());
  const int VPos = V.Detail().VPos();
  // Down, or up where the view stands at the bottom of its range.
  const int Notch = VPos < V.Detail().verticalScrollBar()->maximum() ? -120 : 120;
  QWheelEvent Wheel(Two.At, V.DetailView()->mapToGlobal(Two.At), QPoint(), QPoint(0, Notch),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(V.DetailView(), &Wheel);
  ASSERT_NE(V.Detail().VPos(), VPos);
  EXPECT_FALSE(Label->isVisible());
}

TEST(StoneHover, NothingShowsWithoutLabelsOrWhileDragging) {
  TViewer V;
  const TStoneAt Stone = FindStone(V, 1);
  ASSERT_GE(Stone.Stone, 0);
  QWidget *View = V.DetailView();
  // Dragging from the stone.
  QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, Stone.At);
  QTest::mouseMove(View, Stone.At + QPoint(1, 1));
  QTest::qWait(300);
  EXPECT_FALSE(Named<QLabel>(&V.Detail(), "StoneInfoLabel")->isVisible());
  {
    TAnswer Answer(Qt::Key_Escape);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Stone.At + QPoint(1, 1));
    QApplication::processEvents();
    EXPECT_FALSE(Answer.Came) << "a drag never opens the dialog";
  }
  // Zoomed out until labels no longer fit.
  V.ZoomBar()->setValue(1000);
  ASSERT_FALSE(V.Detail().MapDisplay().LabelsFit());
  const TStoneShape &S = V.Detail().MapDisplay().StoneShape(Stone.Stone);
  const TRect R = V.Detail().ViewRect();
  Rest(View, {S.Corners[0].X - R.Left, S.Corners[0].Y - R.Top});
  EXPECT_FALSE(Named<QLabel>(&V.Detail(), "StoneInfoLabel")->isVisible());
  EXPECT_FALSE(V.Detail().findChild<QTimer *>("HoverTimer")->isActive());
}

TEST(StoneHover, ClickOnTheStoneOffersItsPeople) {
  TViewer V;
  const TStoneAt Two = FindStone(V, 2);
  ASSERT_GE(Two.Stone, 0);
  // Somebody else is selected already.
  int Other = -1;
  for (int i = 0; i < PersonCount && Other < 0; ++i)
    if (PersonTable[i].StoneIndex >= 0 && PersonTable[i].StoneIndex != Two.Stone)
      Other = i;
  V.People().SetListState(Other, lsListedSelected);
  QWidget *View = V.DetailView();

  // "Ignore" changes nothing.
  Rest(View, Two.At);
  {
    TAnswer Answer(Qt::Key_Escape);
    QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, Two.At);
    EXPECT_TRUE(Answer.Came);
  }
  EXPECT_EQ(V.List().RowCount(), 1);
  const QString Shown = V.Windows().AddClickedStoneInfoDlg->PeopleText();
  EXPECT_EQ(Shown, Named<QLabel>(&V.Detail(), "StoneInfoLabel")->text());
  // The dialog names the grave first, and reads it so to a screen reader.
  EXPECT_EQ(Shown.section('\n', 0, 0),
            "Grave " + QString::fromUtf8(RecordTables().StoneKeys[Two.Stone]));
  EXPECT_EQ(V.Windows().AddClickedStoneInfoDlg->accessibleDescription(), Shown);

  // "Add To List", twice: the stone's people are the selection, the one
  // selected before stays listed.
  for (int Time = 0; Time < 2; ++Time) {
    Rest(View, Two.At);
    TAnswer Answer(Qt::Key_Return);
    QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, Two.At);
    ASSERT_TRUE(Answer.Came);
    EXPECT_EQ(V.List().RowCount(), 3);
    EXPECT_EQ(V.People().ListState(Other), lsListed);
    for (int i = 0; i < PersonCount; ++i)
      if (PersonTable[i].StoneIndex == Two.Stone) {
        EXPECT_EQ(V.People().ListState(i), lsListedSelected);
      }
    EXPECT_EQ(V.People().States().ListedCount(Two.Stone), 2);
    EXPECT_EQ(CheckStoneCounts(V.People().States()), "");
    EXPECT_EQ(CheckListRows(V.List(), true), "");
  }
}

TEST(StoneHover, DialogLaysItselfOutAroundItsText) {
  TAddClickedStoneInfoDlg Dlg;
  QLabel *Label = Named<QLabel>(&Dlg, "PeopleInfoLabel");
  QPushButton *OK = Named<QPushButton>(&Dlg, "OKBtn");
  QPushButton *Cancel = Named<QPushButton>(&Dlg, "CancelBtn");
  // The buttons' row: 162 at the design's font, wider where the captions need it.
  const int Row = Cancel->x() + Cancel->width() - OK->x();
  ASSERT_GE(Row, 162);
  for (const QString &Text : {QString("A"), QString(60, 'W') + "\nsecond line"}) {
    QTimer::singleShot(0, &Dlg, [&] {
      const int W = Label->width();
      const int A = Row;
      if (W < A) {
        EXPECT_EQ(Label->x(), (A - W) / 2 + 20);
        EXPECT_EQ(OK->x(), 20);
        EXPECT_EQ(Dlg.width(), A + 40);
      } else {
        EXPECT_EQ(Label->x(), 20);
        EXPECT_EQ(Dlg.width(), W + 40);
        EXPECT_EQ(OK->x(), (Dlg.frameGeometry().width() - A) / 2);
      }
      EXPECT_EQ(Cancel->x() - OK->x(), A - Cancel->width());
      EXPECT_EQ(Label->y(), 20);
      EXPECT_EQ(OK->y(), 20 + Label->height() + 20);
      EXPECT_EQ(Dlg.height(), OK->y() + OK->height() + 20);
      Dlg.reject();
    });
    EXPECT_FALSE(Dlg.Confirm(Text));
    EXPECT_EQ(Dlg.PeopleText(), Text);
  }
  // Shown as written: no markup, no access-key marks.
  Label->setText("Smith & Sons <b>");
  Label->adjustSize();
  EXPECT_NEAR(Label->width(), Label->fontMetrics().horizontalAdvance("Smith & Sons <b>"), 2);
}

TEST(StoneHover, AClickOnAStoneOffersItsPeopleAtOnce) {
  TViewer V;
  const TStoneAt Two = FindStone(V, 2);
  ASSERT_GE(Two.Stone, 0);
  QWidget *View = V.DetailView();
  QLabel *Label = Named<QLabel>(&V.Detail(), "StoneInfoLabel");
  auto *Timer = V.Detail().findChild<QTimer *>("HoverTimer");
  // The pointer comes to the stone and clicks at once: no rest, no label.
  QTest::mouseMove(View, Two.At + QPoint(3, 0));
  QTest::mouseMove(View, Two.At);
  ASSERT_FALSE(Label->isVisible());
  {
    TAnswer Answer(Qt::Key_Escape);
    QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, Two.At);
    EXPECT_TRUE(Answer.Came);
  }
  EXPECT_EQ(V.Windows().AddClickedStoneInfoDlg->PeopleText(),
            TDetailMapWithPeopleInfoForm::FillStoneInfo(*TestRecords(), Two.Stone));
  EXPECT_EQ(V.List().RowCount(), 0) << "Escape adds nobody";
  // No label comes up afterwards for the wait the click cut short.
  EXPECT_FALSE(Timer->isActive());
  EXPECT_FALSE(Label->isVisible());

  {
    TAnswer Answer(Qt::Key_Return);
    QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, Two.At);
    ASSERT_TRUE(Answer.Came);
  }
  EXPECT_EQ(V.List().RowCount(), 2);
  for (int i = 0; i < PersonCount; ++i)
    if (PersonTable[i].StoneIndex == Two.Stone) {
      EXPECT_EQ(V.People().ListState(i), lsListedSelected);
    }
  EXPECT_EQ(CheckStoneCounts(V.People().States()), "");
}

TEST(StoneHover, AClickOnOpenGroundOrADragBackToTheStoneOffersNothing) {
  TViewer V;
  const TStoneAt Stone = FindStone(V, 1);
  ASSERT_GE(Stone.Stone, 0);
  QWidget *View = V.DetailView();
  const TRect R = V.Detail().ViewRect();
  // A point of the view on no stone, as near the stone as there is one.
  QPoint Ground(-1, -1);
  for (int d = 1; d < 400 && Ground.x() < 0; ++d)
    for (const QPoint Step : {QPoint(d, 0), QPoint(-d, 0), QPoint(0, d), QPoint(0, -d)}) {
      const QPoint P = Stone.At + Step;
      if (View->rect().contains(P) &&
          V.Detail().MapDisplay().StoneAt(R.Left + P.x(), R.Top + P.y()) == -1) {
        Ground = P;
        break;
      }
    }
  ASSERT_GE(Ground.x(), 0) << "no open ground in view";
  {
    TAnswer Answer(Qt::Key_Escape);
    QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, Ground);
    QApplication::processEvents();
    EXPECT_FALSE(Answer.Came) << "a click on open ground opens nothing";
  }
  // Away and back before the release: a drag, though it ends where it began.
  {
    TAnswer Answer(Qt::Key_Escape);
    const QPoint H(V.Detail().HPos(), V.Detail().VPos());
    // Away from a scroll range's end, where a drag against it would move
    // the map on the way back only (a stone at the map's edge is there).
    const QPoint Away(H.x() >= 6 ? 6 : -6, H.y() >= 4 ? 4 : -4);
    Drag(View, Stone.At, {Stone.At + Away, Stone.At});
    QApplication::processEvents();
    EXPECT_FALSE(Answer.Came) << "a drag never opens the dialog";
    EXPECT_EQ(QPoint(V.Detail().HPos(), V.Detail().VPos()), H);
  }
  EXPECT_EQ(V.List().RowCount(), 0);
}
