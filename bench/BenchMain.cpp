// The benchmarks' entry: a QApplication set up as the viewer's, on an
// off-screen 1920x1080 screen unless the environment names a platform.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <QApplication>
#include <QByteArray>

#include "ViewerFixture.h"
#include "app/ApplicationWindows.h"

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

} // namespace

int main(int argc, char **argv) {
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
    // Every window, dialog and canvas a benchmark kept goes before App.
    CloseViewer();
  }
  if (!Configuration.empty())
    std::remove(Configuration.c_str());
  return 0;
}
