#pragma once
// "Print Cemetery Maps and Information": the printer and its set-up, the
// choice of pages, an overview and a detail map preview shaped like the
// printer's page. "Print" prints what the preview shows and closes.

#include <QDialog>
#include <QPrinter>

#include "mapwindows/BaseFormUnit.h"
#include "printing/PrintedPagesUnit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TPrintForm;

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

  // The current printer; with no printer installed, a PDF file.
  QPrinter &Printer() { return FPrinter; }
  bool PrintsToFile() const;
  void UsePdfFile();
  // The file name "Print" proposes for a PDF file.
  QString ProposedFileName() const;

  TDetailMapForm *Preview() const { return FPanes->DetailMapForm(); }
  TOverviewMapForm *Overview() const { return FPanes->OverviewMapForm(); }

protected:
  void showEvent(QShowEvent *E) override;

private:
  TPageChoices Choices() const;
  TPreviewView PreviewView() const;
  void FormCreate();
  void FormActivate();
  void FitControls();
  void PrintSetupButtonClick();
  void PrintCheckBoxClick();
  void PeopleCheckBoxClick();
  void PrintButtonClick();
  bool PrintToFile();
  bool PrintToPrinter();
  void ReportFailure(const QString &Text);

  TBaseForm *FMainForm;
  QPrinter FPrinter;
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
  TPanel *FPreviewPanel;
};
