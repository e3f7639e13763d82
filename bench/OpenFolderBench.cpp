// Opening a records folder from the running window, as File → Open Records
// Folder... does: the folder read off the window's thread, then its records
// put in every window and the detail map painted with them. The folder is
// TW_BENCH_OPEN_RECORDS (skipped without it), e.g. a set made by
// tools/gendata/gendata.py --scale 236. /0 reads the files each time, as
// the first open after they changed; /1 opens from their compiled form kept
// in the cache.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include "ViewerFixture.h"
#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "app/RecordFolders.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "records/RecordCache.h"

namespace {

void BM_OpenRecordsFolder(benchmark::State &State) {
  const char *Dir = std::getenv("TW_BENCH_OPEN_RECORDS");
  if (!Dir || !*Dir) {
    State.SkipWithError("TW_BENCH_OPEN_RECORDS names no folder");
    return;
  }
  // The folder opened is remembered: in settings of the run's own, not the user's.
  QTemporaryDir Settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
  // And the compiled forms kept in a cache of its own.
  qputenv("XDG_CACHE_HOME", QFile::encodeName(Settings.filePath(QStringLiteral("cache"))));
  const bool Kept = State.range(0) != 0;
  const std::string Form = RecordCachePath(
      QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                        QStringLiteral("/records"))
          .toStdString(),
      QFile::encodeName(QDir(QString::fromLocal8Bit(Dir)).absolutePath()).toStdString());
  TViewerSession V(std::nullopt, QSize(ScreenWidth, ScreenHeight));
  TRecordFolders &Folders = V.Main().RecordFolders();
  TPaintCounter Painted(V.Detail().viewport());
  double Read = 0, Swap = 0, Shown = 0;
  bool Warmed = false;
  for (auto _ : State) {
    // Untimed: the form of the reading before is written whole.
    State.PauseTiming();
    PumpUntil([&] { return !Folders.IsKeeping(); });
    State.ResumeTiming();
    if (!Kept) {
      std::remove(Form.c_str());
    } else if (!Warmed) {
      // The files read once, untimed, to make the form.
      State.PauseTiming();
      Folders.Open(QString::fromLocal8Bit(Dir));
      PumpUntil([&] { return !Folders.IsReading() && !Folders.IsKeeping(); });
      Warmed = true;
      State.ResumeTiming();
    }
    QElapsedTimer Clock;
    Clock.start();
    bool Ended = false;
    double AtReplace = 0;
    const auto Replaced = QObject::connect(&V.People(), &TPeopleList::RecordsReplaced,
                                           [&] { AtReplace = Clock.nsecsElapsed() / 1e6; });
    const auto Connection = QObject::connect(
        &Folders, &TRecordFolders::ReadingEnded,
        [&](const QString &, const QStringList &Faults) { Ended = Faults.isEmpty(); });
    Folders.Open(QString::fromLocal8Bit(Dir));
    if (!PumpUntil([&] { return !Folders.IsReading(); }) || !Ended) {
      State.SkipWithError("the folder did not open");
      break;
    }
    QObject::disconnect(Connection);
    QObject::disconnect(Replaced);
    const double AtSwap = Clock.nsecsElapsed() / 1e6;
    Painted.Reset();
    V.Detail().viewport()->repaint();
    PumpUntil([&] { return Painted.Paints() > 0; });
    const double Total = Clock.nsecsElapsed() / 1e6;
    State.SetIterationTime(Total / 1000);
    Read += AtReplace;
    Swap += AtSwap - AtReplace;
    Shown += Total - AtSwap;
  }
  const double N = double(State.iterations());
  // Read and prepared off the window's thread; then the windows rebuilt.
  State.counters["read_ms"] = N > 0 ? Read / N : 0;
  State.counters["swap_ms"] = N > 0 ? Swap / N : 0;
  State.counters["paint_after_ms"] = N > 0 ? Shown / N : 0;
  State.counters["stones"] = V.People().Records().StoneCount();
}
BENCHMARK(BM_OpenRecordsFolder)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
