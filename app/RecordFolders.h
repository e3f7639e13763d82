#pragma once
// Opening a cemetery's records from the window. A folder is read off the
// window's thread; when it reads cleanly its records take the place of those
// in use (the people list keeps whom it can find again by person number, the
// maps keep their area), else its faults show in a dialog and the records in
// use stay. The folder in use is watched: a change to its files reads it
// again the same way. The folders that opened are remembered for Open
// Recent, newest first, and the last of them for the next start.

#include <atomic>
#include <memory>
#include <thread>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "app/RecordFaultsDialog.h"
#include "records/RecordSet.h"

class QFileSystemWatcher;
class QTimer;
class QWidget;
class TPeopleList;


class TRecordFolders : public QObject {
  Q_OBJECT
public:
  static constexpr int MostRecent = 8;

  // List: whose records an opened folder replaces. Window: the dialogs' parent.
  TRecordFolders(TPeopleList &List, QWidget *Window);
  ~TRecordFolders() override;

  QStringList RecentFolders() const;
  // The folder that last opened cleanly, for the next start; empty for none.
  static QString RememberedFolder();
  // Starts reading Folder before any window is made; the first Open of the
  // same folder takes the reading over. The application's name must be set.
  static void ReadAhead(const QString &Folder);
  // The folder of the records in use; empty for the built-in records.
  QString CurrentFolder() const;

  // Asks for a folder, then opens it as Open does.
  void ChooseFolder();
  // Reads Folder in the background; ReadingEnded tells how it went. A
  // request while a folder is being read waits for it, then is read.
  void Open(const QString &Folder);
  // Reads the folder in use again; nothing with the built-in records.
  void Reload();
  void ClearRecent();
  bool IsReading() const { return FReading != nullptr; }
  // Whether the last folder read is still being written to the cache.
  bool IsKeeping() const { return FKept && !*FKept; }
  // The open faults dialog, if any.
  TRecordFaultsDialog *FaultsDialog() const { return FFaultsDialog; }
  // Whether faults open a dialog (the default); a start from the command
  // line reports them itself.
  void SetShowFaults(bool Show) { FShowFaults = Show; }

signals:
  void RecentFoldersChanged(const QStringList &Folders);
  void ReadingStarted(const QString &Folder);
  // Faults is empty when the folder's records are in use now.
  void ReadingEnded(const QString &Folder, const QStringList &Faults);

private:
  struct TReading;
  static std::unique_ptr<TReading> &EarlyReading();
  void Start(const QString &Folder);
  void Finish();
  void Remember(const QString &Folder);
  void Watch(const QString &Folder);
  void CloseFaults();
  void FilesChanged();

  TPeopleList &FList;
  QWidget *FWindow;
  std::unique_ptr<TReading> FReading;
  // Keeping the last folder read in the cache, after its records are in use.
  std::thread FKeeper;
  std::shared_ptr<std::atomic<bool>> FKept;
  QString FNext;
  bool FShowFaults = true;
  QPointer<TRecordFaultsDialog> FFaultsDialog;
  QFileSystemWatcher *FWatcher;
  QString FWatched;
  QTimer *FSettle;
};
