#include "records/StoneIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "records/SurveyUnit.h"

namespace {

// Cells hold a few stones each where stones stand close; the grid never
// has many more cells than stones.
constexpr double StonesPerCell = 4;
constexpr double LeastCell = 16;

} // namespace

TStoneIndex::TStoneIndex() {
  if (StoneCount == 0)
    return;
  TSurvey Plain;
  TStoneIterator &It = *Plain.Stones;
  FCentres.resize(size_t(StoneCount) * 2);
  bool First = true;
  TrPoint C, K;
  std::vector<double> Along(StoneCount), Across(StoneCount);
  It.Reset();
  while (It.Next()) {
    const int i = It.Index;
    It.CenterPoint(C);
    FCentres[2 * i] = C.X;
    FCentres[2 * i + 1] = C.Y;
    const bool Sized = It.HasSize();
    const double DX = Sized ? It.Depth() : 6, DY = Sized ? It.Width() / 2.0 : 1.5;
    Along[i] = C.Y + DX;
    Across[i] = -C.X - DY;
    FReach = std::max({FReach, DX, DY});
    void (TStoneIterator::*Corners[])(TrPoint &) const = {
        &TStoneIterator::Corner1, &TStoneIterator::Corner2, &TStoneIterator::Corner3,
        &TStoneIterator::Corner4};
    for (auto Corner : Corners) {
      (It.*Corner)(K);
      FReach = std::max(FReach, std::hypot(K.X - C.X, K.Y - C.Y));
      if (First) {
        FCornerBounds = {K.X, K.Y, K.X, K.Y};
        First = false;
      }
      FCornerBounds.Left = std::min(FCornerBounds.Left, K.X);
      FCornerBounds.Top = std::min(FCornerBounds.Top, K.Y);
      FCornerBounds.Right = std::max(FCornerBounds.Right, K.X);
      FCornerBounds.Bottom = std::max(FCornerBounds.Bottom, K.Y);
    }
  }
  // Room for rounding in whoever reads the reach.
  FReach += 1;

  double X0 = FCentres[0], X1 = X0, Y0 = FCentres[1], Y1 = Y0;
  for (int i = 0; i < StoneCount; ++i) {
    X0 = std::min(X0, FCentres[2 * i]);
    X1 = std::max(X1, FCentres[2 * i]);
    Y0 = std::min(Y0, FCentres[2 * i + 1]);
    Y1 = std::max(Y1, FCentres[2 * i + 1]);
  }
  const double Area = std::max(1.0, (X1 - X0) * (Y1 - Y0));
  FCell = std::max(LeastCell, std::sqrt(Area * StonesPerCell / StoneCount));
  FOriginX = X0;
  FOriginY = Y0;
  FColumns = int((X1 - X0) / FCell) + 1;
  FRows = int((Y1 - Y0) / FCell) + 1;
  // Counting sort of the stones by cell.
  std::vector<int> CellOf(StoneCount);
  FStart.assign(size_t(FColumns) * FRows + 1, 0);
  for (int i = 0; i < StoneCount; ++i) {
    CellOf[i] = CellY(FCentres[2 * i + 1]) * FColumns + CellX(FCentres[2 * i]);
    ++FStart[CellOf[i] + 1];
  }
  std::partial_sum(FStart.begin(), FStart.end(), FStart.begin());
  FStones.resize(StoneCount);
  std::vector<int> Fill(FStart.begin(), FStart.end() - 1);
  for (int i = 0; i < StoneCount; ++i)
    FStones[Fill[CellOf[i]]++] = i;

  FSortedByAlong.resize(StoneCount);
  std::iota(FSortedByAlong.begin(), FSortedByAlong.end(), 0);
  FSortedByAcross = FSortedByAlong;
  std::sort(FSortedByAlong.begin(), FSortedByAlong.end(),
            [&](int A, int B) { return Along[A] < Along[B]; });
  std::sort(FSortedByAcross.begin(), FSortedByAcross.end(),
            [&](int A, int B) { return Across[A] < Across[B]; });
}

double TStoneIndex::AlongKey(int Stone) const {
  const TStoneRec &S = StoneTable[Stone];
  const bool Sized = S.Width != 0 && S.Depth != 0;
  return FCentres[2 * Stone + 1] + (Sized ? S.Depth : 6);
}

double TStoneIndex::AcrossKey(int Stone) const {
  const TStoneRec &S = StoneTable[Stone];
  const bool Sized = S.Width != 0 && S.Depth != 0;
  return -FCentres[2 * Stone] - (Sized ? S.Width / 2.0 : 1.5);
}

int TStoneIndex::CellX(double X) const {
  return std::clamp(int(std::floor((X - FOriginX) / FCell)), 0, FColumns - 1);
}

int TStoneIndex::CellY(double Y) const {
  return std::clamp(int(std::floor((Y - FOriginY) / FCell)), 0, FRows - 1);
}

void TStoneIndex::Query(const TrRect &Survey, std::vector<int> &Out) const {
  if (FStones.empty())
    return;
  const double L = std::min(Survey.Left, Survey.Right), R = std::max(Survey.Left, Survey.Right);
  const double T = std::min(Survey.Top, Survey.Bottom), B = std::max(Survey.Top, Survey.Bottom);
  // Wholly outside the grid (or not a number): nothing.
  if (!(R >= FOriginX && L <= FOriginX + FColumns * FCell && B >= FOriginY &&
        T <= FOriginY + FRows * FCell))
    return;
  const int C0 = CellX(L), C1 = CellX(R), R0 = CellY(T), R1 = CellY(B);
  for (int Row = R0; Row <= R1; ++Row) {
    const int First = FStart[Row * FColumns + C0], Last = FStart[Row * FColumns + C1 + 1];
    for (int k = First; k < Last; ++k) {
      const int i = FStones[k];
      const double X = FCentres[2 * i], Y = FCentres[2 * i + 1];
      if (X >= L && X <= R && Y >= T && Y <= B)
        Out.push_back(i);
    }
  }
}

const TStoneIndex &StoneIndex() {
  static const TStoneIndex Index;
  return Index;
}
