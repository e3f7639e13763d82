#pragma once
// The rows of the records dialog's two lists: the family names, narrowed to
// those that hold a typed text, and the members of one family with their
// years beside their given names.

#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QSortFilterProxyModel>

// Family names that contain the typed text, case and accents ignored (as
// the find compares: "muller" keeps "Müller"). Rows keep their order.
class TFamilyFilterModel : public QSortFilterProxyModel {
  Q_OBJECT
public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  // An empty (or blank) text shows every row.
  void SetFilterText(const QString &Text);
  // The source row under a row of this model; -1 for none.
  int SourceRow(int Row) const;
  // The row of this model that shows a source row; -1 when it is not shown.
  int RowOf(int SourceRow) const;

protected:
  bool filterAcceptsRow(int SourceRow, const QModelIndex &SourceParent) const override;

private:
  std::string FFolded;
  // The source's names folded, made when the first text is typed.
  std::vector<std::string> FNames;
};

// One row per member of a family: the given name is the row's text (what
// the row stands for, what typing in the list finds), the years go beside it.
class TMemberRowsModel : public QAbstractListModel {
  Q_OBJECT
public:
  struct TRow {
    QString Given;
    QString Born, Died;
  };

  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role) const override;

  void SetRows(std::vector<TRow> Rows);

private:
  std::vector<TRow> FRows;
};
