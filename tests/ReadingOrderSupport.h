#pragma once
// Reading back the order in which text shows. A paint device keeps every run
// of text a painter draws on it: its characters in logical order, where it
// starts, and which way it runs (as Qt's bidirectional layout split and
// placed it). From the runs of one line come its characters as they show
// from left to right; a name reads right when its family part shows first,
// then the comma, then the given part.

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <QTextItem>
#include <QTextLayout>

#include "records/NameParts.h"

namespace readingorder {

struct TRun {
  QString Text;
  double X, Baseline, Width;
  bool RightToLeft;
};

class TTextEngine : public QPaintEngine {
public:
  TTextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState &) override {}
  void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
  void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath &) override {}
  void drawTextItem(const QPointF &P, const QTextItem &Item) override {
    // The painter's transformation (a widget rendered inside its window)
    // is not applied for a plain engine: runs keep device coordinates.
    const QPointF At = state ? state->transform().map(P) : P;
    Runs.push_back({Item.text(), At.x(), At.y(), Item.width(),
                    bool(Item.renderFlags() & QTextItem::RightToLeft)});
  }
  Type type() const override { return QPaintEngine::User; }
  std::vector<TRun> Runs;
};

// A page of the given size and resolution that paints nothing but keeps
// the runs of text.
class TTextRecorder : public QPaintDevice {
public:
  explicit TTextRecorder(int Width = 3000, int Height = 4000, int Dpi = 96)
      : FWidth(Width), FHeight(Height), FDpi(Dpi) {}
  ~TTextRecorder() override = default;
  QPaintEngine *paintEngine() const override { return &FEngine; }
  const std::vector<TRun> &Runs() const { return FEngine.Runs; }
  void Clear() { FEngine.Runs.clear(); }

protected:
  int metric(PaintDeviceMetric M) const override {
    switch (M) {
    case PdmWidth:
      return FWidth;
    case PdmHeight:
      return FHeight;
    case PdmWidthMM:
      return FWidth * 254 / (10 * FDpi);
    case PdmHeightMM:
      return FHeight * 254 / (10 * FDpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return FDpi;
    case PdmDepth:
      return 32;
    case PdmNumColors:
      return 0x7fffffff;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return int(QPaintDevice::devicePixelRatioFScale());
    default:
      return 0;
    }
  }

private:
  mutable TTextEngine FEngine;
  int FWidth, FHeight, FDpi;
};

// Characters that show nothing: isolates, marks and embeddings of direction.
inline bool ShowsNothing(char32_t C) { return QChar::category(C) == QChar::Other_Format; }

// A run's characters as they show from left to right.
inline QString Visual(const QString &Logical, bool RightToLeft) {
  QList<uint> Codes = Logical.toUcs4();
  Codes.erase(std::remove_if(Codes.begin(), Codes.end(), [](uint C) { return ShowsNothing(C); }),
              Codes.end());
  if (RightToLeft)
    std::reverse(Codes.begin(), Codes.end());
  return QString::fromUcs4(reinterpret_cast<const char32_t *>(Codes.data()), Codes.size());
}

// How a single name part shows on its own: a part in a right-to-left script
// last character first.
inline QString Shown(const QString &Part) {
  return Visual(Part, HoldsRightToLeft(Part.toStdString()));
}

// The lines drawn, top to bottom, each as its characters show from left to
// right (runs on one baseline make a line).
inline std::vector<QString> ShownLines(std::vector<TRun> Runs) {
  std::stable_sort(Runs.begin(), Runs.end(), [](const TRun &A, const TRun &B) {
    return std::abs(A.Baseline - B.Baseline) > 0.5 ? A.Baseline < B.Baseline : A.X < B.X;
  });
  std::vector<QString> Lines;
  double Baseline = -1e9;
  for (const TRun &R : Runs) {
    if (std::abs(R.Baseline - Baseline) > 0.5) {
      Lines.emplace_back();
      Baseline = R.Baseline;
    }
    Lines.back() += Visual(R.Text, R.RightToLeft);
  }
  return Lines;
}

// The first line drawn that holds Wanted as it shows; empty when none does.
inline QString LineShowing(const std::vector<TRun> &Runs, const QString &Wanted) {
  for (const QString &L : ShownLines(Runs))
    if (L.contains(Wanted))
      return L;
  return {};
}

// Text as any reader of it lays it out (QTextLayout, its direction taken
// from its first strong letter), as it shows from left to right.
inline QString ShownByLayout(const QString &Text) {
  TTextRecorder Page;
  QPainter P(&Page);
  QTextLayout Layout(Text, P.font(), &Page);
  Layout.beginLayout();
  for (QTextLine Line = Layout.createLine(); Line.isValid(); Line = Layout.createLine())
    Line.setLineWidth(100000);
  Layout.endLayout();
  Layout.draw(&P, QPointF(0, 0));
  P.end();
  const std::vector<QString> Lines = ShownLines(Page.Runs());
  return Lines.empty() ? QString() : Lines.front();
}

} // namespace readingorder
