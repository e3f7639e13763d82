#pragma once
// A fresh set of the program's start-up windows with the main window shown,
// and the small helpers the window tests share.

#include <algorithm>
#include <optional>
#include <string>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "people/PeopleListUnit.h"
#include "peoplelist/PeopleList.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"
#include "support/RecordSet.h"
#include "support/TypeText.h"
#include "support/ViewerSession.h"

class TViewer : public TViewerSession {
public:
  explicit TViewer(std::optional<std::string> Argument = std::nullopt,
                   TRecordSetPtr Records = nullptr)
      : TViewerSession(std::move(Argument), std::nullopt, std::move(Records)) {}

  QWidget *DetailView() { return Detail().viewport(); }
  QWidget *OverviewView() { return Overview().viewport(); }
  QListView *ListView() { return Named<QListView>(&List(), "PeopleListView"); }
  QSlider *ZoomBar() { return Named<QSlider>(&Main(), "ZoomTrackBar"); }

  // Zooms the detail map in until it can scroll Margin pixels every way from
  // where it stands, and moves it that far from the edges: a plan small
  // enough opens whole, with nothing to scroll. False when not even the
  // closest zoom gives that room.
  bool RoomToScroll(int Margin = 40) {
    QScrollBar *H = Detail().horizontalScrollBar(), *V = Detail().verticalScrollBar();
    const auto Room = [&] { return H->maximum() >= 2 * Margin && V->maximum() >= 2 * Margin; };
    while (!Room() && ZoomBar()->value() > 0) {
      ZoomBar()->setValue(std::max(0, ZoomBar()->value() - 25));
      QApplication::processEvents();
    }
    if (!Room())
      return false;
    H->setValue(std::clamp(H->value(), Margin, H->maximum() - Margin));
    V->setValue(std::clamp(V->value(), Margin, V->maximum() - Margin));
    QApplication::processEvents();
    return true;
  }

  // What the screen shows of a widget: the window's pixels, not a fresh paint.
  QImage Shown(QWidget *W) {
    QApplication::processEvents();
    const QImage All = Main().screen()->grabWindow(Main().winId()).toImage();
    const QPoint At = W->mapTo(&Main(), QPoint(0, 0));
    return All.copy(QRect(At, W->size())).convertToFormat(QImage::Format_RGB32);
  }
  // The same widget painted afresh, whole.
  static QImage Fresh(QWidget *W) {
    return W->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

// For a window fixture that searched its subjects in the records (its
// member Lacks names what it did not find): the test skips, saying so.
#define SKIP_IF_LACKING(Fixture)                                                                   \
  do {                                                                                             \
    if (!(Fixture).Lacks.empty())                                                                  \
      GTEST_SKIP() << "the records lack " << (Fixture).Lacks;                                      \
  } while (0)

// A drag with the left button from one point through the given steps.
inline void Drag(QWidget *W, QPoint From, std::initializer_list<QPoint> Steps) {
  QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, From);
  QPoint Last = From;
  for (const QPoint &P : Steps) {
    QTest::mouseMove(W, P);
    Last = P;
  }
  QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, Last);
}
