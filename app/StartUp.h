#pragma once
// What the start does beside the main window's construction or after its
// first paint, so that the window shows as soon as a bare one would.

#include <functional>
#include <thread>

class QWidget;

// Loads the desktop's font configuration (fontconfig, where Qt draws text
// with it) on a thread of its own, while the application object connects to
// the display: the first text measured would otherwise wait for it.
class TFontConfigLoader {
public:
  TFontConfigLoader();
  ~TFontConfigLoader() { Join(); }
  TFontConfigLoader(const TFontConfigLoader &) = delete;
  TFontConfigLoader &operator=(const TFontConfigLoader &) = delete;
  // Before the first widget is made.
  void Join();

private:
  std::thread FThread;
};

// Runs Work from the event loop once Window has painted; given before
// Window is first shown, after its first paint.
void RunAfterFirstPaint(QWidget *Window, std::function<void()> Work);
