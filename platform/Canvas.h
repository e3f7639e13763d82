#pragma once
// A drawing surface that keeps its brush, pen and font between calls, over
// any QPaintDevice (a widget in its paint event, an image, a printer page).
// Text is measured with the metrics of that device, so a label measures more
// pixels on a 600 dpi printer than on the screen. Drawing needs an open
// painter (Begin/End, or Attach to one the caller owns); measuring does not.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPoint>

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <QImage>
#include <QStaticText>
#include <QString>

#include "platform/Colors.h"
#include "base/PlatformTypes.h"

class QPaintDevice;
class QPainter;

enum class TPenStyle { psSolid, psClear };

class TCanvas {
public:
  explicit TCanvas(QPaintDevice *ADevice);
  ~TCanvas();
  TCanvas(const TCanvas &) = delete;
  TCanvas &operator=(const TCanvas &) = delete;

  QPaintDevice *Device() const { return FDevice; }

  // Opens a painter of the canvas's own on its device.
  void Begin();
  // Draws through a painter the caller opened and keeps.
  void Attach(QPainter *APainter);
  // Closes (or lets go of) the painter.
  void End();
  bool IsPainting() const { return FPainter != nullptr; }

  TColor BrushColor() const { return FBrushColor; }
  void SetBrushColor(TColor C) { FBrushColor = C; }
  TPenStyle PenStyle() const { return FPenStyle; }
  void SetPenStyle(TPenStyle S) { FPenStyle = S; }
  TColor PenColor() const { return FPenColor; }
  void SetPenColor(TColor C) { FPenColor = C; }
  int PenWidth() const { return FPenWidth; }
  void SetPenWidth(int W) { FPenWidth = W; }
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor C) { FFontColor = C; }
  // Points as set; pixel devices draw sizes below MinScreenFontSize at that
  // size, paper and vector devices down to half a point.
  int FontSize() const { return FFontSize; }
  static constexpr int MinScreenFontSize = 8;
  // Below this a printed name cannot be read, though paper draws it.
  static constexpr int MinPaperFontSize = 6;
  // The least size at which text on this device is worth drawing.
  int LeastReadableFontSize() const { return FRaster ? MinScreenFontSize : MinPaperFontSize; }
  void SetFontSize(int Size);
  QString FontName() const { return FFontName; }
  void SetFontName(const QString &Name);

  void Polygon(const TPoint *Points, int Count);
  void Ellipse(int Left, int Top, int Right, int Bottom);
  void Rectangle(int Left, int Top, int Right, int Bottom);
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  // Whether a polygon's outline and a line are drawn pixel by pixel (a
  // one-pixel solid pen on a plain raster device): then a shape whose
  // corners all fall on one pixel is that pixel in the pen colour, which
  // Pixels draws for many at once.
  bool DrawsPixelLines() { return PixelLines(); }
  void Pixels(const TPoint *Points, int Count);
  // Text with its top left at (X, Y) on a background of the brush colour,
  // read from left to right (platform/TextDirection.h).
  void TextOut(int X, int Y, const std::string &Text);
  int TextWidth(const std::string &Text);
  // The font's line height, whatever the text.
  int TextHeight(const std::string &Text);

  QFont CurrentFont() const;
  double EffectivePointSize() const;

private:
  QPainter &Painter();
  void ApplyPenAndBrush(bool Fill);

  QPaintDevice *FDevice;
  QPainter *FPainter = nullptr;
  std::unique_ptr<QPainter> FOwnPainter;
  TColor FBrushColor = clWhite;
  TPenStyle FPenStyle = TPenStyle::psSolid;
  TColor FPenColor = clBlack;
  int FPenWidth = 1;
  TColor FFontColor = clBlack;
  int FFontSize = 10;
  QString FFontName;
  TPoint FPenPos;

  // Measuring is hot in layout (two passes over every label, at each change
  // of scale): metrics and text widths are kept per font size until the face
  // changes.
  struct TSizeMetrics {
    QFont Font; // CurrentFont(), made once: a paint draws many labels
    std::unique_ptr<QFontMetrics> Metrics;
    std::unordered_map<std::string, int> Widths;
    // Laid-out labels for screen and image painting.
    std::unordered_map<std::string, QStaticText> Texts;
  };
  std::unordered_map<int, TSizeMetrics> FMetricsBySize;
  TSizeMetrics *FCurrent = nullptr;
  TSizeMetrics &CurrentMetrics();
  bool PlainPixels();
  bool PixelLines();
  void DrawPixelLines(const QPoint *Points, int Count, bool Closed);
  std::vector<QPoint> FLinePixels;
  // Made again only when the colour changes: a paint outlines and fills many stones.
  QPen FPixelPen{QColor(Qt::black), 0};
  QPen FTextPen{QColor(Qt::black)};
  QBrush FFillBrush{QColor(Qt::black)};

  // Painting a map draws the same few discs over and over (highlight
  // circles mostly share one size): on pixel devices each is rasterised
  // once and then copied.
  bool FRaster;
  std::unordered_map<uint64_t, QImage> FDiscs;
};
