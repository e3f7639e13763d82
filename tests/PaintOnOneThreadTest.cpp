// The map windows paint on the painting thread alone. Qt's raster engine
// hands a fill, line or image copy of 96 spans or more to a thread pool of
// its own and waits for it; on a busy machine a drag step waited longer than
// it drew. Whether the pool worked is read from the kernel: the time slices
// its threads ran, by the name Qt gives them.
#include <map>
#include <vector>

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QThread>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace {

// Time slices run so far by each thread of Qt's pools, by thread id.
std::map<QString, qint64> PoolSlices() {
  std::map<QString, qint64> Out;
  const QDir Tasks(QStringLiteral("/proc/self/task"));
  for (const QString &T : Tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile Name(Tasks.filePath(T + QStringLiteral("/comm")));
    QFile Stat(Tasks.filePath(T + QStringLiteral("/schedstat")));
    if (!Name.open(QIODevice::ReadOnly) || Name.readAll().trimmed() != "Thread (pooled)" ||
        !Stat.open(QIODevice::ReadOnly))
      continue;
    const QList<QByteArray> Fields = Stat.readAll().trimmed().split(' ');
    Out[T] = Fields.size() == 3 ? Fields[2].toLongLong() : -1;
  }
  return Out;
}

// The slices once no pool thread has run for a while: a thread that has
// handed back its work still runs a little on its way to sleep, and on a
// busy machine that may fall into the next reading.
std::map<QString, qint64> SettledPoolSlices() {
  std::map<QString, qint64> Last = PoolSlices();
  for (int i = 0; i < 100; ++i) {
    QThread::msleep(20);
    std::map<QString, qint64> Now = PoolSlices();
    if (Now == Last)
      break;
    Last = std::move(Now);
  }
  return Last;
}

// Whether a pool thread started or ran between the two readings.
bool PoolWorked(const std::map<QString, qint64> &Before, const std::map<QString, qint64> &After) {
  for (const auto &[Thread, Slices] : After) {
    const auto It = Before.find(Thread);
    if (It == Before.end() || It->second != Slices)
      return true;
  }
  return false;
}

QImage Drawn(QWidget *W) { return W->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRect SliderOf(QScrollBar *Bar) {
  QStyleOptionSlider Option;
  Option.initFrom(Bar);
  Option.orientation = Bar->orientation();
  Option.minimum = Bar->minimum();
  Option.maximum = Bar->maximum();
  Option.sliderPosition = Option.sliderValue = Bar->value();
  Option.singleStep = Bar->singleStep();
  Option.pageStep = Bar->pageStep();
  return Bar->style()->subControlRect(QStyle::CC_ScrollBar, &Option, QStyle::SC_ScrollBarSlider,
                                      Bar);
}

} // namespace

TEST(PaintOnOneThread, TheMapsScrollBarsLookAsTheStyleDrawsThem) {
  TViewer V;
  if (!V.RoomToScroll())
    GTEST_SKIP() << "the plan fits the detail map even close up: no scroll bars";
  int Tried = 0;
  for (QScrollBar *Bar : {V.Detail().verticalScrollBar(), V.Detail().horizontalScrollBar()}) {
    if (Bar->maximum() == 0)
      continue;
    ++Tried;
    QStyle *Pieced = Bar->style();
    const int Mid = (Bar->minimum() + Bar->maximum()) / 2;
    const int Values[] = {Bar->minimum(), Mid, Mid + Bar->singleStep(),
                          std::min(Bar->maximum(), Mid + Bar->pageStep()), Bar->maximum()};
    std::vector<QImage> FromPieces;
    for (int Value : Values) {
      Bar->setValue(Value);
      const auto Before = SettledPoolSlices();
      FromPieces.push_back(Drawn(Bar));
      // Moved along the middle, the slider is a copy of the one before.
      if (Value != Bar->minimum() && Value != Mid && Value != Bar->maximum()) {
        EXPECT_FALSE(PoolWorked(Before, PoolSlices())) << "at " << Value;
      }
    }
    // The application's style straight onto the widget, as Qt draws it.
    Bar->setStyle(nullptr);
    for (size_t k = 0; k < FromPieces.size(); ++k) {
      Bar->setValue(Values[k]);
      EXPECT_TRUE(Drawn(Bar) == FromPieces[k]) << "at " << Values[k] << " of " << Bar->maximum();
    }
    Bar->setStyle(Pieced);
    // Pressed, the slider is drawn sunk; released, raised again.
    Bar->setValue(Mid);
    const QImage Released = Drawn(Bar);
    const QPoint On = SliderOf(Bar).center();
    QTest::mousePress(Bar, Qt::LeftButton, {}, On);
    const QImage Pressed = Drawn(Bar);
    Bar->setStyle(nullptr);
    EXPECT_TRUE(Drawn(Bar) == Pressed);
    Bar->setStyle(Pieced);
    QTest::mouseRelease(Bar, Qt::LeftButton, {}, On);
    EXPECT_FALSE(Pressed == Released) << "the press did not show";
    EXPECT_TRUE(Drawn(Bar) == Released);
  }
  EXPECT_EQ(Tried, 2);
}

TEST(PaintOnOneThread, ADragStepOnTheDetailMapLeavesThePoolIdle) {
  TViewer V;
  if (!V.RoomToScroll())
    GTEST_SKIP() << "the plan fits the detail map even close up: a drag does not move it";
  QWidget *Map = V.DetailView();
  const QPoint Centre = Map->rect().center();
  QTest::mousePress(Map, Qt::LeftButton, {}, Centre);
  QTest::mouseMove(Map, Centre + QPoint(10, 10));
  QApplication::processEvents();
  const QPoint Before(V.Detail().HPos(), V.Detail().VPos());
  const auto Idle = SettledPoolSlices();
  for (const QPoint Step : {QPoint(20, 10), QPoint(20, 20), QPoint(30, 20), QPoint(30, 30)}) {
    QTest::mouseMove(Map, Centre + Step);
    QApplication::processEvents();
  }
  const bool Worked = PoolWorked(Idle, PoolSlices());
  QTest::mouseRelease(Map, Qt::LeftButton, {}, Centre + QPoint(30, 30));
  EXPECT_NE(QPoint(V.Detail().HPos(), V.Detail().VPos()), Before) << "the drag did not move the map";
  EXPECT_FALSE(Worked);
}

TEST(PaintOnOneThread, TheOverviewRepaintsWithoutThePool) {
  TViewer V;
  QWidget *Overview = V.OverviewView();
  ASSERT_GE(Overview->height(), 96);
  Overview->repaint();
  const auto Before = SettledPoolSlices();
  for (int k = 0; k < 3; ++k)
    Overview->repaint();
  EXPECT_FALSE(PoolWorked(Before, PoolSlices()));
}
