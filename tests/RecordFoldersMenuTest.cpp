// Records folders opened from the menu bar: read, then their records in
// every window; their faults in a dialog otherwise, the folder read again
// when a file is saved; Open Recent, Reload and the folder remembered for
// the next start.
#include <QClipboard>
#include <QDesktopServices>
#include <QUrl>
#include <gtest/gtest.h>

#include "MainMenuFixture.h"

namespace {

// Catches what Open Folder hands the desktop instead of opening a file manager.
class TUrlCatcher : public QObject {
  Q_OBJECT
public:
  QList<QUrl> Urls;
public slots:
  void Open(const QUrl &Url) { Urls << Url; }
};

} // namespace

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
    if (Pane < 0) {
      EXPECT_GT(Indicator->width(), 0) << "no room for it in the window as it opens";
    }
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

// The folder a start reads before its windows exist is taken over by the
// first opening of that folder, and by no other.
TEST_F(MainMenu, AFolderReadAheadOpensOnlyAsItself) {
  const QString Ahead = CopyOfRecords("ahead", "multiscript");
  const QString Other = CopyOfRecords("other", "kirkyard");
  auto CaptionOf = [this](const QString &Folder) {
    TApplicationWindows W(TRecordSet::BuiltIn());
    W.MainForm->RecordFolders().Open(Folder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !W.MainForm->RecordFolders().IsReading(); }, 30000));
    QApplication::processEvents();
    return QString::fromUtf8(W.MainForm->PeopleList().Records().Tables().Caption);
  };
  const QString AheadCaption = CaptionOf(Ahead), OtherCaption = CaptionOf(Other);
  ASSERT_NE(AheadCaption, OtherCaption);
  TRecordFolders::ReadAhead(Ahead);
  Folders().Open(Other);
  WaitForReading();
  EXPECT_EQ(Caption(), OtherCaption);
  Folders().Open(Ahead + QStringLiteral("/"));
  WaitForReading();
  EXPECT_EQ(Caption(), AheadCaption);
  EXPECT_EQ(QString::fromStdString(V->People().Records().Folder()), Ahead);
}

#include "RecordFoldersMenuTest.moc"
