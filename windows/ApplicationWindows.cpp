#include "windows/ApplicationWindows.h"

#include <QApplication>
#include <QFont>

#include "people/PeopleSelectionDlgUnit.h"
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
  PeopleSelectionDlg = std::make_unique<TPeopleSelectionDlg>(MainForm.get());
  MainForm->SetSearchDialog(PeopleSelectionDlg.get());
  // The people list and the detail map exist from the main window's first showing.
  QObject::connect(MainForm.get(), &TMainForm::Activated, PeopleSelectionDlg.get(), [this] {
    PeopleSelectionDlg->SetListWindows(MainForm->PeopleListForm, MainForm->DetailMapForm);
  });
  AddClickedStoneInfoDlg = std::make_unique<TAddClickedStoneInfoDlg>(MainForm.get());
  AboutBox = std::make_unique<TAboutBox>(MainForm.get());
  MainForm->SetDialogs(AddClickedStoneInfoDlg.get(), AboutBox.get());
}

TApplicationWindows::~TApplicationWindows() {
  // Dialogs first: they are children of the main window.
  AboutBox.reset();
  AddClickedStoneInfoDlg.reset();
  PeopleSelectionDlg.reset();
  MainForm.reset();
}

void TApplicationWindows::SetCommandLine(const std::optional<std::string> &FirstArgument) {
  if (FirstArgument)
    MainForm->SetCommandLinePerson(ReadPersonNumber(*FirstArgument));
}
