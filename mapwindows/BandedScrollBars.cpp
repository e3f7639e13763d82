#include "mapwindows/BandedScrollBars.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOption>

namespace {

// Fewer than 96 spans a call even where a row holds two of them (a
// rectangle's two sides).
constexpr int BandRows = 40;

class TBandedScrollBarStyle : public QProxyStyle {
public:
  explicit TBandedScrollBarStyle(const QString &Key) : QProxyStyle(Key) {}

  void drawComplexControl(ComplexControl Control, const QStyleOptionComplex *Option,
                          QPainter *Painter, const QWidget *Widget) const override {
    const QRect R = Option->rect;
    // A scaled or translucent painter would not give the same pixels
    // through an image; neither reaches a scroll bar on screen.
    if (Control != CC_ScrollBar || R.height() <= BandRows || Painter->opacity() != 1.0 ||
        Painter->worldTransform().type() > QTransform::TxTranslate) {
      QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
      return;
    }
    const qreal Ratio = Painter->device()->devicePixelRatioF();
    const QSize Size = QSize(R.width(), BandRows) * Ratio;
    if (FBand.size() != Size) {
      FBand = QImage(Size, QImage::Format_ARGB32_Premultiplied);
      FBand.setDevicePixelRatio(Ratio);
    }
    for (int Top = R.top(); Top <= R.bottom(); Top += BandRows) {
      FBand.fill(Qt::transparent);
      {
        QPainter Band(&FBand);
        Band.setPen(Painter->pen());
        Band.setBrush(Painter->brush());
        Band.setFont(Painter->font());
        Band.setBackground(Painter->background());
        Band.setRenderHints(Painter->renderHints());
        Band.translate(-R.left(), -Top);
        QProxyStyle::drawComplexControl(Control, Option, &Band, Widget);
      }
      Painter->drawImage(QPoint(R.left(), Top), FBand);
    }
  }

private:
  mutable QImage FBand;
};

} // namespace

void DrawInBands(QScrollBar *Bar) {
  // One for the program, made with the first map: its base is the
  // application's style as it is then.
  static QPointer<TBandedScrollBarStyle> Style;
  if (!Style) {
    Style = new TBandedScrollBarStyle(QApplication::style()->name());
    Style->setParent(qApp);
  }
  Bar->setStyle(Style);
}
