// The random exerciser as a program:
//   tarnwick_exerciser [--seed N] [--events N] [--trace]
// It prints the seed first, so that any run can be repeated exactly.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "Exerciser.h"
#include "tests/support/ViewerSession.h"

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own file dialog, whose name field the exerciser types into.
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication App(argc, argv);
  uint64_t Seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  long Events = 2000;
  const QStringList Args = QApplication::arguments();
  bool Trace = false;
  for (int i = 1; i < Args.size(); ++i) {
    if (Args[i] == "--trace") {
      Trace = true;
      continue;
    }
    bool Ok = false;
    if (Args[i] == "--seed" && i + 1 < Args.size())
      Seed = Args[++i].toULongLong(&Ok);
    else if (Args[i] == "--events" && i + 1 < Args.size())
      Events = Args[++i].toLong(&Ok);
    if (!Ok || Events < 0) {
      std::fprintf(stderr, "usage: tarnwick_exerciser [--seed N] [--events N] [--trace]\n");
      return 2;
    }
  }
  std::printf("exerciser: seed %llu, %ld events\n", static_cast<unsigned long long>(Seed), Events);
  std::fflush(stdout);
  // The folders opened are remembered here, not in the user's settings.
  QTemporaryDir Scratch;
  if (!Scratch.isValid()) {
    std::fprintf(stderr, "tarnwick_exerciser: no temporary folder\n");
    return 2;
  }
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Scratch.filePath("settings"));
  // And their compiled forms kept here.
  qputenv("XDG_CACHE_HOME", QFile::encodeName(Scratch.filePath("cache")));
  // The start-up windows with the program's look, the main window shown.
  TViewerSession Session;
  TExerciser Exerciser(Session, Seed);
  Exerciser.Trace = Trace;
  QTemporaryDir PrintFolder;
  if (PrintFolder.isValid())
    Exerciser.PrintFolder = PrintFolder.path().toStdString();
  Exerciser.RecordsFolder = Scratch.filePath("records").toStdString();
  const TExerciserResult R = Exerciser.Run(Events);
  if (!R.Ok) {
    std::printf("FAILED: %s\n", R.Failure.c_str());
    std::printf("0 passed, 1 failed\n");
    return 1;
  }
  for (const auto &[Kind, Count] : R.Kinds)
    std::printf("  %-28s %ld\n", Kind.c_str(), Count);
  std::printf("  documents printed to PDF     %ld\n", R.Printed);
  std::printf("  records put in use           %ld\n", R.RecordsReplaced);
  std::printf("  folders refused with faults  %ld\n", R.FaultsShown);
  std::printf("  dialogs answered after that  %ld\n", R.AnsweredAfterSwap);
  std::printf("exerciser: %ld events, every check held\n1 passed, 0 failed\n", R.Events);
  return 0;
}
