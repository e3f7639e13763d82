#pragma once
// "Cemetery Records": the user picks a family, then people of it, reads
// about them in the information panel and adds them to the people list.
// Created once; the family, its rows and their selection stay as the user
// left them between showings.

#include <memory>

#include <QDialog>
#include <QListView>

class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class TFamilyFilterModel;
class TFamilyPersonIterator;
class TMemberRowsModel;
class TPeopleInfoForm;
class TPeopleList;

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
  // List: the people list "Add To List" adds to; it outlives the dialog.
  explicit TPeopleSelectionDlg(TPeopleList &List, QWidget *Parent = nullptr);
  ~TPeopleSelectionDlg() override;

  const TPeopleList &PeopleList() const { return FList; }

  // Index into FamilyNames of the family whose people are the rows.
  int FamilyIndex() const { return FFamilyIndex; }
  // Row n of the individuals is the family's n-th member in table order.
  int RowCount() const;
  int SelectedRowCount() const;
  bool RowSelected(int Row) const;

signals:
  // People were added: the grave of the first of them with one.
  void StoneChosen(int StoneIndex);

protected:
  void showEvent(QShowEvent *E) override;
  bool eventFilter(QObject *Watched, QEvent *E) override;

private:
  void PlaceButtons();
  int FirstFamilyName() const;
  void LoadFamilies();
  // Other records are in use: no family of the old ones stays chosen.
  void ReplaceRecords();
  // Narrows the family list to the names holding the filter's text; the
  // chosen family, its rows and their selection stay, shown or not.
  void FamilyFilterChanged();
  // The keyboard from the filter into the family list: onto the chosen
  // family when it is shown, else the first one shown.
  void EnterFamilyList();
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
  void ListChanged();

  TPeopleList &FList;
  QLineEdit *FamilyFilterEdit;
  TFamilyNameListView *FamilyNameListBox;
  QListView *RestOfNameListBox;
  QPushButton *SelectAllButton;
  QPushButton *DeselectAllButton;
  TPeopleInfoForm *PeopleInfoForm;
  QLabel *HintLabel;
  QPushButton *CancelBtn;
  QPushButton *AddToListBtn;
  int FFamilyIndex = 0;
  std::unique_ptr<TFamilyPersonIterator> FamilyIterator;
  QStringListModel *FFamilyNames;
  // What the family list shows of FFamilyNames.
  TFamilyFilterModel *FShownFamilies;
  TMemberRowsModel *FRestOfNames;
  // Set while a button changes the whole selection, which it follows itself.
  bool FSelectingAll = false;
  // Set while the filter changes which families are shown: the rows that
  // leave or come back are not a choice.
  bool FFiltering = false;
};
