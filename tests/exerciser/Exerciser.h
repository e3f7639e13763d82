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

#include <QMetaObject>
#include <QPoint>
#include <QString>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QCheckBox;
class QListView;
class QObject;
class QSlider;
class QSplitter;
class QWidget;
class TViewerSession;

struct TExerciserResult {
  bool Ok = true;
  long Events = 0;
  std::string Failure;               // what broke, with the seed and the event number
  std::map<std::string, long> Kinds; // how many events of each kind ran
  long Printed = 0;                  // documents printed into PDF files
};

class TExerciser {
public:
  TExerciser(TViewerSession &Session, uint64_t Seed);
  ~TExerciser();
  TExerciserResult Run(long Events);

  // Every so many events the screen's overview is compared with a fresh paint.
  int PixelCheckEvery = 50;
  // "Print" writes its PDF files here; without a folder it is never pressed.
  std::string PrintFolder;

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
  // What an event itself found broken, reported by the next check.
  std::string FEventBroken;
  TExerciserResult FResult;
};
