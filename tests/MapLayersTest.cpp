// The far-out map kept as whole-map pictures gives, for any view and any
// part of it painted, the pixels that painting the view gives: also where
// the view leaves out circles of listed graves beyond its edges.
#include <algorithm>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "base/Round.h"
#include "display/MapDisplayUnit.h"
#include "mapwindows/MapLayers.h"
#include "tests/support/TestRecords.h"

namespace {

QImage ImageAt(int W, int H) {
  QImage I(W, H, QImage::Format_RGB32);
  I.setDotsPerMeterX(Round(96 / 0.0254));
  I.setDotsPerMeterY(Round(96 / 0.0254));
  return I;
}

// Scroll positions from 0 to Most: both ends, a few pixels in from them
// (where circles of graves just beyond an edge reach in) and between.
std::vector<int> Positions(int Most) {
  std::vector<int> P = {0,        1,         3,        7,        12,       Most / 3,
                        Most / 2, Most - 12, Most - 7, Most - 3, Most - 1, Most};
  P.erase(std::remove_if(P.begin(), P.end(), [Most](int X) { return X < 0 || X > Most; }), P.end());
  std::sort(P.begin(), P.end());
  P.erase(std::unique(P.begin(), P.end()), P.end());
  return P;
}

} // namespace

TEST(MapLayers, PicturesGiveThePixelsOfPaintingTheViewNearEveryEdge) {
  TListStates States{*TestRecords()};
  for (int i = 0; i < PersonCount; i += 2)
    if (PersonTable[i].StoneIndex != -1)
      States.SetListState(i, i % 5 ? lsListed : lsListedSelected);
  if (!States.AnyListed())
    GTEST_SKIP() << "nobody in the records has a grave";
  int ViewW = 600, ViewH = 500;
  QImage Measure = ImageAt(64, 64);
  TCanvas MeasureCanvas(&Measure);
  TMapDisplay D(*TestRecords(), MeasureCanvas, 96);
  // The whole map a third larger than the view both ways, far out, without
  // labels.
  D.SetScale(std::max(ViewW / D.Width(), ViewH / D.Height()) * D.Scale() * 4 / 3);
  if (D.LabelsFit()) {
    // A plan so small that names still show there: farther out, until they
    // do not, and a view three quarters of the map's size.
    while (D.LabelsFit())
      D.SetScale(D.Scale() * 0.9);
    ViewW = Round(D.Width() * 3 / 4);
    ViewH = Round(D.Height() * 3 / 4);
  }
  ASSERT_FALSE(D.LabelsFit()) << "the pictures are for views without labels";
  ASSERT_GE(std::min(ViewW, ViewH), 40) << "the view is too small to tell anything";
  const int Left = Round(D.MinX()), Top = Round(D.MinY());
  const int MapW = Round(D.Width()), MapH = Round(D.Height());
  const TRect Whole = {Left, Top, Left + std::max(MapW, ViewW), Top + std::max(MapH, ViewH)};
  TMapLayers Layers;
  Layers.Update(D, Whole, clBtnFace, &States);

  QImage Drawn = ImageAt(ViewW, ViewH), Copied = ImageAt(ViewW, ViewH);
  // The whole view and strips as a drag uncovers them.
  const QRect Targets[] = {
      {0, 0, ViewW, ViewH}, {0, 0, ViewW, 10}, {ViewW - 10, 0, 10, ViewH}, {0, 0, 10, ViewH}};
  int Views = 0, LeftOut = 0;
  std::vector<TRect> Areas;
  for (const int H : Positions(std::max(0, MapW - ViewW)))
    for (const int V : Positions(std::max(0, MapH - ViewH))) {
      const TMapView View = D.View({Left + H, Top + V}, ViewW, ViewH);
      ++Views;
      D.CirclesLeftOut(View.Rect(), View.Rect(), States, Areas);
      LeftOut += !Areas.empty();
      Drawn.fill(ToQColor(clBtnFace));
      {
        TCanvas C(&Drawn);
        C.Begin();
        D.PaintView(C, View, &States, clBtnFace);
        C.End();
      }
      for (const QRect &Target : Targets) {
        Copied.fill(Qt::magenta);
        {
          QPainter P(&Copied);
          P.setClipRect(Target);
          TCanvas C(&Copied);
          Layers.Paint(P, C, D, View, Target, &States);
        }
        EXPECT_TRUE(Copied.copy(Target) == Drawn.copy(Target))
            << "view at " << H << "," << V << ", target " << Target.x() << "," << Target.y() << " "
            << Target.width() << "x" << Target.height();
      }
    }
  EXPECT_GT(Views, 4);
  EXPECT_GT(LeftOut, 0) << "no view left a circle out";
}
