#pragma once
// Drives a whole set of the program's start-up windows with random real
// events from a seed, and checks after every event what must always hold.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QByteArray>
#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QCheckBox;
class QListView;
class QObject;
class QSlider;
class QSplitter;
class QTimer;
class QWidget;
class TRecordFolders;
class TRecordSet;
class TViewerSession;

struct TExerciserResult {
  bool Ok = true;
  long Events = 0;
  std::string Failure;               // what broke, with the seed and the event number
  std::map<std::string, long> Kinds; // how many events of each kind ran
  long Printed = 0;                  // documents printed into PDF files
  long RecordsReplaced = 0;          // other records put in use
  long FaultsShown = 0;              // folders refused with their faults shown
  long AnsweredAfterSwap = 0;        // dialogs answered after records came under them
};

class TExerciser {
public:
  TExerciser(TViewerSession &Session, uint64_t Seed);
  ~TExerciser();
  TExerciserResult Run(long Events);

  // Every so many events the screen's overview is compared with a fresh paint.
  int PixelCheckEvery = 50;
  // Each event's number and kind on standard error as it starts.
  bool Trace = false;
  // "Print" writes its PDF files here; without a folder it is never pressed.
  std::string PrintFolder;
  // The record folders to open are copied here; without a folder the
  // records in use never change.
  std::string RecordsFolder;

private:
  std::string Check();
  std::string CheckPixels();
  void OneEvent();

  // The events.
  void DetailMouse();
  void OverviewMouse();
  void RestOnMap();
  void ClickWhileLabelShows();
  void ZoomBar();
  void ScrollBars();
  void Splitters();
  void ResizeMain();
  void ListClicks();
  void ClearList();
  void RemoveKeys();
  void ListMenu();
  void UndoKeys();
  void FindPeople();
  QString SomethingToFind();
  void RecordsDialog();
  void AboutBox();
  void PrintDialog();
  void Wheel();
  void ZoomAtPointer();
  void ZoomKeys();
  void ZoomButtons();
  void MapKeys();
  // The events that put other records in use (ExerciserRecords.cpp).
  void OpenFolder();
  void ReloadKey();
  void BrokenFolder();
  void FileChanged();
  void BrokenOnDisk();
  void ChangeUnderDialog();
  // After a zoom: a new scale is the one the bar's position gives.
  void CheckZoomInStep(double ScaleBefore);

  int Uniform(int Lo, int Hi); // both ends included
  bool Chance(double P);
  QPoint AnyPoint(QWidget *W);
  void ActivateMain();
  // The middle of a random row of the people list, or now and then any
  // point of it.
  QPoint ListPoint();
  // Runs Inside in the next modal dialog's loop after Open starts it.
  void InModal(const std::function<void()> &Open, const std::function<void()> &Inside);

  // Of the records events (ExerciserRecords.cpp).
  struct TFolder {
    QString Path;
    // What its files held when copied, to come back to.
    QByteArray People, Stones, Words;
  };
  void CopyRecordFolders();
  TRecordFolders &Folders();
  // The copy whose records are in use; null for records of no copy.
  TFolder *FolderInUse();
  // The folder in use, its records now allowed to change; null (a folder
  // opened instead) with the built-in records.
  TFolder *FolderToChange();
  // A key pressed where the main window's focus is, as a person presses it.
  void PressInMain(Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier);
  // Ctrl+O, the folder typed into the folder dialog; or, for a folder that
  // opened before, its entry under File, Open Recent by the menus' keys.
  // Whether a reading started.
  bool OpenByKeys(const QString &Folder, bool Recent);
  // Until a reading that ended after EndedBefore readings has ended and no
  // other is under way; false after the time allowed.
  bool WaitForReading(long EndedBefore);
  // A change that keeps the folder's records clean: a person line taken
  // out, the people put back as they were, or another caption.
  void ChangeFileOnDisk(TFolder &F);
  // Expects a reading that opens the folder in use again.
  void ExpectReadAgain(long EndedBefore, const QString &Folder, const char *How);
  // The list as it stood after each change, to compare with what a change
  // of records kept.
  void ListChanged(int What);
  std::string CheckRecordsShown();
  std::string CheckStaleStones();

  TViewerSession &S;
  // The controls, found by name once: the windows build them in their
  // constructors and keep them. Empty FMissing when every one was found.
  struct TControls {
    QSlider *ZoomBar = nullptr;
    QSplitter *ColumnSplitter = nullptr, *LeftSplitter = nullptr;
    QAbstractButton *AboutButton = nullptr;
    QAbstractButton *ZoomInButton = nullptr, *ZoomOutButton = nullptr;
    QListView *ListView = nullptr;
    QAbstractButton *SearchButton = nullptr, *ListPrintButton = nullptr, *RemoveAllButton = nullptr;
    QLabel *StoneInfoLabel = nullptr;
    QAbstractButton *FindButton = nullptr;
    QLineEdit *FindEdit = nullptr;
    QListView *FindResults = nullptr;
    QListView *FamilyNameListBox = nullptr, *RestOfNameListBox = nullptr;
    QAbstractButton *SelectAllButton = nullptr, *DeselectAllButton = nullptr,
                    *AddToListBtn = nullptr, *CancelBtn = nullptr;
    QCheckBox *PrintOverviewMapCheckBox = nullptr, *PrintDetailMapCheckBox = nullptr,
              *PrintPeopleInformationCheckBox = nullptr;
    QAbstractButton *PrintButton = nullptr, *CancelButton = nullptr;
  } FControl;
  std::string FMissing;
  // Where the pointer last moved on the detail map, which is where a rest
  // shows the label: the map keeps that point to itself.
  std::unique_ptr<QObject> FMoveWatch;
  QPoint FLastMapMove;
  // Changes of who is in the list it has announced: the list rebuilds on each.
  long FRebuilds = 0;
  QMetaObject::Connection FRebuildHeard;
  uint64_t FSeed;
  std::mt19937_64 FRandom;
  long FEvent = 0;
  // After a rebuild of the list its selection must equal the states.
  bool FSelectionFollowsStates = true;
  std::string FLastEvent;
  // The events before it, newest last, for the report of a failure.
  std::vector<std::string> FEarlierEvents;
  // The copies to open, the broken copies, and what the events read.
  std::vector<TFolder> FFolders;
  std::vector<QString> FBroken;
  long FReadingsEnded = 0;
  // The faults of the last reading that ended; empty when it read cleanly.
  QStringList FLastFaults;
  QMetaObject::Connection FReadingHeard, FListHeard;
  // The records' serial before the event, and whether the event may change them.
  uint64_t FSerialBefore = 0;
  bool FMayReplaceRecords = false;
  // Listed people by person number with their states, as the list last stood.
  std::map<uint32_t, uint8_t> FListedByNumber;
  uint64_t FListedSerial = 0;
  // Answers dialogs that an event opens without planning to.
  QTimer *FUnplanned = nullptr;
  // What an event itself found broken, reported by the next check.
  std::string FEventBroken;
  TExerciserResult FResult;
};
