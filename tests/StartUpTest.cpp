// What the program's start leaves until its main window has painted.
#include <algorithm>
#include <string>
#include <vector>

#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/StartUp.h"

namespace {

// Logs its paints into the vector that the test's work also writes to, so one log shows the order
// of the two. The vector is held by reference and must outlive the window, so it is declared
// first.
class TLoggedWindow : public QWidget {
public:
  explicit TLoggedWindow(std::vector<std::string> &Log) : FLog(Log) { resize(200, 100); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter(this).fillRect(rect(), Qt::white);
    FLog.push_back("paint");
  }

private:
  std::vector<std::string> &FLog;
};

} // namespace

TEST(StartUp, WorkWaitsForTheWindowsFirstPaintAndRunsOnce) {
  std::vector<std::string> Log;
  TLoggedWindow Window(Log);
  RunAfterFirstPaint(&Window, [&] { Log.push_back("work"); });
  // Work queued without regard to the paint would run in this pass.
  QApplication::processEvents();
  EXPECT_TRUE(Log.empty()) << "ran before the window showed";
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Log.size() >= 2; }));
  EXPECT_EQ(Log.front(), "paint");
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "work"), 1);
  Window.repaint();
  Window.hide();
  Window.show();
  QTest::qWait(20);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "work"), 1);
}

TEST(StartUp, WorkForAWindowClosedBeforeItPaintedNeverRuns) {
  bool Ran = false;
  {
    // The window dies unshown at the end of this block, while Ran outlives it for the check below.
    std::vector<std::string> Log;
    TLoggedWindow Window(Log);
    RunAfterFirstPaint(&Window, [&] { Ran = true; });
  }
  QTest::qWait(20);
  EXPECT_FALSE(Ran);
}
