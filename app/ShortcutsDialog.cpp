/*
 * Builds a dialog that lists keys and what they do, in groups by the place where they work.
 * Everything happens in the constructor: KeysOf reads the shortcuts of the menu's actions, while
 * the other rows carry fixed words. The list is filled once, so a shortcut changed later shows
 * only in a dialog made afterwards.
 */
#include "app/ShortcutsDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/MainMenu.h"

namespace {

// Joins all of an action's shortcuts: Ctrl+F and F3 would give "Ctrl+F, F3". An action without any
// gives an empty string, and its row then has an empty first column.
QString KeysOf(const QAction *A) {
  QStringList Keys;
  for (const QKeySequence &K : A->shortcuts())
    Keys << K.toString(QKeySequence::NativeText);
  return Keys.join(QStringLiteral(", "));
}

} // namespace

TShortcutsDialog::TShortcutsDialog(const TMainMenu &Menu, QWidget *Parent) : QDialog(Parent) {
  setWindowTitle(tr("Keyboard Shortcuts"));
  setObjectName(QStringLiteral("ShortcutsDialog"));
  auto *List = new QTreeWidget(this);
  List->setObjectName(QStringLiteral("ShortcutList"));
  List->setAccessibleName(tr("Keyboard shortcuts"));
  List->setHeaderLabels({tr("Keys"), tr("What they do")});
  List->setRootIsDecorated(false);
  List->setItemsExpandable(false);
  const auto Group = [List](const QString &Where) {
    auto *G = new QTreeWidgetItem(List, {Where});
    // Takes effect only on an item already in a tree, which is why the item is made with List as
    // its parent.
    G->setFirstColumnSpanned(true);
    QFont F = G->font(0);
    F.setBold(true);
    G->setFont(0, F);
    // Enabled but not selectable, so that a heading can't be chosen as a row can.
    G->setFlags(Qt::ItemIsEnabled);
    return G;
  };
  const auto Row = [](QTreeWidgetItem *G, const QString &Keys, const QString &Does) {
    new QTreeWidgetItem(G, {Keys, Does});
  };

  QTreeWidgetItem *G = Group(tr("Anywhere in the main window"));
  Row(G, KeysOf(Menu.OpenFolderAction()), tr("Open a records folder in a new window"));
  Row(G, KeysOf(Menu.ReloadAction()), tr("Read the records folder again, in a new window"));
  Row(G, KeysOf(Menu.PrintAction()), tr("Print the list and maps"));
  Row(G, KeysOf(Menu.FindAction()), tr("Find a person by name, number or year"));
  Row(G, KeysOf(Menu.ZoomInAction()), tr("Zoom in about the middle of the map"));
  Row(G, KeysOf(Menu.ZoomOutAction()), tr("Zoom out about the middle of the map"));
  Row(G, KeysOf(Menu.WholeCemeteryAction()), tr("Show the whole cemetery"));
  // Fixed words, which don't follow the action's shortcut as the rows through KeysOf do.
  Row(G, tr("Ctrl+Z"), tr("Bring back the people the last removal or \"Clear List\" took"));
  Row(G, KeysOf(Menu.QuitAction()), tr("Quit"));
  Row(G, tr("Tab, Shift+Tab"), tr("Move between the controls"));
  Row(G, tr("Space, Enter"), tr("Press the button that has the focus"));

  G = Group(tr("On the detail map"));
  Row(G, tr("+, -"), tr("Zoom in or out (also while the zoom bar has the focus)"));
  Row(G, tr("Ctrl+wheel, pinch"), tr("Zoom about the pointer"));
  Row(G, tr("Arrow keys"), tr("Scroll the map"));
  Row(G, tr("Tab, Shift+Tab"), tr("Step from grave to grave among those on screen"));
  Row(G, tr("Enter"), tr("People Information for the ringed grave"));
  Row(G, tr("Escape"), tr("Take the ring away"));
  Row(G, tr("Ctrl+Tab, Ctrl+Shift+Tab"), tr("Leave the map for the next or previous control"));

  G = Group(tr("On the cemetery map"));
  Row(G, tr("Arrow keys"), tr("Move the white rectangle, and the detail map with it"));

  G = Group(tr("In the people list"));
  Row(G, tr("Arrow keys"), tr("Choose people; their graves come to the middle"));
  Row(G, tr("Delete, Backspace"), tr("Take the selected people off the list"));
  Row(G, tr("Menu"), tr("Open the list's menu"));

  G = Group(tr("In the find field"));
  Row(G, tr("Down, Up"), tr("Choose among the people found"));
  Row(G, tr("Enter"), tr("List the person and bring the grave to the middle"));
  Row(G, tr("Escape"), tr("Close the field and change nothing"));

  // Groups start collapsed and the user can't open them, so without this only the headings would
  // show. It comes before the resizing because rows in collapsed groups aren't measured.
  List->expandAll();
  List->resizeColumnToContents(0);
  List->header()->setStretchLastSection(true);
  List->setMinimumSize(560, 420);

  auto *Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  Buttons->button(QDialogButtonBox::Close)->setDefault(true);
  // Close has the reject role, so its click arrives as rejected and ends the dialog as Escape
  // does.
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *Whole = new QVBoxLayout(this);
  // The stretch of 1 gives the list the height gained when the dialog grows.
  Whole->addWidget(List, 1);
  Whole->addWidget(Buttons);
}
