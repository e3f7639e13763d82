// The benchmarks' entry: a QApplication set up as the viewer's, on an
// off-screen 1920x1080 screen unless the environment names a platform, over
// the built-in records or, with TW_BENCH_RECORDS=DIR, the record folder DIR.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>

#include "ViewerFixture.h"
#include "tests/support/TestRecords.h"
#include "app/ApplicationWindows.h"
#include "records/RecordFolder.h"
#include "tests/support/TestRecords.h"

namespace {

// The off-screen platform's screen is 800x600 unless a configuration file
// gives it another size.
std::string WriteScreenConfiguration() {
  const std::string Path =
      "/tmp/tarnwick-bench-screen-" + std::to_string(QCoreApplication::applicationPid()) + ".json";
  std::FILE *F = std::fopen(Path.c_str(), "w");
  if (!F)
    return std::string();
  // No window frame, as on an X server without a window manager: the
  // maximised main window is the whole screen.
  std::fputs("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"Bench\", \"x\": 0, \"y\": "
             "0, \"width\": 1920, "
             "\"height\": 1080, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
             F);
  std::fclose(F);
  return Path;
}

// The process's peak resident memory (VmHWM), in kB; -1 where unknown.
long PeakResidentKb() {
  std::FILE *F = std::fopen("/proc/self/status", "r");
  if (!F)
    return -1;
  char Line[256];
  long Kb = -1;
  while (std::fgets(Line, sizeof Line, F))
    if (std::sscanf(Line, "VmHWM: %ld kB", &Kb) == 1)
      break;
  std::fclose(F);
  return Kb;
}

} // namespace

int main(int argc, char **argv) {
  // Before anything reads the records: a folder that cannot be used stops
  // the run, rather than measuring the built-in set under its name.
  if (const char *Dir = std::getenv("TW_BENCH_RECORDS"); Dir && *Dir) {
    const auto Start = std::chrono::steady_clock::now();
    // The benchmarks measure the records the tests' support gives them.
    qputenv("TW_TEST_RECORDS", Dir);
    TestRecords();
    SetRecordsOpenMs(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                               Start)
                         .count());
    // The reading's own peak, then the rest of the run's from what stays.
    std::fprintf(stderr, "peak resident memory while reading the records (VmHWM): %.1f MB\n",
                 PeakResidentKb() / 1024.0);
    if (std::FILE *F = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", F);
      std::fclose(F);
    }
  }
  const QByteArray Platform = qgetenv("QT_QPA_PLATFORM");
  std::string Configuration;
  if (Platform.isEmpty() || Platform == "offscreen") {
    Configuration = WriteScreenConfiguration();
    if (!Configuration.empty())
      qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + Configuration.c_str());
  }
  {
    QApplication App(argc, argv);
    SetUpApplication(App);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The run's peak after the records were read (the whole run's with the
    // built-in records): the windows with everybody listed, after what the
    // benchmarks did with them.
    std::fprintf(stderr, "peak resident memory (VmHWM): %.1f MB\n", PeakResidentKb() / 1024.0);
    // Every window, dialog and canvas a benchmark kept goes before App.
    CloseViewer();
  }
  if (!Configuration.empty())
    std::remove(Configuration.c_str());
  return 0;
}
