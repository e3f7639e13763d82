// The main window's menu bar driven by its keys: the actions and their
// keys, Print, Quit, Find, the zoom keys once each, and the Help menu's
// dialogs. Opening records folders is RecordFoldersMenuTest.cpp's.
#include <QMenu>
#include <QShortcut>
#include <gtest/gtest.h>

#include "MainMenuFixture.h"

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
