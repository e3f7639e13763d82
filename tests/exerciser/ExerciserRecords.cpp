// The exerciser's events that put other records in use: a record folder
// opened by Ctrl+O or Open Recent, F5, a folder that breaks a rule, a file of
// the folder in use changed or broken on disk (the window reads it again on
// its own), and such a change while a dialog is open. Every folder is a copy
// in a temporary folder: the events change them.
#include "Exerciser.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QTest>

#include "app/AddClickedStoneInfoDlgUnit.h"
#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "app/MainMenu.h"
#include "app/RecordFaultsDialog.h"
#include "app/RecordFolders.h"
#include "mapwindows/DetailMapKeyboard.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "printing/PrintFormUnit.h"
#include "tests/support/ViewerSession.h"

namespace {

// A reading of the sample under the sanitizers takes a few seconds at most.
constexpr int ReadingTimeoutMs = 60000;

QString Clean(const QString &Folder) { return QDir::cleanPath(QDir(Folder).absolutePath()); }

bool CopyFolder(const QString &From, const QString &To) {
  if (!QDir().mkpath(To))
    return false;
  const QDir Source(From);
  for (const QString &Name : Source.entryList({QStringLiteral("*.tsv"), QStringLiteral("*.csv")},
                                              QDir::Files))
    if (!QFile::copy(Source.filePath(Name), QDir(To).filePath(Name)))
      return false;
  return true;
}

QByteArray ReadAll(const QString &File) {
  QFile F(File);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// As an editor saves: in place, or a new file renamed over the old one
// (which the folder, not the file, tells of).
bool WriteAll(const QString &File, const QByteArray &Bytes, bool InPlace) {
  if (InPlace) {
    QFile F(File);
    return F.open(QIODevice::WriteOnly | QIODevice::Truncate) && F.write(Bytes) == Bytes.size();
  }
  QSaveFile F(File);
  return F.open(QIODevice::WriteOnly) && F.write(Bytes) == Bytes.size() && F.commit();
}

// A line for a file whose header is Header: Values by column name, the
// other columns empty, in the header's order.
QByteArray LineFor(const QByteArray &Header, const std::map<QByteArray, QByteArray> &Values) {
  QList<QByteArray> Fields;
  for (const QByteArray &Column : Header.trimmed().split('\t')) {
    const auto It = Values.find(Column);
    Fields << (It == Values.end() ? QByteArray() : It->second);
  }
  return Fields.join('\t') + '\n';
}

QByteArray WithLine(QByteArray Bytes, const QByteArray &Line) {
  if (!Bytes.isEmpty() && !Bytes.endsWith('\n'))
    Bytes += '\n';
  return Bytes + Line;
}

// The file of a folder that a line breaking a rule goes into, and the
// file's text with it.
struct TBreak {
  const char *File;
  QByteArray (*Break)(const QByteArray &Text);
};

const TBreak Breaks[] = {
    // Fields short of the header's columns.
    {"people.tsv", [](const QByteArray &T) { return WithLine(T, "not a person\n"); }},
    // The first person again: a person number twice.
    {"people.tsv",
     [](const QByteArray &T) {
       const QList<QByteArray> Lines = T.split('\n');
       return Lines.size() < 2 ? WithLine(T, "\n") : WithLine(T, Lines[1] + '\n');
     }},
    // A person under a stone that does not exist.
    {"people.tsv",
     [](const QByteArray &T) {
       return WithLine(T, LineFor(T.left(T.indexOf('\n')), {{"number", "987654321"},
                                                            {"family", "Nobody"},
                                                            {"stone", "NO-SUCH-STONE"}}));
     }},
    // A stone with a width and no depth.
    {"stones.tsv",
     [](const QByteArray &T) {
       return WithLine(T, LineFor(T.left(T.indexOf('\n')), {{"key", "EXERCISER-1"},
                                                            {"row", "0"},
                                                            {"width", "10"},
                                                            {"depth", "0"},
                                                            {"position", "5"}}));
     }},
};

} // namespace

void TExerciser::CopyRecordFolders() {
  if (RecordsFolder.empty())
    return;
  const QDir To(QString::fromStdString(RecordsFolder));
  const QString Sources[] = {QStringLiteral(TW_EXERCISER_RECORDS "/multiscript"),
                             QStringLiteral(TW_EXERCISER_RECORDS "/turned-edges"),
                             QStringLiteral(TW_EXERCISER_SAMPLE)};
  const char *const Names[] = {"multiscript", "turned-edges", "sample"};
  for (int i = 0; i < 3; ++i) {
    TFolder F{Clean(To.filePath(QLatin1String(Names[i]))), {}, {}, {}};
    if (!CopyFolder(Sources[i], F.Path)) {
      FEventBroken = "the records of " + Sources[i].toStdString() + " do not copy";
      return;
    }
    F.People = ReadAll(F.Path + QStringLiteral("/people.tsv"));
    F.Stones = ReadAll(F.Path + QStringLiteral("/stones.tsv"));
    F.Words = ReadAll(F.Path + QStringLiteral("/cemetery.tsv"));
    FFolders.push_back(F);
  }
  // Each break in a copy of each set, by turns.
  for (int b = 0; b < int(std::size(Breaks)); ++b) {
    const QString Path = Clean(To.filePath(QStringLiteral("broken-%1").arg(b)));
    const QString File = Path + '/' + QLatin1String(Breaks[b].File);
    if (!CopyFolder(Sources[b % 3], Path) ||
        !WriteAll(File, Breaks[b].Break(ReadAll(File)), true)) {
      FEventBroken = "a broken copy of " + Sources[b % 3].toStdString() + " was not made";
      return;
    }
    FBroken.push_back(Path);
  }
}

TRecordFolders &TExerciser::Folders() { return S.Main().RecordFolders(); }

TExerciser::TFolder *TExerciser::FolderToChange() {
  TFolder *F = FolderInUse();
  if (!F) {
    // The built-in records: a folder of them first.
    OpenFolder();
    return nullptr;
  }
  FMayReplaceRecords = true;
  return F;
}

TExerciser::TFolder *TExerciser::FolderInUse() {
  const QString Now = QFile::decodeName(S.People().Records().Folder().c_str());
  for (TFolder &F : FFolders)
    if (!Now.isEmpty() && F.Path == Clean(Now))
      return &F;
  return nullptr;
}

void TExerciser::PressInMain(Qt::Key Key, Qt::KeyboardModifiers Mods) {
  ActivateMain();
  QWidget *To = QApplication::focusWidget() ? QApplication::focusWidget() : &S.Main();
  QTest::keyClick(To, Key, Mods);
}

bool TExerciser::WaitForReading(long EndedBefore) {
  // Nothing answers a dialog meanwhile but the event: the faults dialog is
  // the event's to see.
  const bool Answering = FUnplanned && FUnplanned->isActive();
  if (FUnplanned)
    FUnplanned->stop();
  QElapsedTimer Waited;
  Waited.start();
  bool Ended = false;
  while (!(Ended = FReadingsEnded > EndedBefore && !Folders().IsReading()) &&
         Waited.elapsed() < ReadingTimeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  if (Answering)
    FUnplanned->start();
  return Ended;
}

bool TExerciser::OpenByKeys(const QString &Folder, bool Recent) {
  FMayReplaceRecords = true;
  const QStringList Listed = Folders().RecentFolders();
  const int Place = int(Listed.indexOf(Folder));
  if (Recent && Place >= 0 && Place < 9) {
    // Alt+F, R for Open Recent, then the folder's number.
    PressInMain(Qt::Key_F, Qt::AltModifier);
    for (const Qt::Key K : {Qt::Key_R, Qt::Key(Qt::Key_1 + Place)}) {
      QWidget *Menu = QApplication::activePopupWidget();
      if (!Menu)
        break;
      QTest::keyClick(Menu, K);
    }
    return Folders().IsReading();
  }
  InModal([&] { PressInMain(Qt::Key_O, Qt::ControlModifier); },
          [&] {
            auto *Ask = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *Edit = Ask ? Ask->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!Edit)
              return;
            Edit->setText(Folder);
            QTest::keyClick(Edit, Qt::Key_Return);
          });
  return Folders().IsReading();
}

void TExerciser::OpenFolder() {
  const TFolder &F = FFolders[size_t(Uniform(0, int(FFolders.size()) - 1))];
  const long Ended = FReadingsEnded;
  if (!OpenByKeys(F.Path, Chance(0.5))) {
    FEventBroken = "no reading of " + F.Path.toStdString() + " started";
    return;
  }
  ExpectReadAgain(Ended, F.Path, "opened");
}

void TExerciser::ReloadKey() {
  FMayReplaceRecords = true;
  const QString Folder = QFile::decodeName(S.People().Records().Folder().c_str());
  const long Ended = FReadingsEnded;
  PressInMain(Qt::Key_F5);
  if (Folder.isEmpty()) {
    // The built-in records: nothing to read again.
    if (Folders().IsReading())
      FEventBroken = "F5 reads again with the built-in records in use";
    return;
  }
  if (!Folders().IsReading()) {
    FEventBroken = "F5 did not read the folder again";
    return;
  }
  ExpectReadAgain(Ended, Clean(Folder), "read again by F5");
}

void TExerciser::ExpectReadAgain(long EndedBefore, const QString &Folder, const char *How) {
  const uint64_t Before = S.People().Records().Serial();
  if (!WaitForReading(EndedBefore)) {
    FEventBroken = std::string("the folder ") + How + " was still being read after a minute";
    return;
  }
  const TRecordSet &Now = S.People().Records();
  if (!FLastFaults.isEmpty())
    FEventBroken = std::string("the folder ") + How + " did not read: " +
                   FLastFaults.first().toStdString();
  else if (Now.Serial() == Before || Clean(QFile::decodeName(Now.Folder().c_str())) != Folder)
    FEventBroken = std::string("the records of the folder ") + How + " are not in use: " +
                   Folder.toStdString();
  else if (Folders().FaultsDialog() && Folders().FaultsDialog()->isVisible())
    FEventBroken = "a faults dialog stays open over records that read cleanly";
}

void TExerciser::BrokenFolder() {
  const QString Folder = FBroken[size_t(Uniform(0, int(FBroken.size()) - 1))];
  const uint64_t Before = S.People().Records().Serial();
  const std::map<uint32_t, uint8_t> Listed = FListedByNumber;
  const long Ended = FReadingsEnded;
  if (!OpenByKeys(Folder, false)) {
    FEventBroken = "no reading of " + Folder.toStdString() + " started";
    return;
  }
  if (!WaitForReading(Ended)) {
    FEventBroken = "the broken folder was still being read after a minute";
    return;
  }
  TRecordFaultsDialog *Dialog = Folders().FaultsDialog();
  if (!Dialog || !Dialog->isVisible()) {
    FEventBroken = "no faults dialog for " + Folder.toStdString();
    return;
  }
  ++FResult.FaultsShown;
  if (S.People().Records().Serial() != Before || FListedByNumber != Listed) {
    FEventBroken = "a broken folder changed the records or the list in use";
    return;
  }
  if (auto *Close = Dialog->findChild<QPushButton *>(QStringLiteral("CloseButton")))
    QTest::mouseClick(Close, Qt::LeftButton);
  else
    QTest::keyClick(Dialog, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (Folders().FaultsDialog() && Folders().FaultsDialog()->isVisible())
    FEventBroken = "the faults dialog stays after Close";
}

void TExerciser::ChangeFileOnDisk(TFolder &F) {
  const bool InPlace = Chance(0.5);
  const QString People = F.Path + QStringLiteral("/people.tsv");
  const QString Stones = F.Path + QStringLiteral("/stones.tsv");
  switch (Uniform(0, 3)) {
  case 0: {
    // A person taken out (those listed under that number leave the list),
    // of a family that keeps somebody: a stone may bear the name.
    QList<QByteArray> Lines = ReadAll(People).split('\n');
    const int Family = int(Lines.first().trimmed().split('\t').indexOf("family"));
    const auto FamilyOf = [&](int Line) {
      const QList<QByteArray> Fields = Lines[Line].split('\t');
      return Family >= 0 && Family < Fields.size() ? Fields[Family] : QByteArray();
    };
    for (int Tries = 0; Lines.size() > 6 && Tries < 20; ++Tries) {
      const int Line = Uniform(1, int(Lines.size()) - 2);
      const QByteArray Name = FamilyOf(Line);
      int Bearers = 0;
      for (int l = 1; l < Lines.size() && Bearers < 2; ++l)
        Bearers += FamilyOf(l) == Name;
      if (Name.isEmpty() || Bearers > 1) {
        Lines.removeAt(Line);
        WriteAll(People, Lines.join('\n'), InPlace);
        return;
      }
    }
    [[fallthrough]];
  }
  case 1:
    // As first copied.
    WriteAll(People, F.People, InPlace);
    WriteAll(Stones, F.Stones, InPlace);
    return;
  case 2: {
    // The stones in another order: every stone number changes.
    QList<QByteArray> Lines = ReadAll(Stones).split('\n');
    while (!Lines.isEmpty() && Lines.last().isEmpty())
      Lines.removeLast();
    if (Lines.size() > 2)
      std::shuffle(Lines.begin() + 1, Lines.end(), FRandom);
    WriteAll(Stones, Lines.join('\n') + '\n', InPlace);
    return;
  }
  default: {
    QList<QByteArray> Lines = F.Words.split('\n');
    for (QByteArray &Line : Lines)
      if (Line.startsWith("caption\t"))
        Line += " (" + QByteArray::number(qlonglong(FEvent)) + ')';
    WriteAll(F.Path + QStringLiteral("/cemetery.tsv"), Lines.join('\n'), InPlace);
    return;
  }
  }
}

void TExerciser::FileChanged() {
  TFolder *F = FolderToChange();
  if (!F)
    return;
  const long Ended = FReadingsEnded;
  ChangeFileOnDisk(*F);
  ExpectReadAgain(Ended, F->Path, "changed on disk");
}

void TExerciser::BrokenOnDisk() {
  TFolder *F = FolderToChange();
  if (!F)
    return;
  const TBreak &B = Breaks[Uniform(0, int(std::size(Breaks)) - 1)];
  const QString File = F->Path + '/' + QLatin1String(B.File);
  const QByteArray Kept = ReadAll(File);
  const uint64_t Before = S.People().Records().Serial();
  long Ended = FReadingsEnded;
  WriteAll(File, B.Break(Kept), Chance(0.5));
  if (!WaitForReading(Ended)) {
    FEventBroken = "a file broken on disk was not read again within a minute";
    return;
  }
  if (!Folders().FaultsDialog() || S.People().Records().Serial() != Before) {
    FEventBroken = std::string("a broken ") + B.File +
                   " on disk showed no faults, or the records in use went";
    return;
  }
  ++FResult.FaultsShown;
  // Mended: read again on its own, and the dialog goes with its faults.
  Ended = FReadingsEnded;
  WriteAll(File, Kept, Chance(0.5));
  ExpectReadAgain(Ended, F->Path, "mended on disk");
}

void TExerciser::ChangeUnderDialog() {
  TFolder *F = FolderToChange();
  if (!F)
    return;
  const long Ended = FReadingsEnded;
  bool Written = false, Read = false;
  const auto ChangeAndWait = [&] {
    ChangeFileOnDisk(*F);
    Written = true;
    Read = WaitForReading(Ended);
  };
  switch (Uniform(0, 2)) {
  case 0: {
    // The stone dialog of a grave under the keyboard cursor, answered
    // "Add To List" once other records are in use.
    TDetailMapWithPeopleInfoForm &D = S.Detail();
    ActivateMain();
    D.setFocus();
    for (int n = Uniform(1, 4); n > 0; --n)
      QTest::keyClick(&D, Qt::Key_Tab);
    const int Stone = D.Keyboard().CursorStone();
    if (Stone == -1 ||
        TDetailMapWithPeopleInfoForm::FillStoneInfo(S.People().Records(), Stone).isEmpty())
      break;
    TAddClickedStoneInfoDlg &Dlg = *S.Windows().AddClickedStoneInfoDlg;
    QString Shown;
    std::vector<int> SelectedThen;
    const auto Selected = [this] {
      std::vector<int> People;
      for (int p = 0; p < S.People().Records().PersonCount(); ++p)
        if (S.People().ListState(p) == lsListedSelected)
          People.push_back(p);
      return People;
    };
    InModal([&] { QTest::keyClick(&D, Qt::Key_Return); },
            [&] {
              Shown = Dlg.PeopleText();
              ChangeAndWait();
              SelectedThen = Selected();
              if (QApplication::activeModalWidget() == &Dlg) {
                FResult.AnsweredAfterSwap += Read;
                QTest::keyClick(&Dlg, Qt::Key_Return);
              }
            });
    FSelectionFollowsStates = true;
    // Whoever it listed are those it showed, of the records in use.
    const std::vector<int> Now = Selected();
    if (Read && Now != SelectedThen && !Now.empty()) {
      const TRecordSet &R = S.People().Records();
      const int Grave = R.Person(Now.front()).StoneIndex;
      if (Grave < 0 || TDetailMapWithPeopleInfoForm::FillStoneInfo(R, Grave) != Shown)
        FEventBroken = "the stone dialog, answered after other records came, listed people "
                       "it did not show";
    }
    break;
  }
  case 1:
    // The records dialog with a family and its people chosen.
    InModal([&] { QTest::mouseClick(FControl.SearchButton, Qt::LeftButton); },
            [&] {
              QListView *Families = FControl.FamilyNameListBox;
              if (Families->model()->rowCount() > 0) {
                const QModelIndex Row =
                    Families->model()->index(Uniform(0, Families->model()->rowCount() - 1), 0);
                Families->scrollTo(Row);
                QTest::mouseClick(Families->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  Families->visualRect(Row).center());
                QTest::mouseClick(FControl.SelectAllButton, Qt::LeftButton);
              }
              ChangeAndWait();
              FResult.AnsweredAfterSwap += Read;
              if (FControl.AddToListBtn->isEnabled()) {
                QTest::mouseClick(FControl.AddToListBtn, Qt::LeftButton);
                FSelectionFollowsStates = true;
              }
            });
    break;
  default:
    // The print dialog, its preview painted, then cancelled.
    InModal([&] { QTest::mouseClick(FControl.ListPrintButton, Qt::LeftButton); },
            [&] {
              ChangeAndWait();
              FResult.AnsweredAfterSwap += Read;
              if (TDetailMapForm *Preview = S.Print().Preview())
                Preview->viewport()->repaint();
              QTest::mouseClick(FControl.CancelButton, Qt::LeftButton);
            });
    break;
  }
  if (!Written) {
    // No dialog came: the change is read with none open.
    ChangeFileOnDisk(*F);
    ExpectReadAgain(Ended, F->Path, "changed on disk");
  } else if (!Read && FEventBroken.empty()) {
    FEventBroken = "a file changed under a dialog was not read again within a minute";
  }
}
