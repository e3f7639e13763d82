#pragma once
// The windows the program creates at start, each once, in this order; the
// entry owns them, and a test can build a fresh set.

#include <memory>
#include <optional>
#include <string>

#include "records/RecordSet.h"

class QApplication;
class TAboutBox;
class TAddClickedStoneInfoDlg;
class TMainForm;
class TPeopleSelectionDlg;
class TPrintForm;

// The program's name, which its settings and cache are kept under; may be
// given before the application object is made.
void NameApplication();
// The program's look: the desktop's UI face at the design's 8 points.
void SetUpApplication(QApplication &App);

class TApplicationWindows {
public:
  // Records: what the windows show until others are opened.
  explicit TApplicationWindows(TRecordSetPtr Records);
  ~TApplicationWindows();
  TApplicationWindows(const TApplicationWindows &) = delete;
  TApplicationWindows &operator=(const TApplicationWindows &) = delete;

  // Given before the main window is first shown.
  void SetCommandLine(const std::optional<std::string> &FirstArgument);
  // The records to open as the window opens: --records DIR (whose faults
  // end the program with status 2), else the folder that last opened
  // cleanly (whose faults show over the records in use), else none.
  void OpenAtStart(const std::string &CommandLineFolder);

  std::unique_ptr<TMainForm> MainForm;
  std::unique_ptr<TPeopleSelectionDlg> PeopleSelectionDlg;
  std::unique_ptr<TPrintForm> PrintForm;
  std::unique_ptr<TAddClickedStoneInfoDlg> AddClickedStoneInfoDlg;
  std::unique_ptr<TAboutBox> AboutBox;
};
