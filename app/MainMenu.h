#pragma once
// The main window's menu bar, with the desktop's usual keys: File (open,
// recent, reload, print, quit), View (find, zoom) and Help. It holds the
// actions; the window connects them to what they do.

#include <QMenuBar>
#include <QStringList>

class QAction;
class QMenu;

class TMainMenu : public QMenuBar {
  Q_OBJECT
public:
  explicit TMainMenu(QWidget *Parent);

  QAction *OpenFolderAction() const { return FOpenFolder; }
  QAction *ReloadAction() const { return FReload; }
  QAction *PrintAction() const { return FPrint; }
  QAction *QuitAction() const { return FQuit; }
  QAction *FindAction() const { return FFind; }
  QAction *ZoomInAction() const { return FZoomIn; }
  QAction *ZoomOutAction() const { return FZoomOut; }
  QAction *WholeCemeteryAction() const { return FWholeCemetery; }
  QAction *ShortcutsAction() const { return FShortcuts; }
  QAction *AboutAction() const { return FAbout; }
  QMenu *RecentMenu() const { return FRecent; }

  // Lists the folders under Open Recent, newest first.
  void SetRecentFolders(const QStringList &Folders);

signals:
  void RecentFolderChosen(const QString &Folder);
  void RecentFoldersCleared();

private:
  QAction *FOpenFolder, *FReload, *FPrint, *FQuit, *FFind, *FZoomIn, *FZoomOut, *FWholeCemetery,
      *FShortcuts, *FAbout;
  QMenu *FRecent;
};
