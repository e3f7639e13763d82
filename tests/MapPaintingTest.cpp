#include <cmath>
#include <functional>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "display/MapDisplayUnit.h"
#include "base/Round.h"
#include "records/ListStates.h"
#include "tests/support/TestRecords.h"

namespace {

constexpr TColor Paper = clWhite;
constexpr TColor LabelPaper = clAqua;

// A display at one scale and a 201 x 201 white image centred on a map point.
class Painting : public ::testing::Test {
protected:
  Painting() : Image(201, 201, QImage::Format_RGB32), Canvas(&Image), Map(*TestRecords(), Canvas, 96) {}
  void TearDown() override {
    if (Canvas.IsPainting())
      Canvas.End();
  }

  void Begin(double Scale, TPoint Centre) {
    Map.SetScale(Scale);
    View = {Centre.X - 100, Centre.Y - 100, Centre.X + 100, Centre.Y + 100};
    Image.fill(ToQColor(Paper));
    if (!Canvas.IsPainting())
      Canvas.Begin();
  }
  void BeginAtStone(double Scale, int Stone) {
    Map.SetScale(Scale);
    Begin(Scale, CircleCentre(Stone));
  }
  TPoint CircleCentre(int Stone) const {
    const TRect &C = Map.StoneShape(Stone).Circle;
    return {(C.Left + C.Right) / 2, (C.Top + C.Bottom) / 2};
  }
  // Canvas colour of a map pixel.
  TColor At(TPoint MapPixel) const {
    return FromQColor(Image.pixelColor(MapPixel.X - View.Left, MapPixel.Y - View.Top));
  }
  int Count(TColor C) const {
    int N = 0;
    for (int y = 0; y < Image.height(); ++y)
      for (int x = 0; x < Image.width(); ++x)
        N += FromQColor(Image.pixelColor(x, y)) == C;
    return N;
  }
  void List(int Person, uint8_t State) { States.SetListState(Person, State); }

  QImage Image;
  TCanvas Canvas;
  TMapDisplay Map;
  TListStates States{*TestRecords()};
  TRect View;
};

int FindPerson(const std::function<bool(int)> &Pred) {
  for (int i = 0; i < PersonCount; ++i)
    if (Pred(i))
      return i;
  return -1;
}

// An unmarked grave, or a stone large enough to show its inside.
int FindStone(bool Marked) {
  for (int i = 0; i < StoneCount; ++i)
    if (Marked ? StoneTable[i].Width >= 10 && StoneTable[i].Depth >= 6 : StoneTable[i].Width == 0)
      return i;
  return -1;
}

} // namespace

TEST_F(Painting, HighlightColoursSelectedOverListed) {
  // A stone with one listed person, one with a selected person, and one with both.
  const int Shared = FindPerson([](int i) {
    return i + 1 < PersonCount && PersonTable[i].StoneIndex >= 0 &&
           PersonTable[i].StoneIndex == PersonTable[i + 1].StoneIndex;
  });
  ASSERT_GE(Shared, 0);
  const int Both = PersonTable[Shared].StoneIndex;
  const int Listed = FindPerson([Both](int i) {
    return PersonTable[i].StoneIndex >= 0 && PersonTable[i].StoneIndex != Both;
  });
  const int ListedStone = PersonTable[Listed].StoneIndex;
  const int Selected = FindPerson([&](int i) {
    const int K = PersonTable[i].StoneIndex;
    return K >= 0 && K != Both && K != ListedStone;
  });
  const int SelectedStone = PersonTable[Selected].StoneIndex;
  List(Shared, lsListed);
  List(Shared + 1, lsListedSelected);
  List(Listed, lsListed);
  List(Selected, lsListedSelected);

  const struct {
    int Stone;
    TColor Want;
  } Cases[] = {{ListedStone, clListedYellow}, {SelectedStone, clYellow}, {Both, clYellow}};
  for (auto C : Cases) {
    BeginAtStone(2, C.Stone);
    Map.DrawHighlights(Canvas, View, States, clYellow, clListedYellow);
    EXPECT_EQ(At(CircleCentre(C.Stone)), C.Want) << "stone " << C.Stone;
  }

  // A stone nobody listed lies under is never circled.
  int Plain = 0;
  while (States.ListedCount(Plain) != 0)
    ++Plain;
  BeginAtStone(2, Plain);
  Map.DrawHighlights(Canvas, View, States, clYellow, clListedYellow);
  EXPECT_EQ(At(CircleCentre(Plain)), Paper);
}

// Asked for a ring, each circle gets a black edge of that width over its
// fill; the fill inside stays, and without a ring the edge is the fill.
TEST_F(Painting, HighlightRingsOnlyWhenAsked) {
  const int Person = FindPerson([](int i) { return PersonTable[i].StoneIndex >= 0; });
  const int K = PersonTable[Person].StoneIndex;
  List(Person, lsListed);
  const struct {
    int Ring;
    TColor Edge;
  } Cases[] = {{0, clListedYellow}, {3, clBlack}};
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Ring);
    BeginAtStone(2, K);
    const TRect &Circle = Map.StoneShape(K).Circle;
    const double R = (Circle.Right - Circle.Left) / 2.0;
    ASSERT_GT(R, 10);
    Map.DrawHighlights(Canvas, View, States, clYellow, clListedYellow, C.Ring);
    // The pixel whose centre lies nearest the point at that distance from
    // the circle's centre, which falls between pixels when the circle's
    // width is odd.
    const double CX = (Circle.Left + Circle.Right) / 2.0, CY = (Circle.Top + Circle.Bottom) / 2.0;
    for (int Degrees = 0; Degrees < 360; Degrees += 30) {
      const double A = Degrees * M_PI / 180;
      auto On = [&](double Radius) {
        return At({int(std::floor(CX + Radius * std::cos(A))),
                   int(std::floor(CY + Radius * std::sin(A)))});
      };
      EXPECT_EQ(On(R - 1), C.Edge) << Degrees << " degrees";
      EXPECT_EQ(On(R - 4), clListedYellow) << Degrees << " degrees, inside the ring";
      EXPECT_EQ(On(R + 3), Paper) << Degrees << " degrees, outside";
    }
  }
}

TEST_F(Painting, HighlightsAreCulledByTheStoneBox) {
  const int Person = FindPerson([](int i) { return PersonTable[i].StoneIndex >= 0; });
  const int K = PersonTable[Person].StoneIndex;
  List(Person, lsListed);
  Map.SetScale(2);
  const TiExtent &Box = Map.StoneShape(K).Box;
  const TRect &Circle = Map.StoneShape(K).Circle;
  ASSERT_LT(Circle.Left, Box.LowCorner.X - 1) << "the circle must reach beyond the box";
  const int Y = CircleCentre(K).Y;

  // The view ends one pixel short of the box: the circle would show, but is not painted.
  Begin(2, {Box.LowCorner.X - 101, Y});
  Map.DrawHighlights(Canvas, View, States, clYellow, clListedYellow);
  EXPECT_EQ(Count(clListedYellow), 0);

  // The view's edge touches the box: painted, partly outside.
  Begin(2, {Box.LowCorner.X - 100, Y});
  Map.DrawHighlights(Canvas, View, States, clYellow, clListedYellow);
  EXPECT_GT(Count(clListedYellow), 0);
}

TEST_F(Painting, UnmarkedGravesAreCrossesAndStonesAreFilled) {
  const int Unmarked = FindStone(false), Marked = FindStone(true);
  ASSERT_GE(Unmarked, 0);
  ASSERT_GE(Marked, 0);

  BeginAtStone(4, Unmarked);
  Map.DrawStones(Canvas, View, clBlack, LabelPaper, true);
  const TPoint U = CircleCentre(Unmarked);
  EXPECT_EQ(At(U), clBlack) << "the diagonals cross at the centre";
  EXPECT_EQ(At({U.X + 6, U.Y}), Paper) << "inside the square but off the diagonals";
  EXPECT_EQ(At({U.X + 6, U.Y + 6}), clBlack) << "on a diagonal";

  BeginAtStone(4, Marked);
  Map.DrawStones(Canvas, View, clRed, LabelPaper, true);
  const TPoint M = CircleCentre(Marked);
  EXPECT_EQ(At(M), clRed);
  EXPECT_EQ(At({M.X + 2, M.Y + 1}), clRed) << "filled, not outlined only";
}

TEST_F(Painting, LabelsOnlyWhenTheyFitAndAreNotHidden) {
  const int Marked = FindStone(true);
  BeginAtStone(4, Marked);
  ASSERT_TRUE(Map.LabelsFit());
  const TPoint Label = Map.StoneShape(Marked).LabelPos;
  Begin(4, {Label.X + 40, Label.Y});
  Map.DrawStones(Canvas, View, clBlack, LabelPaper, false);
  EXPECT_GT(Count(LabelPaper), 0) << "labels stand on the label colour";

  Image.fill(ToQColor(Paper));
  Map.DrawStones(Canvas, View, clBlack, LabelPaper, true);
  EXPECT_EQ(Count(LabelPaper), 0) << "hidden";
  EXPECT_GT(Count(clBlack), 0) << "the stones are still painted";

  Begin(0.001, {0, 0});
  ASSERT_FALSE(Map.LabelsFit());
  View = {Round(Map.MinX()), Round(Map.MinY()), Round(Map.MinX()) + 200, Round(Map.MinY()) + 200};
  Map.DrawStones(Canvas, View, clBlack, LabelPaper, false);
  EXPECT_EQ(Count(LabelPaper), 0) << "no size fits";
  EXPECT_GT(Count(clBlack), 0);
}

TEST_F(Painting, LandmarkFills) {
  const double Scale = 2;
  Map.SetScale(Scale);
  // The mean of an outline's survey points, in map pixels: the middle of a
  // rectangle or of a band.
  const auto Middle = [Scale](const TPoint *Points, int Count) {
    double X = 0, Y = 0;
    for (int k = 0; k < Count; ++k) {
      X += Points[k].X;
      Y += Points[k].Y;
    }
    return TPoint{Round(Scale * Y / Count), Round(-Scale * X / Count)};
  };
  // The middle of the garage, a rectangle of the survey.
  const TLandmarkRec *GarageRec = LandmarkNamed("Garage"), *Iron = LandmarkNamed("Iron fence");
  if (!GarageRec || !Iron)
    GTEST_SKIP() << "the records have no garage and iron fence";
  const TPoint Garage = Middle(GarageRec->Points, GarageRec->PointCount);
  Begin(Scale, Garage);
  Map.DrawLandmarks(Canvas, View);
  EXPECT_EQ(At(Garage), clAqua);

  // The middle of the iron fence, a narrow band.
  const TPoint Fence = Middle(Iron->Points, Iron->PointCount);
  Begin(Scale, Fence);
  Map.DrawLandmarks(Canvas, View);
  EXPECT_EQ(At(Fence), clBlack);

  // The meeting house, somewhere about the middle of its outline.
  ASSERT_STREQ(RecordTables().Landmarks[0].Name, "Meeting house");
  const std::vector<TPoint> &House = Map.LandmarkPixels(0);
  TPoint HouseMiddle = {0, 0};
  for (const TPoint &P : House)
    HouseMiddle = {HouseMiddle.X + P.X / int(House.size()), HouseMiddle.Y + P.Y / int(House.size())};
  Begin(Scale, HouseMiddle);
  Map.DrawLandmarks(Canvas, View);
  EXPECT_GT(Count(clRed), 0);
}

TEST_F(Painting, CanvasStateIsLeftAsFound) {
  const TColor Brush = RGBColor(1, 2, 3);
  BeginAtStone(4, FindStone(true));
  List(FindPerson([](int i) { return PersonTable[i].StoneIndex >= 0; }), lsListedSelected);
  const std::function<void()> Ops[] = {
      [&] { Map.DrawLandmarks(Canvas, View); },
      [&] { Map.DrawHighlights(Canvas, View, States, clYellow, clListedYellow); },
      [&] { Map.DrawHighlights(Canvas, View, States, clYellow, clListedYellow, 3); },
      [&] { Map.DrawStones(Canvas, View, clBlack, LabelPaper, false); },
  };
  // Each painter changes the pen style or the font size from either value.
  for (TPenStyle Pen : {TPenStyle::psSolid, TPenStyle::psClear})
    for (int Size : {7, 12})
      for (const auto &Op : Ops) {
        Canvas.SetBrushColor(Brush);
        Canvas.SetPenStyle(Pen);
        Canvas.SetFontSize(Size);
        Canvas.SetPenColor(clRed);
        Canvas.SetPenWidth(2);
        Op();
        EXPECT_EQ(Canvas.BrushColor(), Brush);
        EXPECT_EQ(Canvas.PenStyle(), Pen);
        EXPECT_EQ(Canvas.FontSize(), Size);
        EXPECT_EQ(Canvas.PenColor(), clRed);
        EXPECT_EQ(Canvas.PenWidth(), 2);
      }
}

// Outlines that cannot reach a view are passed over, and only those: a
// view beside each corner of each outline's box, just in and just out,
// paints what the same place shows in a view much larger around it.
TEST(LandmarkCulling, AViewShowsWhatALargerViewShowsThere) {
  const TRecordTables &T = RecordTables();
  if (T.LandmarkCount == 0)
    GTEST_SKIP() << "the records have no landmarks";
  QImage Probe(1, 1, QImage::Format_RGB32);
  TCanvas Measure(&Probe);
  TMapDisplay Map(*TestRecords(), Measure, 96);
  Map.SetScale(Map.FitScale(4000, 4000));
  const auto Paint = [&](const TRect &R, const TRect *Clip) {
    QImage I(R.Right - R.Left, R.Bottom - R.Top, QImage::Format_RGB32);
    I.fill(Qt::white);
    TCanvas C(&I);
    C.Begin();
    Map.DrawLandmarks(C, R, Clip);
    C.End();
    return I;
  };
  int Views = 0;
  for (int L = 0; L < Map.LandmarkCount(); ++L) {
    const std::vector<TPoint> &P = Map.LandmarkPixels(L);
    int X0 = P[0].X, Y0 = P[0].Y, X1 = X0, Y1 = Y0;
    for (const TPoint &Q : P) {
      X0 = std::min(X0, Q.X), Y0 = std::min(Y0, Q.Y);
      X1 = std::max(X1, Q.X), Y1 = std::max(Y1, Q.Y);
    }
    for (const int X : {X0 - 12, X0 - 2, X1 + 2})
      for (const int Y : {Y0 - 12, Y0 - 2, Y1 + 2}) {
        const TRect Small = {X, Y, X + 10, Y + 10};
        const TRect Large = {X - 60, Y - 60, X + 70, Y + 70};
        const QImage Whole = Paint(Large, nullptr).copy(60, 60, 10, 10);
        EXPECT_EQ(Paint(Small, nullptr), Whole) << T.Landmarks[L].Name << " at " << X << ", " << Y;
        // A strip of a larger view, as a scroll paints it.
        const QImage Strip = Paint(Large, &Small).copy(60, 60, 10, 10);
        EXPECT_EQ(Strip, Whole) << T.Landmarks[L].Name << " strip at " << X << ", " << Y;
        ++Views;
      }
  }
  EXPECT_GT(Views, 0);
}

// A scroll paints a strip of the view with the strip as Clip, and only the stones whose shape,
// circle or label could reach the strip are looked at. Around the stone with the longest label
// and the one with the largest circle, each listed, small squares just inside the far ends of
// the label and at each side of the circle paint what the whole view shows there.
TEST(StoneCulling, AStripShowsWhatTheWholeViewShowsThere) {
  QImage Probe(1, 1, QImage::Format_RGB32);
  TCanvas Measure(&Probe);
  TMapDisplay Map(*TestRecords(), Measure, 96);
  // The farthest scale at which labels show: there a label is longest beside its stone.
  double Scale = 4;
  Map.SetScale(Scale);
  if (!Map.LabelsFit())
    GTEST_SKIP() << "the records' labels do not fit at scale 4";
  while (Scale > 0.01) {
    Map.SetScale(Scale * 0.9);
    if (!Map.LabelsFit())
      break;
    Scale *= 0.9;
  }
  Map.SetScale(Scale);
  const TRecordTables &T = RecordTables();
  int LongestLabel = -1, LargestCircle = -1, Longest = 0, Largest = 0;
  for (int i = 0; i < T.StoneCount; ++i) {
    const TStoneShape S = Map.StoneShape(i);
    const int Reach = S.Box.HighCorner.X - S.LabelPos.X, Radius = S.Circle.Right - S.Circle.Left;
    if (T.StoneTable[i].FamilyIndex1 != 0 && Reach > Longest)
      Longest = Reach, LongestLabel = i;
    if (Radius > Largest)
      Largest = Radius, LargestCircle = i;
  }
  if (LongestLabel < 0)
    GTEST_SKIP() << "no stone has a family name";
  TListStates States{*TestRecords()};
  for (int p = 0; p < T.PersonCount; ++p)
    if (T.PersonTable[p].StoneIndex == LongestLabel || T.PersonTable[p].StoneIndex == LargestCircle)
      States.SetListState(p, lsListed);
  const auto Paint = [&](const TRect &R, const TRect *Clip) {
    QImage I(R.Right - R.Left, R.Bottom - R.Top, QImage::Format_RGB32);
    I.fill(Qt::white);
    TCanvas C(&I);
    C.Begin();
    Map.DrawHighlights(C, R, States, clYellow, clListedYellow, 0, Clip);
    Map.DrawStones(C, R, clBlack, clAqua, false, Clip);
    C.End();
    return I;
  };
  for (const int Stone : {LongestLabel, LargestCircle}) {
    const TStoneShape S = Map.StoneShape(Stone);
    const TRect &O = S.Circle;
    const TRect Large = {O.Left - 400, O.Top - 300, O.Right + 400, O.Bottom + 300};
    const QImage Whole = Paint(Large, nullptr);
    const int MidY = (O.Top + O.Bottom) / 2, MidX = (O.Left + O.Right) / 2;
    // The label's far end on the line that reaches it.
    int LabelY = S.LabelPos.Y;
    while (LabelY < S.Box.HighCorner.Y &&
           Whole.pixel(S.Box.HighCorner.X - 2 - Large.Left, LabelY - Large.Top) == qRgb(255, 255, 255))
      ++LabelY;
    const TPoint Corners[] = {{S.Box.HighCorner.X - 3, LabelY - 1},
                              {O.Left - 1, MidY}, {O.Right - 2, MidY},
                              {MidX, O.Top - 1},  {MidX, O.Bottom - 2}};
    for (const TPoint &At : Corners) {
      const TRect Small = {At.X, At.Y, At.X + 3, At.Y + 3};
      const QImage Part = Paint(Large, &Small);
      const QRect Box(Small.Left - Large.Left, Small.Top - Large.Top, 3, 3);
      EXPECT_EQ(Part.copy(Box), Whole.copy(Box)) << "stone " << Stone << " at " << At.X << ", " << At.Y;
      const QImage Shown = Whole.copy(Box);
      int Drawn = 0;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
          Drawn += Shown.pixel(x, y) != qRgb(255, 255, 255);
      EXPECT_GT(Drawn, 0) << "stone " << Stone << ": the square shows part of it";
    }
  }
  // Close up, the largest stone's corners lie farther from its centre than any margin of
  // pixels: only the stones' own reach finds it for a square at a corner.
  Map.SetScale(16);
  const TStoneShape S = Map.StoneShape(LargestCircle);
  const TRect &O = S.Circle;
  const TRect Large = {O.Left - 50, O.Top - 50, O.Right + 50, O.Bottom + 50};
  const QImage Whole = Paint(Large, nullptr);
  for (const TPoint &K : S.Corners) {
    const TRect Small = {K.X - 1, K.Y - 1, K.X + 2, K.Y + 2};
    const QRect Box(Small.Left - Large.Left, Small.Top - Large.Top, 3, 3);
    EXPECT_EQ(Paint(Large, &Small).copy(Box), Whole.copy(Box))
        << "close up, corner at " << K.X << ", " << K.Y;
    EXPECT_NE(Whole.pixel(K.X - Large.Left, K.Y - Large.Top), qRgb(255, 255, 255)) << "the corner";
  }
}
