/*
 * Keeps one viewer for the benchmarks, built on the first call to Viewer and destroyed by
 * CloseViewer, and gives them the means to wait for its paints and time them. Event filters on the
 * viewports count paint events, and PumpUntil runs the event loop until a condition, usually on
 * those counts, holds. A measurement therefore zeroes the counters, starts a timing, makes its
 * change, pumps and stops the timing. TTimings gathers the samples and writes their percentiles
 * into the benchmark's counters at the end.
 */
#include "ViewerFixture.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <QApplication>
#include <QTimer>
#include <QElapsedTimer>
#include <QListView>
#include <QPaintEvent>
#include <QSlider>
#include <QWidget>

#include "app/MainFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "people/PeopleListUnit.h"
#include "records/ListStates.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {
double OpenMs = 0;
}

void SetRecordsOpenMs(double Ms) { OpenMs = Ms; }
double RecordsOpenMs() { return OpenMs; }

// Clearing first makes the result independent of earlier states; with On false it is the whole
// work.
void ListEverybody(TListStates &States, bool On) {
  States.ClearListStates();
  if (!On)
    return;
  TPersonIterator It{*TestRecords()};
  It.Reset();
  while (It.Next())
    States.SetListState(It.Index,
                        It.StoneIndex() == -1 ? uint8_t(lsListedNoStone) : uint8_t(lsListed));
}

// ---- Paint counter ----

TPaintCounter::TPaintCounter(QWidget *Watched) : FWatched(Watched) {
  FWatched->installEventFilter(this);
}

TPaintCounter::~TPaintCounter() {
  // The QPointer turns null when the widget is destroyed first, so either may go before the other.
  if (FWatched)
    FWatched->removeEventFilter(this);
}

void TPaintCounter::Reset() {
  FPaints = 0;
  FPixels = 0;
}

// Repeated paints add up, so the share can pass 1: a 100 by 50 widget painted whole twice gives
// 10000 / 5000 = 2.
double TPaintCounter::CoveredShare() const {
  if (!FWatched)
    return 0;
  const double Own = double(FWatched->width()) * FWatched->height();
  return Own > 0 ? FPixels / Own : 0;
}

bool TPaintCounter::eventFilter(QObject *Object, QEvent *E) {
  if (Object == FWatched && E->type() == QEvent::Paint) {
    ++FPaints;
    for (const QRect &R : static_cast<QPaintEvent *>(E)->region())
      FPixels += static_cast<long long>(R.width()) * R.height();
  }
  // False lets the event go on to the widget, which paints only after it was counted here.
  return false;
}

bool PumpUntil(const std::function<bool()> &Done) {
  QElapsedTimer Waited;
  Waited.start();
  // Sleeps between events rather than spin: a spinning thread takes a core
  // from the threads being waited for. The tick wakes it for what sends none.
  QTimer Tick;
  Tick.start(1);
  // Done is asked before any event is handled, so a condition that already holds returns at once.
  while (!Done()) {
    // Gives up after 20 seconds. The limit is looked at only between rounds of events, so one slow
    // handler can overrun it.
    if (Waited.elapsed() > 20000)
      return false;
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// ---- Timings ----

namespace {
double ThreadCpuMs() {
  timespec T;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
  return T.tv_sec * 1e3 + T.tv_nsec / 1e6;
}

// Nearest rank: the least time that P percent of the samples do not exceed.
double PercentileOf(std::vector<double> Sorted, double P) {
  if (Sorted.empty())
    return 0;
  std::sort(Sorted.begin(), Sorted.end());
  // With 50 samples, P = 95 gives ceil(47.5) = 48, the third largest; P = 99 gives rank 50, the
  // same as the maximum. The clamp lifts rank 0, from P = 0, to the first sample.
  const size_t Rank = size_t(std::ceil(P / 100 * Sorted.size()));
  return Sorted[std::clamp<size_t>(Rank, 1, Sorted.size()) - 1];
}
} // namespace

void TTimings::Start() {
  // The CPU clock is read outside the wall-clock interval, here before it and in Stop after it. It
  // belongs to the calling thread, so Start and Stop must run on the same one.
  FCpuStart = ThreadCpuMs();
  FStart = TClock::now();
}

void TTimings::Stop(benchmark::State *State) {
  const std::chrono::duration<double> Took = TClock::now() - FStart;
  FCpuMs.push_back(ThreadCpuMs() - FCpuStart);
  FMs.push_back(Took.count() * 1000);
  // The benchmark library takes seconds, while the samples are kept in milliseconds.
  if (State)
    State->SetIterationTime(Took.count());
}

double TTimings::Percentile(double P) const { return PercentileOf(FMs, P); }
double TTimings::CpuPercentile(double P) const { return PercentileOf(FCpuMs, P); }

void TTimings::Report(benchmark::State &State, const std::string &Prefix) const {
  State.counters[Prefix + "p50_ms"] = Percentile(50);
  State.counters[Prefix + "p95_ms"] = Percentile(95);
  State.counters[Prefix + "p99_ms"] = Percentile(99);
  State.counters[Prefix + "max_ms"] = Percentile(100);
  State.counters[Prefix + "cpu_p50_ms"] = CpuPercentile(50);
  State.counters[Prefix + "cpu_p95_ms"] = CpuPercentile(95);
  State.counters[Prefix + "cpu_p99_ms"] = CpuPercentile(99);
}

// ---- The viewer ----

namespace {
// The print dialog, a child of the main window, has controls of the same
// names: only those whose window is Window count.
template <class T> T *OwnNamed(QWidget &Window, const char *Name) {
  for (T *W : Window.findChildren<T *>(QString::fromLatin1(Name)))
    if (W->window() == &Window)
      return W;
  return nullptr;
}
} // namespace

TViewer::TViewer() : TViewerSession(std::nullopt, QSize(ScreenWidth, ScreenHeight)) {
  FZoomBar = OwnNamed<QSlider>(Main(), "ZoomTrackBar");
  FListView = OwnNamed<QListView>(Main(), "PeopleListView");
  if (!FZoomBar || !FListView) {
    Error = "the main window has no zoom bar or people list view";
    // Leaves the paint counters null, so Error must be checked before Reset or ResetCounters is
    // called.
    return;
  }
  DetailPaints = std::make_unique<TPaintCounter>(Detail().viewport());
  OverviewPaints = std::make_unique<TPaintCounter>(Overview().viewport());
  ListPaints = std::make_unique<TPaintCounter>(FListView->viewport());
  // The session may have painted before the counters were there.
  Detail().viewport()->update();
  Overview().viewport()->update();
  if (!PumpUntil([this] { return DetailPaints->Paints() > 0 && OverviewPaints->Paints() > 0; }))
    Error = "the maps were never painted";
  else if (Main().size() != QSize(ScreenWidth, ScreenHeight))
    Error = "the main window is " + std::to_string(Main().width()) + "x" +
            std::to_string(Main().height()) + ", not 1920x1080";
}

TViewer::~TViewer() {
  // The base class, which holds the windows, is destroyed after this body, so the filters come off
  // while the viewports still exist.
  DetailPaints.reset();
  OverviewPaints.reset();
  ListPaints.reset();
}

void TViewer::ResetCounters() {
  DetailPaints->Reset();
  OverviewPaints->Reset();
  ListPaints->Reset();
}

bool TViewer::Reset(bool Everybody) {
  // One change, which the list rebuilds itself on.
  ListEverybody(Everybody);
  Detail().SetDetailArea(InitialDetailArea(RecordTables()));
  // Zeroed after both changes, so that only paints from here on can end the wait.
  ResetCounters();
  Detail().viewport()->update();
  return PumpUntil([this] { return DetailPaints->Paints() > 0 && OverviewPaints->Paints() > 0; });
}

namespace {
std::unique_ptr<TViewer> TheViewer;
std::vector<std::function<void()>> Releases;
} // namespace

TViewer &Viewer() {
  // A viewer that failed to start is kept too, with its Error set, and is not built again.
  if (!TheViewer)
    TheViewer = std::make_unique<TViewer>();
  return *TheViewer;
}

void ReleaseAtClose(std::function<void()> Release) { Releases.push_back(std::move(Release)); }

// Runs the releases last registered first, while the viewer still stands. A release must not call
// ReleaseAtClose, since growing the vector could invalidate the iterators of this loop.
void CloseViewer() {
  for (auto R = Releases.rbegin(); R != Releases.rend(); ++R)
    (*R)();
  Releases.clear();
  TheViewer.reset();
}
