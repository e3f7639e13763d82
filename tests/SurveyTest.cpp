/*
 * Checks the survey's geometry against the record tables: points along a row, the stones' centres
 * and corners, the landmarks' outlines. Most expected values are worked out here from the tables'
 * own starts, sines and cosines, so those tests fit whatever records are in use; two tests pin
 * literal numbers of the sample records. An iterator gives its points through the frame it was
 * made with, so the same stone or landmark is walked in a plain survey and in a scaled map. A walk
 * starts with Reset, and Next must succeed before a stone or point is read.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "records/MapUnit.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

// The tolerance leaves room for floating-point rounding and little else. A failure is reported at
// the lines in here, so What tells which point was meant.
void ExpectPoint(const TrPoint &P, double X, double Y, const char *What) {
  EXPECT_NEAR(P.X, X, 1e-9) << What;
  EXPECT_NEAR(P.Y, Y, 1e-9) << What;
}

} // namespace

TEST(Survey, RowGeometry) {
  TSurvey S{*TestRecords()};
  TrPoint P;
  // The first row of each direction: along the row by its stored sine and
  // cosine as they are, across it a quarter turn to the left; an offset moves
  // along the survey's own axes.
  for (int Direction = 0; Direction < DirectionCount; ++Direction) {
    int Row = 0;
    while (Row < RowCount && RowTable[Row].Direction != Direction)
      ++Row;
    // No row of the records runs in this direction, so there is nothing to check.
    if (Row == RowCount)
      continue;
    SCOPED_TRACE("row " + std::to_string(Row));
    const TRowRec &R = RowTable[Row];
    const double Sin = DirectionTable[Direction].Sine, Cos = DirectionTable[Direction].Cosine;
    RowPoint(Row, 96, 0, P, S);
    ExpectPoint(P, R.X0 + 96 * Cos, R.Y0 + 96 * Sin, "centre");
    // A 15 by 6 stone halves to 7 and 3 in whole numbers, so its corner 1 lies 96 + 7 = 103 along
    // the row and 3 across. Going 3 across adds -3 * Sin to X and 3 * Cos to Y.
    RowPoint(Row, 96 + 7, +3, P, S);
    ExpectPoint(P, R.X0 + 103 * Cos - 3 * Sin, R.Y0 + 103 * Sin + 3 * Cos, "corner 1 of a 15 by 6 stone");
    RowPoint(Row, 96 - 7, -3, P, S);
    ExpectPoint(P, R.X0 + 89 * Cos + 3 * Sin, R.Y0 + 89 * Sin - 3 * Cos, "corner 3");
    // Unlike a distance across the row, -3 and 5 go to X and Y unturned.
    RowPointOffset(Row, 100, -3, 5, P, S);
    ExpectPoint(P, R.X0 + 100 * Cos - 3, R.Y0 + 100 * Sin + 5, "offset along the axes");
  }
}

TEST(Survey, RowGeometryOfTheSample) {
  SKIP_UNLESS_SAMPLE_RECORDS("rows 5, 20 and 36 of its survey");
  TSurvey S{*TestRecords()};
  TrPoint P;
  // Row 5 runs toward +X from (0, 444); row 36 continues it toward -X.
  ASSERT_EQ(RowTable[5].Direction, 0);
  ASSERT_EQ(RowTable[36].Direction, 2);
  RowPoint(5, 96, 0, P, S);
  ExpectPoint(P, 96, 444, "centre on a +X row");
  RowPoint(5, 96 + 7, +3, P, S);
  ExpectPoint(P, 103, 447, "corner 1 of a 15 by 6 stone");
  RowPoint(5, 96 - 7, -3, P, S);
  ExpectPoint(P, 89, 441, "corner 3");
  RowPoint(36, 96, 0, P, S);
  ExpectPoint(P, -96, 444, "centre on a -X row");
  // Facing -X, left is toward -Y: 3 across takes Y from 444 down to 441, where row 5 went up to
  // 447.
  RowPoint(36, 96 + 7, +3, P, S);
  ExpectPoint(P, -103, 441, "corner 1 on a -X row");

  // The 13 degree rows use the stored sine and cosine as they are.
  const TRowRec &R = RowTable[20];
  ASSERT_EQ(R.Direction, 1);
  // The exact sine of 13 degrees would put Y about 1e-4 off at 100 along, far more than
  // ExpectPoint allows.
  RowPoint(20, 100, 10, P, S);
  ExpectPoint(P, R.X0 + 100 * 0.97437 - 10 * 0.22495, R.Y0 + 100 * 0.22495 + 10 * 0.97437,
              "turned row");
  RowPointOffset(20, 100, -3, 5, P, S);
  ExpectPoint(P, R.X0 + 100 * 0.97437 - 3, R.Y0 + 100 * 0.22495 + 5, "offset along the axes");
}

TEST(Survey, StoneWalkAndOutlines) {
  TSurvey S{*TestRecords()};
  TStoneIterator &It = *S.Stones;
  EXPECT_EQ(It.Frame, &S);
  // Before Reset and Next the iterator stands on no stone, and reading a size breaks a
  // precondition.
  EXPECT_FALSE(It.IsValid());
  EXPECT_PRECONDITION_FAILS(It.Width());
  EXPECT_PRECONDITION_FAILS(It.HasSize());

  int Walked = 0;
  bool SawOdd = false, SawTurnedUnmarked = false;
  TrPoint C, K[4];
  It.Reset();
  while (It.Next()) {
    ASSERT_EQ(It.Index, Walked++);
    It.CenterPoint(C);
    It.Corner1(K[0]);
    It.Corner2(K[1]);
    It.Corner3(K[2]);
    It.Corner4(K[3]);
    if (It.HasSize()) {
      // A rectangle of the halved (rounded down) sizes, centred on the stone.
      const double W = It.Width() / 2, H = It.Depth() / 2;
      SawOdd = SawOdd || It.Width() % 2 == 1;
      // Looser than 1e-9 because the squares of a stored sine and cosine need not add up to 1:
      // 0.97437 and 0.22495 give about 0.9999994, which shortens the sides a little.
      EXPECT_NEAR(std::hypot(K[0].X - K[3].X, K[0].Y - K[3].Y), 2 * W, 1e-3) << It.Index;
      EXPECT_NEAR(std::hypot(K[0].X - K[1].X, K[0].Y - K[1].Y), 2 * H, 1e-3) << It.Index;
      EXPECT_NEAR((K[0].X + K[2].X) / 2, C.X, 1e-9) << It.Index;
      EXPECT_NEAR((K[1].Y + K[3].Y) / 2, C.Y, 1e-9) << It.Index;
      // Corner 1 lies ahead along the row and to its left (+across).
      const TStoneRec &R = StoneTable[It.Index];
      const TRowRec &Row = RowTable[R.Row];
      const TDirectionRec &D = DirectionTable[Row.Direction];
      const double Along = R.Position + W;
      ExpectPoint(K[0], Row.X0 + Along * D.Cosine - H * D.Sine,
                  Row.Y0 + Along * D.Sine + H * D.Cosine, "corner 1");
    } else {
      // Unmarked: a 6 by 6 square square to the survey axes, whatever the row.
      SawTurnedUnmarked = SawTurnedUnmarked ||
                          DirectionTable[RowTable[StoneTable[It.Index].Row].Direction].Sine != 0;
      // The corners start at the low end of both axes, whereas a sized stone on a +X row has its
      // corner 1 at the high end of both.
      const double D[4][2] = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
      for (int k = 0; k < 4; ++k)
        ExpectPoint(K[k], C.X + D[k][0], C.Y + D[k][1], "unmarked corner");
    }
  }
  EXPECT_EQ(Walked, StoneCount);
  EXPECT_FALSE(It.IsValid());
  // The checks have all run by now; the skip reports that the records had no stone for one or both
  // of the telling cases.
  if (!SawOdd || !SawTurnedUnmarked)
    GTEST_SKIP() << "the stones walked hold; the records lack "
                 << (!SawOdd ? "a stone of odd width (its rounding)" : "")
                 << (!SawOdd && !SawTurnedUnmarked ? " and " : "")
                 << (!SawTurnedUnmarked ? "an unmarked grave on a turned row" : "");
}

TEST(Survey, StoneAccessorsReadTheTable) {
  TSurvey S{*TestRecords()};
  TStoneIterator &It = *S.Stones;
  It.Reset();
  while (It.Next()) {
    const TStoneRec &R = StoneTable[It.Index];
    ASSERT_EQ(It.Width(), R.Width);
    ASSERT_EQ(It.Depth(), R.Depth);
    ASSERT_EQ(It.FamilyIndex1(), R.FamilyIndex1);
    ASSERT_EQ(It.FamilyIndex2(), R.FamilyIndex2);
    // Both sizes are needed: a width of 15 with a depth of 0 still counts as unmarked.
    ASSERT_EQ(It.HasSize(), R.Width != 0 && R.Depth != 0);
  }
}

TEST(Survey, StonesSpeakTheFrameTheyWereGiven) {
  TMap M{*TestRecords()};
  M.SetScale(2);
  TSurvey Plain{*TestRecords()};
  TrPoint P, Q;
  M.Stones->Reset();
  Plain.Stones->Reset();
  ASSERT_TRUE(M.Stones->Next() && Plain.Stones->Next());
  M.Stones->CenterPoint(P);
  Plain.Stones->CenterPoint(Q);
  // The map frame turns the survey a quarter and then scales it: at scale 2, survey point (10, 30)
  // lands on (60, -20).
  ExpectPoint(P, 2 * Q.Y, -2 * Q.X, "map pixels of the same stone");
}

TEST(Landmarks, OutlinesWalkThroughTheirFrame) {
  const TRecordTables &T = RecordTables();
  if (T.LandmarkCount == 0)
    GTEST_SKIP() << "the records have no landmarks";
  TSurvey S{*TestRecords()};
  TMap M{*TestRecords()};
  M.SetScale(0.5);
  TrPoint P;
  // Each iterator walks its own landmark's outline, in the plain frame as
  // recorded, in a map frame turned and scaled.
  for (int i = 0; i < T.LandmarkCount; ++i) {
    const TLandmarkRec &L = T.Landmarks[i];
    TLandmarkPtIterator Plain(&S, L), OnMap(&M, L);
    EXPECT_EQ(Plain.Count(), L.PointCount) << L.Name;
    int K = 0;
    Plain.Reset();
    OnMap.Reset();
    // The two walks go in step, and K counts the points both gave. If either ends early, K falls
    // short of PointCount below.
    while (Plain.Next() && OnMap.Next()) {
      Plain.Point(P);
      ExpectPoint(P, L.Points[K].X, L.Points[K].Y, "landmark point");
      OnMap.Point(P);
      // At scale 0.5 a recorded point (2424, 2208) becomes (1104, -1212).
      ExpectPoint(P, 0.5 * L.Points[K].Y, -0.5 * L.Points[K].X, "landmark point on the map");
      ++K;
    }
    EXPECT_EQ(K, L.PointCount) << L.Name;
  }
}

TEST(Landmarks, TheSamplesOutlines) {
  SKIP_UNLESS_SAMPLE_RECORDS("its garage, point counts and driveway");
  TSurvey S{*TestRecords()};
  const TLandmarkRec *GarageRec = LandmarkNamed("Garage");
  ASSERT_NE(GarageRec, nullptr);
  TLandmarkPtIterator Garage(&S, *GarageRec);
  std::vector<TrPoint> Got;
  TrPoint P;
  Garage.Reset();
  while (Garage.Next()) {
    Garage.Point(P);
    Got.push_back(P);
  }
  ASSERT_EQ(Got.size(), 4u);
  const double Want[4][2] = {{2424, 2208}, {2688, 2208}, {2688, 2424}, {2424, 2424}};
  for (int k = 0; k < 4; ++k)
    ExpectPoint(Got[k], Want[k][0], Want[k][1], "garage corner");
  // In the order they are drawn, with the names and kinds they are shown by.
  const struct {
    const char *Name;
    TLandmarkKind Kind;
    int Points;
  } Want2[] = {{"Meeting house", TLandmarkKind::Building, 10}, {"Garage", TLandmarkKind::Building, 4},
               {"Stone wall", TLandmarkKind::Wall, 6},         {"Picket fence", TLandmarkKind::Fence, 4},
               {"Iron fence", TLandmarkKind::Fence, 4},        {"Driveway", TLandmarkKind::Road, 6},
               {"Driveway", TLandmarkKind::Road, 12},          {"Driveway", TLandmarkKind::Road, 15},
               {"Driveway", TLandmarkKind::Road, 17},          {"Driveway", TLandmarkKind::Road, 9},
               {"Driveway", TLandmarkKind::Road, 8}};
  const TRecordTables &T = RecordTables();
  // Must hold before the loop, which uses the landmark's number as an index into Want2.
  ASSERT_EQ(T.LandmarkCount, int(std::size(Want2)));
  for (int i = 0; i < T.LandmarkCount; ++i) {
    EXPECT_STREQ(T.Landmarks[i].Name, Want2[i].Name) << "landmark " << i;
    EXPECT_EQ(T.Landmarks[i].Kind, Want2[i].Kind) << "landmark " << i;
    EXPECT_EQ(T.Landmarks[i].PointCount, Want2[i].Points) << "landmark " << i;
  }
  // Starting from 0, this moves only for points left of the origin. Landmark 5 is the first of the
  // driveways, which share one name and so are told apart by position.
  int LeastX = 0;
  for (int k = 0; k < T.Landmarks[5].PointCount; ++k)
    LeastX = std::min(LeastX, T.Landmarks[5].Points[k].X);
  EXPECT_EQ(LeastX, -1800);
}
