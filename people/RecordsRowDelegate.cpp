/*
 * Paints and measures rows made of a name and an optional aside. The grey test comes first because
 * it overrides the selection; the colours follow from it, and then both texts are drawn on one
 * baseline. paint and sizeHint share AsideOffset, so the width asked for agrees with where the
 * aside is drawn.
 */
#include "people/RecordsRowDelegate.h"

#include <algorithm>
#include <utility>

#include <QPainter>

#include "people/FocusFrame.h"
#include "platform/TextDirection.h"

// IsGrey must hold a callable: paint calls it untested, and an empty std::function throws.
TRecordsRowDelegate::TRecordsRowDelegate(std::function<bool(int Row)> IsGrey, QObject *Parent)
    : QStyledItemDelegate(Parent), FIsGrey(std::move(IsGrey)) {}

int TRecordsRowDelegate::RowHeight(const QFontMetrics &Metrics) {
  return std::max(13, Metrics.height());
}

int TRecordsRowDelegate::AsideOffset(const QFontMetrics &Metrics, const QString &Name) {
  // The blank is measured together with the name. A row without a name has no gap, so its aside
  // starts at the left edge.
  return Name.isEmpty() ? 0 : Metrics.horizontalAdvance(Name + QLatin1Char(' '));
}

void TRecordsRowDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                                const QModelIndex &Index) const {
  const bool Grey = FIsGrey(Index.row());
  const bool Selected = !Grey && (Option.state & QStyle::State_Selected);
  const QPalette::ColorGroup Group =
      (Option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
  QColor Fill = Option.palette.color(Group, QPalette::Base);
  QColor Text = Option.palette.color(Group, QPalette::Text);
  if (Grey) {
    Fill = Qt::white;
    Text = GreyRowTextColor();
  } else if (Selected) {
    Fill = Option.palette.color(Group, QPalette::Highlight);
    Text = Option.palette.color(Group, QPalette::HighlightedText);
  }
  // The view's painter is handed back as it came, so this row's font, pen and direction do not
  // leak into what is drawn next.
  Painter->save();
  Painter->fillRect(Option.rect, Fill);
  Painter->setFont(Option.font);
  Painter->setPen(Text);
  SetLeftToRight(*Painter);
  const QFontMetrics Metrics(Option.font, Painter->device());
  const int Baseline = Option.rect.top() + Metrics.ascent();
  const QString Name = Index.data(Qt::DisplayRole).toString();
  Painter->drawText(Option.rect.left(), Baseline, Name);
  const QString Aside = Index.data(RowAsideRole).toString();
  if (!Aside.isEmpty())
    Painter->drawText(Option.rect.left() + AsideOffset(Metrics, Name), Baseline, Aside);
  // The frame does not depend on the fill: a grey row with the focus gets one as well, in the grey
  // text colour.
  if (Option.state & QStyle::State_HasFocus)
    PaintFocusFrame(*Painter, Option.rect, Text);
  Painter->restore();
}

QSize TRecordsRowDelegate::sizeHint(const QStyleOptionViewItem &Option,
                                    const QModelIndex &Index) const {
  const QString Name = Index.data(Qt::DisplayRole).toString();
  const QString Aside = Index.data(RowAsideRole).toString();
  // For example, a name measuring 44 with its blank and an aside of 60 ask for a width of 104.
  const int Width = Aside.isEmpty() ? Option.fontMetrics.horizontalAdvance(Name)
                                    : AsideOffset(Option.fontMetrics, Name) +
                                          Option.fontMetrics.horizontalAdvance(Aside);
  return {Width, RowHeight(Option.fontMetrics)};
}
