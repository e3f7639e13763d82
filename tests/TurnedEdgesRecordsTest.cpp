// The folder tests/records/turned-edges is what the map's bounds tests need
// when they run on it (the TurnedEdges.* runs): on every side of the map the
// outermost point is a corner of a stone on a turned row, and at many scales
// that corner's pixel lies beyond the corner itself. Read here whatever the
// records in use.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Round.h"
#include "records/RecordFolder.h"
#include "records/SurveyUnit.h"

TEST(TurnedEdgesRecords, EverySideEndsInATurnedStoneWhosePixelPassesItsCorner) {
  std::vector<std::string> Faults;
  const TRecordSetPtr Set = ReadRecordFolder(TW_TEST_RECORDS_DIR "/turned-edges", Faults);
  ASSERT_TRUE(Set) << (Faults.empty() ? "" : Faults.front());
  const TRecordTables &T = Set->Tables();
  ASSERT_GT(T.StoneCount, 0);
  TSurvey Plain{*Set};
  TrPoint K;
  // Least and greatest survey X and Y of the corners, and whose they are.
  double Low[2] = {HUGE_VAL, HUGE_VAL}, High[2] = {-HUGE_VAL, -HUGE_VAL};
  int LowStone[2] = {-1, -1}, HighStone[2] = {-1, -1};
  void (TStoneIterator::*Corners[])(TrPoint &)
      const = {&TStoneIterator::Corner1, &TStoneIterator::Corner2, &TStoneIterator::Corner3,
               &TStoneIterator::Corner4};
  Plain.Stones->Reset();
  while (Plain.Stones->Next())
    for (auto Corner : Corners) {
      ((*Plain.Stones).*Corner)(K);
      const double V[2] = {K.X, K.Y};
      for (int A = 0; A < 2; ++A) {
        if (V[A] < Low[A])
          Low[A] = V[A], LowStone[A] = Plain.Stones->Index;
        if (V[A] > High[A])
          High[A] = V[A], HighStone[A] = Plain.Stones->Index;
      }
    }
  // Landmarks lie inside by more than a stone's label or circle at close up.
  for (int Slot = 0; Slot < T.LandmarkCount; ++Slot)
    for (int k = 0; k < T.Landmarks[Slot].PointCount; ++k) {
      const TPoint &P = T.Landmarks[Slot].Points[k];
      EXPECT_GT(P.X, Low[0] + 100);
      EXPECT_LT(P.X, High[0] - 100);
      EXPECT_GT(P.Y, Low[1] + 100);
      EXPECT_LT(P.Y, High[1] - 100);
    }
  for (const int Stone : {LowStone[0], LowStone[1], HighStone[0], HighStone[1]}) {
    const TDirectionRec &D = T.DirectionTable[T.RowTable[T.StoneTable[Stone].Row].Direction];
    EXPECT_TRUE(D.Sine != 0 && D.Cosine != 0) << "stone " << Stone << " is on a straight row";
  }

  // Map X is survey Y times the scale, map Y minus survey X times it: the
  // left, right, top and bottom pixels reach past their corners.
  const std::function<bool(double)> Passes[] = {
      [&](double S) { return Round(S * Low[1]) < S * Low[1]; },
      [&](double S) { return Round(S * High[1]) > S * High[1]; },
      [&](double S) { return Round(S * -High[0]) < S * -High[0]; },
      [&](double S) { return Round(S * -Low[0]) > S * -Low[0]; }};
  for (const auto &Pass : Passes) {
    int Scales = 0, Passed = 0;
    for (double S = 0.05; S < 8; S *= 1.07, ++Scales)
      Passed += Pass(S);
    EXPECT_GT(Passed, Scales / 4);
  }
}
