#include "app/StartUp.h"

#include <dlfcn.h>

#include <QEvent>
#include <QTimer>
#include <QWidget>

TFontConfigLoader::TFontConfigLoader() {
  // Looked up rather than linked: present exactly where Qt's font database
  // uses it, and loaded with Qt already.
  using TFcInit = int (*)();
  if (auto Init = reinterpret_cast<TFcInit>(dlsym(RTLD_DEFAULT, "FcInit")))
    FThread = std::thread(Init);
}

void TFontConfigLoader::Join() {
  if (FThread.joinable())
    FThread.join();
}

namespace {

class TFirstPaintWatch : public QObject {
public:
  TFirstPaintWatch(QWidget *Window, std::function<void()> Work)
      : QObject(Window), FWork(std::move(Work)) {
    Window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *Watched, QEvent *E) override {
    if (E->type() == QEvent::Paint) {
      Watched->removeEventFilter(this);
      // Queued: after the paint has gone to the screen.
      QTimer::singleShot(0, parent(), std::move(FWork));
      deleteLater();
    }
    return false;
  }

private:
  std::function<void()> FWork;
};

} // namespace

void RunAfterFirstPaint(QWidget *Window, std::function<void()> Work) {
  new TFirstPaintWatch(Window, std::move(Work));
}
