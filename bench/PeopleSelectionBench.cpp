// The records dialog's lists at the dialog's size: every painted family row
// walks the whole person table, every individual row its family's start.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

#include "ViewerFixture.h"
#include "people/PeopleSelectionDlgUnit.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

// The viewer's own records dialog, shown beside its main window: it reads
// that window's people list, and it goes with the viewer at CloseViewer,
// before the application.
TPeopleSelectionDlg &Dialog() {
  TPeopleSelectionDlg &D = Viewer().Records();
  if (!D.isVisible()) {
    D.show();
    QApplication::processEvents();
  }
  return D;
}

QListView *Families(TPeopleSelectionDlg &D) { return Named<QListView>(&D, "FamilyNameListBox"); }
QListView *Individuals(TPeopleSelectionDlg &D) { return Named<QListView>(&D, "RestOfNameListBox"); }

// TViewerSession::ListEverybody: with nobody listed a family's walk stops at
// its first member; with everybody listed every walk runs to the table's end.

const char *ListedLabel(int64_t On) { return On ? "everybody listed" : "nobody listed"; }

// The last page: its families' members lie at the table's end.
void BM_FamilyListRepaint(benchmark::State &State) {
  TPeopleSelectionDlg &D = Dialog();
  Viewer().ListEverybody(State.range(0) != 0);
  QListView *List = Families(D);
  QScrollBar *Bar = List->verticalScrollBar();
  Bar->setValue(Bar->maximum());
  for (auto _ : State)
    List->viewport()->repaint();
  State.SetLabel(ListedLabel(State.range(0)));
  Viewer().ListEverybody(false);
}
BENCHMARK(BM_FamilyListRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One page down and back up at the list's end, each move painted at once.
void BM_FamilyListPageScroll(benchmark::State &State) {
  TPeopleSelectionDlg &D = Dialog();
  Viewer().ListEverybody(State.range(0) != 0);
  QListView *List = Families(D);
  QScrollBar *Bar = List->verticalScrollBar();
  const int Low = Bar->maximum() - Bar->pageStep();
  bool Down = true;
  for (auto _ : State) {
    Bar->setValue(Down ? Bar->maximum() : Low);
    List->viewport()->repaint();
    Down = !Down;
  }
  State.SetLabel(ListedLabel(State.range(0)));
  Viewer().ListEverybody(false);
}
BENCHMARK(BM_FamilyListPageScroll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The largest family with all its rows selected.
void BM_IndividualListRepaint(benchmark::State &State) {
  TPeopleSelectionDlg &D = Dialog();
  Viewer().ListEverybody(State.range(0) != 0);
  int Largest = RecordTables().FirstPersonFamily, Most = 0;
  for (int f = RecordTables().FirstPersonFamily; f < FamilyNameCount; ++f) {
    int N = 0;
    for (int i = 0; i < PersonCount; ++i)
      N += PersonTable[i].FamilyIndex == f;
    if (N > Most) {
      Most = N;
      Largest = f;
    }
  }
  QListView *Family = Families(D);
  QListView *People = Individuals(D);
  Family->setCurrentIndex(Family->model()->index(Largest - RecordTables().FirstPersonFamily, 0));
  Named<QPushButton>(&D, "SelectAllButton")->click();
  People->verticalScrollBar()->setValue(People->verticalScrollBar()->maximum());
  for (auto _ : State)
    People->viewport()->repaint();
  State.SetLabel(ListedLabel(State.range(0)));
  Viewer().ListEverybody(false);
}
BENCHMARK(BM_IndividualListRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
