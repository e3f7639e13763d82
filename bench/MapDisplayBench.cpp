// Layout, painting and hit testing of the map display on a 1920x1080 view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>

#include "ViewerFixture.h"
#include "base/Round.h"
#include "display/MapDisplayUnit.h"
#include "mapwindows/MapLayers.h"
#include "records/ListStates.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

constexpr int ViewWidth = 1920, ViewHeight = 1080;

struct TFixture {
  QImage Image{ViewWidth, ViewHeight, QImage::Format_RGB32};
  TCanvas Canvas{&Image};
  TMapDisplay Map{*TestRecords(), Canvas, 96};
  // Nobody or everybody, as BM_Paint asks.
  TListStates States{*TestRecords()};
  double Fit = 0, CloseUp = 0, FirstLabels = 0, Middle = 0;

  TFixture() {
    Map.SetScale(Map.FitScale(ViewWidth, ViewHeight));
    Fit = Map.Scale();
    CloseUp = Map.CloseUpScale(ViewWidth);
    // The zoom bar's middle position.
    Middle = CloseUp + std::sqrt(0.5) * (Fit - CloseUp);
    // The least scale at which labels are drawn.
    double Lo = Fit, Hi = CloseUp;
    Map.SetScale(Lo);
    if (Map.LabelsFit()) {
      FirstLabels = Lo;
    } else {
      for (int i = 0; i < 40; ++i) {
        const double Mid = (Lo + Hi) / 2;
        Map.SetScale(Mid);
        (Map.LabelsFit() ? Hi : Lo) = Mid;
      }
      FirstLabels = Hi;
    }
  }
};

std::unique_ptr<TFixture> TheFixture;

// Its canvas and fonts go before the application does.
TFixture &Fixture() {
  if (!TheFixture) {
    TheFixture = std::make_unique<TFixture>();
    ReleaseAtClose([] { TheFixture.reset(); });
  }
  return *TheFixture;
}

double ScaleOf(int Which) {
  TFixture &F = Fixture();
  const double Scales[] = {F.Fit, F.FirstLabels, F.Middle, F.CloseUp};
  return Scales[Which];
}

const char *const ScaleNames[] = {"fit", "labels first fit", "zoom bar middle", "closeup"};

void BM_SetScale(benchmark::State &State) {
  TFixture &F = Fixture();
  const double S = ScaleOf(int(State.range(0)));
  for (auto _ : State)
    F.Map.SetScale(S);
  State.SetLabel(ScaleNames[State.range(0)]);
}
BENCHMARK(BM_SetScale)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// A 1920x1080 view: the whole map at fit, a part among the graves when closer.
void BM_Paint(benchmark::State &State) {
  TFixture &F = Fixture();
  F.Map.SetScale(ScaleOf(int(State.range(0))));
  ListEverybody(F.States, State.range(1) != 0);
  // At fit the whole map is in view; closer, the view sits among the graves.
  const TRect &Circle = F.Map.StoneShape(StoneCount / 2).Circle;
  const bool Whole = State.range(0) <= 1;
  const int CX =
      Whole ? Round((F.Map.MinX() + F.Map.MaxX()) / 2) : (Circle.Left + Circle.Right) / 2;
  const int CY =
      Whole ? Round((F.Map.MinY() + F.Map.MaxY()) / 2) : (Circle.Top + Circle.Bottom) / 2;
  const TMapView View =
      F.Map.View({CX - ViewWidth / 2, CY - ViewHeight / 2}, ViewWidth, ViewHeight);
  F.Canvas.Begin();
  for (auto _ : State) {
    F.Image.fill(Qt::white);
    F.Map.PaintView(F.Canvas, View, &F.States, clBtnFace);
  }
  F.Canvas.End();
  ListEverybody(F.States, false);
  State.SetLabel(std::string(ScaleNames[State.range(0)]) +
                 (State.range(1) ? ", everybody listed" : ", nobody listed") + ", scale " +
                 std::to_string(F.Map.Scale()) + ", label font " +
                 std::to_string(F.Map.LabelFontSize()));
}
BENCHMARK(BM_Paint)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// Far out, a paint from the whole-map pictures (TMapLayers), everybody
// listed, the map half as large again as the view and the view in its
// middle: the pictures copied, and painted afresh where circles of graves
// beyond the view's edges reach in (counter areas: how many such places).
// Arg 0: the whole view; 1: the 10-pixel strip of a drag step along the
// map's longer side. With the layout and the pictures made before.
void BM_FarOutPicturesPaint(benchmark::State &State) {
  TFixture &F = Fixture();
  F.Map.SetScale(F.Fit * 1.5);
  ListEverybody(F.States, true);
  const int Left = Round(F.Map.MinX()), Top = Round(F.Map.MinY());
  const TRect Whole = {Left, Top, Left + std::max(Round(F.Map.Width()), ViewWidth),
                       Top + std::max(Round(F.Map.Height()), ViewHeight)};
  TMapLayers Layers;
  Layers.Update(F.Map, Whole, clBtnFace, &F.States);
  const int CX = Round((F.Map.MinX() + F.Map.MaxX()) / 2);
  const int CY = Round((F.Map.MinY() + F.Map.MaxY()) / 2);
  const TMapView View =
      F.Map.View({CX - ViewWidth / 2, CY - ViewHeight / 2}, ViewWidth, ViewHeight);
  const bool Wide = F.Map.Width() > 1.25 * ViewWidth;
  const QRect Strip =
      Wide ? QRect(ViewWidth - 10, 0, 10, ViewHeight) : QRect(0, ViewHeight - 10, ViewWidth, 10);
  const QRect Target = State.range(0) ? Strip : QRect(0, 0, ViewWidth, ViewHeight);
  {
    QPainter P(&F.Image);
    for (auto _ : State)
      Layers.Paint(P, F.Canvas, F.Map, View, Target, &F.States);
  }
  std::vector<TRect> Areas;
  const TRect Clip = {View.Origin.X + Target.left(), View.Origin.Y + Target.top(),
                      View.Origin.X + Target.right() + 1, View.Origin.Y + Target.bottom() + 1};
  F.Map.CirclesLeftOut(View.Rect(), Clip, F.States, Areas);
  ListEverybody(F.States, false);
  State.counters["areas"] = double(Areas.size());
  State.SetLabel(State.range(0) ? "strip" : "whole view");
}
BENCHMARK(BM_FarOutPicturesPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every point of a grid over the whole map at the fit scale.
void BM_StoneAt(benchmark::State &State) {
  TFixture &F = Fixture();
  F.Map.SetScale(F.Fit);
  const int X0 = Round(F.Map.MinX()), X1 = Round(F.Map.MaxX());
  const int Y0 = Round(F.Map.MinY()), Y1 = Round(F.Map.MaxY());
  int X = X0, Y = Y0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(F.Map.StoneAt(X, Y));
    X += 7;
    if (X > X1) {
      X = X0;
      Y = Y + 5 > Y1 ? Y0 : Y + 5;
    }
  }
}
BENCHMARK(BM_StoneAt)->Unit(benchmark::kMicrosecond);

} // namespace
