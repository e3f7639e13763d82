// The program: creates its windows, shows the main window and runs until it
// is closed.
#include <QApplication>

#include "windows/ApplicationWindows.h"
#include "windows/MainFormUnit.h"

int main(int argc, char **argv) {
  QApplication App(argc, argv);
  SetUpApplication(App);
  TApplicationWindows Windows;
  const QStringList Arguments = QApplication::arguments();
  if (Arguments.size() > 1)
    Windows.SetCommandLine(Arguments.at(1).toStdString());
  Windows.MainForm->show();
  return App.exec();
}
