#include "mapwindows/ScrollBarPieces.h"

#include <algorithm>

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

// Room about the slider for what the style draws just outside it.
constexpr int SliderMargin = 2;
// Rows of a piece copied at once: where the bar's region is not one
// rectangle, Qt copies a picture row by row as a fill, and hands 96 rows or
// more to its pool.
constexpr int CopyRows = 64;

void Copy(QPainter *Painter, const QPoint &At, const QImage &Piece) {
  const qreal Ratio = Piece.devicePixelRatio();
  for (int Top = 0; Top < Piece.height(); Top += CopyRows) {
    const QRect Rows(0, Top, Piece.width(), std::min(CopyRows, Piece.height() - Top));
    Painter->drawImage(QRectF(QPointF(At) + QPointF(0, Top / Ratio), QSizeF(Rows.size()) / Ratio),
                       Piece, Rows);
  }
}

// What a piece's look depends on besides the slider's place.
struct TLook {
  QSize Size;
  qreal Ratio = 0;
  QStyle::State State;
  QStyle::SubControls Active;
  qint64 Palette = 0;
  Qt::LayoutDirection Direction = Qt::LeftToRight;
  bool AtMinimum = false;
  bool AtMaximum = false;
  bool operator==(const TLook &O) const {
    return Size == O.Size && Ratio == O.Ratio && State == O.State && Active == O.Active &&
           Palette == O.Palette && Direction == O.Direction && AtMinimum == O.AtMinimum &&
           AtMaximum == O.AtMaximum;
  }
};

struct TPieces {
  TLook Look;
  QImage Groove, Arrows;
  QSize SliderSize;
  QImage Slider; // the slider and its margin
};

class TPiecedScrollBarStyle : public QProxyStyle {
public:
  explicit TPiecedScrollBarStyle(const QString &Key) : QProxyStyle(Key) {}

  void drawComplexControl(ComplexControl Control, const QStyleOptionComplex *Option,
                          QPainter *Painter, const QWidget *Widget) const override {
    const auto *Bar = qstyleoption_cast<const QStyleOptionSlider *>(Option);
    // A scaled or translucent painter, or a bar that fades, would not give
    // the same pixels through pictures.
    if (Control != CC_ScrollBar || !Bar || !Widget || Painter->opacity() != 1.0 ||
        Painter->worldTransform().type() > QTransform::TxTranslate ||
        styleHint(SH_ScrollBar_Transient, Option, Widget)) {
      QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
      return;
    }
    const QRect R = Bar->rect;
    const qreal Ratio = Painter->device()->devicePixelRatioF();
    const TLook Look = {R.size(),
                        Ratio,
                        Bar->state,
                        Bar->activeSubControls,
                        Bar->palette.cacheKey(),
                        Bar->direction,
                        Bar->sliderValue == Bar->minimum,
                        Bar->sliderValue == Bar->maximum};
    TPieces &P = Pieces(Widget);
    const SubControls Ends = SC_ScrollBarAddLine | SC_ScrollBarSubLine;
    if (!(P.Look == Look)) {
      P.Look = Look;
      P.Groove = Piece(*Bar, Bar->subControls & ~(SC_ScrollBarSlider | Ends), R, Ratio, Widget);
      P.Arrows = Piece(*Bar, Bar->subControls & Ends, R, Ratio, Widget);
      P.Slider = QImage();
    }
    Copy(Painter, R.topLeft(), P.Groove);
    if (Bar->subControls & SC_ScrollBarSlider) {
      const QRect Slider = subControlRect(CC_ScrollBar, Bar, SC_ScrollBarSlider, Widget);
      // Along the bar, with room at either end; across it, the bar's breadth.
      const QRect Around =
          Bar->orientation == Qt::Horizontal
              ? QRect(Slider.left() - SliderMargin, R.top(), Slider.width() + 2 * SliderMargin,
                      R.height())
              : QRect(R.left(), Slider.top() - SliderMargin, R.width(),
                      Slider.height() + 2 * SliderMargin);
      if (!R.contains(Around)) {
        // Against an end the style may cut what lies about the slider.
        Copy(Painter, R.topLeft(), Piece(*Bar, SC_ScrollBarSlider, R, Ratio, Widget));
      } else {
        if (P.Slider.isNull() || P.SliderSize != Slider.size()) {
          P.SliderSize = Slider.size();
          P.Slider = Piece(*Bar, SC_ScrollBarSlider, Around, Ratio, Widget);
        }
        Copy(Painter, Around.topLeft(), P.Slider);
      }
    }
    Copy(Painter, R.topLeft(), P.Arrows);
  }

private:
  // The parts Parts of the bar as the style draws them, within Area.
  QImage Piece(const QStyleOptionSlider &Bar, SubControls Parts, const QRect &Area, qreal Ratio,
               const QWidget *Widget) const {
    QImage Out(Area.size() * Ratio, QImage::Format_ARGB32_Premultiplied);
    Out.setDevicePixelRatio(Ratio);
    Out.fill(Qt::transparent);
    QStyleOptionSlider Some = Bar;
    Some.subControls = Parts;
    QPainter P(&Out);
    P.setFont(Widget->font());
    P.setPen(Widget->palette().color(Widget->foregroundRole()));
    P.translate(-Area.topLeft());
    QProxyStyle::drawComplexControl(CC_ScrollBar, &Some, &P, Widget);
    return Out;
  }

  TPieces &Pieces(const QWidget *Widget) const {
    auto It = FPieces.find(Widget);
    if (It == FPieces.end()) {
      It = FPieces.insert(Widget, {});
      QObject::connect(Widget, &QObject::destroyed, const_cast<TPiecedScrollBarStyle *>(this),
                       [this, Widget] { FPieces.remove(Widget); });
    }
    return *It;
  }

  mutable QHash<const QWidget *, TPieces> FPieces;
};

} // namespace

void DrawFromPieces(QScrollBar *Bar) {
  // One for the program, made with the first map: its base is the
  // application's style as it is then.
  static QPointer<TPiecedScrollBarStyle> Style;
  if (!Style) {
    Style = new TPiecedScrollBarStyle(QApplication::style()->name());
    Style->setParent(qApp);
  }
  Bar->setStyle(Style);
}
