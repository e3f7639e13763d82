// Zooming the detail map with Ctrl+wheel, a pinch, the keys and the "Zoom
// In" and "Zoom Out" buttons: all go through the zoom bar, which stays in
// step with the map.
#include <algorithm>
#include <cmath>

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "base/Round.h"
#include "mapwindows/ZoomMapping.h"
#include "printing/PrintFormUnit.h"

namespace {

// The survey point under a client point of the detail map.
QPointF SurveyAt(const TDetailMapForm &D, QPointF P) {
  const double S = D.MapDisplay().Scale();
  return {(D.Origin().X + P.x()) / S, (D.Origin().Y + P.y()) / S};
}

void Wheel(QWidget *View, QPoint At, int Delta, Qt::KeyboardModifiers Mods = Qt::ControlModifier) {
  QWheelEvent E(At, View->mapToGlobal(At), QPoint(), QPoint(0, Delta), Qt::NoButton, Mods,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(View, &E);
}

void Gesture(QWidget *View, Qt::NativeGestureType Type, QPointF At, double Value = 0) {
  QNativeGestureEvent E(Type, QPointingDevice::primaryPointingDevice(), 2, At, At,
                        View->mapToGlobal(At), Value, QPointF());
  QApplication::sendEvent(View, &E);
}

// The map's scale is the one the bar's position gives.
void ExpectInStep(const TDetailMapForm &D, const QSlider *Bar) {
  EXPECT_DOUBLE_EQ(D.MapDisplay().Scale(),
                   ScaleForFraction(D.ZoomInScale(), D.ZoomOutScale(),
                                    double(Bar->value()) / Bar->maximum()));
}

// Scrolls to fractions of the scroll ranges.
void ScrollTo(TDetailMapForm &D, double H, double V) {
  D.horizontalScrollBar()->setValue(Round(H * D.horizontalScrollBar()->maximum()));
  D.verticalScrollBar()->setValue(Round(V * D.verticalScrollBar()->maximum()));
}

// The map point under the window's centre, as the bar's zoom keeps it.
QPointF CentreInSurvey(const TDetailMapForm &D) {
  return SurveyAt(D, {D.ClientWidth() / 2.0, D.ClientHeight() / 2.0});
}

} // namespace

TEST(ZoomControls, CtrlWheelZoomsAboutThePointer) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  QWidget *View = V.DetailView();
  enum TAxis { Kept, AtStart, AtEnd };
  const struct {
    const char *Name;
    double StartH, StartV; // fractions of the scroll ranges
    double X, Y;           // the pointer, as fractions of the client area
    int Delta;
    TAxis H, V;
  } Cases[] = {
      {"in at the centre", 0.5, 0.5, 0.5, 0.5, 120, Kept, Kept},
      {"in near the top left corner", 0.5, 0.5, 0.02, 0.03, 120, Kept, Kept},
      {"out at the bottom right corner", 0.5, 0.5, 1, 1, -120, Kept, Kept},
      {"two notches out", 0.5, 0.5, 0.25, 0.8, -240, Kept, Kept},
      {"three notches in", 0.5, 0.5, 0.7, 0.2, 360, Kept, Kept},
      {"in at the map's top left corner", 0, 0, 0, 0, 120, Kept, Kept},
      {"out at the top left limits", 0, 0, 0.5, 0.5, -120, AtStart, AtStart},
      {"out at the bottom right limits", 1, 1, 0.5, 0.5, -120, AtEnd, AtEnd},
      {"in at the map's bottom right corner", 1, 1, 1, 1, 120, Kept, Kept},
      {"out at the left limit", 0, 0.5, 0.6, 0.4, -120, AtStart, Kept},
      {"out at the bottom limit", 0.5, 1, 0.1, 0.5, -120, Kept, AtEnd},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    V.ZoomBar()->setValue(300);
    ScrollTo(D, C.StartH, C.StartV);
    const QPoint At(Round(C.X * (D.ClientWidth() - 1)), Round(C.Y * (D.ClientHeight() - 1)));
    const QPointF Before = SurveyAt(D, At);
    const double Scale = D.MapDisplay().Scale();
    Wheel(View, At, C.Delta);
    const double NewScale = D.MapDisplay().Scale();
    // A notch is a step of the zoom, as near as the bar's positions come
    // (they lie further apart near the close end); past an end of the zoom
    // (a small plan has little between them) the end.
    const double Stepped = std::clamp(Scale * std::pow(ZoomStepFactor, C.Delta / 120),
                                      D.ZoomOutScale(), D.ZoomInScale());
    const int Max = V.ZoomBar()->maximum();
    const int Nearest = *PositionForScale(D.ZoomInScale(), D.ZoomOutScale(), Stepped, Max);
    const auto ScaleAt = [&](int P) {
      return ScaleForFraction(D.ZoomInScale(), D.ZoomOutScale(), double(std::clamp(P, 0, Max)) / Max);
    };
    EXPECT_GE(NewScale, ScaleAt(Nearest + 1) * 0.999);
    EXPECT_LE(NewScale, ScaleAt(Nearest - 1) * 1.001);
    ExpectInStep(D, V.ZoomBar());
    const QPointF After = SurveyAt(D, At);
    const QScrollBar *HBar = D.horizontalScrollBar(), *VBar = D.verticalScrollBar();
    // Within a pixel of the new scale, or stopped by the scroll range. Names
    // keep their size as the map scales: where they reach past the stones,
    // the ground under the pointer there may lie past the new map's end,
    // and the view stops at that end.
    auto Check = [&](TAxis A, double Was, double Is, const QScrollBar *Bar, double Want,
                     const char *Axis) {
      if (A == Kept && Want > Bar->maximum() + 1)
        A = AtEnd;
      if (A == Kept)
        EXPECT_LE(std::abs(Is - Was) * NewScale, 1.0) << Axis;
      else
        EXPECT_EQ(Bar->value(), A == AtStart ? 0 : Bar->maximum()) << Axis;
    };
    const TMapDisplay &M = D.MapDisplay();
    Check(C.H, Before.x(), After.x(), HBar, Before.x() * NewScale - Round(M.MinX()) - At.x(),
          "across");
    Check(C.V, Before.y(), After.y(), VBar, Before.y() * NewScale - Round(M.MinY()) - At.y(),
          "down");
  }
}

TEST(ZoomControls, WheelWithoutCtrlScrolls) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  V.ZoomBar()->setValue(300);
  ScrollTo(D, 0.5, 0.5);
  const int Bar = V.ZoomBar()->value(), H = D.HPos(), Vp = D.VPos();
  const double Scale = D.MapDisplay().Scale();
  Wheel(V.DetailView(), {100, 100}, -120, Qt::NoModifier);
  EXPECT_GT(D.VPos(), Vp);
  EXPECT_EQ(D.HPos(), H);
  EXPECT_EQ(V.ZoomBar()->value(), Bar);
  EXPECT_DOUBLE_EQ(D.MapDisplay().Scale(), Scale);
}

TEST(ZoomControls, FineWheelTurnsAddUpToANotch) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  QWidget *View = V.DetailView();
  const QPoint At(D.ClientWidth() / 3, D.ClientHeight() / 2);
  V.ZoomBar()->setValue(400);
  Wheel(View, At, 120);
  const int OneNotch = V.ZoomBar()->value();
  ASSERT_LT(OneNotch, 400);

  V.ZoomBar()->setValue(400);
  for (int i = 0; i < 3; ++i)
    Wheel(View, At, 30);
  EXPECT_EQ(V.ZoomBar()->value(), 400) << "three quarters of a notch";
  Wheel(View, At, 30);
  EXPECT_EQ(V.ZoomBar()->value(), OneNotch);

  // Turned back, what was turned the other way counts no more.
  V.ZoomBar()->setValue(400);
  Wheel(View, At, 90);
  Wheel(View, At, -120);
  EXPECT_GT(V.ZoomBar()->value(), 400);
}

TEST(ZoomControls, PinchZoomsAboutItsPoint) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  QWidget *View = V.DetailView();
  V.ZoomBar()->setValue(300);
  ScrollTo(D, 0.5, 0.5);
  const QPointF At(D.ClientWidth() * 0.3, D.ClientHeight() * 0.6);
  const QPointF Before = SurveyAt(D, At);
  const double Scale = D.MapDisplay().Scale();
  // Steps of less than half a bar position each add up.
  Gesture(View, Qt::BeginNativeGesture, At);
  for (int i = 0; i < 200; ++i)
    Gesture(View, Qt::ZoomNativeGesture, At, 0.0005);
  Gesture(View, Qt::EndNativeGesture, At);
  EXPECT_NEAR(D.MapDisplay().Scale() / Scale, std::pow(1.0005, 200), 0.01);
  ExpectInStep(D, V.ZoomBar());
  const QPointF After = SurveyAt(D, At);
  EXPECT_LE(std::abs(After.x() - Before.x()) * D.MapDisplay().Scale(), 1.0);
  EXPECT_LE(std::abs(After.y() - Before.y()) * D.MapDisplay().Scale(), 1.0);

  // Pinching in and out far past the limits stops at the bar's ends.
  Gesture(View, Qt::BeginNativeGesture, At);
  Gesture(View, Qt::ZoomNativeGesture, At, 50);
  EXPECT_EQ(V.ZoomBar()->value(), 0);
  Gesture(View, Qt::ZoomNativeGesture, At, -0.999);
  Gesture(View, Qt::ZoomNativeGesture, At, -0.999);
  Gesture(View, Qt::EndNativeGesture, At);
  EXPECT_EQ(V.ZoomBar()->value(), V.ZoomBar()->maximum());
  ExpectInStep(D, V.ZoomBar());
}

TEST(ZoomControls, KeysStepTheBarWhereTheMapOrTheBarHasTheFocus) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  QSlider *Bar = V.ZoomBar();
  auto *ZoomIn = Named<QToolButton>(&V.Main(), "ZoomInButton");
  ASSERT_TRUE(ZoomIn);
  enum TEffect { In, Out, Whole, Nothing };
  QWidget *Map = &D, *List = V.ListView();
  const struct {
    const char *Where;
    QWidget *Focus;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    TEffect Effect;
  } Cases[] = {
      {"map", Map, Qt::Key_Plus, Qt::NoModifier, In},
      {"map", Map, Qt::Key_Plus, Qt::ShiftModifier, In},
      {"map", Map, Qt::Key_Equal, Qt::NoModifier, In},
      {"map", Map, Qt::Key_Minus, Qt::NoModifier, Out},
      {"map", Map, Qt::Key_Plus, Qt::ControlModifier, In},
      {"map", Map, Qt::Key_Minus, Qt::ControlModifier, Out},
      {"map", Map, Qt::Key_Plus, Qt::KeypadModifier, In},
      {"map", Map, Qt::Key_Minus, Qt::KeypadModifier, Out},
      {"map", Map, Qt::Key_0, Qt::ControlModifier, Whole},
      {"map", Map, Qt::Key_0, Qt::NoModifier, Nothing},
      {"map", Map, Qt::Key_Plus, Qt::AltModifier, Nothing},
      {"bar", Bar, Qt::Key_Plus, Qt::NoModifier, In},
      {"bar", Bar, Qt::Key_Minus, Qt::ControlModifier, Out},
      {"bar", Bar, Qt::Key_0, Qt::ControlModifier, Whole},
      {"Zoom In", ZoomIn, Qt::Key_Minus, Qt::NoModifier, Out},
      // Other controls keep their keys; the menu's keys (Ctrl with +, - or 0)
      // work wherever the focus is, once each.
      {"people list", List, Qt::Key_Plus, Qt::NoModifier, Nothing},
      {"people list", List, Qt::Key_Minus, Qt::NoModifier, Nothing},
      {"people list", List, Qt::Key_0, Qt::ControlModifier, Whole},
      {"people list", List, Qt::Key_Plus, Qt::ControlModifier, In},
      {"people list", List, Qt::Key_Minus, Qt::ControlModifier, Out},
      {"people list", List, Qt::Key_Equal, Qt::ControlModifier, In},
      {"map", Map, Qt::Key_Equal, Qt::ControlModifier, In},
      {"map", Map, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier, Whole},
      {"bar", Bar, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, In},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Where << ", key " << std::hex << int(C.Key) << ", modifiers "
                                    << C.Mods.toInt());
    Bar->setValue(500);
    ScrollTo(D, 0.5, 0.5);
    const double Scale = D.MapDisplay().Scale();
    const QPointF Centre = CentreInSurvey(D);
    C.Focus->setFocus();
    QTest::keyClick(C.Focus, C.Key, C.Mods);
    const double Ratio = D.MapDisplay().Scale() / Scale;
    ExpectInStep(D, Bar);
    switch (C.Effect) {
    case In:
    case Out: {
      EXPECT_NEAR(Ratio, C.Effect == In ? ZoomStepFactor : 1 / ZoomStepFactor, 0.01);
      EXPECT_EQ(Bar->value() < 500, C.Effect == In);
      // About the middle, as the bar zooms, where the scroll range lets the
      // view stand there (a small plan may come to fit it one way).
      const double Pixel = 1 / std::min(Scale, D.MapDisplay().Scale());
      const auto Inside = [](const QScrollBar *B) {
        return B->value() > 0 && B->value() < B->maximum();
      };
      if (Inside(D.horizontalScrollBar())) {
        EXPECT_NEAR(CentreInSurvey(D).x(), Centre.x(), Pixel);
      }
      if (Inside(D.verticalScrollBar())) {
        EXPECT_NEAR(CentreInSurvey(D).y(), Centre.y(), Pixel);
      }
      break;
    }
    case Whole:
      EXPECT_EQ(Bar->value(), Bar->maximum());
      EXPECT_EQ(D.HPos(), 0);
      EXPECT_EQ(D.VPos(), 0);
      break;
    case Nothing:
      EXPECT_EQ(Bar->value(), 500);
      EXPECT_DOUBLE_EQ(Ratio, 1);
      break;
    }
  }
  // A click on the map gives it the keys.
  Bar->setValue(500);
  List->setFocus();
  QTest::mouseClick(V.DetailView(), Qt::LeftButton, Qt::NoModifier, {50, 50});
  ASSERT_EQ(QApplication::focusWidget(), Map);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
  EXPECT_GT(Bar->value(), 500);
  // The bar's own keys move it as before.
  Bar->setValue(500);
  Bar->setFocus();
  QTest::keyClick(Bar, Qt::Key_PageUp);
  EXPECT_EQ(std::abs(Bar->value() - 500), Bar->pageStep());
  QTest::keyClick(Bar, Qt::Key_Home);
  EXPECT_EQ(Bar->value(), 0);
}

// After the window grew the bar may stand at its end with the map smaller
// than the window: Ctrl+0 fits it all the same.
TEST(ZoomControls, CtrlZeroFitsTheMapWhenTheBarIsAtItsEndAlready) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  V.Main().showNormal();
  V.Main().resize(500, 450);
  QApplication::processEvents();
  D.setFocus();
  QTest::keyClick(&D, Qt::Key_0, Qt::ControlModifier);
  V.Main().resize(900, 700);
  QApplication::processEvents();
  ASSERT_EQ(V.ZoomBar()->value(), V.ZoomBar()->maximum());
  ASSERT_LT(D.MapDisplay().Scale(), D.ZoomOutScale() * 0.99);
  QTest::keyClick(&D, Qt::Key_0, Qt::ControlModifier);
  EXPECT_NEAR(D.MapDisplay().Scale(), D.ZoomOutScale(), 1e-12 * D.ZoomOutScale());
}

TEST(ZoomControls, ZoomButtonsStepTheBar) {
  TViewer V;
  TDetailMapForm &D = V.Detail();
  QSlider *Bar = V.ZoomBar();
  auto *ZoomIn = Named<QToolButton>(&V.Main(), "ZoomInButton");
  auto *ZoomOut = Named<QToolButton>(&V.Main(), "ZoomOutButton");
  ASSERT_TRUE(ZoomIn && ZoomOut);
  EXPECT_EQ(ZoomIn->text(), "Zoom In");
  EXPECT_EQ(ZoomOut->text(), "Zoom Out");
  EXPECT_EQ(ZoomIn->accessibleName(), "Zoom In");
  EXPECT_EQ(ZoomOut->accessibleName(), "Zoom Out");
  EXPECT_NE(ZoomIn->focusPolicy() & Qt::TabFocus, 0);
  const struct {
    int From;
    QToolButton *Button;
    int Min, Max; // where the bar may land
  } Cases[] = {{500, ZoomIn, 0, 499},
               {500, ZoomOut, 501, 1000},
               {1, ZoomIn, 0, 0},
               {999, ZoomOut, 1000, 1000},
               // At the ends there is no further to go.
               {0, ZoomIn, 0, 0},
               {1000, ZoomOut, 1000, 1000}};
  for (const auto &C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Button->text().toStdString() << " from " << C.From);
    Bar->setValue(C.From);
    const double Scale = D.MapDisplay().Scale();
    QTest::mouseClick(C.Button, Qt::LeftButton);
    EXPECT_GE(Bar->value(), C.Min);
    EXPECT_LE(Bar->value(), C.Max);
    ExpectInStep(D, Bar);
    if (C.From == 500) {
      EXPECT_NEAR(D.MapDisplay().Scale() / Scale,
                  C.Button == ZoomIn ? ZoomStepFactor : 1 / ZoomStepFactor, 0.01);
    }
  }
  // From the keyboard too.
  Bar->setValue(500);
  ZoomIn->setFocus();
  QTest::keyClick(ZoomIn, Qt::Key_Space);
  EXPECT_LT(Bar->value(), 500);
}

TEST(ZoomControls, ThePrintPreviewZoomsWithItsOwnButtons) {
  TViewer V;
  TPrintForm &P = V.Print();
  P.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&P));
  TDetailMapForm *Preview = P.Preview();
  ASSERT_TRUE(Preview);
  auto *Bar = Named<QSlider>(&P, "ZoomTrackBar");
  auto *ZoomIn = Named<QToolButton>(&P, "ZoomInButton");
  ASSERT_TRUE(Bar && ZoomIn);
  const int From = Bar->value();
  const double Scale = Preview->MapDisplay().Scale();
  const double Main = V.Detail().MapDisplay().Scale();
  QTest::mouseClick(ZoomIn, Qt::LeftButton);
  EXPECT_LT(Bar->value(), From);
  EXPECT_GT(Preview->MapDisplay().Scale(), Scale);
  ExpectInStep(*Preview, Bar);
  EXPECT_DOUBLE_EQ(V.Detail().MapDisplay().Scale(), Main) << "the main map stays";
  P.hide();
}
