#pragma once
// "Print Cemetery Maps and Information": the printer and its set-up, the
// choice of pages, an overview and a detail map preview shaped like the
// printer's page. "Print" prints what the preview shows and closes.

#include <memory>

#include <QDialog>
#include <QPrinter>

#include "mapwindows/BaseFormUnit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TCanvas;
class TMapDisplay;
class TPrintForm;

// The dialog's three panes; its maps ask the dialog whether to circle the
// listed people's graves.
class TPrintPanes : public TBaseForm {
  Q_OBJECT
public:
  explicit TPrintPanes(TPrintForm *Owner);
  bool ShowHighlights() const override;
  using TBaseForm::FormActivate;

private:
  TPrintForm *FOwner;
};

class TPrintForm : public QDialog {
  Q_OBJECT
public:
  // MainForm: the window whose detail map the preview starts from.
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

  TDetailMapForm *Preview() const { return Panes->DetailMapForm; }
  TOverviewMapForm *Overview() const { return Panes->OverviewMapForm; }

  TPrintPanes *Panes;
  QGroupBox *GroupBox1;
  QPushButton *PrintSetupButton;
  QLabel *PrinterIDLabel;
  QGroupBox *GroupBox2;
  QCheckBox *PrintOverviewMapCheckBox;
  QCheckBox *PrintDetailMapCheckBox;
  QCheckBox *PrintPeopleInformationCheckBox;
  QPushButton *PrintButton;
  QPushButton *CancelButton;
  QLabel *DetailMapPreviewCaptionPanel;
  TPanel *DetailMapPreviewPanel;
  std::unique_ptr<TMapDisplay> PrintDisplay;

protected:
  void showEvent(QShowEvent *E) override;

private:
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
  std::unique_ptr<TCanvas> FPrinterCanvas;
};
