#include "app/MainFormUnit.h"

#include <cmath>
#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>

#include "app/AboutBoxUnit.h"
#include "app/AddClickedStoneInfoDlgUnit.h"
#include "app/MainFormAccessibility.h"
#include "app/MainMenu.h"
#include "app/RecordFolders.h"
#include "app/RecordFontCheck.h"
#include "app/ShortcutsDialog.h"
#include "app/TransientNotice.h"
#include "display/DensestArea.h"
#include "mapwindows/DetailMapFormUnit.h"
#include "mapwindows/DetailMapKeyboard.h"
#include "people/PeopleListUnit.h"
#include "peoplelist/PeopleList.h"
#include "platform/Colors.h"
#include "records/SurveyUnit.h"

TMainForm::TMainForm(TRecordSetPtr Records, QWidget *Parent)
    : TMainForm(std::make_unique<TPeopleList>(std::move(Records)), Parent) {}

TMainForm::TMainForm(std::unique_ptr<TPeopleList> List, QWidget *Parent)
    : TBaseForm(*List, Parent), FPeopleList(std::move(List)),
      FRecordsFolder(FPeopleList->Records().Folder()) {
  setWindowTitle(QString::fromUtf8(FPeopleList->Records().Tables().Caption));
  FAboutButton = new QPushButton(tr("About"), ZoomBar());
  FAboutButton->setObjectName(QStringLiteral("AboutButton"));
  FAboutButton->setFixedWidth(59);
  // While a records folder is read: which, and that the work goes on.
  FReading = new QWidget(ZoomBar());
  FReading->setObjectName(QStringLiteral("ReadingIndicator"));
  auto *ReadingLayout = new QHBoxLayout(FReading);
  ReadingLayout->setContentsMargins(0, 0, 0, 0);
  FReadingLabel = new QLabel(FReading);
  FReadingLabel->setTextFormat(Qt::PlainText);
  auto *Busy = new QProgressBar(FReading);
  Busy->setRange(0, 0);
  Busy->setFixedWidth(80);
  Busy->setTextVisible(false);
  ReadingLayout->addWidget(FReadingLabel);
  ReadingLayout->addWidget(Busy);
  FReading->hide();
  // Only the room the row can spare, before the zoom bar's share and up to
  // its own width: showing it must not widen the pane the zoom bar lies in,
  // which would squeeze the panes beside it or widen the window.
  FReading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  ZoomBarLayout()->addWidget(FReading, 100);
  ZoomBarLayout()->addWidget(FAboutButton);
  connect(FPeopleList.get(), &TPeopleList::Changed, this, [this](TPeopleList::TChanges What) {
    if (What & TPeopleList::NewRecords)
      RecordsChanged();
  });
  connect(FAboutButton, &QPushButton::clicked, this, &TMainForm::AboutButtonClick);

  FPeopleListForm = new TPeopleListForm(*FPeopleList, this);
  FillPanel(PeopleInfoPanel(), FPeopleListForm);
  auto *Detail = new TDetailMapWithPeopleInfoForm(this, this);
  Detail->SetColor(clBtnFace);
  SetDetailMap(Detail);
  connect(FPeopleListForm, &TPeopleListForm::GraveChosen, Detail, &TDetailMapForm::CenterOnStone);
  FNotice = new TTransientNotice(Detail);
  FNotice->setObjectName(QStringLiteral("PrintedNotice"));
  connect(FPeopleListForm, &TPeopleListForm::FoundGraveChosen, this, &TMainForm::ShowChosenGrave);
  connect(FPeopleListForm, &TPeopleListForm::FoundEmptyGraveChosen, this,
          &TMainForm::ShowFoundEmptyGrave);
  BuildMenu();

  // Design sizes: the left column 249 wide, the overview pane 256 high.
  resize(599, 630);
  ColumnSplitter()->setSizes({249, 347});
  LeftSplitter()->setSizes({369, 256});
  NameMainWindowControls(this);
}

TMainForm::~TMainForm() = default;

void TMainForm::SetDialogs(TAddClickedStoneInfoDlg *StoneDlg, TAboutBox *About) {
  FStoneDlg = StoneDlg;
  FAboutBox = About;
}

void TMainForm::BuildMenu() {
  // The menu owns the window's keys; the panes stay as they are below it.
  FMenu = new TMainMenu(this);
  layout()->setMenuBar(FMenu);
  FRecordFolders = new TRecordFolders(*FPeopleList, this);
  connect(FMenu->OpenFolderAction(), &QAction::triggered, FRecordFolders,
          &TRecordFolders::ChooseFolder);
  connect(FMenu, &TMainMenu::RecentFolderChosen, FRecordFolders, &TRecordFolders::Open);
  connect(FMenu, &TMainMenu::RecentFoldersCleared, FRecordFolders, &TRecordFolders::ClearRecent);
  connect(FRecordFolders, &TRecordFolders::RecentFoldersChanged, FMenu,
          &TMainMenu::SetRecentFolders);
  connect(FRecordFolders, &TRecordFolders::ReadingStarted, this, &TMainForm::ReadingStarted);
  connect(FRecordFolders, &TRecordFolders::ReadingEnded, this, &TMainForm::ReadingEnded);
  FMenu->SetRecentFolders(FRecordFolders->RecentFolders());
  connect(FMenu->ReloadAction(), &QAction::triggered, FRecordFolders, &TRecordFolders::Reload);
  FMenu->ReloadAction()->setEnabled(!FRecordFolders->CurrentFolder().isEmpty());
  FMenu->PrintAction()->setEnabled(false);
  connect(FMenu->PrintAction(), &QAction::triggered, this, [this] {
    if (FPrintDialog)
      FPrintDialog->exec();
  });
  connect(FMenu->QuitAction(), &QAction::triggered, this, &QWidget::close);
  connect(FMenu->FindAction(), &QAction::triggered, FPeopleListForm, &TPeopleListForm::OpenFind);
  connect(FMenu->ZoomInAction(), &QAction::triggered, this, [this] { StepZoom(1); });
  connect(FMenu->ZoomOutAction(), &QAction::triggered, this, [this] { StepZoom(-1); });
  connect(FMenu->WholeCemeteryAction(), &QAction::triggered, this, &TBaseForm::ZoomToWholeMap);
  connect(FMenu->ShortcutsAction(), &QAction::triggered, this, &TMainForm::ShowShortcuts);
  connect(FMenu->AboutAction(), &QAction::triggered, this, &TMainForm::AboutButtonClick);
}

void TMainForm::OpenAtStart(const QString &Folder, bool FaultsToCaller) {
  FOpeningAtStart = true;
  FRecordFolders->SetShowFaults(!FaultsToCaller);
  // Nothing of the records in use shows while the window's own are read.
  FCover = new QWidget(this);
  FCover->setObjectName(QStringLiteral("ReadingCover"));
  FCover->setAutoFillBackground(true);
  auto *Lines = new QVBoxLayout(FCover);
  Lines->addStretch();
  auto *Label = new QLabel(tr("Reading the records of %1\u2026").arg(QDir::toNativeSeparators(Folder)),
                           FCover);
  Label->setTextFormat(Qt::PlainText);
  Label->setAlignment(Qt::AlignCenter);
  Lines->addWidget(Label);
  auto *Busy = new QProgressBar(FCover);
  Busy->setRange(0, 0);
  Busy->setTextVisible(false);
  Busy->setMaximumWidth(240);
  Lines->addWidget(Busy, 0, Qt::AlignHCenter);
  Lines->addStretch();
  PlaceCover();
  FCover->show();
  FRecordFolders->Open(Folder);
}

void TMainForm::PlaceCover() {
  if (FCover)
    FCover->setGeometry(ColumnSplitter()->geometry());
}

void TMainForm::ReadingStarted(const QString &Folder) {
  // The folder's name; its whole path as the tip.
  FReadingLabel->setText(tr("Reading %1\u2026").arg(QDir(Folder).dirName()));
  FReadingLabel->setToolTip(QDir::toNativeSeparators(Folder));
  FReading->setMaximumWidth(FReading->layout()->sizeHint().width());
  FReading->show();
}

void TMainForm::ReadingEnded(const QString &Folder, const QStringList &Faults) {
  (void)Folder;
  FReading->setVisible(FRecordFolders->IsReading());
  if (FRecordFolders->IsReading())
    return;
  if (FCover) {
    FCover->deleteLater();
    FCover = nullptr;
  }
  FRecordFolders->SetShowFaults(true);
  if (!Faults.isEmpty() && std::exchange(FOpeningAtStart, false) && TBaseForm::Activated()) {
    // The records in use stay the window's first.
    ApplyCommandLinePerson();
    ShowOpeningView();
  }
}

void TMainForm::RecordsChanged() {
  const TRecordTables &T = FPeopleList->Records().Tables();
  setWindowTitle(QString::fromUtf8(T.Caption));
  FMenu->ReloadAction()->setEnabled(!FRecordFolders->CurrentFolder().isEmpty());
  if (FAboutBox)
    FAboutBox->SetRecords(FPeopleList->Records());
  CheckRecordsFonts();
  // Another plan may have another shape.
  if (TBaseForm::Activated())
    ProportionOverviewPane();
  // The same folder read again keeps the area in view; another cemetery's
  // plan opens at its own opening view, as at start.
  const std::string &Folder = FPeopleList->Records().Folder();
  const bool OtherPlan = Folder != FRecordsFolder;
  FRecordsFolder = Folder;
  if (std::exchange(FOpeningAtStart, false) && TBaseForm::Activated()) {
    // The window's first records: they open as records given at start do.
    ApplyCommandLinePerson();
    ShowOpeningView();
  } else if (OtherPlan && TBaseForm::Activated()) {
    ShowOpeningView();
  }
}

void TMainForm::CheckRecordsFonts() {
  // One check at a time: what a check of records gone finds tells of
  // nothing shown, and the check goes once done.
  if (TFontCheck *Old = FFontCheck) {
    Old->disconnect();
    if (Old->IsDone())
      Old->deleteLater();
    else
      connect(Old, &TFontCheck::Done, Old, &QObject::deleteLater);
  }
  FFontCheck = CheckRecordFonts(DetailMapForm(), FPeopleList->RecordsPtr());
}

void TMainForm::ShowShortcuts() {
  TShortcutsDialog Dialog(*FMenu, this);
  Dialog.exec();
}

void TMainForm::SetSearchDialog(QDialog *Dialog) {
  FPeopleListForm->SetSearchAvailable(Dialog != nullptr);
  if (Dialog)
    connect(FPeopleListForm, &TPeopleListForm::SearchRequested, Dialog, &QDialog::exec);
}

void TMainForm::SetPrintDialog(QDialog *Dialog) {
  FPrintDialog = Dialog;
  FMenu->PrintAction()->setEnabled(Dialog != nullptr);
  FPeopleListForm->SetPrintAvailable(Dialog != nullptr);
  if (Dialog)
    connect(FPeopleListForm, &TPeopleListForm::PrintRequested, Dialog, &QDialog::exec);
}

void TMainForm::showEvent(QShowEvent *E) {
  TBaseForm::showEvent(E);
  FormActivate();
}

void TMainForm::FormActivate() {
  if (TBaseForm::Activated())
    return;
  // Maximised; without a window manager to do it, take the screen's room.
  if (const QScreen *S = screen())
    setGeometry(S->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
  layout()->activate();
  TBaseForm::FormActivate();
  // A person number names somebody of the records read at start.
  if (!FOpeningAtStart)
    ApplyCommandLinePerson();
  ShowOpeningView();
  FOpeningViewPending = true;
  DetailMapForm()->viewport()->installEventFilter(this);
  CheckRecordsFonts();
  emit Activated();
}

void TMainForm::ShowOpeningView() {
  TDetailMapForm *Detail = DetailMapForm();
  // A plan small enough to show whole with its names opens whole.
  Detail->SetDetailArea(WholeMapArea);
  if (!Detail->MapDisplay().LabelsFit()) {
    const TRecordSet &Records = FPeopleList->Records();
    if (RecordsChooseOpeningArea(Records.Tables())) {
      // The cemetery's own area; in a large cemetery it may hold more graves
      // than a screen can name, so the view comes as close as the names need.
      const TDetailArea A = InitialDetailArea(Records.Tables());
      Detail->SetDetailArea(A);
      if (double(Records.StoneCount()) * A.Width * A.Height > MostGravesInOpeningArea)
        Detail->ZoomInToShowLabels();
    } else if (Records.StoneCount() > 0) {
      // The least zoom where names show, on the part of the plan where the
      // graves stand thickest: a view's worth of them, not open ground.
      Detail->ZoomInToShowLabels();
      // The scroll bars the new scale needs show in a queued call, and take
      // their room from the view: centre the view at the size it settles at.
      QCoreApplication::sendPostedEvents(Detail, QEvent::MetaCall);
      const TDetailArea Shown = Detail->GetDetailArea();
      const TDetailArea Densest = DensestArea(Detail->MapDisplay(), Shown.Width, Shown.Height);
      Detail->CenterOnPoint(Densest.CenterX, Densest.CenterY);
    }
  }
  if (FCommandLineStone != -1)
    Detail->CenterOnStone(FCommandLineStone);
}

void TMainForm::resizeEvent(QResizeEvent *E) {
  TBaseForm::resizeEvent(E);
  PlaceCover();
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
  FCommandLineStone = -1;
  if (!FCommandLinePerson)
    return;
  TPersonIterator People(FPeopleList->Records());
  People.Reset();
  while (People.Next()) {
    if (People.PersonNumber() != *FCommandLinePerson)
      continue;
    FPeopleList->SetListState(People.Index, lsListedSelected);
    FCommandLineStone = People.StoneIndex();
    return;
  }
}

void TMainForm::ShowChosenGrave(int Stone) {
  DetailMapForm()->ZoomInToShowLabels();
  DetailMapForm()->CenterOnStone(Stone);
}

void TMainForm::keyPressEvent(QKeyEvent *E) {
  // Buttons outside a dialog take Space only; Enter comes here unused, and
  // only from a control that has no use for it (the find field and the
  // lists act on Enter themselves).
  const bool Enter = E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter;
  if (Enter && (E->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
    if (auto *Button = qobject_cast<QAbstractButton *>(focusWidget());
        Button && Button->isEnabled() && Button->isVisible()) {
      Button->click();
      return;
    }
  TBaseForm::keyPressEvent(E);
}

void TMainForm::ShowFoundEmptyGrave(int Stone) {
  ShowChosenGrave(Stone);
  // No circle marks a grave nobody is listed for: the map's grave cursor
  // rings it and its label names it.
  auto *Detail = static_cast<TDetailMapWithPeopleInfoForm *>(DetailMapForm());
  Detail->setFocus(Qt::OtherFocusReason);
  Detail->Keyboard().PutCursorOn(Stone);
}

void TMainForm::AboutButtonClick() {
  if (FAboutBox)
    FAboutBox->exec();
}

void TMainForm::ShowPrintedFile(const QString &Name) {
  FNotice->Show(tr("Printed to %1").arg(QDir::toNativeSeparators(Name)));
}

bool TMainForm::ConfirmAddStonePeople(const QString &Text) {
  if (!FStoneDlg)
    return false;
  // The grave it shows is of the records in use: other records coming
  // meanwhile (a folder read in the background) take the dialog away.
  const QMetaObject::Connection Replaced = connect(
      FPeopleList.get(), &TPeopleList::RecordsReplaced, FStoneDlg, &QDialog::reject);
  const bool Add = FStoneDlg->Confirm(Text);
  disconnect(Replaced);
  return Add;
}
