// Printing: the whole document into a PDF, and showing the print dialog.
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>

#include "display/MapDisplayUnit.h"
#include "printing/PrintFormUnit.h"
#include "printing/PrintedPagesUnit.h"
#include "records/SurveyUnit.h"
#include "app/ApplicationWindows.h"
#include "mapwindows/DetailMapFormUnit.h"
#include "app/MainFormUnit.h"

namespace {

void ListEverybody() {
  TPersonIterator It;
  It.Reset();
  while (It.Next())
    It.SetListState(It.StoneIndex() == -1 ? uint8_t(lsListedNoStone)
                    : It.Index % 7        ? uint8_t(lsListed)
                                          : uint8_t(lsListedSelected));
}

// Both map pages and the people pages with all 2387 people, on Letter
// paper at 1200 dots per inch, into memory.
void BM_PrintWholeDocument(benchmark::State &State) {
  ClearListStates();
  ListEverybody();
  QPdfWriter Probe(QStringLiteral("/dev/null"));
  Probe.setResolution(1200);
  TCanvas ProbeCanvas(&Probe);
  TMapDisplay Display(&ProbeCanvas, 1200);
  const TPreviewView Preview = {{0.405, 0.395, 0.13, 0.07}, 400, 0.4};
  int Pages = 0;
  qint64 Bytes = 0;
  for (auto _ : State) {
    QByteArray Pdf;
    QBuffer Buffer(&Pdf);
    Buffer.open(QIODevice::WriteOnly);
    QPdfWriter Writer(&Buffer);
    Writer.setPageSize(QPageSize(QPageSize::Letter));
    Writer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    Writer.setResolution(1200);
    Pages = PrintPages(Writer, Display, {true, true, true}, Preview);
    Buffer.close();
    Bytes = Pdf.size();
  }
  State.counters["pages"] = Pages;
  State.counters["bytes"] = double(Bytes);
  ClearListStates();
}
BENCHMARK(BM_PrintWholeDocument)->Unit(benchmark::kMillisecond);

// A fresh set of windows with the main window shown and somebody listed.
std::unique_ptr<TApplicationWindows> Windows() {
  auto W = std::make_unique<TApplicationWindows>();
  W->PrintForm->UsePdfFile();
  W->MainForm->show();
  QApplication::processEvents();
  return W;
}

// Shown, laid out and painted whole (maps included), then hidden again.
void ShowOnce(TPrintForm &Form) {
  Form.show();
  QApplication::processEvents();
  benchmark::DoNotOptimize(Form.grab());
  Form.hide();
}

void BM_ShowPrintDialogFirstTime(benchmark::State &State) {
  ClearListStates();
  ListEverybody();
  for (auto _ : State) {
    State.PauseTiming();
    auto W = Windows();
    State.ResumeTiming();
    ShowOnce(*W->PrintForm);
    State.PauseTiming();
    W.reset();
    State.ResumeTiming();
  }
  ClearListStates();
}
BENCHMARK(BM_ShowPrintDialogFirstTime)->Unit(benchmark::kMillisecond);

void BM_ShowPrintDialogAgain(benchmark::State &State) {
  ClearListStates();
  ListEverybody();
  auto W = Windows();
  ShowOnce(*W->PrintForm);
  // The main map moves between showings, so each copies a new area.
  const int Stones[] = {100, 900};
  int K = 0;
  for (auto _ : State) {
    State.PauseTiming();
    W->MainForm->DetailMapForm->ZoomTo(K % 2 ? 0.2 : 0.05);
    W->MainForm->DetailMapForm->CenterOnStone(Stones[K++ % 2]);
    State.ResumeTiming();
    ShowOnce(*W->PrintForm);
  }
  ClearListStates();
}
BENCHMARK(BM_ShowPrintDialogAgain)->Unit(benchmark::kMillisecond);

} // namespace
