#pragma once
// A fresh set of the program's start-up windows with the main window shown,
// and the small helpers the window tests share.

#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "people/PeopleListUnit.h"
#include "records/SurveyUnit.h"
#include "app/ApplicationWindows.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "app/MainFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"

class TViewer {
public:
  explicit TViewer(std::optional<std::string> Argument = std::nullopt) {
    ClearListStates();
    SetUpApplication(*qApp);
    Windows = std::make_unique<TApplicationWindows>();
    Windows->SetCommandLine(Argument);
    Windows->MainForm->show();
    QApplication::processEvents();
  }
  ~TViewer() {
    Windows.reset();
    ClearListStates();
  }

  TMainForm &Main() { return *Windows->MainForm; }
  TDetailMapWithPeopleInfoForm &Detail() {
    return *static_cast<TDetailMapWithPeopleInfoForm *>(Main().DetailMapForm);
  }
  TOverviewMapForm &Overview() { return *Main().OverviewMapForm; }
  TPeopleListForm &List() { return *Main().PeopleListForm; }
  QWidget *DetailView() { return Detail().viewport(); }
  QWidget *OverviewView() { return Overview().viewport(); }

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

  std::unique_ptr<TApplicationWindows> Windows;
};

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
