#pragma once
// The program's start-up windows as tests, benchmarks and the exerciser
// start them: a fresh set with the program's look, the command line given,
// the main window shown and its first activation done.

#include <memory>
#include <optional>
#include <string>

#include <QSize>
#include <QWidget>

#include "records/RecordSet.h"

class TApplicationWindows;
class TDetailMapWithPeopleInfoForm;
class TMainForm;
class TOverviewMapForm;
class TPeopleList;
class TPeopleListForm;
class TPeopleSelectionDlg;
class TPrintForm;

class TViewerSession {
public:
  // Size: a size to give the main window instead of the screen's, as on a
  // screen of that size.
  // Records: those of the tests (TestRecords) unless given.
  explicit TViewerSession(std::optional<std::string> Argument = std::nullopt,
                          std::optional<QSize> Size = std::nullopt, TRecordSetPtr Records = nullptr);
  ~TViewerSession();
  TViewerSession(const TViewerSession &) = delete;
  TViewerSession &operator=(const TViewerSession &) = delete;

  TApplicationWindows &Windows() { return *FWindows; }
  TMainForm &Main();
  TDetailMapWithPeopleInfoForm &Detail();
  TOverviewMapForm &Overview();
  TPeopleListForm &List();
  TPeopleList &People();
  TPeopleSelectionDlg &Records();
  TPrintForm &Print();

  // Everybody in the list (state 2, or 1 without a grave), or nobody, in
  // one change.
  void ListEverybody(bool On);

private:
  std::unique_ptr<TApplicationWindows> FWindows;
};

// A child of Parent by object name; null when it has none.
QWidget *FindNamed(const QWidget *Parent, const char *Name);
template <class T> T *Named(const QWidget *Parent, const char *Name) {
  return qobject_cast<T *>(FindNamed(Parent, Name));
}
