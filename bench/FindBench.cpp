// The find, one keystroke at a time: as the index answers it (over the
// sample's people and over 100,000 invented ones), and as the find field
// shows it (the key event through to the paint of the results); and the
// making of the index.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include "ViewerFixture.h"
#include "find/FindIndex.h"
#include "people/FindField.h"
#include "people/PeopleListUnit.h"
#include "tests/support/SyntheticPeople.h"
#include "tests/support/TestRecords.h"

namespace {

constexpr int Synthetic = 100000;

// What visitors type: each query a key at a time from an empty field, then
// taken back with Backspace, key by key, to empty again.
const char *const Queries[] = {"patience",  "akman",  "thomson", "1858",     "patience young",
                               "widow of joseph", "smith", "mary ann", "in memory", "e",
                               "zzq",       "452",    "r21 30"};

struct TKey {
  QString Typed; // the field's text after the key
  QChar Char;    // the character typed; null for Backspace
};

const std::vector<TKey> &Keys() {
  static const std::vector<TKey> All = [] {
    std::vector<TKey> Out;
    for (const char *Q : Queries) {
      const QString S = QString::fromLatin1(Q);
      for (int n = 1; n <= S.size(); ++n)
        Out.push_back({S.left(n), S[n - 1]});
      for (int n = int(S.size()) - 1; n >= 0; --n)
        Out.push_back({S.left(n), QChar()});
    }
    return Out;
  }();
  return All;
}

// Each keystroke of Keys, this many times in all.
constexpr int Rounds = 4;
int KeyIterations() { return int(Keys().size()) * Rounds; }

std::vector<TFindPerson> PeopleFor(int Which) {
  return Which == 0 ? TFindIndex::RecordPeople(*TestRecords()) : synthetic::People(Synthetic);
}

TFindIndex &Index(int Which) {
  static std::unique_ptr<TFindIndex> Made[2];
  if (!Made[Which])
    Made[Which] = std::make_unique<TFindIndex>(PeopleFor(Which));
  return *Made[Which];
}

const char *const Labels[] = {"sample", "100000 invented"};

// The index alone: Find for the field's text after each key.
void BM_FindKeystroke(benchmark::State &State) {
  const int Which = int(State.range(0));
  TFindIndex &I = Index(Which);
  TTimings T;
  size_t K = 0;
  long Found = 0;
  for (auto _ : State) {
    const TKey &Key = Keys()[K++ % Keys().size()];
    T.Start();
    const TFindResults R = I.Find(Key.Typed);
    T.Stop(&State);
    Found += R.Total();
  }
  T.Report(State);
  State.counters["people"] = I.PersonCount();
  State.counters["found_per_key"] = double(Found) / double(K);
  State.SetLabel(Labels[Which]);
}
BENCHMARK(BM_FindKeystroke)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(KeyIterations())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The field as a person uses it: a key pressed in its line and released,
// then the event loop until the results are painted. Arg 0: the viewer's
// own field over its people list, at 1920x1080; arg 1: a field of the same
// size on its own over 100,000 invented people.
void BM_FindFieldKeystroke(benchmark::State &State) {
  const int Which = int(State.range(0));
  TFindField *Field = nullptr;
  static std::unique_ptr<QWidget> Alone;
  if (Which == 0) {
    TViewer &V = Viewer();
    if (!V.Error.empty() || !V.Reset(false)) {
      State.SkipWithError(V.Error.empty() ? "the opening view was never painted" : V.Error.c_str());
      return;
    }
    V.List().OpenFind();
    Field = V.List().FindField();
  } else {
    if (!Alone) {
      Alone = std::make_unique<QWidget>();
      auto *F = new TFindField([]() -> TFindIndex & { return Index(1); }, Alone.get());
      F->setObjectName(QStringLiteral("AloneFindField"));
      Alone->resize(249, 700);
      F->setGeometry(Alone->rect());
      ReleaseAtClose([] { Alone.reset(); });
    }
    Alone->show();
    Field = Alone->findChild<TFindField *>(QStringLiteral("AloneFindField"));
    Field->Open();
  }
  QLineEdit *Edit = Field->Edit();
  QWidget *Results = Field->ResultsView()->viewport();
  TPaintCounter Paints(Results);
  // The field shown and painted before the first key.
  PumpUntil([&] { return Paints.Paints() > 0; });
  TTimings T;
  size_t K = 0;
  int Missed = 0, Wrong = 0;
  for (auto _ : State) {
    const TKey &Key = Keys()[K++ % Keys().size()];
    Paints.Reset();
    T.Start();
    const int Code = Key.Char.isNull() ? int(Qt::Key_Backspace) : int(Qt::Key_A);
    const QString Text = Key.Char.isNull() ? QString() : QString(Key.Char);
    QKeyEvent Press(QEvent::KeyPress, Code, Qt::NoModifier, Text);
    QKeyEvent Release(QEvent::KeyRelease, Code, Qt::NoModifier, Text);
    QApplication::sendEvent(Edit, &Press);
    QApplication::sendEvent(Edit, &Release);
    if (!PumpUntil([&] { return Paints.Paints() > 0; }))
      ++Missed;
    T.Stop(&State);
    if (Edit->text() != Key.Typed)
      ++Wrong;
  }
  Field->Close();
  if (Alone)
    Alone->hide();
  if (Missed)
    State.SkipWithError("a keystroke's results were never painted");
  else if (Wrong)
    State.SkipWithError("the field's text did not follow the keys");
  T.Report(State);
  State.SetLabel(Labels[Which]);
}
BENCHMARK(BM_FindFieldKeystroke)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(KeyIterations())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Making the index from plain records (the records read, folded, counted).
void BM_FindIndexBuild(benchmark::State &State) {
  const int Which = int(State.range(0));
  const std::vector<TFindPerson> People = PeopleFor(Which);
  for (auto _ : State) {
    TFindIndex I(People);
    benchmark::DoNotOptimize(I.PersonCount());
  }
  State.counters["people"] = double(People.size());
  State.SetLabel(Labels[Which]);
}
BENCHMARK(BM_FindIndexBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Taking a person with the map zoomed right out: the zoom in to the least
// scale with labels (layouts by halves) and the centring, through the paints.
void BM_FindTakeZoomedOut(benchmark::State &State) {
  TViewer &V = Viewer();
  if (!V.Error.empty() || !V.Reset(false)) {
    State.SkipWithError(V.Error.empty() ? "the opening view was never painted" : V.Error.c_str());
    return;
  }
  TPeopleListForm &List = V.List();
  // Patience Young, whom "patience young" finds.
  TFindIndex &I = Index(0);
  const int Person = I.Find(QStringLiteral("patience young")).First();
  TTimings T;
  for (auto _ : State) {
    V.ResetCounters();
    V.ZoomBar()->setValue(V.ZoomBar()->maximum());
    PumpUntil([&] { return V.DetailPaints->Paints() > 0; });
    V.ResetCounters();
    T.Start();
    List.TakeFoundPerson(Person);
    PumpUntil([&] { return V.DetailPaints->Paints() > 0; });
    T.Stop(&State);
  }
  T.Report(State);
}
BENCHMARK(BM_FindTakeZoomedOut)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
