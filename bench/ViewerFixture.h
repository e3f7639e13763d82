#pragma once
// What the window benchmarks share: the viewer's own start-up windows at
// 1920x1080, paints counted where they happen, and per-iteration timings
// reported as percentiles.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include "tests/support/ViewerSession.h"

class QListView;
class QSlider;
class TListStates;

constexpr int ScreenWidth = 1920, ScreenHeight = 1080;

// The time the record folder took to read and check at the start of the
// run (TW_BENCH_RECORDS), or 0 for the built-in records.
void SetRecordsOpenMs(double Ms);
double RecordsOpenMs();

// Everybody in States (state 2, or 1 without a grave), or nobody.
void ListEverybody(TListStates &States, bool On);

// Counts the paint events a widget receives and how much of it they cover.
class TPaintCounter : public QObject {
public:
  explicit TPaintCounter(QWidget *Watched);
  ~TPaintCounter() override;
  void Reset();
  int Paints() const { return FPaints; }
  // Pixels painted since the reset, over the widget's own pixels.
  double CoveredShare() const;

protected:
  bool eventFilter(QObject *Object, QEvent *E) override;

private:
  QPointer<QWidget> FWatched;
  int FPaints = 0;
  long long FPixels = 0;
};

// Runs the event loop until Done holds; false when it never did.
bool PumpUntil(const std::function<bool()> &Done);

// Per-iteration times; reported as counters so that each repetition carries
// its own percentiles and the aggregates give their median.
class TTimings {
public:
  using TClock = std::chrono::steady_clock;
  void Start();
  // Ends one timing; given the state, its time is the iteration's time.
  void Stop(benchmark::State *State = nullptr);
  void Report(benchmark::State &State, const std::string &Prefix = std::string()) const;
  double Percentile(double P) const;

  // The same for the time this thread spent on a CPU, which the other
  // work on a shared machine does not lengthen.
  double CpuPercentile(double P) const;

private:
  TClock::time_point FStart;
  double FCpuStart = 0;
  std::vector<double> FMs, FCpuMs;
};

// The application's windows as the shared fixture starts them, on the
// 1920x1080 screen, with counters on the maps' and the people list's client
// areas.
class TViewer : public TViewerSession {
public:
  TViewer();
  ~TViewer();

  std::unique_ptr<TPaintCounter> DetailPaints, OverviewPaints, ListPaints;
  std::string Error;

  // The main window's own controls.
  QSlider *ZoomBar() const { return FZoomBar; }
  QListView *ListView() const { return FListView; }

  // The opening view with everybody (or nobody) listed, every paint done.
  bool Reset(bool Everybody);
  void ResetCounters();

private:
  QSlider *FZoomBar = nullptr;
  QListView *FListView = nullptr;
};

// Built at first use; empty Error when it stands at 1920x1080.
TViewer &Viewer();
// Release runs at CloseViewer: for whatever a benchmark keeps between runs
// that must not outlive the application.
void ReleaseAtClose(std::function<void()> Release);
// Before the application goes: the viewer (its dialogs with it) and all
// given to ReleaseAtClose.
void CloseViewer();
