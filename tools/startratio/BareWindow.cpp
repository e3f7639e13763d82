// The yardstick of the start-ratio measurement: an empty Qt 6 main window
// shown maximised, nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
  QApplication App(argc, argv);
  QMainWindow Window;
  Window.setWindowTitle(QStringLiteral("Bare window"));
  Window.showMaximized();
  return App.exec();
}
