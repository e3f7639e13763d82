// The people list in the main window at 1920x1080 with everybody listed:
// refreshing it (with both maps), scrolling it by pages, and the text of
// the hover label for the stone with the most people.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QListView>
#include <QScrollBar>

#include "ViewerFixture.h"
#include "app/MainFormUnit.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "people/PeopleListUnit.h"
#include "peoplelist/PeopleList.h"
#include "records/SurveyUnit.h"

namespace {

bool Ready(benchmark::State &State) {
  TViewer &V = Viewer();
  if (V.Error.empty() && !V.Reset(true))
    V.Error = "the opening view was never painted";
  if (!V.Error.empty()) {
    State.SkipWithError(V.Error.c_str());
    return false;
  }
  return true;
}

// RefreshList with everybody listed, as the windows now come to it: a change
// of the people list (the first listed person with a grave selected, then
// not, in turn) that the list answers by building its rows and selection
// again, through the paints it asks for: the list, the detail map and the
// overview. call_p50_ms is the change with all that hears it, before the
// paints (the list's RefreshList, both maps' and the dialogs' answers).
void BM_RefreshList(benchmark::State &State) {
  if (!Ready(State))
    return;
  TViewer &V = Viewer();
  TPeopleListForm &List = V.List();
  TPeopleList &People = V.People();
  int Row = 0;
  while (Row < List.RowCount() && People.ListState(List.PersonAtRow(Row)) != lsListed)
    ++Row;
  if (Row == List.RowCount()) {
    State.SkipWithError("nobody with a grave is listed");
    return;
  }
  const int Person = List.PersonAtRow(Row);
  TTimings T, Call;
  int Missed = 0, NotRebuilt = 0;
  for (auto _ : State) {
    const bool Select = People.ListState(Person) == lsListed;
    V.ResetCounters();
    T.Start();
    Call.Start();
    People.SetListState(Person, Select ? lsListedSelected : lsListed);
    Call.Stop();
    if (!PumpUntil([&] {
          return V.DetailPaints->Paints() > 0 && V.OverviewPaints->Paints() > 0 &&
                 V.ListPaints->Paints() > 0;
        }))
      ++Missed;
    T.Stop(&State);
    // The rows were built again: the selection follows the states.
    if (List.RowSelected(Row) != Select || List.PersonAtRow(Row) != Person)
      ++NotRebuilt;
  }
  if (Missed)
    State.SkipWithError("a refresh was not painted");
  else if (NotRebuilt)
    State.SkipWithError("the list's selection did not follow the change");
  T.Report(State);
  State.counters["call_p50_ms"] = Call.Percentile(50);
  State.counters["rows"] = List.RowCount();
}
BENCHMARK(BM_RefreshList)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

// One page of the list's scroll bar (a click in its trough), down to the end
// and back up, each step through its paint.
void BM_PeopleListPage(benchmark::State &State) {
  if (!Ready(State))
    return;
  TViewer &V = Viewer();
  QScrollBar *Bar = V.ListView()->verticalScrollBar();
  Bar->setValue(0);
  PumpUntil([] { return true; });
  TTimings T;
  int Missed = 0;
  auto Action = QAbstractSlider::SliderPageStepAdd;
  for (auto _ : State) {
    if (Bar->value() == Bar->maximum())
      Action = QAbstractSlider::SliderPageStepSub;
    else if (Bar->value() == Bar->minimum())
      Action = QAbstractSlider::SliderPageStepAdd;
    V.ResetCounters();
    T.Start();
    Bar->triggerAction(Action);
    if (!PumpUntil([&] { return V.ListPaints->Paints() > 0; }))
      ++Missed;
    T.Stop(&State);
  }
  if (Missed)
    State.SkipWithError("a page was not painted");
  T.Report(State);
  State.counters["page_px"] = Bar->pageStep();
  State.counters["range_px"] = Bar->maximum();
}
BENCHMARK(BM_PeopleListPage)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// FillStoneInfo on the stone with the most people under it.
void BM_FillStoneInfo(benchmark::State &State) {
  std::vector<int> PeopleOn(StoneCount, 0);
  TPersonIterator It;
  It.Reset();
  while (It.Next())
    if (It.StoneIndex() != -1)
      ++PeopleOn[It.StoneIndex()];
  const int Stone = int(std::max_element(PeopleOn.begin(), PeopleOn.end()) - PeopleOn.begin());
  int Lines = 0;
  for (auto _ : State) {
    const QString Text = TDetailMapWithPeopleInfoForm::FillStoneInfo(Stone);
    Lines = int(Text.count(QLatin1Char('\n'))) + 1;
    benchmark::DoNotOptimize(Text.constData());
  }
  State.counters["people"] = PeopleOn[Stone];
  State.counters["lines"] = Lines;
}
BENCHMARK(BM_FillStoneInfo)->Unit(benchmark::kMicrosecond);

} // namespace
