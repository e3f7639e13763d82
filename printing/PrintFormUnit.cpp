#include "printing/PrintFormUnit.h"

#include <algorithm>

#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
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
#include <QSplitter>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "display/MapDisplayUnit.h"
#include "base/Round.h"
#include "printing/PrintedPagesUnit.h"
#include "records/DBUnit.h"
#include "mapwindows/DetailMapFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"

TPrintPanes::TPrintPanes(TPrintForm *Owner) : TBaseForm(Owner), FOwner(Owner) {}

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

bool AnybodyListed() {
  return std::any_of(PersonListState, PersonListState + PersonCount,
                     [](uint8_t S) { return S != lsNotListed; });
}

} // namespace

TPrintForm::TPrintForm(TBaseForm *AMainForm, QWidget *Parent)
    : QDialog(Parent), FMainForm(AMainForm), FPrinter(QPrinter::HighResolution) {
  setWindowTitle(tr("Print Cemetery Maps and Information"));
  setSizeGripEnabled(true);
  Panes = new TPrintPanes(this);
  auto *Whole = new QVBoxLayout(this);
  Whole->setContentsMargins(0, 0, 0, 0);
  Whole->addWidget(Panes);
  Panes->Splitter1->setHandleWidth(5);
  Panes->Splitter2->setHandleWidth(9);

  QWidget *Settings = Panes->PeopleInfoPanel;
  GroupBox1 = new QGroupBox(tr("Printer"), Settings);
  PrintSetupButton = new QPushButton(tr("Print Setup"), GroupBox1);
  PlaceButton(PrintSetupButton, 8, 24, 75, 25);
  PrinterIDLabel = new QLabel(GroupBox1);
  PrinterIDLabel->setTextFormat(Qt::PlainText);
  PrinterIDLabel->move(8, 56);

  GroupBox2 = new QGroupBox(tr("Pages to Print"), Settings);
  PrintOverviewMapCheckBox = PageCheckBox(tr("Print Cemetery Map"), 24, GroupBox2);
  PrintDetailMapCheckBox = PageCheckBox(tr("Print Detail Map"), 48, GroupBox2);
  PrintPeopleInformationCheckBox = PageCheckBox(tr("Print People Information"), 72, GroupBox2);

  PrintButton = new QPushButton(tr("Print"), Settings);
  PrintButton->setDefault(true);
  CancelButton = new QPushButton(tr("Cancel"), Settings);

  DetailMapPreviewCaptionPanel = new QLabel(tr("Detail Map Print Preview"), Panes->DetailMapPanel);
  DetailMapPreviewCaptionPanel->setTextFormat(Qt::PlainText);
  DetailMapPreviewCaptionPanel->setAutoFillBackground(true);
  DetailMapPreviewCaptionPanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  DetailMapPreviewCaptionPanel->setContentsMargins(4, 0, 4, 0);
  QPalette Strip = DetailMapPreviewCaptionPanel->palette();
  Strip.setColor(QPalette::Window, Strip.color(QPalette::Inactive, QPalette::Highlight));
  Strip.setColor(QPalette::WindowText, Strip.color(QPalette::Inactive, QPalette::HighlightedText));
  DetailMapPreviewCaptionPanel->setPalette(Strip);
  DetailMapPreviewCaptionPanel->setFixedHeight(
      std::max(16, DetailMapPreviewCaptionPanel->fontMetrics().height() + 2));

  DetailMapPreviewPanel = new TPreviewPanel(Panes->DetailMapPanel);
  auto *Host = new QVBoxLayout(DetailMapPreviewPanel);
  Host->setContentsMargins(PreviewBorder, PreviewBorder, PreviewBorder, PreviewBorder);
  DetailMapPreviewPanel->setGeometry(16, 48, 337, 177);

  connect(PrintSetupButton, &QPushButton::clicked, this, &TPrintForm::PrintSetupButtonClick);
  // A box changed by the dialog itself acts as if clicked.
  connect(PrintOverviewMapCheckBox, &QCheckBox::toggled, this, &TPrintForm::PrintCheckBoxClick);
  connect(PrintDetailMapCheckBox, &QCheckBox::toggled, this, &TPrintForm::PrintCheckBoxClick);
  connect(PrintPeopleInformationCheckBox, &QCheckBox::toggled, this,
          &TPrintForm::PeopleCheckBoxClick);
  connect(PrintButton, &QPushButton::clicked, this, &TPrintForm::PrintButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The preview keeps the page's shape when the panes change size.
  connect(Panes->DetailMapPanel, &TPanel::Resized, this, [this] {
    if (Panes->Activated())
      LayoutPreview();
  });

  FormCreate();
  FitControls();
  resize(538, 548);
  Panes->Splitter1->setSizes({Panes->LeftSidePanel->minimumWidth(), RightColumnWidth});
  Panes->Splitter2->setSizes({PeoplePaneHeight, OverviewPaneHeight});
}

TPrintForm::~TPrintForm() = default;

void TPrintForm::FormCreate() {
  // The default printer, else any installed one, else a PDF file.
  QPrinterInfo Info = QPrinterInfo::defaultPrinter();
  if (Info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
    Info = QPrinterInfo::availablePrinters().constFirst();
  if (Info.isNull())
    UsePdfFile();
  else
    FPrinter.setPrinterName(Info.printerName());
  FPrinterCanvas = std::make_unique<TCanvas>(&FPrinter);
  PrintDisplay = std::make_unique<TMapDisplay>(FPrinterCanvas.get(), PrinterPixelsPerInchY());
}

void TPrintForm::UsePdfFile() {
  FPrinter.setOutputFormat(QPrinter::PdfFormat);
  const bool Letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
  FPrinter.setPageSize(QPageSize(Letter ? QPageSize::Letter : QPageSize::A4));
  FPrinter.setPageOrientation(QPageLayout::Portrait);
  // A printer's usual unprintable edge, so the file prints whole later.
  FPrinter.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

bool TPrintForm::PrintsToFile() const { return FPrinter.outputFormat() == QPrinter::PdfFormat; }

int TPrintForm::PrinterPixelsPerInchX() const { return FPrinter.logicalDpiX(); }
int TPrintForm::PrinterPixelsPerInchY() const { return FPrinter.logicalDpiY(); }

bool TPrintForm::ShowHighlights() const { return PrintPeopleInformationCheckBox->isChecked(); }

void TPrintForm::FitControls() {
  PrinterIDLabel->adjustSize();
  const int Inner = std::max({153 - 16, PrintSetupButton->width(), PrinterIDLabel->width(),
                              PrintOverviewMapCheckBox->width(), PrintDetailMapCheckBox->width(),
                              PrintPeopleInformationCheckBox->width()});
  const int BoxWidth = Inner + 16;
  GroupBox1->setGeometry(8, 8, BoxWidth, 81);
  GroupBox2->setGeometry(8, 104, BoxWidth, 105);
  PlaceButton(PrintButton, 8, 232, 65, 25);
  PlaceButton(CancelButton, 0, 232, 67, 25);
  CancelButton->move(std::max(94, PrintButton->geometry().right() + 8), 232);
  const int Right = std::max(GroupBox1->geometry().right(), CancelButton->geometry().right());
  Panes->LeftSidePanel->setMinimumWidth(std::max(LeftColumnWidth, Right + 9));
  Panes->PeopleInfoPanel->setMinimumHeight(CancelButton->geometry().bottom() + 9);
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

  if (!Panes->Activated()) {
    Panes->DetailMapHost = DetailMapPreviewPanel;
    Panes->DetailMapForm = new TDetailMapForm(Panes, Panes);
    Panes->DetailMapForm->SetCaption(QString());
    Panes->FormActivate();
    Preview()->SetColor(clWhite);
    // The corner between its scroll bars shows the window's face.
    Preview()->setAutoFillBackground(true);
    Preview()->show();
    Overview()->show();
    Overview()->UpdateMap();
  }
  DetailMapPreviewPanel->layout()->activate();

  // The area first, then the page's shape: the preview keeps its scale.
  if (FMainForm && FMainForm->DetailMapForm)
    Preview()->SetDetailArea(FMainForm->DetailMapForm->GetDetailArea());
  LayoutPreview();

  PrintOverviewMapCheckBox->setChecked(true);
  PrintDetailMapCheckBox->setChecked(true);
  // The people pages print the people list: offered exactly when it holds
  // somebody.
  const bool Anybody = AnybodyListed();
  PrintPeopleInformationCheckBox->setEnabled(Anybody);
  PrintPeopleInformationCheckBox->setChecked(Anybody);
  UpdatePrintButton();
}

void TPrintForm::LayoutPreview() {
  const QString Name = PrintsToFile() ? tr("PDF file") : FPrinter.printerName();
  PrinterIDLabel->setText(tr("Printer: ") + Name);
  FitControls();

  const int E = PreviewBorder;
  const int C = DetailMapPreviewCaptionPanel->height();
  QWidget *Panel = Panes->DetailMapPanel;
  DetailMapPreviewCaptionPanel->setGeometry(0, 0, Panel->width(), C);
  const int AW = Panel->width() - 2 * E;
  const int AH = Panel->height() - 2 * E - C;
  const int PW = FPrinter.width(), PH = FPrinter.height();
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
  DetailMapPreviewPanel->setGeometry(R);
  if (QLayout *L = DetailMapPreviewPanel->layout())
    L->activate();
}

void TPrintForm::UpdatePrintButton() {
  PrintButton->setEnabled(PrintOverviewMapCheckBox->isChecked() ||
                          PrintDetailMapCheckBox->isChecked() ||
                          PrintPeopleInformationCheckBox->isChecked());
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
  QPrintDialog Dialog(&FPrinter, this);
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
  if (!FPrinter.outputFileName().isEmpty())
    return FPrinter.outputFileName();
  QString Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
    Folder = QDir::homePath();
  return QDir(Folder).filePath(tr("Tarnwick Cemetery.pdf"));
}

namespace {

TPageChoices Choices(const TPrintForm &F) {
  return {F.PrintOverviewMapCheckBox->isChecked(), F.PrintDetailMapCheckBox->isChecked(),
          F.PrintPeopleInformationCheckBox->isChecked()};
}

TPreviewView PreviewView(const TDetailMapForm &P) {
  return {P.GetDetailArea(), P.ClientWidth(), P.MapDisplay().Scale()};
}

} // namespace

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
  Writer.setPageLayout(FPrinter.pageLayout());
  Writer.setResolution(FPrinter.resolution());
  Writer.setCreator(QStringLiteral("Tarnwick Map"));
  Writer.setTitle(tr("Tarnwick Friends Cemetery"));
  const bool Printed =
      PrintPages(Writer, *PrintDisplay, Choices(*this), PreviewView(*Preview())) > 0;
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
  FPrinter.setOutputFileName(Name);
  return true;
}

bool TPrintForm::PrintToPrinter() {
  FPrinter.setDocName(tr("Tarnwick Friends Cemetery"));
  if (PrintPages(FPrinter, *PrintDisplay, Choices(*this), PreviewView(*Preview())) == 0) {
    ReportFailure(tr("The printer \"%1\" could not print the pages.").arg(FPrinter.printerName()));
    return false;
  }
  return true;
}

void TPrintForm::ReportFailure(const QString &Text) {
  QMessageBox::warning(this, windowTitle(), Text);
}
