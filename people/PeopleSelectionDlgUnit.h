#pragma once
// "Cemetery Records": the user picks a family, then people of it, reads
// about them in the information panel and adds them to the people list.
// Created once; the family, its rows and their selection stay as the user
// left them between showings.

#include <memory>

#include <QDialog>
#include <QListView>

class QFrame;
class QLabel;
class QPushButton;
class QStringListModel;
class TDetailMapForm;
class TFamilyPersonIterator;
class TPeopleInfoForm;
class TPeopleListForm;

// Single selection that, once a family is chosen, always holds one: neither
// a ctrl-click on the chosen family nor a click below the last name leaves
// the rows without a family.
class TFamilyNameListView : public QListView {
  Q_OBJECT
public:
  using QListView::QListView;

protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &Index,
                                                       const QEvent *E) const override;
};

class TPeopleSelectionDlg : public QDialog {
  Q_OBJECT
public:
  explicit TPeopleSelectionDlg(QWidget *Parent = nullptr);
  ~TPeopleSelectionDlg() override;

  // The main window's people list and detail map, which "Add To List"
  // refreshes and moves; they exist from the main window's first showing.
  void SetListWindows(TPeopleListForm *List, TDetailMapForm *Detail);

  // Index into FamilyNames of the family whose people are the rows.
  int FamilyIndex() const { return FFamilyIndex; }
  // Row n of the individuals is the family's n-th member in table order.
  int RowCount() const;
  int SelectedRowCount() const;
  bool RowSelected(int Row) const;

  QFrame *Bevel1;
  QLabel *Label1;
  TFamilyNameListView *FamilyNameListBox;
  QListView *RestOfNameListBox;
  QPushButton *SelectAllButton;
  QPushButton *DeselectAllButton;
  QWidget *PeopleInfoPanel;
  TPeopleInfoForm *PeopleInfoForm;
  QLabel *HintLabel;
  QPushButton *CancelBtn;
  QPushButton *AddToListBtn;

protected:
  void showEvent(QShowEvent *E) override;

private:
  void PlaceButtons();
  void FormActivate();
  void FamilyNameListBoxClick();
  void RestOfNameListBoxClick();
  void SelectAllButtonClick();
  void DeselectAllButtonClick();
  void AddToListBtnClick();
  bool FamilyIsComplete(int FamilyRow) const;
  bool MemberIsListed(int Row);
  void UpdatePeopleInfo();
  void UpdateControls();

  int FFamilyIndex = 0;
  std::unique_ptr<TFamilyPersonIterator> FamilyIterator;
  QStringListModel *FFamilyNames;
  QStringListModel *FRestOfNames;
  TPeopleListForm *FPeopleList = nullptr;
  TDetailMapForm *FDetailMap = nullptr;
  // Set while a button changes the whole selection, which it follows itself.
  bool FSelectingAll = false;
};
