/*
 * Drives the viewer's windows with random mouse, key and window events and looks for broken state
 * after each one. The constructor finds the controls and listens to the list and folder signals;
 * Run then has OneEvent draw one weighted event at a time, lets the event loop settle and calls
 * Check. Events tell the checks what to expect through shared members such as
 * FSelectionFollowsStates, and FEventBroken carries a fault found elsewhere to the next check. A
 * modal dialog blocks the call that opens it, so InModal answers it from a timer running in the
 * dialog's own loop. Uniform and Chance share one seeded generator, and a failure names its seed
 * and event.
 */
#include "Exerciser.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include "ExerciserPicks.h"
#include "app/AboutBoxUnit.h"
#include "app/AddClickedStoneInfoDlgUnit.h"
#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "app/RecordFolders.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "people/ListInvariants.h"
#include "people/PeopleListUnit.h"
#include "people/PeopleSelectionDlgUnit.h"
#include "peoplelist/PeopleList.h"
#include "printing/PrintFormUnit.h"
#include "tests/support/ViewerSession.h"

namespace {

// Remembers where the last pointer move on a widget went.
class TMoveWatch : public QObject {
public:
  // Last is written through for as long as the filter lives, so it must outlive this object.
  TMoveWatch(QWidget *Watched, QPoint &Last) : FLast(Last) { Watched->installEventFilter(this); }

protected:
  // Returning false passes the event on, so the widget still sees the move. The position is in the
  // watched widget's own coordinates.
  bool eventFilter(QObject *, QEvent *E) override {
    if (E->type() == QEvent::MouseMove)
      FLast = static_cast<QMouseEvent *>(E)->position().toPoint();
    return false;
  }

private:
  QPoint &FLast;
};

// A child of Window by object name whose window is Window: the print
// dialog, a child of the main window, has controls of the same names.
template <class T> T *OwnNamed(QWidget &Window, const char *Name, std::string &Missing) {
  // findChildren searches the whole tree below Window, child dialogs included, hence the window()
  // test on each match.
  for (T *W : Window.findChildren<T *>(QString::fromLatin1(Name)))
    if (W->window() == &Window)
      return W;
  // A missing control does not stop the search: its name joins a comma-separated list, so that one
  // message can name them all.
  Missing += std::string(Missing.empty() ? "" : ", ") + Name;
  return nullptr;
}

} // namespace

// A control that is not found stays null in FControl. Run refuses to start while FMissing holds a
// name, which is what lets the events use these pointers without testing them.
TExerciser::TExerciser(TViewerSession &Session, uint64_t Seed)
    : S(Session), FSeed(Seed), FRandom(Seed) {
  QWidget &Main = S.Main();
  FControl.ZoomBar = OwnNamed<QSlider>(Main, "ZoomTrackBar", FMissing);
  FControl.ColumnSplitter = OwnNamed<QSplitter>(Main, "ColumnSplitter", FMissing);
  FControl.LeftSplitter = OwnNamed<QSplitter>(Main, "LeftSplitter", FMissing);
  FControl.AboutButton = OwnNamed<QAbstractButton>(Main, "AboutButton", FMissing);
  FControl.ZoomInButton = OwnNamed<QAbstractButton>(Main, "ZoomInButton", FMissing);
  FControl.ZoomOutButton = OwnNamed<QAbstractButton>(Main, "ZoomOutButton", FMissing);
  FControl.ListView = OwnNamed<QListView>(Main, "PeopleListView", FMissing);
  FControl.SearchButton = OwnNamed<QAbstractButton>(Main, "SearchButton", FMissing);
  FControl.ListPrintButton = OwnNamed<QAbstractButton>(Main, "PrintButton", FMissing);
  FControl.RemoveAllButton = OwnNamed<QAbstractButton>(Main, "RemoveAllButton", FMissing);
  FControl.StoneInfoLabel = OwnNamed<QLabel>(Main, "StoneInfoLabel", FMissing);
  FControl.FindButton = OwnNamed<QAbstractButton>(Main, "FindButton", FMissing);
  FControl.FindEdit = OwnNamed<QLineEdit>(Main, "FindEdit", FMissing);
  FControl.FindResults = OwnNamed<QListView>(Main, "FindResults", FMissing);
  QWidget &Records = S.Records();
  FControl.FamilyNameListBox = OwnNamed<QListView>(Records, "FamilyNameListBox", FMissing);
  FControl.RestOfNameListBox = OwnNamed<QListView>(Records, "RestOfNameListBox", FMissing);
  FControl.SelectAllButton = OwnNamed<QAbstractButton>(Records, "SelectAllButton", FMissing);
  FControl.DeselectAllButton = OwnNamed<QAbstractButton>(Records, "DeselectAllButton", FMissing);
  FControl.AddToListBtn = OwnNamed<QAbstractButton>(Records, "AddToListBtn", FMissing);
  FControl.CancelBtn = OwnNamed<QAbstractButton>(Records, "CancelBtn", FMissing);
  QWidget &Print = S.Print();
  FControl.PrintOverviewMapCheckBox =
      OwnNamed<QCheckBox>(Print, "PrintOverviewMapCheckBox", FMissing);
  FControl.PrintDetailMapCheckBox = OwnNamed<QCheckBox>(Print, "PrintDetailMapCheckBox", FMissing);
  FControl.PrintPeopleInformationCheckBox =
      OwnNamed<QCheckBox>(Print, "PrintPeopleInformationCheckBox", FMissing);
  FControl.PrintButton = OwnNamed<QAbstractButton>(Print, "PrintButton", FMissing);
  FControl.CancelButton = OwnNamed<QAbstractButton>(Print, "CancelButton", FMissing);
  // A rest fires at once: the wait itself is not what is exercised.
  if (auto *Rest = S.Detail().findChild<QTimer *>(QStringLiteral("HoverTimer")))
    Rest->setInterval(0);
  else
    FMissing += std::string(FMissing.empty() ? "" : ", ") + "HoverTimer";
  // The viewport is watched, not the scroll area around it, because the mouse events go there;
  // ClickWhileLabelShows later clicks at the point kept here.
  FMoveWatch = std::make_unique<TMoveWatch>(S.Detail().viewport(), FLastMapMove);
  // Never a real printer: "Print" writes a PDF file.
  S.Print().UsePdfFile();
  // Counts just the changes that touch the list's members. Run compares the count before and after
  // an event to learn whether the list was rebuilt.
  FRebuildHeard =
      QObject::connect(&S.People(), &TPeopleList::Changed, [this](TPeopleList::TChanges What) {
        FRebuilds += bool(What & TPeopleList::Members);
      });
  FListHeard = QObject::connect(&S.People(), &TPeopleList::Changed,
                                [this](TPeopleList::TChanges What) { ListChanged(int(What)); });
  FReadingHeard = QObject::connect(
      &Folders(), &TRecordFolders::ReadingEnded, [this](const QString &, const QStringList &Faults) {
        ++FReadingsEnded;
        FLastFaults = Faults;
      });
}

// The lambdas capture this and were connected without a context object, so Qt would not drop them
// by itself; a later signal would call into a destroyed exerciser.
TExerciser::~TExerciser() {
  QObject::disconnect(FRebuildHeard);
  QObject::disconnect(FListHeard);
  QObject::disconnect(FReadingHeard);
}

// Both ends are included, and Lo must not be greater than Hi. Each draw advances the shared
// generator, so adding or removing one changes what a given seed does from there on.
int TExerciser::Uniform(int Lo, int Hi) {
  return std::uniform_int_distribution<int>(Lo, Hi)(FRandom);
}

bool TExerciser::Chance(double P) { return std::bernoulli_distribution(P)(FRandom); }

// A widget 200 pixels wide gives 0 to 199. The inner max keeps the range valid for a widget of no
// width or height, which gives 0.
QPoint TExerciser::AnyPoint(QWidget *Widget) {
  return {Uniform(0, std::max(0, Widget->width() - 1)),
          Uniform(0, std::max(0, Widget->height() - 1))};
}

// Open is expected to block in a dialog's loop, and Inside runs within that loop. If Open brings
// up no new dialog, it simply returns and Inside is never called, so callers must not rely on
// Inside having run.
void TExerciser::InModal(const std::function<void()> &Open, const std::function<void()> &Inside) {
  // Waits, inside the dialog's own loop, until the dialog is up; the timer
  // dies with this call, so nothing is left to fire after it.
  QWidget *const Before = QApplication::activeModalWidget();
  QTimer Answer;
  Answer.setInterval(1);
  // Before is the dialog already up at the call, if there is one. Passing over it lets calls nest,
  // as PrintDialog does when the save dialog opens on top of the print dialog.
  QObject::connect(&Answer, &QTimer::timeout, [&] {
    QWidget *Modal = QApplication::activeModalWidget();
    if (!Modal || Modal == Before || !Modal->isVisible())
      return;
    // Stopped before Inside runs: Inside may spin the event loop itself, and another tick would
    // then start it a second time.
    Answer.stop();
    Inside();
    // Whatever Inside left open is cancelled.
    QWidget *Still = QApplication::activeModalWidget();
    if (Still && Still != Before)
      QTest::keyClick(Still, Qt::Key_Escape);
  });
  // Must come before Open, which returns only once the dialog is closed.
  Answer.start();
  Open();
}

// Runs up to Events events and stops at the first fault. Events in the result is the number of the
// last event that passed its checks: a fault at event 120 leaves 119.
TExerciserResult TExerciser::Run(long Events) {
  TExerciserResult &R = FResult;
  if (!FMissing.empty()) {
    R.Ok = false;
    R.Failure = "the windows have no control named " + FMissing;
    return R;
  }
  CopyRecordFolders();
  // A fault met while the folders were copied ends the run before any event; exchange empties the
  // member as it reads it.
  if (!FEventBroken.empty()) {
    R.Ok = false;
    R.Failure = std::exchange(FEventBroken, std::string());
    return R;
  }
  ListChanged(0);
  // A dialog that an event opens without planning to (a click on a stone
  // while its label shows, a message after printing) is answered at random
  // once it has stood unanswered for a while; planned answers come sooner.
  QTimer Unplanned;
  Unplanned.setInterval(10);
  // Points at a local timer, so it is cleared again before Run returns.
  FUnplanned = &Unplanned;
  // A QPointer turns null when its dialog is deleted, so a new dialog at the same address is not
  // taken for the one that was waiting.
  QPointer<QWidget> Waiting;
  int Ticks = 0;
  QObject::connect(&Unplanned, &QTimer::timeout, [&] {
    QWidget *Modal = QApplication::activeModalWidget();
    if (!Modal || Modal != Waiting) {
      Waiting = Modal;
      Ticks = 0;
      return;
    }
    // The first tick that sees a dialog just notes it. The next four count 1 to 4, and the sixth
    // reaches 5 and answers, about 60 ms after the dialog appeared. InModal ticks each millisecond
    // and so gets there first.
    if (++Ticks < 5)
      return;
    // Only the stone dialog may be accepted; any other is cancelled.
    const bool Stone = Modal == S.Windows().AddClickedStoneInfoDlg.get();
    // The chance is drawn only for the stone dialog, since && stops early for others. Setting
    // Ticks back to 0 gives a dialog that stays open another five ticks before the next key.
    QTest::keyClick(Modal, Stone && Chance(0.5) ? Qt::Key_Return : Qt::Key_Escape);
    Ticks = 0;
  });
  for (FEvent = 1; FEvent <= Events; ++FEvent) {
    Unplanned.start();
    // These are taken before the event so that the rebuild count and the records' serial can be
    // compared after it. FMayReplaceRecords starts out false and has to be set during an event
    // that may rightly bring other records into use.
    const long Rebuilds = FRebuilds;
    FSerialBefore = S.People().Records().Serial();
    FMayReplaceRecords = false;
    OneEvent();
    Unplanned.stop();
    // A right click in the people list leaves its menu open.
    for (int Tries = 0; Tries < 3 && QApplication::activePopupWidget(); ++Tries)
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    // Comes after the event, so a rebuild wins over an event that set the flag to false, such as a
    // click in the list: the selection is then checked against the states again.
    if (FRebuilds != Rebuilds)
      FSelectionFollowsStates = true;
    // Twice: a window's activation handled in the first pass (a menu just
    // closed) moves the focus, and the repaint it asks for waits for the next.
    QApplication::processEvents();
    QApplication::processEvents();
    std::string Broken = Check();
    if (Broken.empty() && !FMayReplaceRecords && S.People().Records().Serial() != FSerialBefore)
      Broken = "other records came into use without being opened or changed";
    // Compared on multiples of PixelCheckEvery, so 50 means events 50, 100 and so on, and 0 turns
    // it off. An earlier fault is kept and not overwritten.
    if (Broken.empty() && PixelCheckEvery > 0 && FEvent % PixelCheckEvery == 0)
      Broken = CheckPixels();
    if (!Broken.empty()) {
      R.Ok = false;
      R.Failure = "seed " + std::to_string(FSeed) + ", event " + std::to_string(FEvent) + " (" +
                  FLastEvent + "): " + Broken + "\n  the events before it, last first:";
      for (auto It = FEarlierEvents.rbegin(); It != FEarlierEvents.rend(); ++It)
        R.Failure += "\n    " + *It;
      break;
    }
    R.Events = FEvent;
    // Holds the last eight events that passed, oldest first; the failure message walks it
    // backwards.
    FEarlierEvents.push_back(FLastEvent);
    if (FEarlierEvents.size() > 8)
      FEarlierEvents.erase(FEarlierEvents.begin());
  }
  FUnplanned = nullptr;
  return R;
}

// Picks one event with a chance in proportion to its weight, then runs it. The weights add up to
// 121 with record folders and to 114 without, so the detail map mouse comes up in 20 of 121 or 20
// of 114 draws.
void TExerciser::OneEvent() {
  struct TChoice {
    const char *Name;
    int Weight;
    void (TExerciser::*Act)();
    // Only with record folders to open.
    bool Records = false;
  };
  static const TChoice Choices[] = {
      {"detail map mouse", 20, &TExerciser::DetailMouse},
      {"overview mouse", 10, &TExerciser::OverviewMouse},
      {"rest on the map", 10, &TExerciser::RestOnMap},
      {"click while the label shows", 6, &TExerciser::ClickWhileLabelShows},
      {"zoom bar", 8, &TExerciser::ZoomBar},
      {"scroll bars", 6, &TExerciser::ScrollBars},
      {"wheel", 3, &TExerciser::Wheel},
      {"ctrl+wheel or pinch", 4, &TExerciser::ZoomAtPointer},
      {"zoom keys", 3, &TExerciser::ZoomKeys},
      {"zoom buttons", 2, &TExerciser::ZoomButtons},
      {"splitters", 3, &TExerciser::Splitters},
      {"resize main window", 3, &TExerciser::ResizeMain},
      {"people list clicks", 10, &TExerciser::ListClicks},
      {"clear list", 1, &TExerciser::ClearList},
      {"delete in the people list", 3, &TExerciser::RemoveKeys},
      {"people list menu", 3, &TExerciser::ListMenu},
      {"ctrl+z", 2, &TExerciser::UndoKeys},
      {"find people", 4, &TExerciser::FindPeople},
      {"records dialog", 4, &TExerciser::RecordsDialog},
      {"about box", 1, &TExerciser::AboutBox},
      {"print dialog", 2, &TExerciser::PrintDialog},
      {"maps by keyboard", 6, &TExerciser::MapKeys},
      {"open a records folder", 2, &TExerciser::OpenFolder, true},
      {"reload (F5)", 1, &TExerciser::ReloadKey, true},
      {"open a broken folder", 1, &TExerciser::BrokenFolder, true},
      {"a file changed on disk", 1, &TExerciser::FileChanged, true},
      {"a file broken on disk", 1, &TExerciser::BrokenOnDisk, true},
      {"a change under a dialog", 1, &TExerciser::ChangeUnderDialog, true},
  };
  // A weight of 0 can never be picked, because Pick is not below 0 when the loop gets there.
  const auto Weight = [this](const TChoice &C) {
    return C.Records && FFolders.empty() ? 0 : C.Weight;
  };
  int Total = 0;
  for (const TChoice &C : Choices)
    Total += Weight(C);
  // Pick is reduced by each weight passed over. A draw of 25 is not below 20 and becomes 5, which
  // is below 10: the overview mouse.
  int Pick = Uniform(0, Total - 1);
  for (const TChoice &C : Choices) {
    if (Pick < Weight(C)) {
      // Name and count are set before the event acts, so a fault during it is reported under the
      // right name and Kinds includes the failing event.
      FLastEvent = C.Name;
      if (Trace)
        std::fprintf(stderr, "event %ld: %s\n", FEvent, C.Name);
      ++FResult.Kinds[C.Name];
      (this->*C.Act)();
      return;
    }
    Pick -= Weight(C);
  }
}

// ---- Checks ----

std::string TExerciser::Check() {
  // Taken first, as the fault nearest its cause, and emptied so that it is not reported twice. An
  // empty result from Check means that nothing is broken.
  if (!FEventBroken.empty())
    return std::exchange(FEventBroken, std::string());
  if (std::string Broken = CheckStoneCounts(S.People().States()); !Broken.empty())
    return Broken;
  if (std::string Broken = CheckListRows(S.List(), FSelectionFollowsStates); !Broken.empty())
    return Broken;
  if (std::string Broken = CheckRecordsShown(); !Broken.empty())
    return Broken;
  if (std::string Broken = CheckStaleStones(); !Broken.empty())
    return Broken;
  if (QApplication::activePopupWidget())
    return "a menu stays open after Escape";
  TDetailMapForm &D = S.Detail();
  const double Scale = D.MapDisplay().Scale();
  // Infinity is greater than 0, so the comparison alone would let it through.
  if (!(std::isfinite(Scale) && Scale > 0))
    return "the detail map's scale is " + std::to_string(Scale);
  const int Bar = FControl.ZoomBar->value();
  if (Bar < 0 || Bar > 1000)
    return "the zoom bar stands at " + std::to_string(Bar);
  // A drag may rightly go on from one event to the next, since DetailMouse sometimes leaves out
  // the release; the pointer is a fault only when neither map is being dragged.
  if (QGuiApplication::overrideCursor() && !D.Dragging() && !S.Overview().Dragging())
    return "a drag pointer is left set with no drag under way";
  // The frame counts as well as the contents, and it must fit entirely. ResizeMain keeps to sizes
  // that satisfy this.
  const QRect Screen = S.Main().screen()->geometry();
  for (QWidget *Top : QApplication::topLevelWidgets())
    if (Top->isVisible() && !Screen.contains(Top->frameGeometry()))
      return "a window lies outside the screen: " + Top->windowTitle().toStdString() + " at " +
             std::to_string(Top->frameGeometry().x()) + "," +
             std::to_string(Top->frameGeometry().y()) + " " +
             std::to_string(Top->frameGeometry().width()) + "x" +
             std::to_string(Top->frameGeometry().height());
  return {};
}

std::string TExerciser::CheckPixels() {
  // The overview's rectangle on the screen is the detail map's area now.
  QWidget *View = S.Overview().viewport();
  if (!View->isVisible() || View->width() == 0 || View->height() == 0)
    return {};
  // One picture is what the screen holds, the other is painted afresh by grab(). They differ when
  // a needed repaint was never asked for. Both are brought to the same format first, because the
  // images are compared for exact equality.
  const QImage All = S.Main().screen()->grabWindow(S.Main().winId()).toImage();
  const QImage Shown = All.copy(QRect(View->mapTo(&S.Main(), QPoint(0, 0)), View->size()))
                           .convertToFormat(QImage::Format_RGB32);
  const QImage Fresh = View->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (Shown != Fresh)
    return "the overview on the screen lags the detail map";
  return {};
}

// ---- Events ----

void TExerciser::DetailMouse() {
  QWidget *View = S.Detail().viewport();
  const Qt::MouseButton B = AnyButton(Uniform(0, 3));
  QPoint At = AnyPoint(View);
  QTest::mousePress(View, B, Qt::NoModifier, At);
  // Up to six steps of at most 40 pixels each way, so the pointer may leave the map and the drag
  // goes on outside it.
  for (int Steps = Uniform(0, 6); Steps > 0; --Steps) {
    At += QPoint(Uniform(-40, 40), Uniform(-40, 40));
    QTest::mouseMove(View, At);
  }
  // In the other 5 percent the button is never released here, which leaves the map to cope with a
  // press that has no end.
  if (Chance(0.95)) {
    // A release without movement on a labelled stone may add its people.
    FSelectionFollowsStates = false;
    QTest::mouseRelease(View, B, Qt::NoModifier, At);
  } else
    S.Main().activateWindow(); // the release goes elsewhere
}

void TExerciser::OverviewMouse() {
  TOverviewMapForm &O = S.Overview();
  QWidget *View = O.viewport();
  const TRect R = O.GetDetailAreaRect();
  // Seven presses in ten aim at the rectangle that marks the detail map's area. The max keeps the
  // range valid should Right be less than Left.
  QPoint At = Chance(0.7) ? QPoint(Uniform(R.Left, std::max(R.Left, R.Right)),
                                   Uniform(R.Top, std::max(R.Top, R.Bottom)))
                          : AnyPoint(View);
  const Qt::MouseButton B = AnyButton(Uniform(0, 3));
  QTest::mousePress(View, B, Qt::NoModifier, At);
  for (int Steps = Uniform(0, 5); Steps > 0; --Steps) {
    At += QPoint(Uniform(-30, 30), Uniform(-30, 30));
    QTest::mouseMove(View, At);
  }
  QTest::mouseRelease(View, B, Qt::NoModifier, At);
}

void TExerciser::RestOnMap() {
  QWidget *View = S.Detail().viewport();
  const QPoint At = AnyPoint(View);
  // Two different positions, so that there is a real move even if the pointer already stood at At.
  // The last one is what FLastMapMove keeps.
  QTest::mouseMove(View, At + QPoint(1, 0));
  QTest::mouseMove(View, At);
  QApplication::processEvents(); // the rest's timer fires
}

void TExerciser::ClickWhileLabelShows() {
  TDetailMapWithPeopleInfoForm &D = S.Detail();
  // The rest may hit no stone and show no label. The click is made all the same and may then open
  // no dialog.
  if (!FControl.StoneInfoLabel->isVisible())
    RestOnMap();
  // Where the pointer rests, which is what the label names.
  const QPoint At = FLastMapMove;
  const bool Add = Chance(0.6);
  // Whoever answers (the planned key, or the keyboard focus on "Ignore"), an
  // acceptance rebuilds the list.
  TAddClickedStoneInfoDlg &Stone = *S.Windows().AddClickedStoneInfoDlg;
  // The dialog object is kept between uses. Without this reset, a click that opens nothing would
  // read the result of an earlier acceptance.
  Stone.setResult(QDialog::Rejected);
  InModal([&] { QTest::mouseClick(D.viewport(), Qt::LeftButton, Qt::NoModifier, At); },
          [&] {
            QWidget *Dlg = QApplication::activeModalWidget();
            QTest::keyClick(Dlg, Add ? Qt::Key_Return : Qt::Key_Escape);
          });
  if (Stone.result() == QDialog::Accepted)
    FSelectionFollowsStates = true;
}

void TExerciser::ZoomBar() {
  QSlider *Bar = FControl.ZoomBar;
  if (Chance(0.5))
    Bar->setValue(Uniform(0, 1000));
  else
    QTest::keyClick(Bar, Chance(0.5) ? Qt::Key_PageUp : Qt::Key_Right);
}

void TExerciser::ScrollBars() {
  TDetailMapForm &D = S.Detail();
  QScrollBar *Bar = Chance(0.5) ? D.horizontalScrollBar() : D.verticalScrollBar();
  // Goes up to 10 past either end on purpose of range: Qt holds the value within the bar's limits.
  Bar->setValue(Uniform(Bar->minimum() - 10, Bar->maximum() + 10));
}

void TExerciser::Wheel() {
  QWidget *View = S.Detail().viewport();
  const QPoint At = AnyPoint(View);
  // 120 is one notch of an ordinary wheel, up or down. The event is built by hand and sent
  // straight to the viewport.
  QWheelEvent E(At, View->mapToGlobal(At), QPoint(), QPoint(0, Chance(0.5) ? 120 : -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(View, &E);
}

void TExerciser::Splitters() {
  QSplitter *Split = Chance(0.5) ? FControl.ColumnSplitter : FControl.LeftSplitter;
  // Handle 1 lies between the first and second widget; Qt keeps handle 0 hidden.
  QSplitterHandle *Handle = Split->handle(1);
  const QPoint Grip(Handle->width() / 2, Handle->height() / 2);
  // The drag runs along the direction in which the handle can move, and up to 300 pixels may well
  // push it against a limit.
  const QPoint By = Split->orientation() == Qt::Horizontal ? QPoint(Uniform(-300, 300), 0)
                                                           : QPoint(0, Uniform(-300, 300));
  QTest::mousePress(Handle, Qt::LeftButton, Qt::NoModifier, Grip);
  QTest::mouseMove(Handle, Grip + By);
  QTest::mouseRelease(Handle, Qt::LeftButton, Qt::NoModifier, Grip + By);
}

void TExerciser::ResizeMain() {
  TMainForm &M = S.Main();
  if (Chance(0.3)) {
    M.showMaximized();
    return;
  }
  // Any size a window manager would allow: the frame stays on the screen.
  const QRect Room = M.screen()->availableGeometry();
  // Leaves the maximized state first, so that the frame is measured and the size set on a normal
  // window.
  M.showNormal();
  const QSize Frame = M.frameGeometry().size() - M.size();
  // With a room 1280 wide and a frame adding 8, the width is drawn from 1 to 1272. Qt raises a
  // size below the window's minimum to that minimum.
  M.resize(Uniform(1, Room.width() - Frame.width()), Uniform(1, Room.height() - Frame.height()));
  M.move(Room.topLeft());
}

void TExerciser::ListClicks() {
  QListView *List = FControl.ListView;
  if (Chance(0.2)) {
    List->setFocus();
    const Qt::Key Keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_A};
    const Qt::Key K = Keys[Uniform(0, 4)];
    // A is sent with Ctrl, to select all; the moving keys get random modifiers, which may extend
    // the selection.
    QTest::keyClick(List, K, K == Qt::Key_A ? Qt::ControlModifier : AnyModifiers(Uniform(0, 3)));
  } else {
    QTest::mouseClick(List->viewport(), AnyButton(Uniform(0, 3)), AnyModifiers(Uniform(0, 3)),
                      ListPoint());
  }
  // A click moves the selection among listed people without a rebuild.
  FSelectionFollowsStates = false;
}

void TExerciser::ClearList() {
  QAbstractButton *B = FControl.RemoveAllButton;
  // A click on a disabled button clears nothing, so the selection must not be expected to follow
  // the states because of it.
  if (B->isEnabled()) {
    QTest::mouseClick(B, Qt::LeftButton);
    FSelectionFollowsStates = true;
  }
}

// Makes one to six random steps in the dialog and then closes it by cancelling or adding. Added is
// set inside the dialog's loop and read after InModal returns.
void TExerciser::RecordsDialog() {
  bool Added = false;
  InModal([&] { QTest::mouseClick(FControl.SearchButton, Qt::LeftButton); },
          [&] {
            for (int Steps = Uniform(1, 6); Steps > 0; --Steps) {
              switch (Uniform(0, 4)) {
              case 0: {
                QListView *F = FControl.FamilyNameListBox;
                const int Row = Uniform(0, F->model()->rowCount() - 1);
                // Must come before visualRect: a row scrolled out of view has its rectangle
                // outside the viewport, and the click would miss it.
                F->scrollTo(F->model()->index(Row, 0));
                const QRect R = F->visualRect(F->model()->index(Row, 0));
                QTest::mouseClick(F->viewport(), Qt::LeftButton, Qt::NoModifier, R.center());
                break;
              }
              case 1: {
                QListView *P = FControl.RestOfNameListBox;
                // The list of given names may have no model or no rows; the step then does
                // nothing, as Uniform cannot draw from an empty range.
                const int Rows = P->model() ? P->model()->rowCount() : 0;
                if (Rows == 0)
                  break;
                const int Row = Uniform(0, Rows - 1);
                P->scrollTo(P->model()->index(Row, 0));
                const QRect R = P->visualRect(P->model()->index(Row, 0));
                QTest::mouseClick(P->viewport(), Qt::LeftButton, AnyModifiers(Uniform(0, 3)),
                                  R.center());
                break;
              }
              case 2:
                QTest::mouseClick(FControl.SelectAllButton, Qt::LeftButton);
                break;
              case 3:
                QTest::mouseClick(FControl.DeselectAllButton, Qt::LeftButton);
                break;
              case 4:
                if (FControl.AddToListBtn->isEnabled()) {
                  QTest::mouseClick(FControl.AddToListBtn, Qt::LeftButton);
                  Added = true;
                  // Leaves the whole answer, not just the switch, so no further step touches a
                  // dialog that adding may have closed.
                  return;
                }
                break;
              }
            }
            // If Cancel is not chosen and adding is disabled, neither button is pressed and
            // InModal closes the dialog with Escape.
            if (Chance(0.3)) {
              QTest::mouseClick(FControl.CancelBtn, Qt::LeftButton);
            } else if (FControl.AddToListBtn->isEnabled()) {
              QTest::mouseClick(FControl.AddToListBtn, Qt::LeftButton);
              Added = true;
            }
          });
  // "Add To List" rebuilds the list, even when it adds nobody new.
  if (Added)
    FSelectionFollowsStates = true;
}

void TExerciser::AboutBox() {
  InModal([&] { QTest::mouseClick(FControl.AboutButton, Qt::LeftButton); },
          [&] {
            QTest::keyClick(S.Windows().AboutBox.get(),
                            Chance(0.5) ? Qt::Key_Return : Qt::Key_Escape);
          });
}

void TExerciser::PrintDialog() {
  TPrintForm &P = S.Print();
  // Without a PrintFolder nothing is printed and no chance is drawn; with one, about one dialog in
  // ten goes on to print.
  const bool Print = !PrintFolder.empty() && Chance(0.1);
  InModal([&] { QTest::mouseClick(FControl.ListPrintButton, Qt::LeftButton); },
          [&] {
            QCheckBox *Boxes[] = {FControl.PrintOverviewMapCheckBox,
                                  FControl.PrintDetailMapCheckBox,
                                  FControl.PrintPeopleInformationCheckBox};
            for (int Clicks = Uniform(0, 4); Clicks > 0; --Clicks) {
              QCheckBox *B = Boxes[Uniform(0, 2)];
              // The click goes 5 pixels from the left edge, on the box itself, because the middle
              // of a wide check box can lie beyond its text, where a click does nothing.
              if (B->isEnabled())
                QTest::mouseClick(B, Qt::LeftButton, Qt::NoModifier, QPoint(5, B->height() / 2));
            }
            if (Print && FControl.PrintButton->isEnabled()) {
              // The event number keeps the files of one run apart.
              const QString File = QDir(QString::fromStdString(PrintFolder))
                                       .filePath(QStringLiteral("print-%1.pdf").arg(FEvent));
              // The save dialog opens inside "Print": name the file there.
              InModal([&] { QTest::mouseClick(FControl.PrintButton, Qt::LeftButton); },
                      [&] {
                        // If another dialog came up, or the name field is not found, this returns
                        // and the outer call's Escape closes what is open.
                        auto *Ask = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                        if (!Ask)
                          return;
                        // A file left by an earlier run with the same number would otherwise raise
                        // a question that nothing here answers.
                        Ask->setOption(QFileDialog::DontConfirmOverwrite);
                        auto *Edit = Ask->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                        if (!Edit)
                          return;
                        Edit->setText(File);
                        QTest::keyClick(Edit, Qt::Key_Return);
                      });
              // Printed, into this name or the one the dialog proposed.
              FResult.Printed += P.result() == QDialog::Accepted;
              // Skips the Cancel below, which is meant for a dialog that was not asked to print.
              return;
            }
            QTest::mouseClick(FControl.CancelButton, Qt::LeftButton);
          });
}
