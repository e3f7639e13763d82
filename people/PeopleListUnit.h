#pragma once
// The people list: everybody in list states 1 to 3, in person-table order,
// each as a block of information lines. Clicking names selects them (their
// graves turn yellow on both maps) and brings the clicked grave to the middle
// of the detail map.

#include <vector>

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

class QLabel;
class QPushButton;
class TDetailMapForm;
class TOverviewMapForm;

// Rows of the list: the person-table index of each listed person.
class TPeopleListModel : public QAbstractListModel {
  Q_OBJECT
public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role) const override;
  void Rebuild();
  int PersonAt(int Row) const;

private:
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
  explicit TPeopleListForm(QWidget *Owner);

  // The main window's maps, which show the list's highlights.
  void SetMaps(TDetailMapForm *Detail, TOverviewMapForm *Overview);
  // The buttons that open dialogs are enabled once a dialog answers them.
  void SetSearchAvailable(bool On);
  void SetPrintAvailable(bool On);

  void RefreshList();
  int PersonAtRow(int Row) const { return Model->PersonAt(Row); }

  QPushButton *SearchButton;
  QLabel *ClickInstructionsLabel1;
  TPeopleListView *ListBox;
  TPeopleListModel *Model;
  QPushButton *PrintButton;
  QPushButton *RemoveAllButton;

signals:
  void SearchRequested();
  void PrintRequested();

private:
  void ListBoxMouseUp(int Row);
  void RemoveAllButtonClick();

  TDetailMapForm *FDetail = nullptr;
  TOverviewMapForm *FOverview = nullptr;
};
