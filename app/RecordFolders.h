#pragma once
// Opening another cemetery's records from the window. The records in use are
// chosen at start for the whole run, so a folder chosen here is checked with
// the reader that --records uses and, when it reads cleanly, opens in a new
// viewer of its own; when it does not, its faults show in a dialog and the
// records in use stay open. The folders that opened are remembered for
// Open Recent, newest first.

#include <functional>

#include <QObject>
#include <QStringList>

class QWidget;

class TRecordFolders : public QObject {
  Q_OBJECT
public:
  // Starts Program with Arguments on its own (no shell); false when it could not.
  using TStarter = std::function<bool(const QString &Program, const QStringList &Arguments)>;
  static constexpr int MostRecent = 8;

  // Window: the dialogs' parent.
  explicit TRecordFolders(QWidget *Window);

  // In place of starting processes (a test sees the command instead).
  void SetStarter(TStarter Starter) { FStarter = std::move(Starter); }
  // The folder the records in use came from; empty for the built-in records.
  void SetStartFolder(const QString &Folder) { FStartFolder = Folder; }
  const QString &StartFolder() const { return FStartFolder; }
  QStringList RecentFolders() const;

  // Asks for a folder, then opens it as Open does.
  void ChooseFolder();
  // Checks Folder: a new viewer on it, remembered first in Open Recent, or
  // its faults in a dialog. True when a viewer was started.
  bool Open(const QString &Folder);
  // Open with the start folder; false at once with the built-in records.
  bool Reload();
  void ClearRecent();

signals:
  void RecentFoldersChanged(const QStringList &Folders);
  // A viewer was started on Folder.
  void Opened(const QString &Folder);

private:
  void Remember(const QString &Folder);

  QWidget *FWindow;
  TStarter FStarter;
  QString FStartFolder;
};
