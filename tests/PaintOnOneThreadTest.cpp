// The map windows paint on the painting thread alone. Qt's raster engine
// hands a fill, line or image copy of 96 rows or more to a thread pool of its
// own and waits for it; on a busy machine a drag step waited longer than it
// drew. Whether the pool worked is read from the kernel: the time slices its
// threads ran, by the name Qt gives them.
#include <map>
#include <vector>

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QStyleOptionSlider>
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

} // namespace

TEST(PaintOnOneThread, TheMapsTallScrollBarLooksAsTheStyleDrawsIt) {
  TViewer V;
  QScrollBar *Bar = V.Detail().verticalScrollBar();
  if (Bar->maximum() == 0)
    GTEST_SKIP() << "the opening view shows the plan's whole height: no vertical scroll bar";
  ASSERT_GE(Bar->height(), 96);
  QStyle *Banded = Bar->style();
  const int Values[] = {Bar->minimum(), (Bar->minimum() + Bar->maximum()) / 2, Bar->maximum()};
  for (int Value : Values) {
    Bar->setValue(Value);
    const auto Before = PoolSlices();
    const QImage InBands = Drawn(Bar);
    EXPECT_FALSE(PoolWorked(Before, PoolSlices())) << "at " << Value;
    // The application's style straight onto the widget, as Qt draws it.
    Bar->setStyle(nullptr);
    EXPECT_TRUE(Drawn(Bar) == InBands) << "at " << Value;
    Bar->setStyle(Banded);
  }

  // Pressed, the slider is drawn sunk.
  Bar->setValue(Values[1]);
  const QImage Released = Drawn(Bar);
  QStyleOptionSlider Option;
  Option.initFrom(Bar);
  Option.orientation = Bar->orientation();
  Option.minimum = Bar->minimum();
  Option.maximum = Bar->maximum();
  Option.sliderPosition = Option.sliderValue = Bar->value();
  Option.singleStep = Bar->singleStep();
  Option.pageStep = Bar->pageStep();
  const QRect Slider = Bar->style()->subControlRect(QStyle::CC_ScrollBar, &Option,
                                                    QStyle::SC_ScrollBarSlider, Bar);
  QTest::mousePress(Bar, Qt::LeftButton, {}, Slider.center());
  const QImage Pressed = Drawn(Bar);
  Bar->setStyle(nullptr);
  EXPECT_TRUE(Drawn(Bar) == Pressed);
  Bar->setStyle(Banded);
  QTest::mouseRelease(Bar, Qt::LeftButton, {}, Slider.center());
  EXPECT_FALSE(Pressed == Released) << "the press did not show";
}

TEST(PaintOnOneThread, TheOverviewRepaintsWithoutThePool) {
  TViewer V;
  QWidget *Overview = V.OverviewView();
  ASSERT_GE(Overview->height(), 96);
  Overview->repaint();
  const auto Before = PoolSlices();
  for (int k = 0; k < 3; ++k)
    Overview->repaint();
  EXPECT_FALSE(PoolWorked(Before, PoolSlices()));
}
