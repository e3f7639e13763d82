// The program: creates its windows, shows the main window and runs until it
// is closed.
//
//   tarnwick-map [--records DIR] [PERSON-NUMBER]
//
// --records reads the cemetery's record files from DIR instead of the
// built-in ones; a folder that breaks a rule stops the program, its faults
// on standard error, exit status 2. Without it, the folder that last opened
// cleanly is read again.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <QApplication>
#include <QFile>

#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "app/RecordFolders.h"
#include "app/StartUp.h"
#include "records/RecordFolder.h"

int main(int argc, char **argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("usage: tarnwick-map [--records DIR] [PERSON-NUMBER]\n"
                "Shows the cemetery's map and burial records; PERSON-NUMBER is listed and\n"
                "brought to the middle of the map. --records DIR reads the record files of\n"
                "DIR in place of the built-in ones.\n");
    return 0;
  }
  std::string RecordsDir;
  if (const int Status = TakeRecordsOption(argc, argv, "tarnwick-map", RecordsDir))
    return Status;
  // The first argument as given: Qt takes its own options out of argv.
  const std::optional<std::string> First =
      argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
  // The records are read while the application connects to the display and
  // makes its windows; the window takes the reading over.
  NameApplication();
  TRecordFolders::ReadAhead(RecordsDir.empty() ? TRecordFolders::RememberedFolder()
                                               : QFile::decodeName(RecordsDir.c_str()));
  TFontConfigLoader Fonts;
  QApplication App(argc, argv);
  Fonts.Join();
  SetUpApplication(App);
  // The window shows at once; records from a folder are read meanwhile.
  TApplicationWindows Windows(TRecordSet::BuiltIn());
  Windows.SetCommandLine(First);
  Windows.OpenAtStart(RecordsDir);
  Windows.MainForm->show();
  return App.exec();
}
