#pragma once
// The main window: people list, overview, the people-aware detail map and
// the zoom bar with "About".

#include <optional>

#include "mapwindows/BaseFormUnit.h"
#include "mapwindows/DetailMapFormUnit.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"

class QDialog;
class QPushButton;
class TAboutBox;
class TAddClickedStoneInfoDlg;
class TPeopleListForm;

// The fraction of the map the viewer opens on.
constexpr TDetailArea InitialDetailArea = {0.405, 0.395, 0.13, 0.07};

class TMainForm : public TBaseForm, public TStonePeopleHost {
  Q_OBJECT
public:
  explicit TMainForm(QWidget *Parent = nullptr);
  ~TMainForm() override;

  bool ShowHighlights() const override { return true; }

  // The dialogs this window opens; created by the application beside it.
  void SetDialogs(TAddClickedStoneInfoDlg *StoneDlg, TAboutBox *About);
  // The records dialog and the print dialog, opened from the people list;
  // their buttons stay disabled until they are given.
  void SetSearchDialog(QDialog *Dialog) { FSearchDlg = Dialog; }
  void SetPrintDialog(QDialog *Dialog) { FPrintDlg = Dialog; }
  // The person number from the command line, applied at the first activation.
  void SetCommandLinePerson(std::optional<uint32_t> Number) { FCommandLinePerson = Number; }

  bool ConfirmAddStonePeople(const QString &Text) override;
  void PeopleListChanged() override;

  TPeopleListForm *PeopleListForm = nullptr;
  QPushButton *AboutButton;

signals:
  // The first activation has built the maps and the people list.
  void Activated();

protected:
  void showEvent(QShowEvent *E) override;
  void resizeEvent(QResizeEvent *E) override;
  bool eventFilter(QObject *Watched, QEvent *E) override;

private:
  void FormActivate();
  void AboutButtonClick();
  void ApplyCommandLinePerson();

  TAddClickedStoneInfoDlg *FStoneDlg = nullptr;
  TAboutBox *FAboutBox = nullptr;
  QDialog *FSearchDlg = nullptr;
  QDialog *FPrintDlg = nullptr;
  std::optional<uint32_t> FCommandLinePerson;
  // That person's grave, which the opening view centres; -1 for none.
  int FCommandLineStone = -1;
  // Until the map is first painted the window may still be taking its
  // maximised size; the opening view is fitted to each size it gets.
  bool FOpeningViewPending = false;
  void ShowOpeningView();
};
