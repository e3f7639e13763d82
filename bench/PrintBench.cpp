// Printing: the whole document into a PDF, and showing the print dialog.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>

#include "ViewerFixture.h"
#include "app/MainFormUnit.h"
#include "mapwindows/DetailMapFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "printing/PrintFormUnit.h"
#include "records/DBUnit.h"
#include "printing/PrintedPagesUnit.h"
#include "records/ListStates.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

// Everybody listed, every seventh person with a grave selected.
TListStates EverybodySomeSelected() {
  TListStates States{*TestRecords()};
  TPersonIterator It{*TestRecords()};
  It.Reset();
  while (It.Next())
    States.SetListState(It.Index, It.StoneIndex() == -1 ? uint8_t(lsListedNoStone)
                                  : It.Index % 7        ? uint8_t(lsListed)
                                                        : uint8_t(lsListedSelected));
  return States;
}

// The same in a session's people list, in one change.
void ListEverybodySomeSelected(TPeopleList &List) {
  const TListStates States = EverybodySomeSelected();
  TPeopleList::TBatch Batch(List);
  for (int i = 0; i < PersonCount; ++i)
    List.SetListState(i, States.ListState(i));
}

// Both map pages and the people pages with everybody, on Letter
// paper at 1200 dots per inch, into memory. Each document lays its maps out
// on its own device.
void BM_PrintWholeDocument(benchmark::State &State) {
  const TListStates States = EverybodySomeSelected();
  const TPreviewView Preview = {{0.405, 0.395, 0.13, 0.07}, 400, 0.4};
  int Pages = 0;
  qint64 Bytes = 0;
  double Seconds = 0;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    QByteArray Pdf;
    QBuffer Buffer(&Pdf);
    Buffer.open(QIODevice::WriteOnly);
    QPdfWriter Writer(&Buffer);
    Writer.setPageSize(QPageSize(QPageSize::Letter));
    Writer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    Writer.setResolution(1200);
    Pages = PrintPages(Writer, {true, true, true}, Preview, States);
    Buffer.close();
    Bytes = Pdf.size();
    Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  }
  if (Pages == 0)
    State.SkipWithError("the document was not printed");
  State.counters["pages"] = Pages;
  State.counters["pages_per_s"] = Seconds > 0 ? Pages * double(State.iterations()) / Seconds : 0;
  State.counters["bytes"] = double(Bytes);
}
BENCHMARK(BM_PrintWholeDocument)->Unit(benchmark::kMillisecond);

// The size the detail page prints names at, which the print dialog finds
// again at each step of its zoom bar: a layout on the printer's metrics.
void BM_DetailPageNameSize(benchmark::State &State) {
  QBuffer Buffer;
  Buffer.open(QIODevice::WriteOnly);
  QPdfWriter Writer(&Buffer);
  Writer.setPageSize(QPageSize(QPageSize::Letter));
  Writer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
  Writer.setResolution(1200);
  const TPreviewView Preview = {{0.405, 0.395, 0.13, 0.07}, 400, 0.4};
  int Size = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(Size = DetailPageNameSize(*TestRecords(), Writer, Writer.width(), Preview));
  State.counters["points"] = Size;
}
BENCHMARK(BM_DetailPageNameSize)->Unit(benchmark::kMillisecond);

// A fresh set of windows from the shared session, the main window shown and
// everybody listed.
std::unique_ptr<TViewerSession> Session() {
  auto S = std::make_unique<TViewerSession>();
  S->Print().UsePdfFile();
  ListEverybodySomeSelected(S->People());
  QApplication::processEvents();
  return S;
}

// Shown, laid out and painted whole (maps included), then hidden again.
void ShowOnce(TPrintForm &Form) {
  Form.show();
  QApplication::processEvents();
  benchmark::DoNotOptimize(Form.grab());
  Form.hide();
}

void BM_ShowPrintDialogFirstTime(benchmark::State &State) {
  for (auto _ : State) {
    State.PauseTiming();
    auto S = Session();
    State.ResumeTiming();
    ShowOnce(S->Print());
    State.PauseTiming();
    S.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_ShowPrintDialogFirstTime)->Unit(benchmark::kMillisecond);

void BM_ShowPrintDialogAgain(benchmark::State &State) {
  auto S = Session();
  ShowOnce(S->Print());
  // The main map moves between showings, so each copies a new area.
  const int Stones[] = {StoneCount / 16, StoneCount * 9 / 16};
  int K = 0;
  for (auto _ : State) {
    State.PauseTiming();
    S->Main().DetailMapForm()->ZoomTo(K % 2 ? 0.2 : 0.05);
    S->Main().DetailMapForm()->CenterOnStone(Stones[K++ % 2]);
    State.ResumeTiming();
    ShowOnce(S->Print());
  }
}
BENCHMARK(BM_ShowPrintDialogAgain)->Unit(benchmark::kMillisecond);

} // namespace
