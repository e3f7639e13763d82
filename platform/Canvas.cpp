#include "platform/Canvas.h"

#include <algorithm>
#include <vector>

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPoint>
#include <QVarLengthArray>

#include "base/Assertion.h"
#include "platform/TextDirection.h"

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
    if (!M.Metrics) {
      M.Font = CurrentFont();
      M.Metrics = std::make_unique<QFontMetrics>(M.Font, FDevice);
    }
    FCurrent = &M;
  }
  return *FCurrent;
}

int TCanvas::TextWidth(const std::string &Text) {
  TSizeMetrics &M = CurrentMetrics();
  auto It = M.Widths.find(Text);
  if (It != M.Widths.end())
    return It->second;
  const int W = M.Metrics->horizontalAdvance(QString::fromUtf8(Text.data(), qsizetype(Text.size())));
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

namespace {

int64_t FloorDiv(int64_t A, int64_t B) { // B > 0
  return A >= 0 ? A / B : -((-A + B - 1) / B);
}

// The pixels of a one-pixel line, both ends included, within Clip. Each
// pixel depends only on the line's own ends, so a line drawn in a scrolled
// view covers the same pixels as before the scroll, however it is clipped.
void AppendLinePixels(QPoint A, QPoint B, const QRect &Clip, std::vector<QPoint> &Out) {
  const int64_t DX = int64_t(B.x()) - A.x(), DY = int64_t(B.y()) - A.y();
  const bool AlongX = (DX < 0 ? -DX : DX) >= (DY < 0 ? -DY : DY);
  if ((AlongX ? B.x() < A.x() : B.y() < A.y()))
    std::swap(A, B);
  const int64_t Major0 = AlongX ? A.x() : A.y(), Major1 = AlongX ? B.x() : B.y();
  const int64_t Minor0 = AlongX ? A.y() : A.x();
  const int64_t Run = Major1 - Major0,
                Rise = AlongX ? int64_t(B.y()) - A.y() : int64_t(B.x()) - A.x();
  int64_t Lo = std::max<int64_t>(Major0, AlongX ? Clip.left() : Clip.top());
  int64_t Hi = std::min<int64_t>(Major1, AlongX ? Clip.right() : Clip.bottom());
  auto MinorAt = [&](int64_t M) {
    return Run == 0 ? Minor0 : Minor0 + FloorDiv(2 * (M - Major0) * Rise + Run, 2 * Run);
  };
  // The minor coordinate only moves one way along the line: the part of it across the clip is
  // found by halving, not walked (a scroll's strip crosses long outlines at a few pixels).
  const int64_t MinorLo = AlongX ? Clip.top() : Clip.left();
  const int64_t MinorHi = AlongX ? Clip.bottom() : Clip.right();
  auto FirstWhere = [](int64_t From, int64_t To, auto Holds) { // Holds is false, then true
    while (From < To) {
      const int64_t Mid = From + (To - From) / 2;
      if (Holds(Mid))
        To = Mid;
      else
        From = Mid + 1;
    }
    return From;
  };
  if (Lo <= Hi) {
    if (Rise >= 0) {
      Lo = FirstWhere(Lo, Hi + 1, [&](int64_t M) { return MinorAt(M) >= MinorLo; });
      Hi = FirstWhere(Lo, Hi + 1, [&](int64_t M) { return MinorAt(M) > MinorHi; }) - 1;
    } else {
      Lo = FirstWhere(Lo, Hi + 1, [&](int64_t M) { return MinorAt(M) <= MinorHi; });
      Hi = FirstWhere(Lo, Hi + 1, [&](int64_t M) { return MinorAt(M) < MinorLo; }) - 1;
    }
  }
  for (int64_t M = Lo; M <= Hi; ++M) {
    const int64_t Minor = MinorAt(M);
    const QPoint P = AlongX ? QPoint(int(M), int(Minor)) : QPoint(int(Minor), int(M));
    if (Clip.contains(P))
      Out.push_back(P);
  }
}

} // namespace

bool TCanvas::PixelLines() {
  return FPenStyle == TPenStyle::psSolid && FPenWidth <= 1 && PlainPixels();
}

void TCanvas::DrawPixelLines(const QPoint *Points, int Count, bool Closed) {
  QPainter &P = Painter();
  // The device's pixels in the painter's coordinates (a translation at most), and of them only
  // those the painter's clip lets through.
  QRect Clip(QPoint(0, 0), QSize(FDevice->width(), FDevice->height()));
  // Not deviceTransform(): a widget's painter is redirected into its window's buffer.
  const QTransform ToDevice = P.combinedTransform();
  Clip.translate(-qRound(ToDevice.dx()), -qRound(ToDevice.dy()));
  if (P.hasClipping())
    Clip &= P.clipBoundingRect().toAlignedRect();
  FLinePixels.clear();
  const int Segments = Closed ? Count : Count - 1;
  for (int i = 0; i < Segments; ++i)
    AppendLinePixels(Points[i], Points[(i + 1) % Count], Clip, FLinePixels);
  if (FLinePixels.empty())
    return;
  const QColor Colour = ToQColor(FPenColor);
  if (FPixelPen.color() != Colour)
    FPixelPen.setColor(Colour);
  P.setPen(FPixelPen);
  P.drawPoints(FLinePixels.data(), int(FLinePixels.size()));
}

void TCanvas::Polygon(const TPoint *Points, int Count) {
  QVarLengthArray<QPoint, 8> Q; // a stone's four corners, many times a paint
  Q.reserve(Count);
  for (int i = 0; i < Count; ++i)
    Q.emplace_back(Points[i].X, Points[i].Y);
  if (Count > 0 && PixelLines()) {
    // Qt's own outline is not the same at a clip edge as away from it.
    Painter().setPen(Qt::NoPen);
    const QColor Colour = ToQColor(FBrushColor);
    if (FFillBrush.color() != Colour)
      FFillBrush.setColor(Colour);
    Painter().setBrush(FFillBrush);
    Painter().drawPolygon(Q.data(), Count);
    DrawPixelLines(Q.data(), Count, true);
    return;
  }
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

void TCanvas::Pixels(const TPoint *Points, int Count) {
  FLinePixels.clear();
  const QRect Clip(QPoint(0, 0), QSize(FDevice->width(), FDevice->height()));
  // Far out many stones share a pixel; when there are more points than a
  // fraction of the pixels, each pixel is drawn once.
  const size_t Area = size_t(Clip.width()) * size_t(Clip.height());
  std::vector<bool> Seen;
  if (size_t(Count) * 8 > Area)
    Seen.assign(Area, false);
  for (int i = 0; i < Count; ++i) {
    const int X = Points[i].X, Y = Points[i].Y;
    if (!Clip.contains(X, Y))
      continue;
    if (!Seen.empty()) {
      const size_t At = size_t(Y) * size_t(Clip.width()) + size_t(X);
      if (Seen[At])
        continue;
      Seen[At] = true;
    }
    FLinePixels.emplace_back(X, Y);
  }
  QPainter &P = Painter();
  P.setPen(QPen(ToQColor(FPenColor), 0));
  P.drawPoints(FLinePixels.data(), int(FLinePixels.size()));
}

void TCanvas::MoveTo(int X, int Y) { FPenPos = {X, Y}; }

void TCanvas::LineTo(int X, int Y) {
  if (PixelLines()) {
    const QPoint Ends[2] = {QPoint(FPenPos.X, FPenPos.Y), QPoint(X, Y)};
    DrawPixelLines(Ends, 2, false);
  } else {
    ApplyPenAndBrush(false);
    if (FPenStyle != TPenStyle::psClear)
      Painter().drawLine(FPenPos.X, FPenPos.Y, X, Y);
  }
  FPenPos = {X, Y};
}

void TCanvas::TextOut(int X, int Y, const std::string &Text) {
  if (Text.empty())
    return;
  QPainter &P = Painter();
  TSizeMetrics &M = CurrentMetrics();
  P.fillRect(QRect(X, Y, TextWidth(Text), M.Metrics->height()), ToQColor(FBrushColor));
  // Setting a font makes a new one each time, even the painter's own.
  if (P.font() != M.Font)
    P.setFont(M.Font);
  const QColor Colour = ToQColor(FFontColor);
  if (FTextPen.color() != Colour)
    FTextPen.setColor(Colour);
  P.setPen(FTextPen);
  if (!FRaster) {
    const QString S = QString::fromUtf8(Text.data(), qsizetype(Text.size()));
    SetLeftToRight(P);
    // Laid out on one device and painted on another (a page shown in a
    // preview): the face keeps the size the layout measured.
    const QPaintDevice *On = P.device();
    const int Measured = FDevice->logicalDpiY();
    if (On && On != FDevice && On->logicalDpiY() > 0 && On->logicalDpiY() != Measured) {
      const double K = double(Measured) / On->logicalDpiY();
      P.save();
      P.translate(X, Y + M.Metrics->ascent());
      P.scale(K, K);
      P.drawText(0, 0, S);
      P.restore();
      return;
    }
    P.drawText(X, Y + M.Metrics->ascent(), S);
    return;
  }
  auto It = M.Texts.find(Text);
  if (It == M.Texts.end()) {
    QStaticText Laid(QString::fromUtf8(Text.data(), qsizetype(Text.size())));
    Laid.setTextFormat(Qt::PlainText);
    SetLeftToRight(Laid);
    Laid.setPerformanceHint(QStaticText::AggressiveCaching);
    It = M.Texts.emplace(Text, std::move(Laid)).first;
  }
  P.drawStaticText(X, Y, It->second);
}
