// The check for characters no installed font draws, over the texts of the
// records in use, from its start to its answer: how long after the window
// opens the notice can come. It runs on a thread of its own, so the start
// does not wait for it; each run is on a new thread, whose font engines
// are made afresh, as at a real start.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>

#include "app/RecordFontCheck.h"
#include "tests/support/TestRecords.h"

namespace {

void BM_RecordFontCheck(benchmark::State &State) {
  QWidget Pane;
  for (auto _ : State) {
    TFontCheck *Check = CheckRecordFonts(&Pane, TestRecords());
    while (!Check->IsDone())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    delete Check;
  }
}

} // namespace

BENCHMARK(BM_RecordFontCheck)->Unit(benchmark::kMillisecond)->UseRealTime();
