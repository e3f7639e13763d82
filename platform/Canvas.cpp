#include "platform/Canvas.h"

#include <algorithm>
#include <vector>

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPoint>

#include "platform/Assertion.h"

TCanvas::TCanvas(QPaintDevice *ADevice)
    : FDevice(ADevice), FFontName(QFont().family()),
      FRaster(ADevice &&
              (ADevice->devType() == QInternal::Image || ADevice->devType() == QInternal::Pixmap ||
               ADevice->devType() == QInternal::Widget)) {
  TW_REQUIRE(ADevice != nullptr);
}

TCanvas::~TCanvas() { End(); }

void TCanvas::Begin() {
  TW_REQUIRE(FPainter == nullptr);
  FOwnPainter = std::make_unique<QPainter>(FDevice);
  FPainter = FOwnPainter.get();
}

void TCanvas::Attach(QPainter *APainter) {
  TW_REQUIRE(FPainter == nullptr && APainter != nullptr);
  FPainter = APainter;
}

void TCanvas::End() {
  if (FOwnPainter)
    FOwnPainter->end();
  FOwnPainter.reset();
  FPainter = nullptr;
}

QPainter &TCanvas::Painter() {
  TW_REQUIRE(FPainter != nullptr);
  return *FPainter;
}

void TCanvas::SetFontSize(int Size) {
  if (Size != FFontSize) {
    FFontSize = Size;
    FCurrent = nullptr;
  }
}

void TCanvas::SetFontName(const QString &Name) {
  if (Name != FFontName) {
    FFontName = Name;
    FMetricsBySize.clear();
    FCurrent = nullptr;
  }
}

double TCanvas::EffectivePointSize() const {
  // The map's screen font has no size below 8 points: on pixel devices a
  // smaller size draws and measures as 8, so tiny labels never "fit". Paper
  // and vector devices scale the face freely (Qt refuses sizes below 0.5).
  if (FRaster)
    return std::max(FFontSize, MinScreenFontSize);
  return FFontSize > 0 ? double(FFontSize) : 0.5;
}

QFont TCanvas::CurrentFont() const {
  QFont F(FFontName);
  F.setPointSizeF(EffectivePointSize());
  return F;
}

TCanvas::TSizeMetrics &TCanvas::CurrentMetrics() {
  if (!FCurrent) {
    TSizeMetrics &M = FMetricsBySize[FFontSize];
    if (!M.Metrics)
      M.Metrics = std::make_unique<QFontMetrics>(CurrentFont(), FDevice);
    FCurrent = &M;
  }
  return *FCurrent;
}

int TCanvas::TextWidth(const std::string &Text) {
  TSizeMetrics &M = CurrentMetrics();
  auto It = M.Widths.find(Text);
  if (It != M.Widths.end())
    return It->second;
  const int W = M.Metrics->horizontalAdvance(QString::fromLatin1(Text.data(), int(Text.size())));
  M.Widths.emplace(Text, W);
  return W;
}

int TCanvas::TextHeight(const std::string &) { return CurrentMetrics().Metrics->height(); }

void TCanvas::ApplyPenAndBrush(bool Fill) {
  QPainter &P = Painter();
  if (FPenStyle == TPenStyle::psClear) {
    P.setPen(Qt::NoPen);
  } else {
    QPen Pen(ToQColor(FPenColor));
    Pen.setWidth(FPenWidth <= 1 ? 0 : FPenWidth); // 0: a cosmetic one-pixel line
    P.setPen(Pen);
  }
  P.setBrush(Fill ? QBrush(ToQColor(FBrushColor)) : QBrush(Qt::NoBrush));
}

void TCanvas::Polygon(const TPoint *Points, int Count) {
  std::vector<QPoint> Q;
  Q.reserve(Count);
  for (int i = 0; i < Count; ++i)
    Q.emplace_back(Points[i].X, Points[i].Y);
  ApplyPenAndBrush(true);
  Painter().drawPolygon(Q.data(), Count);
}

bool TCanvas::PlainPixels() {
  // A copied disc only matches a drawn one pixel for pixel when nothing
  // scales or smooths the drawing.
  QPainter &P = Painter();
  return FRaster && P.deviceTransform().type() <= QTransform::TxTranslate &&
         !P.testRenderHint(QPainter::Antialiasing);
}

void TCanvas::Ellipse(int Left, int Top, int Right, int Bottom) {
  const int W = Right - Left, H = Bottom - Top;
  if (PlainPixels() && FPenStyle == TPenStyle::psClear && W > 0 && H > 0 && W < 4096 && H < 4096) {
    const uint64_t Key = (uint64_t(FBrushColor) << 24) | (uint64_t(W) << 12) | uint64_t(H);
    auto It = FDiscs.find(Key);
    if (It == FDiscs.end()) {
      QImage Disc(W, H, QImage::Format_ARGB32_Premultiplied);
      Disc.fill(Qt::transparent);
      QPainter P(&Disc);
      P.setPen(Qt::NoPen);
      P.setBrush(ToQColor(FBrushColor));
      P.drawEllipse(QRect(0, 0, W, H));
      P.end();
      It = FDiscs.emplace(Key, std::move(Disc)).first;
    }
    Painter().drawImage(Left, Top, It->second);
    return;
  }
  ApplyPenAndBrush(true);
  Painter().drawEllipse(QRect(Left, Top, W, H));
}

void TCanvas::Rectangle(int Left, int Top, int Right, int Bottom) {
  ApplyPenAndBrush(true);
  // The outline lies on the inside of the right and bottom edges.
  Painter().drawRect(QRect(Left, Top, Right - Left - 1, Bottom - Top - 1));
}

void TCanvas::MoveTo(int X, int Y) { FPenPos = {X, Y}; }

void TCanvas::LineTo(int X, int Y) {
  ApplyPenAndBrush(false);
  if (FPenStyle != TPenStyle::psClear)
    Painter().drawLine(FPenPos.X, FPenPos.Y, X, Y);
  FPenPos = {X, Y};
}

void TCanvas::TextOut(int X, int Y, const std::string &Text) {
  if (Text.empty())
    return;
  QPainter &P = Painter();
  TSizeMetrics &M = CurrentMetrics();
  P.fillRect(QRect(X, Y, TextWidth(Text), M.Metrics->height()), ToQColor(FBrushColor));
  P.setFont(CurrentFont());
  P.setPen(ToQColor(FFontColor));
  const QString S = QString::fromLatin1(Text.data(), int(Text.size()));
  if (!FRaster) {
    P.drawText(X, Y + M.Metrics->ascent(), S);
    return;
  }
  auto It = M.Texts.find(Text);
  if (It == M.Texts.end()) {
    QStaticText Laid(S);
    Laid.setTextFormat(Qt::PlainText);
    Laid.setPerformanceHint(QStaticText::AggressiveCaching);
    It = M.Texts.emplace(Text, std::move(Laid)).first;
  }
  P.drawStaticText(X, Y, It->second);
}
