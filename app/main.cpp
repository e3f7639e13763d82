// The program: creates its windows, shows the main window and runs until it
// is closed.
#include <optional>
#include <string>

#include <QApplication>

#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"

int main(int argc, char **argv) {
  // The first argument as given: Qt takes its own options out of argv.
  const std::optional<std::string> First =
      argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
  QApplication App(argc, argv);
  SetUpApplication(App);
  TApplicationWindows Windows;
  Windows.SetCommandLine(First);
  Windows.MainForm->show();
  return App.exec();
}
