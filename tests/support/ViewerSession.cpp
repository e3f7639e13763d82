/*
 * Starts the program's windows inside a test and gives typed access to them. The constructor sets
 * up the application, makes the windows on a record set, passes the command line and then shows
 * the main window. It needs an existing QApplication, since it works on qApp. The accessors look
 * the forms up through the windows object at each call.
 */
#include "ViewerSession.h"

#include <QApplication>

#include "app/ApplicationWindows.h"
#include "app/MainFormUnit.h"
#include "people/PeopleSelectionDlgUnit.h"
#include "peoplelist/PeopleList.h"
#include "printing/PrintFormUnit.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

TViewerSession::TViewerSession(std::optional<std::string> Argument, std::optional<QSize> Size,
                               TRecordSetPtr Records) {
  SetUpApplication(*qApp);
  FWindows = std::make_unique<TApplicationWindows>(Records ? std::move(Records) : TestRecords());
  FWindows->SetCommandLine(Argument);
  FWindows->MainForm->show();
  // A maximised window goes back to the normal state first, so that the new geometry is its real
  // size.
  if (Size && FWindows->MainForm->size() != *Size) {
    FWindows->MainForm->setWindowState(Qt::WindowNoState);
    FWindows->MainForm->setGeometry(QRect(QPoint(0, 0), *Size));
  }
  QApplication::processEvents();
}

// Defined here because unique_ptr needs the complete TApplicationWindows to delete it.
TViewerSession::~TViewerSession() = default;

TMainForm &TViewerSession::Main() { return *FWindows->MainForm; }

TDetailMapWithPeopleInfoForm &TViewerSession::Detail() {
  return *static_cast<TDetailMapWithPeopleInfoForm *>(Main().DetailMapForm());
}

TOverviewMapForm &TViewerSession::Overview() { return *Main().OverviewMapForm(); }
TPeopleListForm &TViewerSession::List() { return *Main().PeopleListForm(); }
TPeopleList &TViewerSession::People() { return Main().PeopleList(); }
TPeopleSelectionDlg &TViewerSession::Records() { return *FWindows->PeopleSelectionDlg; }
TPrintForm &TViewerSession::Print() { return *FWindows->PrintForm; }

void TViewerSession::ListEverybody(bool On) {
  TPeopleList &L = People();
  // Lives to the end of the function, so it also covers the early return.
  TPeopleList::TBatch Batch(L);
  L.ClearListStates();
  if (!On)
    return;
  TPersonIterator It{*TestRecords()};
  It.Reset();
  while (It.Next())
    L.SetListState(It.Index, It.StoneIndex() == -1 ? uint8_t(lsListedNoStone) : uint8_t(lsListed));
}

QWidget *FindNamed(const QWidget *Parent, const char *Name) {
  return Parent->findChild<QWidget *>(QString::fromLatin1(Name));
}
