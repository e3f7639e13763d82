// The records dialog's lists at the dialog's size: every painted family row
// walks the whole person table, every individual row its family's start.
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

#include "ViewerFixture.h"
#include "people/PeopleSelectionDlgUnit.h"
#include "records/SurveyUnit.h"
#include "app/ApplicationWindows.h"

namespace {

// One dialog for each run, gone with it: a dialog kept for the process would
// be destroyed after the application, and crash the program at its exit.
std::unique_ptr<TPeopleSelectionDlg> ShownDialog() {
  SetUpApplication(*qApp);
  auto D = std::make_unique<TPeopleSelectionDlg>();
  D->show();
  QApplication::processEvents();
  return D;
}

// ListEverybody (ViewerFixture.h): with nobody listed a family's walk stops at
// its first member; with everybody listed every walk runs to the table's end.

const char *ListedLabel(int64_t On) { return On ? "everybody listed" : "nobody listed"; }

// The last page: its families' members lie at the table's end.
void BM_FamilyListRepaint(benchmark::State &State) {
  const auto Shown = ShownDialog();
  TPeopleSelectionDlg &D = *Shown;
  ListEverybody(State.range(0) != 0);
  QScrollBar *Bar = D.FamilyNameListBox->verticalScrollBar();
  Bar->setValue(Bar->maximum());
  for (auto _ : State)
    D.FamilyNameListBox->viewport()->repaint();
  State.SetLabel(ListedLabel(State.range(0)));
  ClearListStates();
}
BENCHMARK(BM_FamilyListRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One page down and back up at the list's end, each move painted at once.
void BM_FamilyListPageScroll(benchmark::State &State) {
  const auto Shown = ShownDialog();
  TPeopleSelectionDlg &D = *Shown;
  ListEverybody(State.range(0) != 0);
  QScrollBar *Bar = D.FamilyNameListBox->verticalScrollBar();
  const int Low = Bar->maximum() - Bar->pageStep();
  bool Down = true;
  for (auto _ : State) {
    Bar->setValue(Down ? Bar->maximum() : Low);
    D.FamilyNameListBox->viewport()->repaint();
    Down = !Down;
  }
  State.SetLabel(ListedLabel(State.range(0)));
  ClearListStates();
}
BENCHMARK(BM_FamilyListPageScroll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The largest family with all its rows selected.
void BM_IndividualListRepaint(benchmark::State &State) {
  const auto Shown = ShownDialog();
  TPeopleSelectionDlg &D = *Shown;
  ListEverybody(State.range(0) != 0);
  int Largest = 4, Most = 0;
  for (int f = 4; f < FamilyNameCount; ++f) {
    int N = 0;
    for (int i = 0; i < PersonCount; ++i)
      N += PersonTable[i].FamilyIndex == f;
    if (N > Most) {
      Most = N;
      Largest = f;
    }
  }
  QListView *Families = D.FamilyNameListBox;
  Families->setCurrentIndex(Families->model()->index(Largest - 4, 0));
  D.SelectAllButton->click();
  D.RestOfNameListBox->verticalScrollBar()->setValue(
      D.RestOfNameListBox->verticalScrollBar()->maximum());
  for (auto _ : State)
    D.RestOfNameListBox->viewport()->repaint();
  State.SetLabel(ListedLabel(State.range(0)));
  ClearListStates();
}
BENCHMARK(BM_IndividualListRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
