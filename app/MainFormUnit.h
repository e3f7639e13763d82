#pragma once
// The main window: people list, overview, the people-aware detail map and
// the zoom bar with "About". It owns the people list that every window shows.

#include <memory>
#include <optional>
#include <string>

#include <QPointer>
#include <QStringList>

#include "display/MapView.h"
#include "mapwindows/BaseFormUnit.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"

class QDialog;
class QLabel;
class QPushButton;
class TAboutBox;
class TAddClickedStoneInfoDlg;
class TFontCheck;
class TMainMenu;
class TPeopleListForm;
class TRecordFolders;
class TTransientNotice;

constexpr TDetailArea WholeMapArea = {0.5, 0.5, 1, 1};
// About the graves the opening area may hold, for an even spread of them.
constexpr double MostGravesInOpeningArea = 200;

class TMainForm : public TBaseForm, public TStonePeopleHost {
  Q_OBJECT
public:
  // The records shown until others are opened.
  explicit TMainForm(TRecordSetPtr Records, QWidget *Parent = nullptr);
  ~TMainForm() override;

  bool ShowHighlights() const override { return true; }

  // The dialogs this window opens; created by the application beside it.
  void SetDialogs(TAddClickedStoneInfoDlg *StoneDlg, TAboutBox *About);
  // The records dialog and the print dialog, opened from the people list;
  // their buttons stay disabled until they are given.
  void SetSearchDialog(QDialog *Dialog);
  void SetPrintDialog(QDialog *Dialog);
  // Reads Folder as the window opens, the panes covered until it is read:
  // its records then open as the window's first. Without FaultsToCaller, a
  // folder that fails shows its faults over the records in use.
  void OpenAtStart(const QString &Folder, bool FaultsToCaller = false);
  // The person number from the command line, applied at the first activation.
  void SetCommandLinePerson(std::optional<uint32_t> Number) { FCommandLinePerson = Number; }

  bool ConfirmAddStonePeople(const QString &Text) override;
  // Says for a few seconds, over the map, where a printed file went.
  void ShowPrintedFile(const QString &Name);

  TPeopleListForm *PeopleListForm() const { return FPeopleListForm; }
  TMainMenu *Menu() const { return FMenu; }
  TRecordFolders &RecordFolders() const { return *FRecordFolders; }
  // A grave chosen by name (the find, the records dialog): in the middle of
  // the detail map, close enough for the names to show.
  void ShowChosenGrave(int Stone);

signals:
  // The first activation has laid the panes out and opened the map.
  void Activated();

protected:
  void showEvent(QShowEvent *E) override;
  void resizeEvent(QResizeEvent *E) override;
  bool eventFilter(QObject *Watched, QEvent *E) override;
  // Enter presses the focused button, as Space does.
  void keyPressEvent(QKeyEvent *E) override;

private:
  TMainForm(std::unique_ptr<TPeopleList> List, QWidget *Parent);
  void RecordsChanged();
  // Whether every character of the records in use has a font.
  void CheckRecordsFonts();
  void ReadingStarted(const QString &Folder);
  void ReadingEnded(const QString &Folder, const QStringList &Faults);
  void PlaceCover();
  void FormActivate();
  void AboutButtonClick();
  void BuildMenu();
  void ShowShortcuts();
  void ApplyCommandLinePerson();
  void ShowOpeningView();
  // A grave with nobody recorded taken from the find: shown as a found
  // person's, and ringed.
  void ShowFoundEmptyGrave(int Stone);

  std::unique_ptr<TPeopleList> FPeopleList;
  TPeopleListForm *FPeopleListForm;
  QPushButton *FAboutButton;
  TMainMenu *FMenu;
  TRecordFolders *FRecordFolders;
  QDialog *FPrintDialog = nullptr;
  TAddClickedStoneInfoDlg *FStoneDlg = nullptr;
  TAboutBox *FAboutBox = nullptr;
  TTransientNotice *FNotice;
  QPointer<TFontCheck> FFontCheck;
  QWidget *FReading;
  QLabel *FReadingLabel;
  // Over the panes while the window's first records are read.
  QWidget *FCover = nullptr;
  bool FOpeningAtStart = false;
  // The folder of the records shown; empty for the built-in ones.
  std::string FRecordsFolder;
  std::optional<uint32_t> FCommandLinePerson;
  // That person's grave, which the opening view centres; -1 for none.
  int FCommandLineStone = -1;
  // Until the map is first painted the window may still be taking its
  // maximised size; the opening view is fitted to each size it gets.
  bool FOpeningViewPending = false;
};
