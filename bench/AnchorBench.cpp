// The map display beside QGraphicsScene on the same map: the landmarks,
// every stone's outline and its family names laid out at one scale, painted
// both ways onto the same 1920x1080 image, view by view, in turn within each
// iteration so that both meet the same load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include "ViewerFixture.h"
#include "base/Round.h"
#include "display/LandmarkStyle.h"
#include "display/MapDisplayUnit.h"
#include "tests/support/TestRecords.h"

namespace {

constexpr int ViewWidth = 1920, ViewHeight = 1080, StripWidth = 10;
const TColor Background = clBtnFace;

enum TViewKind { vkWhole, vkMiddle, vkCloseUp };
const char *const ViewNames[] = {"whole map", "zoom bar middle", "closeup"};

using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point Start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
}

// This thread's processor time: on a shared machine the wall clock carries
// waits for a core that neither way caused.
double ThreadCpuUs() {
  timespec T;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
  return T.tv_sec * 1e6 + T.tv_nsec / 1e3;
}

// The scene of the whole map as the display lays it out now, in map pixels,
// stacked as the display paints: landmarks, then every label on its
// background, then the stones over them.
struct TAnchorScene {
  QGraphicsScene Scene;
  double BuildMs = 0, IndexMs = 0;
  int Items = 0;

  TAnchorScene(const TMapDisplay &Map, TCanvas &Canvas) {
    const TClock::time_point Start = TClock::now();
    Scene.setBackgroundBrush(ToQColor(Background));
    const QPen Outline(Qt::black, 0); // cosmetic, as the canvas's one-pixel pen
    const TRecordTables &Tables = Map.Tables();
    for (int L = 0; L < Map.LandmarkCount(); ++L) {
      QPolygonF Poly;
      for (const TPoint &P : Map.LandmarkPixels(L))
        Poly << QPointF(P.X, P.Y);
      Scene.addPolygon(Poly, Outline, QBrush(ToQColor(LandmarkFill(Tables.Landmarks[L]))));
      ++Items;
    }
    const std::vector<TStoneShape> Shapes = Map.StoneShapes();
    if (Map.LabelsFit()) {
      const int KeptSize = Canvas.FontSize();
      Canvas.SetFontSize(Map.LabelFontSize());
      const QFont Font = Canvas.CurrentFont();
      const int LineHeight = Canvas.TextHeight("Xp");
      const QBrush Fill(ToQColor(Background));
      for (size_t i = 0; i < Shapes.size(); ++i) {
        const TStoneRec &R = Tables.StoneTable[i];
        const int Families[] = {R.FamilyIndex1, R.FamilyIndex2};
        for (int Line = 0; Line < 2; ++Line) {
          const char *Name = Tables.FamilyNames[Families[Line]];
          if (!*Name)
            continue;
          const int X = Shapes[i].LabelPos.X, Y = Shapes[i].LabelPos.Y + Line * LineHeight;
          Scene.addRect(X, Y, Canvas.TextWidth(Name), LineHeight, Qt::NoPen, Fill);
          QGraphicsSimpleTextItem *Text = Scene.addSimpleText(QString::fromUtf8(Name), Font);
          Text->setPos(X, Y);
          Items += 2;
        }
      }
      Canvas.SetFontSize(KeptSize);
    }
    const QBrush StoneFill(Qt::black);
    for (size_t i = 0; i < Shapes.size(); ++i) {
      const TPoint *K = Shapes[i].Corners;
      if (Tables.StoneTable[i].Width != 0 || Tables.StoneTable[i].Depth != 0) {
        QPolygonF Poly;
        for (int k = 0; k < 4; ++k)
          Poly << QPointF(K[k].X, K[k].Y);
        Scene.addPolygon(Poly, Outline, StoneFill);
        ++Items;
      } else {
        // An unmarked grave's cross.
        Scene.addLine(K[0].X, K[0].Y, K[2].X, K[2].Y, Outline);
        Scene.addLine(K[1].X, K[1].Y, K[3].X, K[3].Y, Outline);
        Items += 2;
      }
    }
    // Left to grow, the scene's rectangle is worked out again over every
    // item at each look-up until an event loop settles it: a second a paint
    // at 400,000 graves. A map viewer sets it.
    Scene.setSceneRect(Scene.itemsBoundingRect());
    BuildMs = MsSince(Start);
    // The index is made at the first look-up, not while items come in.
    const TClock::time_point Indexing = TClock::now();
    benchmark::DoNotOptimize(Scene.items(QRectF(Map.MinX(), Map.MinY(), 1, 1)).size());
    IndexMs = MsSince(Indexing);
  }
};

struct TAnchorFixture {
  QImage Image{ViewWidth, ViewHeight, QImage::Format_RGB32};
  TCanvas Canvas{&Image};
  TMapDisplay Map{*TestRecords(), Canvas, 96};
  // The scene of the view last asked for: at a large cemetery one scene
  // alone takes gigabytes.
  int SceneView = -1;
  std::unique_ptr<TAnchorScene> Scene;

  // Lays the map out for the view and returns it.
  TMapView Prepare(TViewKind Kind) {
    const double Fit = Map.FitScale(ViewWidth, ViewHeight);
    const double CloseUp = Map.CloseUpScale(ViewWidth);
    const double Scales[] = {Fit, CloseUp + std::sqrt(0.5) * (Fit - CloseUp), CloseUp};
    if (Map.Scale() != Scales[Kind])
      Map.SetScale(Scales[Kind]);
    if (SceneView != Kind) {
      Scene.reset();
      Scene = std::make_unique<TAnchorScene>(Map, Canvas);
      SceneView = Kind;
    }
    if (Kind == vkWhole)
      return Map.WholeMapView(ViewWidth, ViewHeight);
    const TRect &Circle = Map.StoneShape(StoneCount / 2).Circle;
    const int CX = (Circle.Left + Circle.Right) / 2, CY = (Circle.Top + Circle.Bottom) / 2;
    return Map.View({CX - ViewWidth / 2, CY - ViewHeight / 2}, ViewWidth, ViewHeight);
  }
};

std::unique_ptr<TAnchorFixture> TheFixture;

TAnchorFixture &Fixture() {
  if (!TheFixture) {
    TheFixture = std::make_unique<TAnchorFixture>();
    ReleaseAtClose([] { TheFixture.reset(); });
  }
  return *TheFixture;
}

// As the detail map's paint event: the region clips, the background is
// filled, the display paints its whole view with the region as Clip.
void PaintDisplay(TAnchorFixture &F, QPainter &P, const TMapView &View, const QRect &Target,
                  const TRect *Clip) {
  P.setClipRect(Target);
  P.fillRect(Target, ToQColor(Background));
  F.Canvas.Attach(&P);
  F.Map.PaintView(F.Canvas, View, nullptr, Background, Clip);
  F.Canvas.End();
  P.setClipping(false);
}

// The scene fills its background and clips to the target itself.
void PaintScene(TAnchorFixture &F, QPainter &P, const QRect &Target, const QRectF &Source) {
  F.Scene->Scene.render(&P, QRectF(Target), Source);
}

double Median(std::vector<double> V) {
  if (V.empty())
    return 0;
  std::nth_element(V.begin(), V.begin() + V.size() / 2, V.end());
  return V[V.size() / 2];
}

// Arg 0: the view (whole map, zoom bar middle, closeup); arg 1: 0 the whole
// 1920x1080 view, 1 the 10-pixel strip at its right edge that a scroll
// paints. Counters: the median wall and thread CPU times of each way and
// display/scene, below 1 where the display is the faster; the share of the
// target's pixels the two paint differently, and that is not background;
// the scene's making (its items, then its index), not timed with the paints.
void BM_AnchorPaint(benchmark::State &State) {
  TAnchorFixture &F = Fixture();
  const TViewKind Kind = TViewKind(State.range(0));
  const bool Strip = State.range(1) != 0;
  const TMapView View = F.Prepare(Kind);
  const QRect Target = Strip ? QRect(ViewWidth - StripWidth, 0, StripWidth, ViewHeight)
                             : QRect(0, 0, ViewWidth, ViewHeight);
  const TRect Clip = {View.Origin.X + Target.left(), View.Origin.Y + Target.top(),
                      View.Origin.X + Target.right() + 1, View.Origin.Y + Target.bottom() + 1};
  const QRectF Source(Clip.Left, Clip.Top, Target.width(), Target.height());
  // Both ways once, each onto an image of its own: how much of the target
  // they paint alike, and how much of it is not background.
  QImage Other(ViewWidth, ViewHeight, QImage::Format_RGB32);
  {
    QPainter P(&F.Image);
    PaintDisplay(F, P, View, Target, Strip ? &Clip : nullptr);
    QPainter Q(&Other);
    PaintScene(F, Q, Target, Source);
  }
  long Differing = 0, Drawn = 0;
  const QRgb Ground = ToQColor(Background).rgb();
  for (int Y = Target.top(); Y <= Target.bottom(); ++Y)
    for (int X = Target.left(); X <= Target.right(); ++X) {
      Differing += F.Image.pixel(X, Y) != Other.pixel(X, Y);
      Drawn += F.Image.pixel(X, Y) != Ground;
    }
  const double Area = double(Target.width()) * Target.height();
  State.counters["scene_items_in_target"] = double(F.Scene->Scene.items(Source).size());

  std::vector<double> DisplayUs, SceneUs, DisplayCpuUs, SceneCpuUs;
  QPainter P(&F.Image);
  for (auto _ : State) {
    TClock::time_point Start = TClock::now();
    double Cpu = ThreadCpuUs();
    PaintDisplay(F, P, View, Target, Strip ? &Clip : nullptr);
    DisplayCpuUs.push_back(ThreadCpuUs() - Cpu);
    DisplayUs.push_back(1000 * MsSince(Start));
    Start = TClock::now();
    Cpu = ThreadCpuUs();
    PaintScene(F, P, Target, Source);
    SceneCpuUs.push_back(ThreadCpuUs() - Cpu);
    SceneUs.push_back(1000 * MsSince(Start));
  }
  P.end();
  const double D = Median(DisplayUs), S = Median(SceneUs);
  const double DC = Median(DisplayCpuUs), SC = Median(SceneCpuUs);
  State.counters["display_us"] = D;
  State.counters["scene_us"] = S;
  State.counters["display_per_scene"] = S > 0 ? D / S : 0;
  State.counters["display_cpu_us"] = DC;
  State.counters["scene_cpu_us"] = SC;
  State.counters["display_per_scene_cpu"] = SC > 0 ? DC / SC : 0;
  State.counters["drawn_share"] = Drawn / Area;
  State.counters["differing_share"] = Differing / Area;
  State.counters["scene_build_ms"] = F.Scene->BuildMs;
  State.counters["scene_index_ms"] = F.Scene->IndexMs;
  State.counters["scene_items"] = F.Scene->Items;
  State.SetLabel(std::string(ViewNames[Kind]) + (Strip ? ", 10-pixel strip" : ", whole view") +
                 ", scale " + std::to_string(F.Map.Scale()) +
                 (F.Map.LabelsFit() ? ", labels" : ", no labels"));
}
// A view's scene is built once for its whole view and its strip. The whole
// map is not scrolled.
BENCHMARK(BM_AnchorPaint)
    ->Args({vkWhole, 0})
    ->Args({vkMiddle, 0})
    ->Args({vkMiddle, 1})
    ->Args({vkCloseUp, 0})
    ->Args({vkCloseUp, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
