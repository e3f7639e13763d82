/*
 * Filters a list of names by a typed text and serves the rows of one family's members.
 * SetFilterText folds the text, and the source's names when needed, and then has the proxy ask
 * filterAcceptsRow about its rows again. The member model answers by role from the rows last
 * handed to SetRows.
 */
#include "people/RecordsDialogModels.h"

#include <utility>

#include "find/FindText.h"
#include "people/PersonSpokenText.h"
#include "people/RecordsRowDelegate.h"

void TFamilyFilterModel::SetFilterText(const QString &Text) {
  std::string Folded = FoldForFind(Text.trimmed());
  if (Folded == FFolded)
    return;
  // The folded names are kept from one text to the next, and made again only when their number
  // differs from the source's row count.
  if (!Folded.empty() && sourceModel() && FNames.size() != size_t(sourceModel()->rowCount())) {
    FNames.clear();
    for (int R = 0; R < sourceModel()->rowCount(); ++R)
      FNames.push_back(FoldForFind(sourceModel()->index(R, 0).data().toString()));
  }
  // This must come before invalidateFilter, because filterAcceptsRow compares against FFolded.
  FFolded = std::move(Folded);
  invalidateFilter();
}

int TFamilyFilterModel::SourceRow(int Row) const {
  const QModelIndex Source = mapToSource(index(Row, 0));
  return Source.isValid() ? Source.row() : -1;
}

int TFamilyFilterModel::RowOf(int SourceRow) const {
  if (!sourceModel())
    return -1;
  const QModelIndex Shown = mapFromSource(sourceModel()->index(SourceRow, 0));
  return Shown.isValid() ? Shown.row() : -1;
}

bool TFamilyFilterModel::filterAcceptsRow(int SourceRow, const QModelIndex &) const {
  // While a text is set, a row with no folded name is hidden.
  return FFolded.empty() || (size_t(SourceRow) < FNames.size() &&
                             FNames[size_t(SourceRow)].find(FFolded) != std::string::npos);
}

int TMemberRowsModel::rowCount(const QModelIndex &Parent) const {
  return Parent.isValid() ? 0 : int(FRows.size());
}

QVariant TMemberRowsModel::data(const QModelIndex &Index, int Role) const {
  if (!Index.isValid() || Index.row() >= int(FRows.size()))
    return {};
  const TRow &R = FRows[size_t(Index.row())];
  switch (Role) {
  case Qt::DisplayRole:
    return R.Given;
  case RowAsideRole: {
    const QString Years = LifeYears(R.Born, R.Died);
    return Years.isEmpty() ? QString() : QLatin1Char('(') + Years + QLatin1Char(')');
  }
  case Qt::AccessibleTextRole: {
    const QString Years = SpokenYears(R.Born, R.Died);
    if (Years.isEmpty())
      return R.Given;
    // A member without a given name is read as the years alone, with no leading comma.
    return R.Given.isEmpty() ? Years : R.Given + QStringLiteral(", ") + Years;
  }
  default:
    return {};
  }
}

void TMemberRowsModel::SetRows(std::vector<TRow> Rows) {
  beginResetModel();
  FRows = std::move(Rows);
  endResetModel();
}
