#include "printing/PrintFormUnit.h"

#include "records/DBUnit.h"

#include <algorithm>

#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "base/Round.h"
#include "mapwindows/CaptionStrip.h"
#include "mapwindows/DetailMapFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "peoplelist/PeopleList.h"
#include "printing/PrintedPagesUnit.h"
#include "printing/PrintPreviewMapForm.h"

TPrintPanes::TPrintPanes(TPeopleList &List, TPrintForm *Owner)
    : TBaseForm(List, Owner), FOwner(Owner) {}

bool TPrintPanes::ShowHighlights() const { return FOwner->ShowHighlights(); }

namespace {

// Design sizes, widened where the desktop's font needs more room.
constexpr int LeftColumnWidth = 169;
constexpr int RightColumnWidth = 364;
constexpr int PeoplePaneHeight = 288;
constexpr int OverviewPaneHeight = 251;
constexpr int PreviewBorder = 1;

// The preview's host: a single black border around the preview map.
class TPreviewPanel : public TPanel {
public:
  using TPanel::TPanel;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter P(this);
    P.setPen(QPen(Qt::black, 0));
    P.setBrush(Qt::white);
    P.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

void PlaceButton(QPushButton *B, int X, int Y, int W, int H) {
  B->setGeometry(X, Y, std::max(W, B->sizeHint().width()), H);
}

QCheckBox *PageCheckBox(const QString &Caption, int Y, QWidget *Parent) {
  auto *C = new QCheckBox(Caption, Parent);
  C->move(8, Y);
  C->resize(C->sizeHint());
  C->setChecked(true);
  return C;
}

void SetUpPdfFile(QPrinter &P) {
  P.setOutputFormat(QPrinter::PdfFormat);
  const bool Letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
  P.setPageSize(QPageSize(Letter ? QPageSize::Letter : QPageSize::A4));
  P.setPageOrientation(QPageLayout::Portrait);
  // A printer's usual unprintable edge, so the file prints whole later.
  P.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

} // namespace

TPrintForm::TPrintForm(TBaseForm *AMainForm, QWidget *Parent)
    : QDialog(Parent), FMainForm(AMainForm) {
  setWindowTitle(tr("Print Cemetery Maps and Information"));
  setSizeGripEnabled(true);
  FPanes = new TPrintPanes(AMainForm->PeopleList(), this);
  // The names' size belongs to the records measured.
  connect(&AMainForm->PeopleList(), &TPeopleList::RecordsReplaced, this,
          [this] { FNameSizeKey = {}; });
  auto *Whole = new QVBoxLayout(this);
  Whole->setContentsMargins(0, 0, 0, 0);
  Whole->addWidget(FPanes);
  FPanes->ColumnSplitter()->setHandleWidth(5);
  FPanes->LeftSplitter()->setHandleWidth(9);

  QWidget *Settings = FPanes->PeopleInfoPanel();
  FPrinterBox = new QGroupBox(tr("Printer"), Settings);
  FPrintSetupButton = new QPushButton(tr("Print Setup"), FPrinterBox);
  PlaceButton(FPrintSetupButton, 8, 24, 75, 25);
  FPrinterIDLabel = new QLabel(FPrinterBox);
  FPrinterIDLabel->setTextFormat(Qt::PlainText);
  FPrinterIDLabel->move(8, 56);

  FPagesBox = new QGroupBox(tr("Pages to Print"), Settings);
  FPrintOverviewMapCheckBox = PageCheckBox(tr("Print Cemetery Map"), 24, FPagesBox);
  FPrintDetailMapCheckBox = PageCheckBox(tr("Print Detail Map"), 48, FPagesBox);
  FPrintPeopleInformationCheckBox = PageCheckBox(tr("Print People Information"), 72, FPagesBox);

  FPrintButton = new QPushButton(tr("Print"), Settings);
  FPrintButton->setDefault(true);
  FCancelButton = new QPushButton(tr("Cancel"), Settings);

  FPreviewCaption = new QLabel(tr("Detail Map Print Preview"), FPanes->DetailMapPanel());
  FPreviewCaption->setTextFormat(Qt::PlainText);
  FPreviewCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FPreviewCaption->setContentsMargins(4, 0, 4, 0);
  TCaptionStrip::UseTitleColours(FPreviewCaption, QPalette::Inactive);
  FPreviewCaption->setFixedHeight(std::max(16, FPreviewCaption->fontMetrics().height() + 2));
  // Beside the caption, on its colours: whether the page will name the stones.
  FNameSizeLabel = new QLabel(FPreviewCaption);
  FNameSizeLabel->setTextFormat(Qt::PlainText);
  FNameSizeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto *CaptionRow = new QHBoxLayout(FPreviewCaption);
  CaptionRow->setSizeConstraint(QLayout::SetNoConstraint);
  CaptionRow->setContentsMargins(0, 0, 0, 0);
  CaptionRow->addStretch(1);
  CaptionRow->addWidget(FNameSizeLabel);
  // The pane keeps room for the caption and the longer of the notes, so
  // neither is cut however the dialog is sized or the screen scaled.
  const QFontMetrics Caption = FPreviewCaption->fontMetrics();
  const int NoteWidth = std::max(Caption.horizontalAdvance(tr("Names do not print at this zoom")),
                                 Caption.horizontalAdvance(tr("Names print at %1 pt").arg(99)));
  FPanes->DetailMapPanel()->setMinimumWidth(Caption.horizontalAdvance(FPreviewCaption->text()) +
                                            NoteWidth + 4 * 4 + 8);
  // The note is as wide as the longer one from the start: a text that
  // changes while the dialog opens is never shown cut until a later layout.
  FNameSizeLabel->setMinimumWidth(NoteWidth);

  FPreviewPanel = new TPreviewPanel(FPanes->DetailMapPanel());
  auto *Host = new QVBoxLayout(FPreviewPanel);
  Host->setContentsMargins(PreviewBorder, PreviewBorder, PreviewBorder, PreviewBorder);
  FPreviewPanel->setGeometry(16, 48, 337, 177);
  // Names by which tests and tools find the controls.
  FPrintSetupButton->setObjectName(QStringLiteral("PrintSetupButton"));
  FPrinterIDLabel->setObjectName(QStringLiteral("PrinterIDLabel"));
  FPrintOverviewMapCheckBox->setObjectName(QStringLiteral("PrintOverviewMapCheckBox"));
  FPrintDetailMapCheckBox->setObjectName(QStringLiteral("PrintDetailMapCheckBox"));
  FPrintPeopleInformationCheckBox->setObjectName(QStringLiteral("PrintPeopleInformationCheckBox"));
  FPrintButton->setObjectName(QStringLiteral("PrintButton"));
  FCancelButton->setObjectName(QStringLiteral("CancelButton"));
  FPreviewCaption->setObjectName(QStringLiteral("PreviewCaption"));
  FNameSizeLabel->setObjectName(QStringLiteral("NameSizeLabel"));
  FPreviewPanel->setObjectName(QStringLiteral("PreviewPanel"));

  connect(FPrintSetupButton, &QPushButton::clicked, this, &TPrintForm::PrintSetupButtonClick);
  // A box changed by the dialog itself acts as if clicked.
  connect(FPrintOverviewMapCheckBox, &QCheckBox::toggled, this, &TPrintForm::PrintCheckBoxClick);
  connect(FPrintDetailMapCheckBox, &QCheckBox::toggled, this, &TPrintForm::PrintCheckBoxClick);
  connect(FPrintPeopleInformationCheckBox, &QCheckBox::toggled, this,
          &TPrintForm::PeopleCheckBoxClick);
  connect(FPrintButton, &QPushButton::clicked, this, &TPrintForm::PrintButtonClick);
  connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // After the zoom bar's own handler has zoomed the preview.
  if (auto *Zoom = FPanes->findChild<QSlider *>(QStringLiteral("ZoomTrackBar")))
    connect(Zoom, &QSlider::valueChanged, this, &TPrintForm::UpdateNameSize);
  // The preview keeps the page's shape when the panes change size.
  connect(FPanes->DetailMapPanel(), &TPanel::Resized, this, [this] {
    if (FPanes->Activated())
      LayoutPreview();
  });

  FitControls();
  resize(538, 548);
  FPanes->ColumnSplitter()->setSizes({FPanes->LeftSidePanel()->minimumWidth(), RightColumnWidth});
  FPanes->LeftSplitter()->setSizes({PeoplePaneHeight, OverviewPaneHeight});
}

TPrintForm::~TPrintForm() = default;

QPrinter &TPrintForm::Printer() const {
  if (!FPrinter) {
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The default printer, else any installed one, else a PDF file.
    QPrinterInfo Info = QPrinterInfo::defaultPrinter();
    if (Info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
      Info = QPrinterInfo::availablePrinters().constFirst();
    if (Info.isNull())
      SetUpPdfFile(*FPrinter);
    else
      FPrinter->setPrinterName(Info.printerName());
  }
  return *FPrinter;
}

void TPrintForm::UsePdfFile() { SetUpPdfFile(Printer()); }

bool TPrintForm::PrintsToFile() const { return Printer().outputFormat() == QPrinter::PdfFormat; }

int TPrintForm::PrinterPixelsPerInchX() const { return Printer().logicalDpiX(); }
int TPrintForm::PrinterPixelsPerInchY() const { return Printer().logicalDpiY(); }

bool TPrintForm::ShowHighlights() const { return FPrintPeopleInformationCheckBox->isChecked(); }

void TPrintForm::FitControls() {
  FPrinterIDLabel->adjustSize();
  const int Inner = std::max({153 - 16, FPrintSetupButton->width(), FPrinterIDLabel->width(),
                              FPrintOverviewMapCheckBox->width(), FPrintDetailMapCheckBox->width(),
                              FPrintPeopleInformationCheckBox->width()});
  const int BoxWidth = Inner + 16;
  FPrinterBox->setGeometry(8, 8, BoxWidth, 81);
  FPagesBox->setGeometry(8, 104, BoxWidth, 105);
  PlaceButton(FPrintButton, 8, 232, 65, 25);
  PlaceButton(FCancelButton, 0, 232, 67, 25);
  FCancelButton->move(std::max(94, FPrintButton->geometry().right() + 8), 232);
  const int Right = std::max(FPrinterBox->geometry().right(), FCancelButton->geometry().right());
  FPanes->LeftSidePanel()->setMinimumWidth(std::max(LeftColumnWidth, Right + 9));
  FPanes->PeopleInfoPanel()->setMinimumHeight(FCancelButton->geometry().bottom() + 9);
}

void TPrintForm::showEvent(QShowEvent *E) {
  QDialog::showEvent(E);
  FormActivate();
}

void TPrintForm::FormActivate() {
  if (const QScreen *S = screen()) {
    const QRect Screen = S->geometry();
    setGeometry(Screen.left() + Screen.width() / 10, Screen.top() + Screen.height() / 10,
                Screen.width() * 4 / 5, Screen.height() * 4 / 5);
  }
  layout()->activate();

  if (!FPanes->Activated()) {
    // The maps are made at the first showing: most runs never print, and a
    // start does not wait for them.
    auto *PreviewMap = FPreviewMap = new TPrintPreviewMapForm(FPanes, Printer());
    PreviewMap->SetCaption(QString());
    PreviewMap->setAccessibleName(tr("Detail map print preview"));
    PreviewMap->SetColor(clWhite);
    // The corner between its scroll bars shows the window's face.
    PreviewMap->setAutoFillBackground(true);
    FPanes->SetPreview(PreviewMap, FPreviewPanel);
    PreviewMap->viewport()->installEventFilter(this);
    PreviewMap->show();
    Overview()->show();
    FPanes->FormActivate();
    Overview()->UpdateMap();
  }
  FPreviewPanel->layout()->activate();

  // The area first, then the page's shape: the preview keeps its scale.
  TDetailArea Copied = Preview()->GetDetailArea();
  if (FMainForm->DetailMapForm()) {
    Copied = FMainForm->DetailMapForm()->GetDetailArea();
    Preview()->SetDetailArea(Copied);
  }
  LayoutPreview();

  FPrintOverviewMapCheckBox->setChecked(true);
  FPrintDetailMapCheckBox->setChecked(true);
  // The people pages print the people list: offered exactly when it holds
  // somebody.
  const bool Anybody = FMainForm->PeopleList().AnyListed();
  FPrintPeopleInformationCheckBox->setEnabled(Anybody);
  FPrintPeopleInformationCheckBox->setChecked(Anybody);
  UpdatePrintButton();
  // The main window's area may be too far out for the page to name the
  // stones: the preview opens where it does, about the listed graves.
  if (FPreviewMap->ZoomInToPrintNames(Copied)) {
    // The panes settle their sizes once shown, which changes the page's
    // scale at the preview's: look again then.
    QMetaObject::invokeMethod(
        this, [this, Copied] { FPreviewMap->ZoomInToPrintNames(Copied, true); },
        Qt::QueuedConnection);
  }
}

void TPrintForm::LayoutPreview() {
  const QString Name = PrintsToFile() ? tr("PDF file") : Printer().printerName();
  FPrinterIDLabel->setText(tr("Printer: ") + Name);
  FitControls();

  const int E = PreviewBorder;
  const int C = FPreviewCaption->height();
  QWidget *Panel = FPanes->DetailMapPanel();
  FPreviewCaption->setGeometry(0, 0, Panel->width(), C);
  const int AW = Panel->width() - 2 * E;
  const int AH = Panel->height() - 2 * E - C;
  const int PW = Printer().width(), PH = Printer().height();
  if (AW <= 0 || AH <= 0 || PW <= 0 || PH <= 0)
    return;
  QRect R;
  if (double(AH) / AW >= double(PH) / PW) {
    const int H = Round(double(PH) * AW / PW);
    R = QRect(E, E + C + (AH - H) / 2, AW, H);
  } else {
    const int W = Round(double(PW) * AH / PH);
    R = QRect((AW - W) / 2, E + C, W, AH);
  }
  FPreviewPanel->setGeometry(R);
  if (QLayout *L = FPreviewPanel->layout())
    L->activate();
  UpdateNameSize();
}

bool TPrintForm::eventFilter(QObject *Watched, QEvent *E) {
  // However the preview was zoomed or sized, it repaints.
  if (E->type() == QEvent::Paint && Preview() && Watched == Preview()->viewport())
    UpdateNameSize();
  return QDialog::eventFilter(Watched, E);
}

void TPrintForm::UpdateNameSize() {
  if (!Preview() || Preview()->ClientWidth() <= 0 || Printer().width() <= 0)
    return;
  const TPreviewView View = PreviewView();
  const TNameSizeKey Key = {View.Scale, View.ClientWidth, Printer().width(), Printer().logicalDpiY()};
  if (Key == FNameSizeKey)
    return;
  FNameSizeKey = Key;
  const int Size = DetailPageNameSize(FMainForm->PeopleList().Records(), Printer(), Key.PageWidth, View);
  FNameSizeLabel->setText(Size > 0 ? tr("Names print at %1 pt").arg(Size)
                                   : tr("Names do not print at this zoom"));
}

void TPrintForm::UpdatePrintButton() {
  FPrintButton->setEnabled(FPrintOverviewMapCheckBox->isChecked() ||
                           FPrintDetailMapCheckBox->isChecked() ||
                           FPrintPeopleInformationCheckBox->isChecked());
}

void TPrintForm::PrintCheckBoxClick() { UpdatePrintButton(); }

void TPrintForm::PeopleCheckBoxClick() {
  UpdatePrintButton();
  if (Overview())
    Overview()->viewport()->update();
  if (Preview())
    Preview()->viewport()->update();
}

void TPrintForm::PrintSetupButtonClick() {
  QPrintDialog Dialog(&Printer(), this);
  Dialog.setWindowTitle(tr("Print Setup"));
  // Qt's dialog confirms with "Print", yet here it only chooses the printer
  // and page: a person pressing it would wait for a print that never comes.
  for (auto *Buttons : Dialog.findChildren<QDialogButtonBox *>())
    for (QAbstractButton *B : Buttons->buttons())
      if (Buttons->buttonRole(B) == QDialogButtonBox::AcceptRole)
        B->setText(tr("OK"));
  if (Dialog.exec() == QDialog::Accepted)
    LayoutPreview();
}

void TPrintForm::PrintButtonClick() {
  if (PrintsToFile() ? PrintToFile() : PrintToPrinter())
    accept();
}

QString TPrintForm::ProposedFileName() const {
  if (!Printer().outputFileName().isEmpty())
    return Printer().outputFileName();
  QString Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
    Folder = QDir::homePath();
  return QDir(Folder).filePath(QString::fromUtf8(FMainForm->PeopleList().Records().Tables().PdfFile) + QStringLiteral(".pdf"));
}

bool TPrintForm::PrintsInGrey() const {
  if (Printer().colorMode() == QPrinter::GrayScale)
    return true;
  if (PrintsToFile())
    return false;
  // A printer that does not say is taken to print in colour.
  const QList<QPrinter::ColorMode> Modes = QPrinterInfo(Printer()).supportedColorModes();
  return !Modes.isEmpty() && !Modes.contains(QPrinter::Color);
}

TPageChoices TPrintForm::Choices() const {
  return {FPrintOverviewMapCheckBox->isChecked(), FPrintDetailMapCheckBox->isChecked(),
          FPrintPeopleInformationCheckBox->isChecked(), PrintsInGrey()};
}

TPreviewView TPrintForm::PreviewView() const {
  return {Preview()->GetDetailArea(), Preview()->ClientWidth(), Preview()->MapDisplay().Scale()};
}

bool TPrintForm::PrintToFile() {
  QFileDialog Ask(this, tr("Print to PDF File"));
  Ask.setAcceptMode(QFileDialog::AcceptSave);
  Ask.setFileMode(QFileDialog::AnyFile);
  Ask.setNameFilter(tr("PDF files (*.pdf)"));
  Ask.setDefaultSuffix(QStringLiteral("pdf"));
  const QFileInfo Proposed(ProposedFileName());
  Ask.setDirectory(Proposed.absolutePath());
  Ask.selectFile(Proposed.fileName());
  if (Ask.exec() != QDialog::Accepted || Ask.selectedFiles().isEmpty())
    return false;
  const QString Name = Ask.selectedFiles().constFirst();

  // Printed into memory, then written aside and put in place only when
  // whole: a failed print leaves neither a partial file nor a changed old one.
  QSaveFile File(Name);
  const QString Failed = tr("The file \"%1\" could not be written: %2.");
  if (!File.open(QIODevice::WriteOnly)) {
    ReportFailure(Failed.arg(Name, File.errorString()));
    return false;
  }
  QByteArray Pdf;
  QBuffer Buffer(&Pdf);
  Buffer.open(QIODevice::WriteOnly);
  QPdfWriter Writer(&Buffer);
  Writer.setPageLayout(Printer().pageLayout());
  Writer.setResolution(Printer().resolution());
  Writer.setCreator(QStringLiteral("Tarnwick Map"));
  Writer.setTitle(QString::fromUtf8(FMainForm->PeopleList().Records().Tables().Document));
  const bool Printed =
      PrintPages(Writer, Choices(), PreviewView(), FMainForm->PeopleList().States()) > 0;
  // The device's buffer would hide a late write error from the commit.
  const bool Written = Printed && File.write(Pdf) == Pdf.size() && File.flush() &&
                       File.error() == QFileDevice::NoError;
  if (!Written) {
    const QString Reason = File.errorString();
    File.cancelWriting();
    ReportFailure(Failed.arg(Name, Reason));
    return false;
  }
  if (!File.commit()) {
    ReportFailure(Failed.arg(Name, File.errorString()));
    return false;
  }
  Printer().setOutputFileName(Name);
  emit PrintedToFile(Name);
  return true;
}

bool TPrintForm::PrintToPrinter() {
  Printer().setDocName(QString::fromUtf8(FMainForm->PeopleList().Records().Tables().Document));
  if (PrintPages(Printer(), Choices(), PreviewView(), FMainForm->PeopleList().States()) == 0) {
    ReportFailure(tr("The printer \"%1\" could not print the pages.").arg(Printer().printerName()));
    return false;
  }
  return true;
}

void TPrintForm::ReportFailure(const QString &Text) {
  QMessageBox::warning(this, windowTitle(), Text);
}
