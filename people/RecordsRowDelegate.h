#pragma once
// Rows of the records dialog's two lists: a name (and what goes beside it)
// on the list's own colours,
// or grey on white when everybody the row stands for is already in the
// people list; a grey row does not show that it is selected.

#include <functional>

#include <QColor>
#include <QStyledItemDelegate>

// A text drawn after a row's name, a blank apart (a member's years), laid
// out on its own so that it stays after the name in any script's direction.
constexpr int RowAsideRole = Qt::UserRole + 1;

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
  // Where a row's aside starts, from the row's left.
  static int AsideOffset(const QFontMetrics &Metrics, const QString &Name);

private:
  std::function<bool(int Row)> FIsGrey;
};
