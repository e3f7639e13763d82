/*
 * Builds the menu bar once, in the constructor; after that only the list of recent folders
 * changes. Two helpers do the repeated work: one picks the keys for an action, the other adds it
 * to its menu with a name and those keys. The fixed actions are connected to nothing here and are
 * reached through the header's accessors. Recent entries are rebuilt at each SetRecentFolders call
 * and report a choice through this class's signals.
 */
#include "app/MainMenu.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenu>

namespace {

// The desktop's own keys for a standard action, or the usual ones where it
// names none (some platforms give Quit no key).
QList<QKeySequence> Keys(QKeySequence::StandardKey Key, const QKeySequence &Usual) {
  QList<QKeySequence> K = QKeySequence::keyBindings(Key);
  if (K.isEmpty())
    K << Usual;
  return K;
}

// The menu owns the action it adds, so callers don't delete the returned pointer. Name is
// untranslated, which lets findChild locate the action whatever language Text is in.
QAction *Action(QMenu *Menu, const QString &Text, const char *Name,
                const QList<QKeySequence> &Shortcuts = {}) {
  QAction *A = Menu->addAction(Text);
  A->setObjectName(QString::fromLatin1(Name));
  A->setShortcuts(Shortcuts);
  return A;
}

} // namespace

TMainMenu::TMainMenu(QWidget *Parent) : QMenuBar(Parent) {
  setObjectName(QStringLiteral("MainMenu"));
  setAccessibleName(tr("Menu bar"));

  QMenu *File = addMenu(tr("&File"));
  FOpenFolder = Action(File, tr("&Open Records Folder..."), "OpenRecordsFolderAction",
                       Keys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
  FRecent = File->addMenu(tr("Open &Recent"));
  FRecent->setObjectName(QStringLiteral("OpenRecentMenu"));
  FReload = Action(File, tr("Re&load"), "ReloadAction",
                   Keys(QKeySequence::Refresh, QKeySequence(Qt::Key_F5)));
  File->addSeparator();
  FPrint = Action(File, tr("&Print..."), "PrintAction",
                  Keys(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)));
  File->addSeparator();
  FQuit = Action(File, tr("&Quit"), "QuitAction",
                 Keys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
  // On macOS the role moves the entry into the application menu, whatever its translated text.
  FQuit->setMenuRole(QAction::QuitRole);

  QMenu *View = addMenu(tr("&View"));
  FFind = Action(View, tr("&Find"), "FindAction",
                 Keys(QKeySequence::Find, QKeySequence(Qt::CTRL | Qt::Key_F)));
  View->addSeparator();
  // Ctrl with "=" too: "+" without Shift on many keyboards, as the map takes it.
  QList<QKeySequence> In = Keys(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus));
  if (!In.contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)))
    In << QKeySequence(Qt::CTRL | Qt::Key_Equal);
  FZoomIn = Action(View, tr("Zoom &In"), "ZoomInAction", In);
  FZoomOut = Action(View, tr("Zoom &Out"), "ZoomOutAction",
                    Keys(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)));
  FWholeCemetery = Action(View, tr("&Whole Cemetery"), "WholeCemeteryAction",
                          {QKeySequence(Qt::CTRL | Qt::Key_0)});

  QMenu *Help = addMenu(tr("&Help"));
  FShortcuts = Action(Help, tr("&Keyboard Shortcuts"), "KeyboardShortcutsAction");
  FAbout = Action(Help, tr("&About"), "AboutAction");
  FAbout->setMenuRole(QAction::AboutRole);

  // Needs FRecent, made above; the empty list leaves the submenu disabled until folders are given.
  SetRecentFolders({});
}

void TMainMenu::SetRecentFolders(const QStringList &Folders) {
  FRecent->clear();
  for (int i = 0; i < Folders.size(); ++i) {
    const QString Folder = Folders[i];
    // The first nine get a number to choose them by.
    QString Text = QDir::toNativeSeparators(Folder);
    // Doubled before the number's own "&" is added, or a folder such as "R&D" would lose its
    // ampersand and claim D as its key.
    Text.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The path goes in last, so a "%2" within it stays as it is. Index 0 gives "&1 /path", index 9
    // the bare path.
    if (i < 9)
      Text = QStringLiteral("&%1 %2").arg(i + 1).arg(Text);
    QAction *A = FRecent->addAction(Text);
    A->setData(Folder);
    connect(A, &QAction::triggered, this, [this, Folder] { emit RecentFolderChosen(Folder); });
  }
  if (!Folders.isEmpty()) {
    FRecent->addSeparator();
    QAction *Clear = FRecent->addAction(tr("&Clear List"));
    Clear->setObjectName(QStringLiteral("ClearRecentAction"));
    connect(Clear, &QAction::triggered, this, &TMainMenu::RecentFoldersCleared);
  }
  FRecent->setEnabled(!Folders.isEmpty());
}
