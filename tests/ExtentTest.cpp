/*
 * Checks bounding boxes in real and integer coordinates, and the map frames that turn and scale
 * survey points before they reach such a box. The frame tests take their limits, such as the
 * largest scale, from the survey reach of the shared test records instead of from constants. Calls
 * that break a rule, such as reading the bounds of an empty box or setting a scale out of range,
 * are expected to fail a precondition.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "records/MapUnit.h"
#include "records/SurveyUnit.h"
#include "records/iExtentUnit.h"
#include "records/rExtentUnit.h"
#include "tests/support/TestRecords.h"

namespace {

struct Bounds {
  double MinX, MinY, MaxX, MaxY;
};

// Sizes are plain differences of the edges, so a box of one point is expected to be 0 by 0, not 1
// by 1.
void ExpectBounds(const TrExtent &E, Bounds B) {
  EXPECT_DOUBLE_EQ(E.MinX(), B.MinX);
  EXPECT_DOUBLE_EQ(E.MinY(), B.MinY);
  EXPECT_DOUBLE_EQ(E.MaxX(), B.MaxX);
  EXPECT_DOUBLE_EQ(E.MaxY(), B.MaxY);
  EXPECT_DOUBLE_EQ(E.Width(), B.MaxX - B.MinX);
  EXPECT_DOUBLE_EQ(E.Height(), B.MaxY - B.MinY);
}

} // namespace

TEST(RealExtent, EmptyExtentRefusesItsBounds) {
  TrExtent E;
  EXPECT_PRECONDITION_FAILS(E.MinX());
  EXPECT_PRECONDITION_FAILS(E.MaxY());
  EXPECT_PRECONDITION_FAILS(E.Width());
  EXPECT_PRECONDITION_FAILS(E.Height());
  // A box that has held a point must refuse again once cleared: Clear has to bring back the empty
  // state, not just zero the edges.
  E.IncludePoint({1, 1});
  E.Clear();
  EXPECT_PRECONDITION_FAILS(E.MinY());
}

TEST(RealExtent, GrowsFromPointsAndRectangles) {
  TrExtent E;
  // The first point sets all four edges. Were the box to start at the origin, the high Y would
  // come out as 0 instead of -2.
  E.IncludePoint({3.5, -2});
  ExpectBounds(E, {3.5, -2, 3.5, -2});

  // Either corner order gives the same box.
  for (TrRect R : {TrRect{10, 20, 0, 5}, TrRect{0, 5, 10, 20}}) {
    TrExtent F;
    F.IncludeRect(R);
    ExpectBounds(F, {0, 5, 10, 20});
  }

  E.IncludeRect({-1, 4, 2, 3});
  ExpectBounds(E, {-1, -2, 3.5, 4});
}

TEST(RealExtent, ClearKeepsNothingOfTheOldBounds) {
  TrExtent E;
  E.IncludeRect({-100, -100, 100, 100});
  E.Clear();
  // The new point lies inside the old box, so an edge left over from it would show as -100 or 100.
  E.IncludePoint({1, 1});
  ExpectBounds(E, {1, 1, 1, 1});
}

TEST(RealExtent, HooksCarryPointsInAndBoundsOut) {
  // The quarter turn of the map frames: bounds are stored turned, read back as given.
  TRotatedSurvey E{*TestRecords()};
  // A point (x, y) is stored as (-y, x): (1, 2) becomes (-2, 1) and (3, 5) becomes (-5, 3). The
  // low Y read back, 2, is therefore the stored high X with its sign turned.
  E.IncludePoint({1, 2});
  E.IncludePoint({3, 5});
  EXPECT_DOUBLE_EQ(E.LowCorner.X, -5);
  EXPECT_DOUBLE_EQ(E.LowCorner.Y, 1);
  EXPECT_DOUBLE_EQ(E.HighCorner.X, -2);
  EXPECT_DOUBLE_EQ(E.HighCorner.Y, 3);
  ExpectBounds(E, {1, 2, 3, 5});
}

TEST(IntegerExtent, ContainsAndIntersectsAreInclusive) {
  TiExtent Box;
  Box.IncludeRect({10, 10, 0, 0});
  struct {
    int X, Y;
    bool In;
  } Points[] = {{0, 0, true}, {10, 10, true}, {5, 10, true}, {11, 10, false}, {5, -1, false}};
  for (auto P : Points)
    EXPECT_EQ(Box.Contains(P.X, P.Y), P.In) << P.X << "," << P.Y;

  // Touching at a corner counts as a hit, one unit apart does not. {-9, 4, 99, 5} crosses the box
  // though neither has a corner inside the other, so comparing corners alone would miss it.
  struct {
    TRect R;
    bool Hit;
  } Rects[] = {{{10, 10, 20, 20}, true}, {{11, 0, 20, 10}, false}, {{-5, -5, -1, 3}, false},
               {{-5, -5, 0, 0}, true},   {{2, 2, 3, 3}, true},     {{-9, 4, 99, 5}, true},
               {{0, 11, 10, 30}, false}};
  for (auto C : Rects)
    EXPECT_EQ(Box.Intersects(C.R), C.Hit)
        << C.R.Left << "," << C.R.Top << "," << C.R.Right << "," << C.R.Bottom;

  Box.Clear();
  Box.IncludePoint({50, 60});
  EXPECT_TRUE(Box.Contains(50, 60));
  EXPECT_FALSE(Box.Contains(10, 10)) << "a cleared box starts afresh";
}

TEST(MapFrames, TransformAndInverseAreExactPairs) {
  TMap M{*TestRecords()};
  EXPECT_DOUBLE_EQ(M.Scale(), 1.0);
  // Transform takes (x, y) to (y * scale, -x * scale): at 2.5, (10, 20) gives (50, -25).
  struct {
    double Scale;
    TrPoint In, Out;
  } Cases[] = {{1, {10, 20}, {20, -10}}, {2.5, {10, 20}, {50, -25}}, {0.1, {-1800, 0}, {0, 180}}};
  for (auto C : Cases) {
    M.SetScale(C.Scale);
    TrPoint Q, Back;
    M.Transform(C.In, Q);
    EXPECT_DOUBLE_EQ(Q.X, C.Out.X);
    EXPECT_DOUBLE_EQ(Q.Y, C.Out.Y);
    M.InverseTransform(Q, Back);
    EXPECT_DOUBLE_EQ(Back.X, C.In.X);
    EXPECT_DOUBLE_EQ(Back.Y, C.In.Y);
  }
  EXPECT_PRECONDITION_FAILS(M.SetScale(0));
}

TEST(MapFrames, TheSampleReachesAbout5500) {
  SKIP_UNLESS_SAMPLE_RECORDS("its survey runs about 5500 units from the origin");
  EXPECT_GT(TestRecords()->SurveyReach(), 5499);
  EXPECT_LT(TestRecords()->SurveyReach(), 5499 + 1024);
}

TEST(MapFrames, ScaleLiesAboveZeroAndAtMostTheLargest) {
  // The largest scale takes the reach to 2^29, so a reach of 5500 would allow a scale of about
  // 97,613.
  const double Max = (double(1 << 29) / TestRecords()->SurveyReach());
  // The reach covers every landmark point and stone centre with room to spare
  // for a stone's outline, circle and label around it, and no more.
  double Far = 0;
  for (int k = 0; k < RecordTables().LandmarkCount; ++k)
    for (int i = 0; i < RecordTables().Landmarks[k].PointCount; ++i) {
      const TPoint &P = RecordTables().Landmarks[k].Points[i];
      Far = std::max({Far, std::abs(double(P.X)), std::abs(double(P.Y))});
    }
  // A plain survey leaves coordinates as recorded, so its stone centres compare directly with the
  // landmark points.
  TSurvey Plain{*TestRecords()};
  TrPoint C;
  Plain.Stones->Reset();
  while (Plain.Stones->Next()) {
    Plain.Stones->CenterPoint(C);
    Far = std::max({Far, std::abs(C.X), std::abs(C.Y)});
  }
  EXPECT_GE(TestRecords()->SurveyReach(), Far + 2 * 181);
  EXPECT_LE(TestRecords()->SurveyReach(), Far + 1024);
  EXPECT_DOUBLE_EQ(Max * TestRecords()->SurveyReach(), double(1 << 29));
  TMap M{*TestRecords()};
  M.SetScale(Max);
  EXPECT_EQ(M.Scale(), Max);
  M.SetScale(1e-300);
  EXPECT_EQ(M.Scale(), 1e-300);
  // nextafter gives the very next double above Max, so the limit is tested to the last bit. NaN
  // compares false with everything and would slip through a check that only looks for values too
  // low or too high.
  for (double Bad : {0.0, -1.0, std::nextafter(Max, 2 * Max), 1e300, HUGE_VAL, std::nan("")}) {
    SCOPED_TRACE(Bad);
    EXPECT_PRECONDITION_FAILS(M.SetScale(Bad));
  }
}

TEST(MapFrames, BoundsFollowTheCurrentScale) {
  TMap M{*TestRecords()};
  TrPoint P;
  // Include the survey points (0, 0) and (100, 50) through the map at scale 3.
  M.SetScale(3);
  for (TrPoint S : {TrPoint{0, 0}, TrPoint{100, 50}}) {
    M.Transform(S, P);
    M.IncludePoint(P);
  }
  // The box must follow a scale set after the points went in. At scale 3 they were (0, 0) and
  // (150, -300); at 2 the same survey points read (0, 0) and (100, -200).
  M.SetScale(2);
  ExpectBounds(M, {0, -200, 100, 0});
}

TEST(MapFrames, LabelWidth) {
  TSurvey S{*TestRecords()};
  EXPECT_DOUBLE_EQ(S.LabelWidth(), 84.0);
  TMap M{*TestRecords()};
  M.SetScale(0.25);
  EXPECT_DOUBLE_EQ(M.LabelWidth(), 21.0);
  TrPoint Q;
  S.Transform({7, -9}, Q);
  EXPECT_DOUBLE_EQ(Q.X, 7) << "a plain survey is the identity frame";
  EXPECT_DOUBLE_EQ(Q.Y, -9);
}
