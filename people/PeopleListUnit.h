#pragma once
// The people list: everybody in list states 1 to 3, in person-table order,
// each as a block of information lines. Clicking names selects them (their
// graves turn yellow on both maps) and brings the clicked grave to the middle
// of the detail map. Delete or Backspace, or "Remove From List" in the
// context menu, takes people off the list; Ctrl+Z, anywhere in the main
// window, brings back what the last removal or "Clear List" took. The find
// field (Ctrl+F, or the magnifying glass) opens over it and lists the person
// taken from it.

#include <memory>
#include <vector>

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

#include "peoplelist/PeopleList.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TFindField;
class TFindIndex;

// Rows of the list: the person-table index of each listed person.
class TPeopleListModel : public QAbstractListModel {
  Q_OBJECT
public:
  TPeopleListModel(const TPeopleList &List, QObject *Parent);
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role) const override;
  void Rebuild();
  int PersonAt(int Row) const;
  uint8_t ListStateAt(int Row) const;
  const TPeopleList &List() const { return FList; }

private:
  const TPeopleList &FList;
  std::vector<int> FPeople;
};

class TPersonRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *Painter, const QStyleOptionViewItem &Option,
             const QModelIndex &Index) const override;
  QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
};

// The list view; tells when the user has changed the selection, by mouse
// (at the release) or by keyboard, and which row was acted on.
class TPeopleListView : public QListView {
  Q_OBJECT
public:
  explicit TPeopleListView(QWidget *Parent);
signals:
  void SelectionTaken(int Row);

protected:
  void mouseReleaseEvent(QMouseEvent *E) override;
  void keyPressEvent(QKeyEvent *E) override;
};

class TPeopleListForm : public QWidget {
  Q_OBJECT
public:
  // List: the people list this window shows and changes; it outlives the window.
  TPeopleListForm(TPeopleList &List, QWidget *Owner);
  ~TPeopleListForm() override;

  // The buttons that open dialogs are enabled once a dialog answers them.
  void SetSearchAvailable(bool On);
  void SetPrintAvailable(bool On);

  // Builds the rows again from the list states, the selection with them.
  void RefreshList();
  // The selection again from the list states, the rows as they are.
  void RefreshSelection();
  const TPeopleList &PeopleList() const { return FList; }
  int RowCount() const;
  int PersonAtRow(int Row) const { return FModel->PersonAt(Row); }
  bool RowSelected(int Row) const;

  // Opens the find field over the list (Ctrl+F on the main window, or the
  // find button).
  void OpenFind();
  TFindField *FindField() const { return FFindField; }
  // What taking a found person does, as "Add To List" does for one person:
  // the person is listed and becomes the only selection, the list shows them,
  // and a grave is brought to the middle (FoundGraveChosen).
  void TakeFoundPerson(int Person);

signals:
  void SearchRequested();
  void PrintRequested();
  // A listed person with a grave was clicked: bring the grave to the middle.
  void GraveChosen(int StoneIndex);
  // A person taken from the find field has this grave: bring it to the
  // middle where its label can be read.
  void FoundGraveChosen(int StoneIndex);
  // A grave with nobody recorded was taken from the find field by its key:
  // bring it to the middle and point it out; the list stays as it is.
  void FoundEmptyGraveChosen(int StoneIndex);

protected:
  void resizeEvent(QResizeEvent *E) override;

private:
  // Delete and Backspace in the list, its context menu, Ctrl+Z.
  void BuildRemoval();
  void PlaceFindField();
  void ListChanged(TPeopleList::TChanges What);
  void ListBoxMouseUp(int Row);
  void ListBoxContextMenu(const QPoint &At);
  void RemoveAllButtonClick();
  // The people of the selected rows, those without a grave too.
  std::vector<int> SelectedPeople() const;

  TPeopleList &FList;
  QPushButton *FSearchButton;
  QLabel *FClickInstructionsLabel;
  TPeopleListView *FListView;
  TPeopleListModel *FModel;
  QPushButton *FPrintButton;
  QPushButton *FRemoveAllButton;
  QAction *FRemoveAction;
  QAction *FUndoAction;
  QMenu *FMenu;
  QAction *FMenuRemoveAction;
  // Whom the menu's "Remove From List" takes off: the clicked row when it
  // is not selected, else the selection.
  std::vector<int> FMenuPeople;
  QToolButton *FFindButton;
  TFindField *FFindField;
  // Made when the find first opens.
  std::unique_ptr<TFindIndex> FFindIndex;
  // Set while a click in the list writes the selection it already shows.
  bool FTakingSelection = false;
};
