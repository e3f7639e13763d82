#include "app/ApplicationWindows.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>

#include "people/PeopleSelectionDlgUnit.h"
#include "printing/PrintFormUnit.h"
#include "app/AboutBoxUnit.h"
#include "app/AddClickedStoneInfoDlgUnit.h"
#include "app/CommandLine.h"
#include "app/MainFormUnit.h"
#include "app/StartUp.h"

void SetUpApplication(QApplication &App) {
  App.setApplicationName(QStringLiteral("tarnwick-map"));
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

TApplicationWindows::TApplicationWindows() {
  MainForm = std::make_unique<TMainForm>();
  PeopleSelectionDlg =
      std::make_unique<TPeopleSelectionDlg>(MainForm->PeopleList(), MainForm.get());
  MainForm->SetSearchDialog(PeopleSelectionDlg.get());
  // People added from the records are found on the main window's map, as
  // the find finds them.
  QObject::connect(PeopleSelectionDlg.get(), &TPeopleSelectionDlg::StoneChosen, MainForm.get(),
                   &TMainForm::ShowChosenGrave);
  PrintForm = std::make_unique<TPrintForm>(MainForm.get(), MainForm.get());
  AddClickedStoneInfoDlg = std::make_unique<TAddClickedStoneInfoDlg>(MainForm.get());
  AboutBox = std::make_unique<TAboutBox>(MainForm.get());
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

void TApplicationWindows::SetRecordFolder(const std::string &Folder) {
  const QString Dir = QFile::decodeName(Folder.c_str());
  MainForm->SetRecordFolder(Dir);
  AboutBox->SetRecordFolder(Dir);
}
