#pragma once
// "Print Cemetery Maps and Information": the printer and its set-up, the
// choice of pages, an overview and a detail map preview shaped like the
// printer's page. "Print" prints what the preview shows and closes.

#include <memory>

#include <QDialog>
#include <QPrinter>

#include "mapwindows/BaseFormUnit.h"
#include "printing/PrintedPagesUnit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TPrintForm;
class TPrintPreviewMapForm;

// The dialog's three panes; its maps ask the dialog whether to circle the
// listed people's graves.
class TPrintPanes : public TBaseForm {
  Q_OBJECT
public:
  TPrintPanes(TPeopleList &List, TPrintForm *Owner);
  bool ShowHighlights() const override;
  using TBaseForm::FormActivate;
  using TBaseForm::DetailMapPanel;
  using TBaseForm::LeftSidePanel;
  using TBaseForm::PeopleInfoPanel;
  using TBaseForm::ColumnSplitter;
  using TBaseForm::LeftSplitter;
  // The preview, inside Host.
  void SetPreview(TDetailMapForm *Map, QWidget *Host) { SetDetailMap(Map, Host); }

private:
  TPrintForm *FOwner;
};

class TPrintForm : public QDialog {
  Q_OBJECT
public:
  // MainForm: the window whose detail map the preview starts from, and
  // whose people list the pages print.
  explicit TPrintForm(TBaseForm *AMainForm, QWidget *Parent = nullptr);
  ~TPrintForm() override;

  bool ShowHighlights() const;
  void LayoutPreview();
  void UpdatePrintButton();
  int PrinterPixelsPerInchX() const;
  int PrinterPixelsPerInchY() const;

  // The current printer; with no printer installed, a PDF file. Looked up
  // at its first use: the print system's plugin and its query of the
  // printers cost more than the rest of the program's start.
  QPrinter &Printer() const;
  bool PrintsToFile() const;
  void UsePdfFile();
  // The file name "Print" proposes for a PDF file.
  QString ProposedFileName() const;
  // Whether the printer prints in grey: asked so, or it has no colour.
  bool PrintsInGrey() const;

  TDetailMapForm *Preview() const { return FPanes->DetailMapForm(); }
  TOverviewMapForm *Overview() const { return FPanes->OverviewMapForm(); }

signals:
  // A PDF file was written whole, under Name.
  void PrintedToFile(const QString &Name);

protected:
  void showEvent(QShowEvent *E) override;
  bool eventFilter(QObject *Watched, QEvent *E) override;

private:
  TPageChoices Choices() const;
  TPreviewView PreviewView() const;
  void FormActivate();
  void FitControls();
  void PrintSetupButtonClick();
  void PrintCheckBoxClick();
  void PeopleCheckBoxClick();
  void PrintButtonClick();
  bool PrintToFile();
  bool PrintToPrinter();
  void ReportFailure(const QString &Text);
  // Tells at what size the detail page will print names, as the preview and
  // the page now are.
  void UpdateNameSize();

  TBaseForm *FMainForm;
  mutable std::unique_ptr<QPrinter> FPrinter;
  TPrintPanes *FPanes;
  QGroupBox *FPrinterBox;
  QPushButton *FPrintSetupButton;
  QLabel *FPrinterIDLabel;
  QGroupBox *FPagesBox;
  QCheckBox *FPrintOverviewMapCheckBox;
  QCheckBox *FPrintDetailMapCheckBox;
  QCheckBox *FPrintPeopleInformationCheckBox;
  QPushButton *FPrintButton;
  QPushButton *FCancelButton;
  QLabel *FPreviewCaption;
  QLabel *FNameSizeLabel;
  TPanel *FPreviewPanel;
  TPrintPreviewMapForm *FPreviewMap = nullptr;
  // What the name size was last found for: preview scale and width, page
  // width and resolution.
  struct TNameSizeKey {
    double Scale = 0;
    int ClientWidth = 0, PageWidth = 0, Dpi = 0;
    bool operator==(const TNameSizeKey &O) const {
      return Scale == O.Scale && ClientWidth == O.ClientWidth && PageWidth == O.PageWidth &&
             Dpi == O.Dpi;
    }
  } FNameSizeKey;
};
