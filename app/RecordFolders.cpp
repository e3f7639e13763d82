#include "app/RecordFolders.h"

#include <mutex>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "app/RecordFaultsDialog.h"
#include "peoplelist/PeopleList.h"
#include "records/RecordFolder.h"

namespace {

const char *const RecentKey = "RecentRecordFolders";
const char *const LastKey = "LastRecordFolder";

QSettings Settings() { return QSettings(QStringLiteral("tarnwick"), QStringLiteral("tarnwick-map")); }

QString Absolute(const QString &Folder) { return QDir::cleanPath(QDir(Folder).absolutePath()); }

// Compiled forms of the folders read, kept while their files are unchanged.
std::string CacheDirectory() {
  const QString Cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  return Cache.isEmpty() ? std::string()
                         : QFile::encodeName(Cache + QStringLiteral("/records")).toStdString();
}

} // namespace

// One folder being read on a thread of its own; the result is handed back
// on the window's thread.
struct TRecordFolders::TReading {
  QString Folder;
  TRecordSetPtr Set;
  std::vector<std::string> Faults;
  std::function<void()> Keep;
  std::thread Thread;
  std::mutex Lock;
  bool Done = false;
  std::function<void()> Tell;

  void Begin() {
    const std::string Dir = QFile::encodeName(Folder).toStdString();
    Thread = std::thread([this, Dir, CacheDir = CacheDirectory()] {
      Set = ReadRecordFolder(Dir, Faults, CacheDir, nullptr, &Keep);
      // What the windows would work out at their first paint, done here.
      if (Set)
        Set->Prepare();
      std::function<void()> Then;
      {
        const std::lock_guard<std::mutex> Hold(Lock);
        Done = true;
        Then = std::move(Tell);
      }
      if (Then)
        Then();
    });
  }
  // Then runs on the reading's thread once it is done, or here and now when
  // it already is.
  void WhenDone(std::function<void()> Then) {
    std::unique_lock<std::mutex> Hold(Lock);
    if (!Done) {
      Tell = std::move(Then);
      return;
    }
    Hold.unlock();
    Then();
  }
  ~TReading() {
    if (Thread.joinable())
      Thread.join();
  }
};

std::unique_ptr<TRecordFolders::TReading> &TRecordFolders::EarlyReading() {
  static std::unique_ptr<TReading> Early;
  return Early;
}

void TRecordFolders::ReadAhead(const QString &Folder) {
  if (Folder.isEmpty() || !QDir(Folder).exists())
    return;
  auto R = std::make_unique<TReading>();
  R->Folder = Absolute(Folder);
  R->Begin();
  EarlyReading() = std::move(R);
}

TRecordFolders::TRecordFolders(TPeopleList &List, QWidget *Window)
    : QObject(Window), FList(List), FWindow(Window), FWatcher(new QFileSystemWatcher(this)),
      FSettle(new QTimer(this)) {
  // An editor or a spreadsheet saves in several steps: read once they end.
  FSettle->setSingleShot(true);
  FSettle->setInterval(400);
  connect(FSettle, &QTimer::timeout, this, [this] {
    if (!FWatched.isEmpty())
      Open(FWatched);
  });
  connect(FWatcher, &QFileSystemWatcher::fileChanged, this, &TRecordFolders::FilesChanged);
  connect(FWatcher, &QFileSystemWatcher::directoryChanged, this, &TRecordFolders::FilesChanged);
  Watch(CurrentFolder());
}

TRecordFolders::~TRecordFolders() {
  if (FKeeper.joinable())
    FKeeper.join();
}

QStringList TRecordFolders::RecentFolders() const {
  QStringList Folders = Settings().value(QLatin1String(RecentKey)).toStringList();
  Folders.removeAll(QString());
  return Folders.mid(0, MostRecent);
}

QString TRecordFolders::RememberedFolder() {
  return Settings().value(QLatin1String(LastKey)).toString();
}

QString TRecordFolders::CurrentFolder() const {
  return QFile::decodeName(FList.Records().Folder().c_str());
}

void TRecordFolders::ChooseFolder() {
  const QStringList Recent = RecentFolders();
  const QString From = !CurrentFolder().isEmpty() ? CurrentFolder()
                       : !Recent.isEmpty()        ? Recent.first()
                                                  : QDir::homePath();
  const QString Folder =
      QFileDialog::getExistingDirectory(FWindow, tr("Open Records Folder"), From);
  if (!Folder.isEmpty())
    Open(Folder);
}

void TRecordFolders::Open(const QString &Folder) {
  const QString Dir = Absolute(Folder);
  if (IsReading()) {
    FNext = Dir;
    return;
  }
  Start(Dir);
}

void TRecordFolders::Reload() {
  FSettle->stop();
  if (!CurrentFolder().isEmpty())
    Open(CurrentFolder());
}

void TRecordFolders::Start(const QString &Folder) {
  emit ReadingStarted(Folder);
  std::unique_ptr<TReading> &Early = EarlyReading();
  if (Early && Early->Folder == Folder) {
    FReading = std::move(Early);
  } else {
    FReading = std::make_unique<TReading>();
    FReading->Folder = Folder;
    FReading->Begin();
  }
  FReading->WhenDone(
      [this] { QMetaObject::invokeMethod(this, &TRecordFolders::Finish, Qt::QueuedConnection); });
}

void TRecordFolders::Finish() {
  if (!FReading)
    return;
  const std::unique_ptr<TReading> Done = std::move(FReading);
  Done->Thread.join();
  QStringList Faults;
  for (const std::string &F : Done->Faults)
    Faults << QString::fromUtf8(F.c_str());
  if (!FNext.isEmpty()) {
    // Asked for again meanwhile: this reading is out of date.
    const QString Next = std::exchange(FNext, QString());
    Start(Next);
    return;
  }
  // Written while the windows show the records, not before. One still
  // writing is never waited for: the form then waits for the next reading.
  if (Done->Keep && (!FKeeper.joinable() || *FKept)) {
    if (FKeeper.joinable())
      FKeeper.join();
    FKept = std::make_shared<std::atomic<bool>>(false);
    FKeeper = std::thread([Keep = std::move(Done->Keep), Kept = FKept] {
      Keep();
      *Kept = true;
    });
  }
  if (Done->Set) {
    FList.SetRecords(Done->Set);
    Remember(Done->Folder);
    if (FFaultsDialog)
      CloseFaults();
  } else if (FShowFaults) {
    if (FFaultsDialog)
      CloseFaults();
    FFaultsDialog = new TRecordFaultsDialog(Done->Folder, Faults, FWindow);
    FFaultsDialog->setAttribute(Qt::WA_DeleteOnClose);
    // Closed unfixed: the folder in use is the one watched again.
    connect(FFaultsDialog, &QDialog::finished, this, [this] { Watch(CurrentFolder()); });
    // Over the window, which it leaves working: a fixed file is read again
    // meanwhile, and a clean reading closes it.
    FFaultsDialog->open();
  }
  // A fixed file is read again as soon as it is saved: the folder whose
  // faults show, else the one in use.
  Watch(Done->Set || !FFaultsDialog ? CurrentFolder() : Done->Folder);
  emit ReadingEnded(Done->Folder, Faults);
}

void TRecordFolders::CloseFaults() {
  // Closed for a reading that followed, which decides what is watched.
  FFaultsDialog->disconnect(this);
  FFaultsDialog->close();
}

void TRecordFolders::Watch(const QString &Folder) {
  FWatched = Folder;
  if (!FWatcher->files().isEmpty())
    FWatcher->removePaths(FWatcher->files());
  if (!FWatcher->directories().isEmpty())
    FWatcher->removePaths(FWatcher->directories());
  if (Folder.isEmpty())
    return;
  // The folder tells of files saved by renaming over the old; each file of
  // writing in place.
  QStringList Paths{Folder};
  const QDir Dir(Folder);
  for (const QString &Name : Dir.entryList({QStringLiteral("*.tsv"), QStringLiteral("*.csv")},
                                           QDir::Files))
    Paths << Dir.filePath(Name);
  FWatcher->addPaths(Paths);
}

void TRecordFolders::FilesChanged() {
  if (!FWatched.isEmpty())
    FSettle->start();
}

void TRecordFolders::Remember(const QString &Folder) {
  QStringList Folders = RecentFolders();
  Folders.removeAll(Folder);
  Folders.prepend(Folder);
  Folders = Folders.mid(0, MostRecent);
  QSettings S = Settings();
  S.setValue(QLatin1String(RecentKey), Folders);
  S.setValue(QLatin1String(LastKey), Folder);
  emit RecentFoldersChanged(Folders);
}

void TRecordFolders::ClearRecent() {
  Settings().remove(QLatin1String(RecentKey));
  emit RecentFoldersChanged({});
}
