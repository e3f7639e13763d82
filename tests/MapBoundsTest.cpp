// The map's bounds, which a layout finds without visiting every stone, are
// exactly those a walk over every stone's rounded corners and label
// rectangles and every landmark point gives, at any scale, on the records in
// use: among them the TurnedEdges.* runs, on a folder whose outermost stones
// stand on turned rows.
#include <cmath>
#include <string>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "base/Round.h"
#include "display/MapDisplayUnit.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

QImage ImageAtPpi(int Ppi) {
  QImage I(64, 64, QImage::Format_RGB32);
  I.setDotsPerMeterX(Round(Ppi / 0.0254));
  I.setDotsPerMeterY(Round(Ppi / 0.0254));
  return I;
}

// The extent pass as the stone iterator on a map frame gives it, every
// stone and landmark point visited, with the stones' corners and label
// anchors rounded to pixels as their boxes hold them.
struct TWalk : TMap {
  TWalk(const TMapDisplay &D, TCanvas &Measure) : TMap(D.Records()) {
    SetScale(D.Scale());
    const double S = Scale();
    TStoneIterator &It = *Stones;
    TrPoint P, K;
    if (D.LabelsFit()) {
      const int Kept = Measure.FontSize();
      Measure.SetFontSize(D.LabelFontSize());
      const int LineHeight = Measure.TextHeight("Xp");
      It.Reset();
      while (It.Next()) {
        It.CenterPoint(P);
        const TPoint L =
            It.HasSize() ? TPoint{Round(P.X + It.Depth() * S), Round(P.Y - (It.Width() / 2.0) * S)}
                         : TPoint{Round(P.X + 6 * S), Round(P.Y - 1.5 * S)};
        const std::string T1 = FamilyNames[It.FamilyIndex1()];
        const std::string T2 = FamilyNames[It.FamilyIndex2()];
        IncludeRect({double(L.X), double(L.Y), double(L.X + Measure.TextWidth(T1)),
                     double(L.Y + Measure.TextHeight(T1))});
        IncludeRect({double(L.X), double(L.Y + LineHeight), double(L.X + Measure.TextWidth(T2)),
                     double(L.Y + LineHeight + Measure.TextHeight(T2))});
      }
      Measure.SetFontSize(Kept);
    }
    void (TStoneIterator::*Corners[])(TrPoint &)
        const = {&TStoneIterator::Corner1, &TStoneIterator::Corner2, &TStoneIterator::Corner3,
                 &TStoneIterator::Corner4};
    It.Reset();
    while (It.Next())
      for (auto Corner : Corners) {
        (It.*Corner)(K);
        IncludePoint({double(Round(K.X)), double(Round(K.Y))});
      }
    for (int Slot = 0; Slot < RecordTables().LandmarkCount; ++Slot) {
      TLandmarkPtIterator L(this, Records().Tables().Landmarks[Slot]);
      L.Reset();
      while (L.Next()) {
        L.Point(P);
        IncludePoint(P);
      }
    }
  }
};

// From far beyond "Zoom Out" of a large screen to close up, finely spaced
// so that the outermost corners fall at every fraction of a pixel, and a
// few plain scales.
std::vector<double> ScaleTable(const TMapDisplay &D, int Width) {
  std::vector<double> S = {0.1, 0.25, 1.0 / 3, 0.5, 0.7, 1.0, 1.37, 2.0, 2.5};
  const double Far = D.FitScale(Width, Width) / 4, Close = 2 * D.CloseUpScale(Width);
  constexpr int Steps = 96;
  for (int k = 0; k <= Steps; ++k)
    S.push_back(Far * std::pow(Close / Far, double(k) / Steps));
  std::vector<double> Allowed;
  for (const double Scale : S)
    if (Scale <= (double(1 << 29) / TestRecords()->SurveyReach()))
      Allowed.push_back(Scale);
  return Allowed;
}

} // namespace

TEST(MapBounds, AreTheWalkedBoundsOfRoundedCornersLabelsAndLandmarksAtEveryScale) {
  ASSERT_GT(StoneCount, 0);
  // Screen and paper: the least label size differs, and so the labels.
  for (const int Ppi : {96, 600}) {
    QImage Image = ImageAtPpi(Ppi);
    TCanvas Measure(&Image);
    TMapDisplay D(*TestRecords(), Measure, Ppi);
    int WithLabels = 0, Without = 0;
    for (const double S : ScaleTable(D, 1920 * Ppi / 96)) {
      D.SetScale(S);
      const TWalk Walked(D, Measure);
      SCOPED_TRACE("ppi " + std::to_string(Ppi) + ", scale " + std::to_string(S));
      EXPECT_EQ(D.MinX(), Walked.MinX());
      EXPECT_EQ(D.MinY(), Walked.MinY());
      EXPECT_EQ(D.MaxX(), Walked.MaxX());
      EXPECT_EQ(D.MaxY(), Walked.MaxY());
      (D.LabelsFit() ? WithLabels : Without) += 1;
    }
    EXPECT_GT(WithLabels, 2) << "the labels' part of the bounds was not tried";
    EXPECT_GT(Without, 2) << "bounds without labels were not tried";
  }
}
