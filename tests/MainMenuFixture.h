#pragma once
// The main window shown, with settings of its own, for tests that drive its
// menu bar: opening records folders, Open Recent, Reload and the other
// actions by their keys.
#include <algorithm>
#include <map>
#include <memory>

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "WindowTestSupport.h"
#include "app/AboutBoxUnit.h"
#include "app/MainMenu.h"
#include "app/RecordFaultsDialog.h"
#include "app/RecordFolders.h"
#include "app/ShortcutsDialog.h"
#include "people/FindField.h"
#include "app/ApplicationWindows.h"
#include "people/PeopleSelectionDlgUnit.h"
#include "app/MainFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "printing/PrintFormUnit.h"
#include "records/RecordCache.h"
#include "tests/support/TestRecords.h"

using printtest::Answer;

class MainMenu : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // Open Recent is remembered here, not in the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dir.filePath("settings"));
    V = std::make_unique<TViewer>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&V->Main()));
  }
  void TearDown() override { V.reset(); }

  TRecordFolders &Folders() { return V->Main().RecordFolders(); }
  TMainMenu &Menu() { return *V->Main().Menu(); }
  // Until the folder being read is read, and its outcome shown.
  void WaitForReading() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Folders().IsReading(); }, 30000));
    QApplication::processEvents();
  }
  QString Caption() const { return QString::fromUtf8(V->People().Records().Tables().Caption); }
  // A key pressed where the focus is, as a person presses it.
  void Press(Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    V->Main().activateWindow();
    QApplication::processEvents();
    QWidget *To = QApplication::focusWidget() ? QApplication::focusWidget() : &V->Main();
    QTest::keyClick(To, Key, Mods);
    QApplication::processEvents();
  }

  // A copy of a record folder of the tests, which the test may change.
  QString CopyOfRecords(const QString &Name, const char *Set = "multiscript") {
    const QDir From(QStringLiteral(TW_TEST_RECORDS_DIR "/%1").arg(QLatin1String(Set)));
    const QString To = Dir.filePath(Name);
    EXPECT_TRUE(QDir().mkpath(To));
    for (const QString &F : From.entryList(QDir::Files))
      EXPECT_TRUE(QFile::copy(From.filePath(F), To + '/' + F)) << F.toStdString();
    return QDir(To).canonicalPath();
  }
  // The same folder with a line that breaks a rule added to its people.
  QString BrokenRecords(const QString &Name) {
    const QString Folder = CopyOfRecords(Name);
    QFile People(Folder + QStringLiteral("/people.tsv"));
    EXPECT_TRUE(People.open(QIODevice::Append));
    People.write("not a person\n");
    return Folder;
  }

  // Answers the folder dialog with Folder (typed into its name field), or
  // cancels it when Folder is empty.
  static void AnswerFolder(const QString &Folder, bool *Answered) {
    Answer<QFileDialog>(
        [Folder](QFileDialog *D) {
          // After the listing came in, as a person would.
          QTest::qWait(250);
          if (Folder.isEmpty()) {
            D->reject();
            return;
          }
          auto *Edit = D->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
          ASSERT_TRUE(Edit);
          Edit->setText(Folder);
          QTest::keyClick(Edit, Qt::Key_Return);
        },
        Answered);
  }

  QTemporaryDir Dir;
  std::unique_ptr<TViewer> V;
};

inline std::vector<QStringList> Rows(const QTreeWidget *T) {
  std::vector<QStringList> Out;
  for (int i = 0; i < T->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *Row = T->topLevelItem(i);
    QStringList Cells;
    for (int C = 0; C < T->columnCount(); ++C)
      Cells << Row->text(C);
    Out.push_back(Cells);
  }
  return Out;
}
