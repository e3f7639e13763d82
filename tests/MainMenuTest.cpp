// The main window's menu bar driven by its keys: opening a records folder
// (read, then its records in every window; its faults in a dialog
// otherwise), Open Recent, Reload, Print, Quit, Find, the zoom keys once
// each, and the Help menu's dialogs.
#include <algorithm>
#include <map>
#include <memory>

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "WindowTestSupport.h"
#include "app/AboutBoxUnit.h"
#include "app/MainMenu.h"
#include "app/RecordFaultsDialog.h"
#include "app/RecordFolders.h"
#include "app/ShortcutsDialog.h"
#include "people/FindField.h"
#include "app/ApplicationWindows.h"
#include "people/PeopleSelectionDlgUnit.h"
#include "app/MainFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "printing/PrintFormUnit.h"
#include "records/RecordCache.h"
#include "tests/support/TestRecords.h"

using printtest::Answer;

namespace {

// Catches what Open Folder hands the desktop instead of opening a file manager.
class TUrlCatcher : public QObject {
  Q_OBJECT
public:
  QList<QUrl> Urls;
public slots:
  void Open(const QUrl &Url) { Urls << Url; }
};

class MainMenu : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // Open Recent is remembered here, not in the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dir.filePath("settings"));
    V = std::make_unique<TViewer>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&V->Main()));
  }
  void TearDown() override { V.reset(); }

  TRecordFolders &Folders() { return V->Main().RecordFolders(); }
  TMainMenu &Menu() { return *V->Main().Menu(); }
  // Until the folder being read is read, and its outcome shown.
  void WaitForReading() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Folders().IsReading(); }, 30000));
    QApplication::processEvents();
  }
  QString Caption() const { return QString::fromUtf8(V->People().Records().Tables().Caption); }
  // A key pressed where the focus is, as a person presses it.
  void Press(Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    V->Main().activateWindow();
    QApplication::processEvents();
    QWidget *To = QApplication::focusWidget() ? QApplication::focusWidget() : &V->Main();
    QTest::keyClick(To, Key, Mods);
    QApplication::processEvents();
  }

  // A copy of a record folder of the tests, which the test may change.
  QString CopyOfRecords(const QString &Name, const char *Set = "multiscript") {
    const QDir From(QStringLiteral(TW_TEST_RECORDS_DIR "/%1").arg(QLatin1String(Set)));
    const QString To = Dir.filePath(Name);
    EXPECT_TRUE(QDir().mkpath(To));
    for (const QString &F : From.entryList(QDir::Files))
      EXPECT_TRUE(QFile::copy(From.filePath(F), To + '/' + F)) << F.toStdString();
    return QDir(To).canonicalPath();
  }
  // The same folder with a line that breaks a rule added to its people.
  QString BrokenRecords(const QString &Name) {
    const QString Folder = CopyOfRecords(Name);
    QFile People(Folder + QStringLiteral("/people.tsv"));
    EXPECT_TRUE(People.open(QIODevice::Append));
    People.write("not a person\n");
    return Folder;
  }

  // Answers the folder dialog with Folder (typed into its name field), or
  // cancels it when Folder is empty.
  static void AnswerFolder(const QString &Folder, bool *Answered) {
    Answer<QFileDialog>(
        [Folder](QFileDialog *D) {
          // After the listing came in, as a person would.
          QTest::qWait(250);
          if (Folder.isEmpty()) {
            D->reject();
            return;
          }
          auto *Edit = D->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
          ASSERT_TRUE(Edit);
          Edit->setText(Folder);
          QTest::keyClick(Edit, Qt::Key_Return);
        },
        Answered);
  }

  QTemporaryDir Dir;
  std::unique_ptr<TViewer> V;
};

std::vector<QStringList> Rows(const QTreeWidget *T) {
  std::vector<QStringList> Out;
  for (int i = 0; i < T->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *Row = T->topLevelItem(i);
    QStringList Cells;
    for (int C = 0; C < T->columnCount(); ++C)
      Cells << Row->text(C);
    Out.push_back(Cells);
  }
  return Out;
}

} // namespace

TEST_F(MainMenu, HoldsTheActionsWithTheDesktopsKeys) {
  const struct {
    QAction *Action;
    QString Text;
    QKeySequence Key; // empty: none
  } Cases[] = {
      {Menu().OpenFolderAction(), "&Open Records Folder...", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {Menu().ReloadAction(), "Re&load", QKeySequence(Qt::Key_F5)},
      {Menu().PrintAction(), "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {Menu().QuitAction(), "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {Menu().FindAction(), "&Find", QKeySequence(Qt::CTRL | Qt::Key_F)},
      {Menu().ZoomInAction(), "Zoom &In", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
      {Menu().ZoomOutAction(), "Zoom &Out", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
      {Menu().WholeCemeteryAction(), "&Whole Cemetery", QKeySequence(Qt::CTRL | Qt::Key_0)},
      {Menu().ShortcutsAction(), "&Keyboard Shortcuts", QKeySequence()},
      {Menu().AboutAction(), "&About", QKeySequence()},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Text.toStdString());
    EXPECT_EQ(C.Action->text(), C.Text);
    if (C.Key.isEmpty())
      EXPECT_TRUE(C.Action->shortcuts().isEmpty());
    else
      EXPECT_TRUE(C.Action->shortcuts().contains(C.Key));
  }
  // The menus, in the desktop's order, above the panes.
  QStringList Titles;
  for (QAction *A : Menu().actions())
    Titles << A->text();
  EXPECT_EQ(Titles, QStringList({"&File", "&View", "&Help"}));
  EXPECT_LE(Menu().geometry().bottom(),
            Named<QWidget>(&V->Main(), "ColumnSplitter")->geometry().top());
  // Reload reads the folder of the records in use again: there is none for
  // the built-in records. Nothing opened from the window yet.
  EXPECT_EQ(Menu().ReloadAction()->isEnabled(), !TestRecords()->Folder().empty());
  EXPECT_FALSE(Menu().RecentMenu()->isEnabled());
}

namespace {

// Whether a key of the action can fire in the window: it is on a widget, or
// in a menu of the menu bar (a context menu's entries only show their keys).
bool KeyCanFire(QAction *A) {
  for (QObject *O : A->associatedObjects()) {
    if (auto *M = qobject_cast<QMenu *>(O)) {
      if (KeyCanFire(M->menuAction()))
        return true;
    } else if (qobject_cast<QWidget *>(O)) {
      return true;
    }
  }
  return false;
}

} // namespace

// No key of the window is claimed twice: a key the menu owns is no other
// action's or shortcut's in the window, so it fires once.
TEST_F(MainMenu, NoKeyHasTwoOwners) {
  std::map<QString, QStringList> Owners;
  for (QAction *A : V->Main().findChildren<QAction *>()) {
    if (A->shortcutContext() == Qt::WidgetShortcut || !KeyCanFire(A))
      continue;
    for (const QKeySequence &K : A->shortcuts())
      Owners[K.toString()] << A->text();
  }
  for (QShortcut *S : V->Main().findChildren<QShortcut *>())
    Owners[S->key().toString()] << QStringLiteral("(shortcut)");
  for (const auto &[Key, Names] : Owners)
    EXPECT_EQ(Names.size(), 1) << Key.toStdString() << ": " << Names.join(", ").toStdString();
  EXPECT_TRUE(Owners.count("Ctrl+Z")) << "the people list's undo";
  EXPECT_TRUE(Owners.count("Ctrl+0")) << "the menu's whole cemetery";
}

TEST_F(MainMenu, CtrlOOpensAGoodFolderInEveryWindowAndRemembersIt) {
  const QString Good = CopyOfRecords("good");
  // Listed before: whoever the folder's records hold under the same
  // number stays listed, the selection too.
  std::vector<uint32_t> Numbers;
  for (int P = 0; P < PersonCount && Numbers.size() < 40; P += std::max(1, PersonCount / 40)) {
    V->People().SetListState(P, PersonTable[P].StoneIndex < 0 ? lsListedNoStone : lsListed);
    Numbers.push_back(PersonTable[P].PersonNumber);
  }
  const TRecordSet *Before = &V->People().Records();
  bool Answered = false;
  AnswerFolder(Good, &Answered);
  Press(Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(Answered);
  WaitForReading();
  const TRecordSet &Now = V->People().Records();
  ASSERT_NE(&Now, Before) << "the folder's records are in use";
  EXPECT_EQ(QString::fromStdString(Now.Folder()), Good);
  EXPECT_EQ(V->Main().windowTitle(), Caption());
  EXPECT_EQ(&V->Detail().MapDisplay().Records(), &Now);
  EXPECT_EQ(&V->Overview().MapDisplay().Records(), &Now);
  const auto *Families = Named<QListView>(&V->Records(), "FamilyNameListBox");
  ASSERT_NE(Families, nullptr);
  EXPECT_EQ(Families->model()->rowCount(),
            Now.Tables().FamilyNameCount - Now.Tables().FirstPersonFamily)
      << "the records dialog lists the new records' families";
  for (int P = 0; P < Now.PersonCount(); ++P) {
    const bool Was = std::count(Numbers.begin(), Numbers.end(), Now.Person(P).PersonNumber) > 0;
    EXPECT_EQ(V->People().ListState(P) != lsNotListed, Was) << "person " << P;
  }
  EXPECT_EQ(Folders().RecentFolders(), QStringList({Good}));
  EXPECT_EQ(TRecordFolders::RememberedFolder(), Good);
  EXPECT_TRUE(Menu().ReloadAction()->isEnabled());
  const auto ExpectArea = [](const TDetailArea &A, const TDetailArea &B) {
    EXPECT_NEAR(A.CenterX, B.CenterX, 1e-3);
    EXPECT_NEAR(A.CenterY, B.CenterY, 1e-3);
    EXPECT_NEAR(A.Width, B.Width, 1e-3);
    EXPECT_NEAR(A.Height, B.Height, 1e-3);
  };
  // Another cemetery's plan opens at its own opening view, as at start.
  {
    TViewer Fresh(std::nullopt, V->People().RecordsPtr());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fresh.Main()));
    ASSERT_EQ(Fresh.Detail().viewport()->size(), V->Detail().viewport()->size());
    ExpectArea(V->Detail().GetDetailArea(), Fresh.Detail().GetDetailArea());
  }
  // Moved, then read again below: the same plan keeps the area in view.
  if (QScrollBar *Bar = V->Detail().horizontalScrollBar(); Bar->maximum() > 0)
    Bar->setValue(Bar->maximum() / 3);
  const TDetailArea Moved = V->Detail().GetDetailArea();

  // Open Recent lists it; choosing it there reads it again.
  ASSERT_TRUE(Menu().RecentMenu()->isEnabled());
  const QList<QAction *> Entries = Menu().RecentMenu()->actions();
  ASSERT_FALSE(Entries.isEmpty());
  EXPECT_EQ(Entries.first()->data().toString(), Good);
  Entries.first()->trigger();
  EXPECT_TRUE(Folders().IsReading());
  WaitForReading();
  EXPECT_NE(&V->People().Records(), &Now);
  EXPECT_EQ(QString::fromStdString(V->People().Records().Folder()), Good);
  ExpectArea(V->Detail().GetDetailArea(), Moved);
}

TEST_F(MainMenu, OpenRecentKeepsTheEightNewestFirst) {
  QStringList Opened;
  for (int i = 0; i < TRecordFolders::MostRecent + 1; ++i) {
    Opened.prepend(CopyOfRecords(QStringLiteral("set%1").arg(i)));
    bool Answered = false;
    AnswerFolder(Opened.first(), &Answered);
    Press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(Answered);
    WaitForReading();
  }
  EXPECT_EQ(Folders().RecentFolders(), Opened.mid(0, TRecordFolders::MostRecent));
  // Opened again, an older one comes first without a second entry.
  const QString Again = Opened[3];
  bool Answered = false;
  AnswerFolder(Again, &Answered);
  Press(Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(Answered);
  WaitForReading();
  QStringList Expected = Opened.mid(0, TRecordFolders::MostRecent);
  Expected.removeAll(Again);
  Expected.prepend(Again);
  EXPECT_EQ(Folders().RecentFolders(), Expected);
  // Remembered for the next start: a new window lists them too.
  TViewer Next;
  QStringList Listed;
  for (QAction *A : Next.Main().Menu()->RecentMenu()->actions())
    if (!A->data().toString().isEmpty())
      Listed << A->data().toString();
  EXPECT_EQ(Listed, Expected);
}

TEST_F(MainMenu, CtrlOOnABrokenFolderShowsItsFaultsAndKeepsTheRecordsInUse) {
  const QString Broken = BrokenRecords("broken");
  const TRecordSet *Before = &V->People().Records();
  const QString Title = V->Main().windowTitle();
  TUrlCatcher Catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &Catcher, "Open");
  std::vector<QStringList> Shown;
  QString Copied;
  bool Folder = false, Faults = false;
  AnswerFolder(Broken, &Folder);
  Answer<TRecordFaultsDialog>(
      [&](TRecordFaultsDialog *D) {
        Shown = Rows(Named<QTreeWidget>(D, "FaultList"));
        QTest::mouseClick(Named<QPushButton>(D, "CopyButton"), Qt::LeftButton);
        Copied = QApplication::clipboard()->text();
        QTest::mouseClick(Named<QPushButton>(D, "OpenFolderButton"), Qt::LeftButton);
        QTest::mouseClick(Named<QPushButton>(D, "CloseButton"), Qt::LeftButton);
      },
      &Faults);
  Press(Qt::Key_O, Qt::ControlModifier);
  WaitForReading();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Faults; }, 5000));
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ASSERT_TRUE(Folder);
  ASSERT_TRUE(Faults);
  EXPECT_TRUE(Folders().RecentFolders().isEmpty());
  // Each fault with its file, line and rule; the added line is among them.
  ASSERT_FALSE(Shown.empty());
  bool Added = false;
  for (const QStringList &Row : Shown) {
    EXPECT_FALSE(Row[2].isEmpty());
    Added = Added || (Row[0] == "people.tsv" && Row[1].toInt() > 1 && Row[3] == "not a person");
  }
  EXPECT_TRUE(Added) << "no fault in people.tsv showing the line it is on";
  // Copied as the reader writes them, one a line.
  QStringList Lines = Copied.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(Lines.size(), int(Shown.size()));
  for (size_t i = 0; i < Shown.size(); ++i)
    EXPECT_EQ(Lines[int(i)], Broken + '/' + Shown[i][0] + ':' + Shown[i][1] + ": " + Shown[i][2]);
  EXPECT_EQ(Catcher.Urls, QList<QUrl>({QUrl::fromLocalFile(Broken)}));
  // The records in use stay in use.
  EXPECT_EQ(&V->People().Records(), Before);
  EXPECT_EQ(&V->Detail().MapDisplay().Records(), Before);
  EXPECT_EQ(V->Main().windowTitle(), Title);
  EXPECT_TRUE(V->Main().isVisible());
}

// While its faults show, a folder is read again as soon as a file is saved:
// fixed, it opens and the faults go; closed unfixed, it is left alone.
TEST_F(MainMenu, ABrokenFolderIsReadAgainWhenAFileIsSavedWhileItsFaultsShow) {
  const QString Broken = BrokenRecords("broken");
  QFile People(Broken + QStringLiteral("/people.tsv"));
  const auto Fix = [&] {
    ASSERT_TRUE(People.open(QIODevice::ReadWrite));
    QByteArray All = People.readAll();
    ASSERT_TRUE(All.endsWith("not a person\n"));
    All.chop(int(qstrlen("not a person\n")));
    People.resize(0);
    People.write(All);
    People.close();
  };
  const auto Break = [&] {
    ASSERT_TRUE(People.open(QIODevice::Append));
    People.write("not a person\n");
    People.close();
  };
  const auto OpenBroken = [&] {
    bool Folder = false;
    AnswerFolder(Broken, &Folder);
    Press(Qt::Key_O, Qt::ControlModifier);
    WaitForReading();
    ASSERT_TRUE(Folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Folders().FaultsDialog() != nullptr; }, 5000));
  };
  const TRecordSet *Before = &V->People().Records();

  // Closed unfixed: a later save reads nothing.
  OpenBroken();
  Folders().FaultsDialog()->close();
  QSignalSpy Started(&Folders(), &TRecordFolders::ReadingStarted);
  Fix();
  QTest::qWait(1200);
  EXPECT_EQ(Started.count(), 0);
  EXPECT_EQ(&V->People().Records(), Before);

  // Left showing: the save that fixes it opens it, and the faults go.
  Break();
  OpenBroken();
  Fix();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Folders().FaultsDialog() == nullptr; }, 10000))
      << "the fixed folder was not read again";
  WaitForReading();
  EXPECT_EQ(QString::fromStdString(V->People().Records().Folder()), Broken);
  EXPECT_EQ(Folders().RecentFolders().value(0), Broken);
}

TEST_F(MainMenu, CancellingTheFolderDialogOpensNothing) {
  bool Answered = false;
  AnswerFolder(QString(), &Answered);
  Press(Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(Answered);
  EXPECT_FALSE(Folders().IsReading());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainMenu, F5AndAChangedFileReadTheFolderAgain) {
  // With the built-in records there is nothing to read again.
  if (V->People().Records().Folder().empty()) {
    Press(Qt::Key_F5);
    EXPECT_FALSE(Folders().IsReading());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  const QString Good = CopyOfRecords("good");
  Folders().Open(Good);
  WaitForReading();
  ASSERT_EQ(QString::fromStdString(V->People().Records().Folder()), Good);
  const QString Title = Caption();

  // Kept compiled in the cache once in use, for the next opening.
  const std::string Cache =
      QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                        QStringLiteral("/records"))
          .toStdString();
  const std::string Folder = QFile::encodeName(Good).toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Folders().IsKeeping(); }, 10000));
  EXPECT_TRUE(LoadRecordCache(Cache, Folder, RecordFilesStamp(Folder)));

  // F5: the same folder once more, as a set of its own.
  const uint64_t First = V->People().Records().Serial();
  QSignalSpy Started(&Folders(), &TRecordFolders::ReadingStarted);
  Press(Qt::Key_F5);
  EXPECT_EQ(Started.count(), 1);
  WaitForReading();
  EXPECT_NE(V->People().Records().Serial(), First);

  // A file saved with a fault: its faults show, the records in use stay.
  QFile Words(Good + QStringLiteral("/cemetery.tsv"));
  ASSERT_TRUE(Words.open(QIODevice::ReadOnly));
  const QByteArray Kept = Words.readAll();
  Words.close();
  const TRecordSet *Second = &V->People().Records();
  {
    QFile People(Good + QStringLiteral("/people.tsv"));
    ASSERT_TRUE(People.open(QIODevice::Append));
    People.write("not a person\n");
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return Folders().FaultsDialog() != nullptr; }, 10000))
      << "no reading after the file changed";
  EXPECT_EQ(&V->People().Records(), Second);

  // Fixed (a new caption too): read again on its own, the dialog gone.
  QByteArray Fixed = Kept;
  Fixed.replace(QByteArray("caption\t") + Title.toUtf8(), "caption\tFixed and read again");
  ASSERT_NE(Fixed, Kept) << "cemetery.tsv has no caption line to change";
  {
    QFile People(Good + QStringLiteral("/people.tsv"));
    ASSERT_TRUE(People.open(QIODevice::ReadWrite));
    QByteArray All = People.readAll();
    All.chop(int(qstrlen("not a person\n")));
    People.resize(0);
    People.write(All);
    ASSERT_TRUE(Words.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Words.write(Fixed);
    Words.close();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return Caption() == "Fixed and read again"; }, 10000));
  EXPECT_EQ(V->Main().windowTitle(), "Fixed and read again");
  EXPECT_TRUE(QTest::qWaitFor([&] { return Folders().FaultsDialog() == nullptr; }, 5000));
  // And kept again as the files now are.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Folders().IsKeeping(); }, 10000));
  const TRecordSetPtr Form = LoadRecordCache(Cache, Folder, RecordFilesStamp(Folder));
  ASSERT_TRUE(Form);
  EXPECT_STREQ(Form->Tables().Caption, "Fixed and read again");
}

// The indicator of a folder being read sits in the zoom bar; however long
// the folder's path, and however narrow the detail map's pane, the panes and
// the window keep their widths while it shows.
TEST_F(MainMenu, ReadingAFolderMovesNoPane) {
  const QString Long = CopyOfRecords(
      "records-of-the-parish-of-saint-mary-the-virgin/kept-by-the-volunteers-of-the-"
      "churchyard-group/copy-of-the-spreadsheet-of-twenty-twenty-five");
  auto *Columns = Named<QSplitter>(&V->Main(), "ColumnSplitter");
  ASSERT_NE(Columns, nullptr);
  const int Window = Columns->width();
  for (const int Pane : {-1, 0}) {
    SCOPED_TRACE(Pane < 0 ? "as the window opens" : "the map's pane as narrow as it goes");
    if (Pane == 0) {
      // Dragged to the right as far as the panes allow.
      QSplitterHandle *Handle = Columns->handle(1);
      const QPoint Grip(Handle->width() / 2, Handle->height() / 2);
      QTest::mousePress(Handle, Qt::LeftButton, Qt::NoModifier, Grip);
      QTest::mouseMove(Handle, Grip + QPoint(Window, 0));
      QTest::mouseRelease(Handle, Qt::LeftButton, Qt::NoModifier, Grip + QPoint(Window, 0));
      QApplication::processEvents();
    }
    const QList<int> Before = Columns->sizes();
    Folders().Open(Long);
    ASSERT_TRUE(Folders().IsReading());
    // Laid out as it shows; the reading's end waits in the queue meanwhile.
    for (int i = 0; i < 5; ++i)
      QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QWidget *Indicator = Named<QWidget>(&V->Main(), "ReadingIndicator");
    EXPECT_TRUE(Indicator->isVisible());
    if (Pane < 0)
      EXPECT_GT(Indicator->width(), 0) << "no room for it in the window as it opens";
    EXPECT_EQ(Columns->sizes(), Before) << "the panes moved while the folder was read";
    WaitForReading();
    EXPECT_EQ(QString::fromStdString(V->People().Records().Folder()), Long);
    EXPECT_EQ(Columns->sizes(), Before);
    EXPECT_EQ(Columns->width(), Window);
  }
}

TEST_F(MainMenu, TheLastFolderThatOpenedOpensAtTheNextStart) {
  const QString Good = CopyOfRecords("good");
  Folders().Open(Good);
  WaitForReading();
  ASSERT_EQ(TRecordFolders::RememberedFolder(), Good);
  V.reset();
  const auto Start = [] {
    auto W = std::make_unique<TApplicationWindows>(TestRecords());
    W->OpenAtStart(std::string());
    W->MainForm->show();
    EXPECT_TRUE(Named<QWidget>(W->MainForm.get(), "ReadingCover") != nullptr)
        << "the panes are covered while the records are read";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !W->MainForm->RecordFolders().IsReading(); }, 30000));
    QApplication::processEvents();
    return W;
  };
  {
    const auto W = Start();
    EXPECT_EQ(QString::fromStdString(W->MainForm->PeopleList().Records().Folder()), Good);
    EXPECT_EQ(Named<QWidget>(W->MainForm.get(), "ReadingCover"), nullptr);
  }
  // Broken since: the records it started with, behind the faults.
  {
    QFile People(Good + QStringLiteral("/people.tsv"));
    ASSERT_TRUE(People.open(QIODevice::Append));
    People.write("not a person\n");
  }
  const auto W = Start();
  EXPECT_EQ(&W->MainForm->PeopleList().Records(), TestRecords().get());
  EXPECT_NE(W->MainForm->RecordFolders().FaultsDialog(), nullptr);
  EXPECT_EQ(Named<QWidget>(W->MainForm.get(), "ReadingCover"), nullptr);
}

TEST_F(MainMenu, CtrlPOpensThePrintDialog) {
  bool Answered = false;
  Answer<TPrintForm>([](TPrintForm *F) { F->reject(); }, &Answered);
  Press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(Answered);
  EXPECT_EQ(V->Windows().PrintForm->result(), QDialog::Rejected);
}

TEST_F(MainMenu, CtrlFOpensTheFindFieldFromAnyControl) {
  for (QWidget *From : {static_cast<QWidget *>(&V->Detail()), static_cast<QWidget *>(V->ZoomBar()),
                        static_cast<QWidget *>(V->ListView())}) {
    SCOPED_TRACE(From->metaObject()->className());
    From->setFocus();
    Press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(V->List().FindField()->isVisible());
    EXPECT_TRUE(V->List().FindField()->Edit()->hasFocus());
    QTest::keyClick(V->List().FindField()->Edit(), Qt::Key_Escape);
    EXPECT_FALSE(V->List().FindField()->isVisible());
  }
}

TEST_F(MainMenu, CtrlQQuits) {
  Press(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(V->Main().isVisible());
}

TEST_F(MainMenu, HelpMenuShowsTheKeysAndTheAboutBox) {
  // Alt+H opens the Help menu; its letters choose.
  bool Answered = false;
  std::vector<QStringList> Keys;
  Answer<TShortcutsDialog>(
      [&](TShortcutsDialog *D) {
        auto *T = Named<QTreeWidget>(D, "ShortcutList");
        for (QTreeWidgetItemIterator It(T); *It; ++It)
          Keys.push_back({(*It)->text(0), (*It)->text(1)});
        D->reject();
      },
      &Answered);
  Press(Qt::Key_H, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_K);
  QApplication::processEvents();
  ASSERT_TRUE(Answered);
  // Every menu key is listed as the menu shows it, and the keys of the
  // panes too.
  const auto Listed = [&](const QString &K) {
    return std::any_of(Keys.begin(), Keys.end(),
                       [&](const QStringList &R) { return R[0].split(", ").contains(K); });
  };
  for (QAction *A : {Menu().OpenFolderAction(), Menu().ReloadAction(), Menu().PrintAction(),
                     Menu().QuitAction(), Menu().FindAction(), Menu().ZoomInAction(),
                     Menu().ZoomOutAction(), Menu().WholeCemeteryAction()})
    EXPECT_TRUE(Listed(A->shortcut().toString(QKeySequence::NativeText)))
        << A->text().toStdString();
  for (const char *K : {"Ctrl+Z", "Delete", "Arrow keys", "Escape", "+"})
    EXPECT_TRUE(Listed(K)) << K;

  Answered = false;
  Answer<TAboutBox>([](TAboutBox *B) { B->reject(); }, &Answered);
  Press(Qt::Key_H, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
  QApplication::processEvents();
  EXPECT_TRUE(Answered);
}

TEST(RecordFaults, SplitsAReportIntoFileLineAndRule) {
  const QString Folder = QStringLiteral("/data/my: records");
  const struct {
    QString Report, File;
    int Line;
    QString Rule;
  } Cases[] = {
      {Folder + "/people.tsv:12: the birth year is not a number", "people.tsv", 12,
       "the birth year is not a number"},
      // A colon in the folder's name and one in the rule.
      {Folder + "/stones.tsv:3: row: unknown", "stones.tsv", 3, "row: unknown"},
      {Folder + ": no such folder", "", 0, "no such folder"},
      {"/elsewhere/rows.tsv:1: the file does not exist", "/elsewhere/rows.tsv", 1,
       "the file does not exist"},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Report.toStdString());
    const TRecordFaultsDialog::TFault F = TRecordFaultsDialog::Split(C.Report, Folder);
    EXPECT_EQ(F.File, C.File);
    EXPECT_EQ(F.Line, C.Line);
    EXPECT_EQ(F.Rule, C.Rule);
  }
}

#include "MainMenuTest.moc"
