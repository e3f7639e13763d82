#pragma once
// Rows of the records dialog's two lists: a name on the list's own colours,
// or grey on white when everybody the row stands for is already in the
// people list; a grey row does not show that it is selected.

#include <functional>

#include <QColor>
#include <QStyledItemDelegate>

// The text colour of a grey row.
inline QColor GreyRowTextColor() { return QColor(128, 128, 128); }

class TRecordsRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  // IsGrey answers for a row index; it is asked on every paint.
  TRecordsRowDelegate(std::function<bool(int Row)> IsGrey, QObject *Parent);

  void paint(QPainter *Painter, const QStyleOptionViewItem &Option,
             const QModelIndex &Index) const override;
  QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;

  // The design's 13 pixels, or the font's line where that is taller.
  static int RowHeight(const QFontMetrics &Metrics);

private:
  std::function<bool(int Row)> FIsGrey;
};
