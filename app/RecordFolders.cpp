#include "app/RecordFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>

#include "app/RecordFaultsDialog.h"
#include "records/RecordFolder.h"

namespace {

const char *const RecentKey = "RecentRecordFolders";

QSettings Settings() { return QSettings(QStringLiteral("tarnwick"), QStringLiteral("tarnwick-map")); }

// The wait pointer while a folder is read, however the reading ends.
struct TBusy {
  TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusy() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TRecordFolders::TRecordFolders(QWidget *Window)
    : QObject(Window), FWindow(Window), FStarter([](const QString &Program, const QStringList &Arguments) {
        return QProcess::startDetached(Program, Arguments);
      }) {}

QStringList TRecordFolders::RecentFolders() const {
  QStringList Folders = Settings().value(QLatin1String(RecentKey)).toStringList();
  Folders.removeAll(QString());
  return Folders.mid(0, MostRecent);
}

void TRecordFolders::ChooseFolder() {
  const QStringList Recent = RecentFolders();
  const QString From = !Recent.isEmpty()      ? Recent.first()
                       : !FStartFolder.isEmpty() ? FStartFolder
                                                 : QDir::homePath();
  const QString Folder =
      QFileDialog::getExistingDirectory(FWindow, tr("Open Records Folder"), From);
  if (!Folder.isEmpty())
    Open(Folder);
}

bool TRecordFolders::Open(const QString &Folder) {
  const QString Dir = QDir::cleanPath(QDir(Folder).absolutePath());
  std::vector<std::string> Faults;
  {
    const TBusy Busy;
    Faults = CheckRecordFolder(QFile::encodeName(Dir).toStdString());
  }
  if (!Faults.empty()) {
    QStringList Lines;
    for (const std::string &F : Faults)
      Lines << QString::fromUtf8(F.c_str());
    TRecordFaultsDialog(Dir, Lines, FWindow).exec();
    return false;
  }
  if (!FStarter(QCoreApplication::applicationFilePath(), {QStringLiteral("--records"), Dir})) {
    QMessageBox::warning(FWindow, tr("Records Not Opened"),
                         tr("A new window for the records in %1 could not be started.")
                             .arg(QDir::toNativeSeparators(Dir)));
    return false;
  }
  Remember(Dir);
  emit Opened(Dir);
  return true;
}

bool TRecordFolders::Reload() { return !FStartFolder.isEmpty() && Open(FStartFolder); }

void TRecordFolders::Remember(const QString &Folder) {
  QStringList Folders = RecentFolders();
  Folders.removeAll(Folder);
  Folders.prepend(Folder);
  Folders = Folders.mid(0, MostRecent);
  Settings().setValue(QLatin1String(RecentKey), Folders);
  emit RecentFoldersChanged(Folders);
}

void TRecordFolders::ClearRecent() {
  Settings().remove(QLatin1String(RecentKey));
  emit RecentFoldersChanged({});
}
