/*
 * Sets the application's names and font, then builds the main window and the dialogs that depend
 * on it. The main window comes first because each dialog takes it as a constructor argument; it is
 * then handed plain pointers to the dialogs, which stay owned here.
 */
#include "windows/ApplicationWindows.h"

#include <QApplication>
#include <QFont>

#include "printing/PrintFormUnit.h"
#include "windows/AboutBoxUnit.h"
#include "windows/AddClickedStoneInfoDlgUnit.h"
#include "windows/CommandLine.h"
#include "windows/MainFormUnit.h"

void SetUpApplication(QApplication &App) {
  App.setApplicationName(QStringLiteral("tarnwick-map"));
  App.setApplicationDisplayName(QStringLiteral("Tarnwick Map"));
  QFont F = QApplication::font();
  F.setPointSize(8);
  QApplication::setFont(F);
}

TApplicationWindows::TApplicationWindows() {
  MainForm = std::make_unique<TMainForm>();
  PrintForm = std::make_unique<TPrintForm>(MainForm.get(), MainForm.get());
  AddClickedStoneInfoDlg = std::make_unique<TAddClickedStoneInfoDlg>(MainForm.get());
  AboutBox = std::make_unique<TAboutBox>(MainForm.get());
  MainForm->SetDialogs(AddClickedStoneInfoDlg.get(), AboutBox.get());
  MainForm->SetPrintDialog(PrintForm.get());
}

TApplicationWindows::~TApplicationWindows() {
  // Dialogs first: they are children of the main window.
  AboutBox.reset();
  // Had the main window gone first, Qt would have deleted its children and these owners would then
  // delete them again.
  AddClickedStoneInfoDlg.reset();
  PrintForm.reset();
  MainForm.reset();
}

void TApplicationWindows::SetCommandLine(const std::optional<std::string> &FirstArgument) {
  if (FirstArgument)
    MainForm->SetCommandLinePerson(ReadPersonNumber(*FirstArgument));
}
