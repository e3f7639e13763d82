// The exerciser's zoom events: Ctrl+wheel and pinches on the detail map,
// the zoom keys, "Zoom In" and "Zoom Out".
#include <cmath>

#include <QAbstractButton>
#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include "Exerciser.h"
#include "base/Round.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/ZoomMapping.h"
#include "tests/support/ViewerSession.h"

// Sends zoom input to the detail map, its bar and its buttons, and checks the scale that results.
// Each event notes the scale first and hands it to CheckZoomInStep, which accepts either an
// unchanged scale or exactly the one the bar's position stands for. ZoomAtPointer also checks that
// the map point under the pointer kept its place.
void TExerciser::CheckZoomInStep(double ScaleBefore) {
  const TDetailMapForm &D = S.Detail();
  const QSlider *Bar = FControl.ZoomBar;
  const double Scale = D.MapDisplay().Scale();
  const double Expected = ScaleForFraction(D.ZoomInScale(), D.ZoomOutScale(),
                                           double(Bar->value()) / Bar->maximum());
  if (FEventBroken.empty() && Scale != ScaleBefore && Scale != Expected)
    FEventBroken = "the map's scale " + std::to_string(Scale) + " is not the bar's " +
                   std::to_string(Expected) + " at " + std::to_string(Bar->value());
}

void TExerciser::ZoomAtPointer() {
  TDetailMapForm &D = S.Detail();
  QWidget *View = D.viewport();
  const QPoint At = AnyPoint(View);
  // The map point under the pointer (a map smaller than the view stands in
  // its middle), at scale 1.
  auto Ground = [&] {
    // This S is the scale and hides the session of the same name. With origin 300, pointer 100 and
    // scale 2 the ground is at 200; at scale 4 the origin must become 700 to keep it there.
    const double S = D.MapDisplay().Scale();
    return QPointF((D.Origin().X + At.x()) / S, (D.Origin().Y + At.y()) / S);
  };
  const QPointF Before = Ground();
  const double Scale = D.MapDisplay().Scale();
  if (Chance(0.7)) {
    // In Qt's wheel units 120 is one notch of a common mouse, so 30 is a quarter of a notch and
    // 360 three at once.
    const int Deltas[] = {120, -120, 240, -240, 30, -30, 360};
    const QPoint Delta(0, Deltas[Uniform(0, 6)]);
    QWheelEvent E(At, View->mapToGlobal(At), QPoint(), Delta, Qt::NoButton, Qt::ControlModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(View, &E);
  } else {
    auto Send = [&](Qt::NativeGestureType Type, double Value) {
      QNativeGestureEvent E(Type, QPointingDevice::primaryPointingDevice(), 2, At, At,
                            View->mapToGlobal(At), Value, QPointF());
      QApplication::sendEvent(View, &E);
    };
    // The steps stand between a begin and an end, as in a real pinch. Each adds a value from -0.3
    // to 0.3, so one pinch can go both ways; the checks follow only after its end.
    Send(Qt::BeginNativeGesture, 0);
    for (int Steps = Uniform(1, 8); Steps > 0; --Steps)
      Send(Qt::ZoomNativeGesture, Uniform(-300, 300) / 1000.0);
    Send(Qt::EndNativeGesture, 0);
  }
  CheckZoomInStep(Scale);
  // The ground under the pointer stays there unless a scroll range stops it.
  const QPointF After = Ground();
  const double NewScale = D.MapDisplay().Scale();
  // A bar at either end may have cut the scroll short, so its direction is not judged.
  auto Free = [](const QScrollBar *B) { return B->value() > 0 && B->value() < B->maximum(); };
  // The drift is turned into view pixels, with one allowed for rounding: 0.2 of ground at scale 4
  // is 0.8 and passes, 0.3 is 1.2 and fails.
  if (FEventBroken.empty() && D.ClientWidth() > 0 && D.ClientHeight() > 0 &&
      ((Free(D.horizontalScrollBar()) && std::abs(After.x() - Before.x()) * NewScale > 1) ||
       (Free(D.verticalScrollBar()) && std::abs(After.y() - Before.y()) * NewScale > 1)))
    FEventBroken = "the ground under the pointer moved";
}

void TExerciser::ZoomKeys() {
  const double Scale = S.Detail().MapDisplay().Scale();
  QWidget *Target = Chance(0.7) ? static_cast<QWidget *>(&S.Detail())
                                : static_cast<QWidget *>(FControl.ZoomBar);
  Target->setFocus();
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
  } Keys[] = {{Qt::Key_Plus, Qt::NoModifier},      {Qt::Key_Minus, Qt::NoModifier},
              {Qt::Key_Plus, Qt::ControlModifier}, {Qt::Key_Minus, Qt::ControlModifier},
              {Qt::Key_Equal, Qt::NoModifier},     {Qt::Key_Plus, Qt::KeypadModifier},
              {Qt::Key_Minus, Qt::KeypadModifier}, {Qt::Key_0, Qt::ControlModifier}};
  // The upper bound is inclusive and has to follow the table's eight entries.
  const auto &K = Keys[Uniform(0, 7)];
  QTest::keyClick(Target, K.Key, K.Mods);
  CheckZoomInStep(Scale);
}

void TExerciser::ZoomButtons() {
  const double Scale = S.Detail().MapDisplay().Scale();
  QTest::mouseClick(Chance(0.5) ? FControl.ZoomInButton : FControl.ZoomOutButton, Qt::LeftButton);
  // A click that leaves the scale as it was passes too.
  CheckZoomInStep(Scale);
}
