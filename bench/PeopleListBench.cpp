// The people list in the main window at 1920x1080 with everybody listed:
// refreshing it (with both maps), scrolling it by pages, and the text of
// the hover label for the stone with the most people.
#include <algorithm>
#include <vector>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QSlider>

#include "ViewerFixture.h"
#include "app/MainFormUnit.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "people/PeopleListUnit.h"
#include "peoplelist/PeopleList.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

bool Ready(benchmark::State &State, bool Everybody = true) {
  TViewer &V = Viewer();
  if (V.Error.empty() && !V.Reset(Everybody))
    V.Error = "the opening view was never painted";
  if (!V.Error.empty()) {
    State.SkipWithError(V.Error.c_str());
    return false;
  }
  return true;
}

// The family with the most people.
int LargestFamily() {
  std::vector<int> Members(FamilyNameCount, 0);
  for (int i = 0; i < PersonCount; ++i)
    ++Members[PersonTable[i].FamilyIndex];
  return int(std::max_element(Members.begin(), Members.end()) - Members.begin());
}

// RefreshList with everybody listed, as the windows now come to it: a change
// of the people list (the first listed person with a grave, brought to the
// middle of the detail map, selected, then not, in turn) that the list
// answers by setting its selection again, through the paints it asks for:
// the list, the detail map (the grave's circle) and the overview.
// call_p50_ms is the change with all that hears it, before the paints (the
// list's answer, both maps' and the dialogs').
// Arg 0: the largest family listed, nobody else; 1: everybody listed.
void BM_RefreshList(benchmark::State &State) {
  const bool Everybody = State.range(0) != 0;
  if (!Ready(State, Everybody))
    return;
  TViewer &V = Viewer();
  TPeopleListForm &List = V.List();
  TPeopleList &People = V.People();
  if (!Everybody) {
    const int Family = LargestFamily();
    TPeopleList::TBatch Batch(People);
    for (int i = 0; i < PersonCount; ++i)
      if (PersonTable[i].FamilyIndex == Family)
        People.SetListState(i, PersonTable[i].StoneIndex == -1 ? uint8_t(lsListedNoStone)
                                                               : uint8_t(lsListed));
  }
  State.SetLabel(Everybody ? "everybody listed" : "the largest family listed");
  int Row = 0;
  while (Row < List.RowCount() && People.ListState(List.PersonAtRow(Row)) != lsListed)
    ++Row;
  if (Row == List.RowCount()) {
    State.SkipWithError("nobody with a grave is listed");
    return;
  }
  const int Person = List.PersonAtRow(Row);
  // The grave in view: the detail map repaints where a circle changed.
  V.Detail().CenterOnStone(PersonTable[Person].StoneIndex);
  PumpUntil([] { return true; });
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
BENCHMARK(BM_RefreshList)->Arg(0)->Arg(1)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  TPersonIterator It{*TestRecords()};
  It.Reset();
  while (It.Next())
    if (It.StoneIndex() != -1)
      ++PeopleOn[It.StoneIndex()];
  const int Stone = int(std::max_element(PeopleOn.begin(), PeopleOn.end()) - PeopleOn.begin());
  int Lines = 0;
  for (auto _ : State) {
    const QString Text = TDetailMapWithPeopleInfoForm::FillStoneInfo(*TestRecords(), Stone);
    Lines = int(Text.count(QLatin1Char('\n'))) + 1;
    benchmark::DoNotOptimize(Text.constData());
  }
  State.counters["people"] = PeopleOn[Stone];
  State.counters["lines"] = Lines;
}
BENCHMARK(BM_FillStoneInfo)->Unit(benchmark::kMicrosecond);

// The hover label's work for a resting pointer, with the zoom bar at its
// middle (where labels show, and with them the hover label, also over a
// large cemetery whose opening view is far out) over the middle stone of
// the table, and everybody listed: the
// stone under the pointer and, over one, its text. The pointer visits a
// grid of points over the detail map's client area.
void BM_Hover(benchmark::State &State) {
  if (!Ready(State))
    return;
  TViewer &V = Viewer();
  V.ZoomBar()->setValue(500);
  // Among the graves, wherever the opening view lay.
  V.Detail().CenterOnStone(StoneCount / 2);
  PumpUntil([] { return true; });
  const TMapDisplay &Map = V.Detail().MapDisplay();
  const TRect View = V.Detail().ViewRect();
  std::vector<TPoint> Points;
  for (int Y = View.Top + 5; Y < View.Bottom; Y += 23)
    for (int X = View.Left + 3; X < View.Right; X += 17)
      Points.push_back({X, Y});
  TTimings T;
  size_t Next = 0;
  long long Hits = 0;
  for (auto _ : State) {
    const TPoint &P = Points[Next++ % Points.size()];
    T.Start();
    const int Stone = Map.StoneAt(P.X, P.Y);
    if (Stone != -1) {
      const QString Text = TDetailMapWithPeopleInfoForm::FillStoneInfo(*TestRecords(), Stone);
      benchmark::DoNotOptimize(Text.constData());
      ++Hits;
    }
    T.Stop(&State);
  }
  T.Report(State);
  State.counters["on_stone_share"] = double(Hits) / double(State.iterations());
  State.SetLabel(Map.LabelsFit() ? "labels shown" : "labels not shown: no hover label");
}
BENCHMARK(BM_Hover)->Iterations(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
