#include "app/MainFormUnit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>

#include "people/PeopleListUnit.h"
#include "platform/Colors.h"
#include "records/SurveyUnit.h"
#include "app/AboutBoxUnit.h"
#include "app/AddClickedStoneInfoDlgUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"

TMainForm::TMainForm(QWidget *Parent) : TBaseForm(Parent) {
  setWindowTitle(tr("Upper Tarnwick Friends Meeting House Cemetery"));
  AboutButton = new QPushButton(tr("About"), Panel1);
  AboutButton->setFixedWidth(59);
  ZoomBarLayout()->addWidget(AboutButton);
  connect(AboutButton, &QPushButton::clicked, this, &TMainForm::AboutButtonClick);
  // The desktop's usual way to leave a program.
  auto *Quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  connect(Quit, &QShortcut::activated, this, &QWidget::close);
  // Design sizes: the left column 249 wide, the overview pane 256 high.
  resize(599, 630);
  Splitter1->setSizes({249, 347});
  Splitter2->setSizes({369, 256});
}

TMainForm::~TMainForm() = default;

void TMainForm::SetDialogs(TAddClickedStoneInfoDlg *StoneDlg, TAboutBox *About) {
  FStoneDlg = StoneDlg;
  FAboutBox = About;
}

void TMainForm::showEvent(QShowEvent *E) {
  TBaseForm::showEvent(E);
  FormActivate();
}

void TMainForm::FormActivate() {
  if (TBaseForm::Activated())
    return;
  PeopleListForm = new TPeopleListForm(this);
  FillPanel(PeopleInfoPanel, PeopleListForm);
  if (FSearchDlg) {
    PeopleListForm->SetSearchAvailable(true);
    connect(PeopleListForm, &TPeopleListForm::SearchRequested, FSearchDlg, &QDialog::exec);
  }
  if (FPrintDlg) {
    PeopleListForm->SetPrintAvailable(true);
    connect(PeopleListForm, &TPeopleListForm::PrintRequested, FPrintDlg, &QDialog::exec);
  }
  DetailMapHost = DetailMapPanel;
  DetailMapForm = new TDetailMapWithPeopleInfoForm(this, this, this);
  TBaseForm::FormActivate();
  PeopleListForm->SetMaps(DetailMapForm, OverviewMapForm);

  // Maximised; without a window manager to do it, take the screen's room.
  if (const QScreen *S = screen())
    setGeometry(S->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
  layout()->activate();
  DetailMapForm->SetColor(clBtnFace);
  // Showing the panes hands them their sizes, which the opening view needs.
  DetailMapForm->show();
  OverviewMapForm->show();
  PeopleListForm->show();
  ApplyCommandLinePerson();
  ShowOpeningView();
  FOpeningViewPending = true;
  DetailMapForm->viewport()->installEventFilter(this);
  emit Activated();
}

void TMainForm::ShowOpeningView() {
  DetailMapForm->SetDetailArea(InitialDetailArea);
  if (FCommandLineStone != -1)
    DetailMapForm->CenterOnStone(FCommandLineStone);
}

void TMainForm::resizeEvent(QResizeEvent *E) {
  TBaseForm::resizeEvent(E);
  if (FOpeningViewPending)
    ShowOpeningView();
}

bool TMainForm::eventFilter(QObject *Watched, QEvent *E) {
  if (E->type() == QEvent::Paint && FOpeningViewPending) {
    FOpeningViewPending = false;
    Watched->removeEventFilter(this);
  }
  return TBaseForm::eventFilter(Watched, E);
}

void TMainForm::ApplyCommandLinePerson() {
  if (!FCommandLinePerson)
    return;
  TPersonIterator People;
  People.Reset();
  while (People.Next()) {
    if (People.PersonNumber() != *FCommandLinePerson)
      continue;
    People.SetListState(lsListedSelected);
    PeopleListForm->RefreshList();
    FCommandLineStone = People.StoneIndex();
    return;
  }
}

void TMainForm::AboutButtonClick() {
  if (FAboutBox)
    FAboutBox->exec();
}

bool TMainForm::ConfirmAddStonePeople(const QString &Text) {
  if (!FStoneDlg)
    return false;
  FStoneDlg->PeopleInfoLabel->setText(Text);
  return FStoneDlg->exec() == QDialog::Accepted;
}

void TMainForm::PeopleListChanged() { PeopleListForm->RefreshList(); }
