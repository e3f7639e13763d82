#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "display/MapDisplayUnit.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"
#include "base/Round.h"

namespace {

// An image at a given resolution with a canvas and a display on it.
struct TImageMap {
  QImage Image;
  TCanvas Canvas;
  TMapDisplay Map;
  explicit TImageMap(int Ppi = 96, int W = 64, int H = 64)
      : Image(MakeImage(W, H, Ppi)), Canvas(&Image), Map(*TestRecords(), Canvas, Ppi) {}
  static QImage MakeImage(int W, int H, int Ppi) {
    QImage I(W, H, QImage::Format_RGB32);
    I.setDotsPerMeterX(Round(Ppi / 0.0254));
    I.setDotsPerMeterY(Round(Ppi / 0.0254));
    return I;
  }
};

int FirstStone(bool WithSize, int Direction) {
  for (int i = 0; i < StoneCount; ++i) {
    const TStoneRec &S = StoneTable[i];
    if ((S.Width != 0) == WithSize && RowTable[S.Row].Direction == Direction)
      return i;
  }
  return -1;
}

// The stone centre in map pixels, from the tables alone.
TrPoint MapCentre(int Stone, double Scale) {
  const TStoneRec &S = StoneTable[Stone];
  const TRowRec &R = RowTable[S.Row];
  const TDirectionRec &D = DirectionTable[R.Direction];
  const double X = R.X0 + S.Position * D.Cosine, Y = R.Y0 + S.Position * D.Sine;
  return {Scale * Y, -Scale * X};
}

// The least scale at which a label is Pixels wide (a label is 84 survey
// units): Pixels / 84 can fall a bit short of it when multiplied back.
double ScaleForLabelWidth(int Pixels) {
  double Enough = Pixels / 84.0;
  while (Enough * 84.0 < Pixels)
    Enough = std::nextafter(Enough, 2 * Enough);
  return Enough;
}

} // namespace

TEST(Round, NearestWithHalvesToEvenAndSaturatesBeyondInt) {
  const struct {
    double X;
    int32_t Expected;
  } Cases[] = {{2.5, 2},
               {-0.5, 0},
               {-1.5, -2},
               {2147483646.4, 2147483646},
               {2147483646.6, INT32_MAX},
               {2147483647.4, INT32_MAX},
               {2147483648.0, INT32_MAX},
               {1e300, INT32_MAX},
               {HUGE_VAL, INT32_MAX},
               {-2147483647.5, INT32_MIN},
               {-2147483648.4, INT32_MIN},
               {-2147483649.0, INT32_MIN},
               {-HUGE_VAL, INT32_MIN},
               {std::nan(""), 0}};
  for (auto C : Cases)
    EXPECT_EQ(Round(C.X), C.Expected) << std::setprecision(17) << C.X;
}

TEST(MapDisplay, LargestScaleAndResolutionKeepEveryPixelInRange) {
  TImageMap M(MaxPixelsPerInch);
  M.Map.SetScale((double(1 << 29) / TestRecords()->SurveyReach()));
  ASSERT_TRUE(M.Map.LabelsFit());
  const int64_t Limit = int64_t(1) << 29;
  auto Within = [Limit](const TPoint &P) {
    return std::llabs(P.X) <= Limit && std::llabs(P.Y) <= Limit;
  };
  for (int i = 0; i < StoneCount; ++i) {
    const TStoneShape &S = M.Map.StoneShape(i);
    for (const TPoint &K : S.Corners)
      ASSERT_TRUE(Within(K)) << "stone " << i;
    ASSERT_TRUE(Within({S.Circle.Left, S.Circle.Top})) << "stone " << i;
    ASSERT_TRUE(Within({S.Circle.Right, S.Circle.Bottom})) << "stone " << i;
    ASSERT_TRUE(Within(S.LabelPos)) << "stone " << i;
    // The label text itself is a few thousand pixels at most.
    ASSERT_LT(std::llabs(S.Box.HighCorner.X), Limit + (1 << 20)) << "stone " << i;
  }
  for (int Slot = 0; Slot < RecordTables().LandmarkCount; ++Slot)
    for (const TPoint &P : M.Map.LandmarkPixels(Slot))
      ASSERT_TRUE(Within(P));
  EXPECT_LT(int64_t(Round(M.Map.MaxX())) - Round(M.Map.MinX()), int64_t(INT32_MAX) / 2);
  EXPECT_LT(int64_t(Round(M.Map.MaxY())) - Round(M.Map.MinY()), int64_t(INT32_MAX) / 2);
  EXPECT_GT(M.Map.Width(), 1e8) << "the scale is a real close-up, not a collapsed map";
  EXPECT_PRECONDITION_FAILS(TMapDisplay(*TestRecords(), M.Canvas, MaxPixelsPerInch + 1));
}

TEST(MapDisplay, LeastHighlightRadiusFollowsTheResolution) {
  const struct {
    int Ppi, Radius;
  } Cases[] = {{96, 15}, {120, 19}, {300, 47}, {600, 94}, {9600, 1500}};
  for (auto C : Cases) {
    TImageMap M(C.Ppi);
    // So small that every stone takes the least radius.
    M.Map.SetScale(0.01);
    for (int i : {0, StoneCount / 2, StoneCount - 1}) {
      const TRect &Circle = M.Map.StoneShape(i).Circle;
      EXPECT_EQ(Circle.Right - Circle.Left, 2 * C.Radius) << C.Ppi << " ppi, stone " << i;
      EXPECT_EQ(Circle.Bottom - Circle.Top, 2 * C.Radius) << C.Ppi << " ppi, stone " << i;
    }
  }
}

TEST(MapDisplay, StoneShapeAtAScale) {
  TImageMap M;
  const double Scale = 4;
  M.Map.SetScale(Scale);
  int Checked = 0;
  for (int Direction = 0; Direction < DirectionCount; ++Direction) {
    const int i = FirstStone(true, Direction);
    if (i < 0)
      continue;
    ++Checked;
    const TStoneRec &S = StoneTable[i];
    const TStoneShape &Shape = M.Map.StoneShape(i);
    const TrPoint P = MapCentre(i, Scale);
    const double Corner = Scale * std::hypot(S.Width / 2, S.Depth / 2);
    const int R = std::max(2 * int(Round(Corner)), 15);
    EXPECT_NEAR(Shape.Circle.Left, P.X - R, 0.5 + 1e-9) << i;
    EXPECT_EQ(Shape.Circle.Right - Shape.Circle.Left, 2 * R) << i;
    // The label stands Depth to the right of the centre and half the width above it.
    EXPECT_EQ(Shape.LabelPos.X, Round(P.X + S.Depth * Scale)) << i;
    EXPECT_EQ(Shape.LabelPos.Y, Round(P.Y - S.Width / 2.0 * Scale)) << i;
    // The box holds the corners and the first label line.
    for (const TPoint &K : Shape.Corners)
      EXPECT_TRUE(Shape.Box.Contains(K.X, K.Y));
    EXPECT_TRUE(Shape.Box.Contains(Shape.LabelPos.X, Shape.LabelPos.Y));
  }

  ASSERT_GT(Checked, 0) << "no stone with a size";

  // An unmarked grave on a turned row when there is one.
  int Unmarked = -1;
  for (int Direction = 0; Direction < DirectionCount && Unmarked < 0; ++Direction)
    if (DirectionTable[Direction].Sine != 0)
      Unmarked = FirstStone(false, Direction);
  for (int Direction = 0; Direction < DirectionCount && Unmarked < 0; ++Direction)
    Unmarked = FirstStone(false, Direction);
  ASSERT_GE(Unmarked, 0);
  const TrPoint P = MapCentre(Unmarked, Scale);
  const TStoneShape &Shape = M.Map.StoneShape(Unmarked);
  EXPECT_EQ(Shape.LabelPos.X, Round(P.X + 6 * Scale));
  EXPECT_EQ(Shape.LabelPos.Y, Round(P.Y - 1.5 * Scale));
  // A 6 by 6 square kept square to the survey axes, whatever its row's turn.
  EXPECT_EQ(Shape.Corners[0], (TPoint{Round(P.X - 3 * Scale), Round(P.Y + 3 * Scale)}));
  EXPECT_EQ(Shape.Corners[2], (TPoint{Round(P.X + 3 * Scale), Round(P.Y - 3 * Scale)}));
}

TEST(MapDisplay, LabelFontSizeChoice) {
  TImageMap M;
  // The first layout knows no widest name yet and so always keeps size 10.
  EXPECT_TRUE(M.Map.LabelsFit());
  EXPECT_EQ(M.Map.LabelFontSize(), 10);
  ASSERT_GT(M.Map.WidestNameIndex(), 0) << "the widest name is still the empty entry";

  M.Canvas.SetFontSize(10);
  const int Widest = M.Canvas.TextWidth(FamilyNames[M.Map.WidestNameIndex()]);
  for (int i = 0; i < FamilyNameCount; ++i)
    ASSERT_LE(M.Canvas.TextWidth(FamilyNames[i]), Widest) << FamilyNames[i];

  // Just wide enough for the widest name at size 10, then a hair less.
  M.Map.SetScale(ScaleForLabelWidth(Widest));
  EXPECT_TRUE(M.Map.LabelsFit());
  EXPECT_EQ(M.Map.LabelFontSize(), 10);
  M.Map.SetScale((Widest - 1) / 84.0);
  EXPECT_TRUE(M.Map.LabelsFit());
  EXPECT_LT(M.Map.LabelFontSize(), 10);
  EXPECT_EQ(M.Canvas.FontSize(), M.Map.LabelFontSize()) << "the canvas keeps the size tried last";

  // Not even the smallest size fits.
  M.Map.SetScale(0.001);
  EXPECT_FALSE(M.Map.LabelsFit());
  EXPECT_EQ(M.Map.LabelFontSize(), -1);
}

// Labels show down to where the widest name fits at the device's least
// readable size, and not one pixel below: on a pixel device the screen
// font's 8 points, on paper 6 (which could print smaller).
TEST(MapDisplay, LabelsNeedTheDevicesLeastReadableSize) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(Dir.filePath("m.pdf"));
  QImage Screen = TImageMap::MakeImage(64, 64, 96);
  const struct {
    const char *Name;
    QPaintDevice *Device;
    int Least;
  } Cases[] = {{"screen", &Screen, 8}, {"paper", &Printer, 6}};
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    TCanvas Canvas(C.Device);
    EXPECT_EQ(Canvas.LeastReadableFontSize(), C.Least);
    TMapDisplay Map(*TestRecords(), Canvas, C.Device->logicalDpiY());
    Canvas.SetFontSize(C.Least);
    const int Widest = Canvas.TextWidth(FamilyNames[Map.WidestNameIndex()]);
    Canvas.SetFontSize(C.Least - 1);
    const int Smaller = Canvas.TextWidth(FamilyNames[Map.WidestNameIndex()]);
    Map.SetScale(ScaleForLabelWidth(Widest));
    EXPECT_TRUE(Map.LabelsFit());
    EXPECT_EQ(Map.LabelFontSize(), C.Least);
    Map.SetScale((Widest - 1) / 84.0);
    EXPECT_FALSE(Map.LabelsFit());
    EXPECT_EQ(Map.LabelFontSize(), -1);
    // Paper measures the next size down smaller, yet it is not used.
    if (C.Device == &Printer) {
      EXPECT_LT(Smaller, Widest - 1);
    }
  }
}

TEST(MapDisplay, BoundsAndScales) {
  TImageMap M;
  // Far enough out that no label reaches past the stones.
  double S = 0.5;
  M.Map.SetScale(S);
  while (M.Map.LabelsFit())
    M.Map.SetScale(S /= 2);
  // The bounds hold every stone corner and landmark point.
  for (const TStoneShape &S : M.Map.StoneShapes())
    for (const TPoint &K : S.Corners) {
      ASSERT_GE(K.X, Round(M.Map.MinX()));
      ASSERT_LE(K.X, Round(M.Map.MaxX()));
      ASSERT_GE(K.Y, Round(M.Map.MinY()));
      ASSERT_LE(K.Y, Round(M.Map.MaxY()));
    }
  // Survey X runs up the map: from the least landmark or stone corner X at
  // the bottom to the greatest at the top. A landmark point is held where it
  // lies, a stone corner as the pixel it rounds to.
  double LeastX = 1e300, MostX = -1e300;
  for (int k = 0; k < RecordTables().LandmarkCount; ++k)
    for (int i = 0; i < RecordTables().Landmarks[k].PointCount; ++i) {
      LeastX = std::min(LeastX, double(RecordTables().Landmarks[k].Points[i].X));
      MostX = std::max(MostX, double(RecordTables().Landmarks[k].Points[i].X));
    }
  double Bottom = -S * LeastX, Top = -S * MostX;
  TSurvey Plain{*TestRecords()};
  TrPoint K[4];
  Plain.Stones->Reset();
  while (Plain.Stones->Next()) {
    Plain.Stones->Corner1(K[0]);
    Plain.Stones->Corner2(K[1]);
    Plain.Stones->Corner3(K[2]);
    Plain.Stones->Corner4(K[3]);
    for (const TrPoint &P : K) {
      Bottom = std::max(Bottom, double(Round(-S * P.X)));
      Top = std::min(Top, double(Round(-S * P.X)));
    }
  }
  EXPECT_NEAR(M.Map.MaxY(), Bottom, 1e-9);
  EXPECT_NEAR(M.Map.MinY(), Top, 1e-9);

  for (double Scale : {0.3, 2.0}) {
    M.Map.SetScale(Scale);
    EXPECT_DOUBLE_EQ(M.Map.CloseUpScale(504), 2.0);
    const int W = int(M.Map.Width()), H = int(M.Map.Height());
    EXPECT_DOUBLE_EQ(M.Map.FitScale(W, 100 * H), W / M.Map.Width() * Scale) << "width decides";
    EXPECT_DOUBLE_EQ(M.Map.FitScale(100 * W, H), H / M.Map.Height() * Scale) << "height decides";
  }
}

// Laid out at the whole scale the map lies within the pane and fills it
// one way, for panes of many sizes; the proportional FitScale may come out
// a pixel over, as bounds round outward to whole pixels.
TEST(MapDisplay, WholeFitScaleFitsTheLaidOutMapWhole) {
  TImageMap M;
  for (int W = 150; W <= 900; W += 37)
    for (int H = 120; H <= 700; H += 29) {
      SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H));
      M.Map.SetScale(1.0);
      M.Map.SetScale(M.Map.WholeFitScale(W, H));
      const int MapW = Round(M.Map.Width()), MapH = Round(M.Map.Height());
      EXPECT_LE(MapW, W);
      EXPECT_LE(MapH, H);
      if (std::min(W - MapW, H - MapH) <= 2)
        continue;
      // Else names would show at any larger scale and widen the map past
      // the pane: the map fits only without them.
      const double Whole = M.Map.Scale();
      const bool Named = M.Map.LabelsFit();
      M.Map.SetScale(Whole * 1.01);
      EXPECT_TRUE(!Named && M.Map.LabelsFit()) << "fills the pane one way";
      EXPECT_TRUE(Round(M.Map.Width()) > W || Round(M.Map.Height()) > H);
    }
}

TEST(MapDisplay, StoneAtFindsTheLowestBoxHoldingThePoint) {
  TImageMap M;
  M.Map.SetScale(1.5);
  // A box edge is inside; one pixel beyond it is not.
  {
    const auto &Shapes = M.Map.StoneShapes();
    int Lone = -1;
    for (int i = 0; i < StoneCount && Lone < 0; ++i) {
      const TPoint H = Shapes[i].Box.HighCorner;
      int Holders = 0;
      for (int k = 0; k < StoneCount; ++k)
        Holders += Shapes[k].Box.Contains(H.X, H.Y) + Shapes[k].Box.Contains(H.X + 1, H.Y);
      if (Holders == 1)
        Lone = i;
    }
    ASSERT_GE(Lone, 0);
    const TPoint H = Shapes[Lone].Box.HighCorner;
    EXPECT_EQ(M.Map.StoneAt(H.X, H.Y), Lone);
    EXPECT_EQ(M.Map.StoneAt(H.X + 1, H.Y), -1);
    EXPECT_EQ(M.Map.StoneAt(Round(M.Map.MaxX()) + 10, Round(M.Map.MaxY()) + 10), -1);
  }

  // Two stones whose boxes overlap: the lower index wins there. Labels
  // reach a neighbour's box sooner the farther out, as long as they show.
  int A = -1, B = -1;
  std::vector<TStoneShape> Shapes;
  for (double S = 1.5; B < 0 && M.Map.LabelsFit(); M.Map.SetScale(S *= 0.8)) {
    Shapes = M.Map.StoneShapes();
    for (int i = 0; i < StoneCount && B < 0; ++i)
      for (int j = i + 1; j < StoneCount; ++j) {
        const TiExtent &Bj = Shapes[j].Box;
        if (Shapes[i].Box.Intersects(
                {Bj.LowCorner.X, Bj.LowCorner.Y, Bj.HighCorner.X, Bj.HighCorner.Y})) {
          A = i;
          B = j;
          break;
        }
      }
    if (B >= 0)
      break;
  }
  if (B < 0)
    GTEST_SKIP() << "no two stones' boxes overlap at any scale where names show";
  const TiExtent &BoxA = Shapes[A].Box, &BoxB = Shapes[B].Box;
  const int X = std::max(BoxA.LowCorner.X, BoxB.LowCorner.X);
  const int Y = std::max(BoxA.LowCorner.Y, BoxB.LowCorner.Y);
  const int Found = M.Map.StoneAt(X, Y);
  ASSERT_GE(Found, 0);
  EXPECT_LE(Found, A);
  EXPECT_TRUE(Shapes[Found].Box.Contains(X, Y));
  for (int k = 0; k < Found; ++k)
    ASSERT_FALSE(Shapes[k].Box.Contains(X, Y)) << "stone " << k << " is lower";
}
