// The main window's maps as the user works them at 1920x1080 with everybody
// listed: a drag step, a zoom bar step, and the start-up to the first paint.
// Each figure comes with the naive cost, measured in the same run, that the
// design avoids.
#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>

#include "ViewerFixture.h"
#include "app/MainFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"

namespace {

bool Ready(benchmark::State &State, bool Everybody) {
  TViewer &V = Viewer();
  if (V.Error.empty() && !V.Reset(Everybody))
    V.Error = "the opening view was never painted";
  if (!V.Error.empty()) {
    State.SkipWithError(V.Error.c_str());
    return false;
  }
  return true;
}

void SendMouse(QWidget *To, QEvent::Type Type, QPoint At, Qt::MouseButton Button,
               Qt::MouseButtons Held) {
  QMouseEvent E(Type, At, To->mapToGlobal(At), Button, Held, Qt::NoModifier);
  QApplication::sendEvent(To, &E);
}

// The session starts its windows in one call: this watch, on the whole
// application, ends the build timing when a new main window starts to show
// (its first native window, polish or show event), times its showing up to
// the end of its first activation, and from then counts its detail map's
// paints, the first of which may come before the session returns.
class TStartWatch : public QObject {
public:
  TStartWatch(TTimings &Build, TTimings &Show) : FBuild(Build), FShow(Show) {
    for (QWidget *Top : QApplication::topLevelWidgets())
      if (qobject_cast<TMainForm *>(Top))
        FBefore.push_back(Top);
    qApp->installEventFilter(this);
  }
  ~TStartWatch() override { qApp->removeEventFilter(this); }

  bool Activated() const { return FActivated; }
  // Null until the main window started to show.
  const TPaintCounter *Painted() const { return FPainted.get(); }

protected:
  bool eventFilter(QObject *Object, QEvent *E) override {
    const QEvent::Type T = E->type();
    if (FPainted || (T != QEvent::WinIdChange && T != QEvent::Polish && T != QEvent::Show))
      return false;
    auto *Main = qobject_cast<TMainForm *>(Object);
    if (!Main || std::find(FBefore.begin(), FBefore.end(), Main) != FBefore.end())
      return false;
    FBuild.Stop();
    FShow.Start();
    qApp->removeEventFilter(this);
    FPainted = std::make_unique<TPaintCounter>(Main->DetailMapForm()->viewport());
    connect(Main, &TMainForm::Activated, this, [this] {
      if (!FActivated)
        FShow.Stop();
      FActivated = true;
    });
    return false;
  }

private:
  TTimings &FBuild, &FShow;
  std::vector<QWidget *> FBefore;
  std::unique_ptr<TPaintCounter> FPainted;
  bool FActivated = false;
};

// From creating the application's windows (through the shared session) to
// the first paint of the main window's detail map (QApplication exists
// already). Nobody is listed, as at a start without a person number: each
// session has a list of its own. first_ms is the first start-up in this
// process, which also loads fonts and styles.
void BM_StartUpToFirstPaint(benchmark::State &State) {
  static double FirstMs = -1;
  TTimings T, Build, Show;
  int Missed = 0, NeverShown = 0;
  std::string WrongSize;
  QSize Overview;
  for (auto _ : State) {
    auto Watch = std::make_unique<TStartWatch>(Build, Show);
    T.Start();
    Build.Start();
    auto Session = std::make_unique<TViewerSession>();
    if (!Watch->Painted() || !Watch->Activated())
      ++NeverShown;
    else if (!PumpUntil([&] { return Watch->Painted()->Paints() > 0; }))
      ++Missed;
    T.Stop(&State);
    if (FirstMs < 0)
      FirstMs = T.Percentile(100);
    State.PauseTiming();
    Overview = Session->Overview().viewport()->size();
    if (Session->Main().size() != QSize(ScreenWidth, ScreenHeight))
      WrongSize =
          std::to_string(Session->Main().width()) + "x" + std::to_string(Session->Main().height());
    Watch.reset();
    Session.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    State.ResumeTiming();
  }
  if (NeverShown)
    State.SkipWithError("the main window was not seen to show and activate");
  else if (Missed)
    State.SkipWithError("the main window was never painted");
  else if (!WrongSize.empty())
    State.SkipWithError(("the main window is " + WrongSize + ", not 1920x1080").c_str());
  T.Report(State);
  State.counters["build_p50_ms"] = Build.Percentile(50);
  State.counters["show_p50_ms"] = Show.Percentile(50);
  State.counters["first_ms"] = FirstMs;
  State.SetLabel("overview " + std::to_string(Overview.width()) + "x" +
                 std::to_string(Overview.height()));
  // With TW_BENCH_RECORDS, the folder read at the start of the run; with
  // first_ms, the whole start of a viewer on those records.
  State.counters["records_ms"] = RecordsOpenMs();
  State.counters["start_first_ms"] = RecordsOpenMs() + FirstMs;
}
BENCHMARK(BM_StartUpToFirstPaint)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// One 10-pixel move of a drag with the left button held: the detail map
// scrolls its pixels and paints the uncovered strip, the overview repaints.
// The pointer walks a square, so the steps go right, down, left and up.
// Arg 0: the opening view; 1: the zoom bar at its middle, where a full
// paint has more stones and labels to draw.
bool AtView(benchmark::State &State) {
  if (!Ready(State, true))
    return false;
  if (State.range(0) == 1) {
    Viewer().ZoomBar()->setValue(500);
    PumpUntil([] { return true; });
  }
  State.SetLabel(State.range(0) == 1 ? "zoom bar middle" : "opening view");
  return true;
}

void BM_DragStep(benchmark::State &State) {
  if (!AtView(State))
    return;
  TViewer &V = Viewer();
  QWidget *Map = V.Detail().viewport();
  const QPoint Centre = Map->rect().center();
  // A map that fits the client area one way (a tall cemetery's) moves only
  // the other way: the pointer goes back and forth along it.
  const bool Across = V.Detail().horizontalScrollBar()->maximum() > 0;
  const bool Down = V.Detail().verticalScrollBar()->maximum() > 0;
  const QPoint Step = Across ? QPoint(10, 0) : QPoint(0, 10);
  const QPoint Square[] = {Step, Across && Down ? QPoint(10, 10) : QPoint(0, 0),
                           Across && Down ? QPoint(0, 10) : Step, {0, 0}};
  SendMouse(Map, QEvent::MouseButtonPress, Centre, Qt::LeftButton, Qt::LeftButton);
  TTimings T, Event;
  int Steps = 0, Missed = 0;
  double Covered = 0;
  for (auto _ : State) {
    V.ResetCounters();
    T.Start();
    Event.Start();
    SendMouse(Map, QEvent::MouseMove, Centre + Square[Steps++ % 4], Qt::NoButton, Qt::LeftButton);
    Event.Stop();
    if (!PumpUntil([&] { return V.DetailPaints->Paints() > 0 && V.OverviewPaints->Paints() > 0; }))
      ++Missed;
    T.Stop(&State);
    Covered += V.DetailPaints->CoveredShare();
  }
  SendMouse(Map, QEvent::MouseButtonRelease, Centre, Qt::LeftButton, Qt::NoButton);
  if (Missed)
    State.SkipWithError("a drag step was not painted");
  T.Report(State);
  // The move's own handling (scroll bars, moving the pixels), before the paints.
  State.counters["event_p50_ms"] = Event.Percentile(50);
  State.counters["event_cpu_p50_ms"] = Event.CpuPercentile(50);
  // How much of the detail map one step paints (a strip is about 1%).
  State.counters["painted_share"] = Covered / double(State.iterations());
}
BENCHMARK(BM_DragStep)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Each iteration the whole detail map painted at once.
void FullRepaints(benchmark::State &State, TViewer &V) {
  QWidget *Map = V.Detail().viewport();
  TTimings T;
  for (auto _ : State) {
    V.ResetCounters();
    T.Start();
    Map->repaint();
    T.Stop(&State);
    if (V.DetailPaints->CoveredShare() < 0.999)
      State.SkipWithError("the repaint did not cover the detail map");
  }
  T.Report(State);
}

// Naive: the whole detail map painted again, as for a window without
// scrolling of its pixels (the overview not included).
void BM_DragStep_NaiveFullRepaint(benchmark::State &State) {
  if (!AtView(State))
    return;
  FullRepaints(State, Viewer());
}
BENCHMARK(BM_DragStep_NaiveFullRepaint)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One position of the zoom bar from its middle (500 and 501 in turn): the
// detail map's layout at the new scale, its full paint and the overview's.
// With RebuildLayer, the overview also draws its stone layer again, as it
// would without the layer kept per size (a resize event of its own size
// sent to its client area, which is what rebuilds the layer).
void ZoomStep(benchmark::State &State, bool RebuildLayer) {
  if (!Ready(State, true))
    return;
  TViewer &V = Viewer();
  QSlider *Bar = V.ZoomBar();
  QWidget *Overview = V.Overview().viewport();
  Bar->setValue(500);
  PumpUntil([] { return true; });
  TTimings T;
  int Missed = 0;
  for (auto _ : State) {
    V.ResetCounters();
    T.Start();
    Bar->setValue(Bar->value() == 500 ? 501 : 500);
    if (RebuildLayer) {
      QResizeEvent Same(Overview->size(), Overview->size());
      QApplication::sendEvent(Overview, &Same);
    }
    if (!PumpUntil([&] {
          return V.DetailPaints->CoveredShare() >= 0.999 && V.OverviewPaints->Paints() > 0;
        }))
      ++Missed;
    T.Stop(&State);
  }
  if (Missed)
    State.SkipWithError("a zoom step was not painted");
  T.Report(State);
  State.counters["scale"] = V.Detail().MapDisplay().Scale();
}

// The detail map with the whole cemetery in view (Ctrl+0), everybody
// listed: a full paint, as after an uncovering window or a change of colour.
// Not the zoom bar's end: a view near it may already stand there (the bar's
// last step spans a factor of 30 at 1.5 million graves), and moving the bar
// to where it stands changes nothing.
void BM_FitPaint(benchmark::State &State) {
  if (!Ready(State, true))
    return;
  TViewer &V = Viewer();
  V.Main().ZoomToWholeMap();
  PumpUntil([] { return true; });
  FullRepaints(State, V);
  State.counters["scale"] = V.Detail().MapDisplay().Scale();
}
BENCHMARK(BM_FitPaint)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State &State) { ZoomStep(State, false); }
BENCHMARK(BM_ZoomStep)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ZoomStep_NaiveOverviewLayerRebuilt(benchmark::State &State) { ZoomStep(State, true); }
BENCHMARK(BM_ZoomStep_NaiveOverviewLayerRebuilt)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One notch of Ctrl+wheel over the detail map, in and out in turn from the
// zoom bar's middle, about a point off the centre: the bar's step, the
// layout at the new scale, the full paint of the detail map and the
// overview's repaint. Target as the zoom bar's step.
void BM_CtrlWheelZoomStep(benchmark::State &State) {
  if (!Ready(State, true))
    return;
  TViewer &V = Viewer();
  QSlider *Bar = V.ZoomBar();
  QWidget *Map = V.Detail().viewport();
  Bar->setValue(500);
  PumpUntil([] { return true; });
  const QPoint At(Map->width() / 3, Map->height() * 2 / 3);
  TTimings T;
  int Missed = 0, Still = 0, Notch = 0;
  for (auto _ : State) {
    V.ResetCounters();
    const int Before = Bar->value();
    T.Start();
    QWheelEvent E(At, Map->mapToGlobal(At), QPoint(), QPoint(0, Notch++ % 2 ? -120 : 120),
                  Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Map, &E);
    if (!PumpUntil([&] {
          return V.DetailPaints->CoveredShare() >= 0.999 && V.OverviewPaints->Paints() > 0;
        }))
      ++Missed;
    T.Stop(&State);
    Still += Bar->value() == Before;
  }
  if (Missed)
    State.SkipWithError("a Ctrl+wheel step was not painted");
  else if (Still)
    State.SkipWithError("a Ctrl+wheel notch left the zoom bar where it was");
  T.Report(State);
  State.counters["scale"] = V.Detail().MapDisplay().Scale();
}
BENCHMARK(BM_CtrlWheelZoomStep)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
