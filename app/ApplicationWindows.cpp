#include "app/ApplicationWindows.h"

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QIcon>

#include "people/PeopleSelectionDlgUnit.h"
#include "printing/PrintFormUnit.h"
#include "app/AboutBoxUnit.h"
#include "app/AddClickedStoneInfoDlgUnit.h"
#include "app/CommandLine.h"
#include "app/MainFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "app/RecordFolders.h"
#include "app/StartUp.h"

void NameApplication() { QCoreApplication::setApplicationName(QStringLiteral("tarnwick-map")); }

void SetUpApplication(QApplication &App) {
  NameApplication();
  // No display name: Qt would append it to every window's caption.
  App.setDesktopFileName(QStringLiteral("org.tarnwick.TarnwickMap"));
  QIcon Icon;
  for (int Size : {16, 22, 24, 32, 48, 64, 128, 256})
    Icon.addFile(QStringLiteral(":/icons/icon-%1.png").arg(Size), QSize(Size, Size));
  App.setWindowIcon(Icon);
  QFont F = QApplication::font();
  F.setPointSize(8);
  QApplication::setFont(F);
}

TApplicationWindows::TApplicationWindows(TRecordSetPtr Records) {
  MainForm = std::make_unique<TMainForm>(std::move(Records));
  PeopleSelectionDlg =
      std::make_unique<TPeopleSelectionDlg>(MainForm->PeopleList(), MainForm.get());
  MainForm->SetSearchDialog(PeopleSelectionDlg.get());
  // People added from the records are found on the main window's map, as
  // the find finds them.
  QObject::connect(PeopleSelectionDlg.get(), &TPeopleSelectionDlg::StoneChosen, MainForm.get(),
                   &TMainForm::ShowChosenGrave);
  PrintForm = std::make_unique<TPrintForm>(MainForm.get(), MainForm.get());
  AddClickedStoneInfoDlg = std::make_unique<TAddClickedStoneInfoDlg>(MainForm.get());
  AboutBox = std::make_unique<TAboutBox>(MainForm->PeopleList().Records(), MainForm.get());
  MainForm->SetDialogs(AddClickedStoneInfoDlg.get(), AboutBox.get());
  MainForm->SetPrintDialog(PrintForm.get());
  QObject::connect(PrintForm.get(), &TPrintForm::PrintedToFile, MainForm.get(),
                   &TMainForm::ShowPrintedFile);
  // The print system is asked for its printers once the main window shows.
  RunAfterFirstPaint(MainForm.get(), [Print = PrintForm.get()] { Print->Printer(); });
}

TApplicationWindows::~TApplicationWindows() {
  // Dialogs first: they are children of the main window.
  AboutBox.reset();
  AddClickedStoneInfoDlg.reset();
  PrintForm.reset();
  PeopleSelectionDlg.reset();
  MainForm.reset();
}

void TApplicationWindows::SetCommandLine(const std::optional<std::string> &FirstArgument) {
  if (FirstArgument)
    MainForm->SetCommandLinePerson(ReadPersonNumber(*FirstArgument));
}

void TApplicationWindows::OpenAtStart(const std::string &CommandLineFolder) {
  if (!CommandLineFolder.empty()) {
    const QString Folder = QFile::decodeName(CommandLineFolder.c_str());
    // A script that starts the viewer on a folder learns of its faults as
    // before: on standard error, with exit status 2. Only the first reading:
    // a later one (a file saved with a fault) shows its faults in a dialog.
    QObject::connect(&MainForm->RecordFolders(), &TRecordFolders::ReadingEnded, MainForm.get(),
                     [Folder](const QString &Read, const QStringList &Faults) {
                       if (Read != QDir::cleanPath(QDir(Folder).absolutePath()) || Faults.isEmpty())
                         return;
                       for (const QString &F : Faults)
                         std::fprintf(stderr, "%s\n", F.toLocal8Bit().constData());
                       std::fprintf(stderr, "tarnwick-map: %lld fault%s in the records of %s; nothing opened\n",
                                    static_cast<long long>(Faults.size()), Faults.size() == 1 ? "" : "s",
                                    Folder.toLocal8Bit().constData());
                       QCoreApplication::exit(2);
                     },
                     Qt::SingleShotConnection);
    MainForm->OpenAtStart(Folder, true);
    return;
  }
  const QString Remembered = TRecordFolders::RememberedFolder();
  if (!Remembered.isEmpty() && QDir(Remembered).exists())
    MainForm->OpenAtStart(Remembered);
}
