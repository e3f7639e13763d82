/*
 * Works out each stone's centre and corners in survey units, then files the stones in a uniform
 * grid and in two sorted orders. The constructor does all of this; the methods afterwards only
 * read. The centres come first, since the grid's origin and cell size derive from them, and CellX
 * and CellY work only once those are set. Query narrows a rectangle to cells and then tests each
 * centre.
 */
#include "records/StoneIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <thread>
#include <utility>

#include "base/HugePages.h"
#include "base/RadixSort.h"
#include "records/DBUnit.h"
#include "records/SurveyUnit.h"

namespace {

// Cells hold a few stones each where stones stand close; the grid never
// has many more cells than stones.
constexpr double StonesPerCell = 4;
// Keeps the grid small when centres lie on one line, where the area counts as only 1. For 100
// stones along 10000 units the cell would be 0.2 wide, giving 50001 columns; with this floor there
// are 626.
constexpr double LeastCell = 16;

} // namespace

// A large cemetery's keys are sorted by their bits, which costs a fraction
// of comparing them.
void OrderByKey(const std::vector<double> &Keys, std::vector<int> &Out) {
  const size_t N = Keys.size();
  ResizeOnHugePages(Out, N);
  // Small sets compare keys with a stable sort, which keeps ties in index order. The larger path
  // relies on the radix sort leaving equal keys in input order for the same result.
  if (N < 65536) {
    std::iota(Out.begin(), Out.end(), 0);
    std::stable_sort(Out.begin(), Out.end(), [&](int A, int B) { return Keys[A] < Keys[B]; });
    return;
  }
  // Each double's bits as an unsigned number in the double's order, with
  // its index: every pass reads its input in order.
  std::vector<std::pair<uint64_t, int>> Items;
  ResizeOnHugePages(Items, N);
  for (size_t k = 0; k < N; ++k) {
    uint64_t B;
    const double Key = Keys[k] == 0 ? 0.0 : Keys[k]; // -0 with +0
    std::memcpy(&B, &Key, sizeof B);
    // Negative numbers have all bits flipped, because their bits grow as the value falls; the
    // others get the top bit, which lifts them above all negatives. So -2 becomes 3FFF..., -1
    // becomes 400F... and 1 becomes BFF0..., in rising order.
    Items[k] = {(B >> 63) ? ~B : B | (uint64_t(1) << 63), int(k)};
  }
  RadixSortByFirst(Items);
  for (size_t k = 0; k < N; ++k)
    Out[k] = Items[k].second;
}

TStoneIndex::TStoneIndex(const TRecordTables &Tables, bool OneCore)
    : FStoneTable(Tables.StoneTable) {
  const int StoneCount = Tables.StoneCount;
  // Without stones the members keep their defaults, and the code below would read a first centre
  // and divide by the count.
  if (StoneCount == 0)
    return;
  const size_t N = size_t(StoneCount);
  ResizeOnHugePages(FCentres, 2 * N);
  std::vector<double> Along, Across;
  ResizeOnHugePages(Along, N);
  ResizeOnHugePages(Across, N);
  double Farthest = 0; // squared, from a centre to a corner
  // Starts inside out, so the first corner sets all four sides.
  FCornerBounds = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  auto Include = [&](const TrPoint &C, const TrPoint &K) {
    const double DX = K.X - C.X, DY = K.Y - C.Y;
    // Squares are enough for comparing; the root is taken once, after the loop.
    Farthest = std::max(Farthest, DX * DX + DY * DY);
    FCornerBounds.Left = std::min(FCornerBounds.Left, K.X);
    FCornerBounds.Top = std::min(FCornerBounds.Top, K.Y);
    FCornerBounds.Right = std::max(FCornerBounds.Right, K.X);
    FCornerBounds.Bottom = std::max(FCornerBounds.Bottom, K.Y);
  };
  for (int i = 0; i < StoneCount; ++i) {
    const TStoneRec &S = Tables.StoneTable[i];
    TrPoint C, K[4];
    StoneSurveyPoints(Tables, i, C, K);
    FCentres[2 * i] = C.X;
    FCentres[2 * i + 1] = C.Y;
    const bool Sized = S.Width != 0 && S.Depth != 0;
    // The label anchor's offsets. Halving by 2.0 keeps the half of an odd width: a stone 5 wide
    // and 8 deep at (100, 200) gets the keys 208 and -102.5.
    const double DX = Sized ? S.Depth : 6, DY = Sized ? S.Width / 2.0 : 1.5;
    Along[i] = C.Y + DX;
    Across[i] = -C.X - DY;
    FReach = std::max({FReach, DX, DY});
    for (const TrPoint &Corner : K)
      Include(C, Corner);
  }
  // Room for rounding in whoever reads the reach.
  FReach = std::max(FReach, std::sqrt(Farthest)) + 1;

  double X0 = FCentres[0], X1 = X0, Y0 = FCentres[1], Y1 = Y0;
  for (int i = 0; i < StoneCount; ++i) {
    X0 = std::min(X0, FCentres[2 * i]);
    X1 = std::max(X1, FCentres[2 * i]);
    Y0 = std::min(Y0, FCentres[2 * i + 1]);
    Y1 = std::max(Y1, FCentres[2 * i + 1]);
  }
  // The least area of 1 covers centres on one line or at one point. For 400 stones over 1000 by
  // 1000, the cell side is the root of 1000000 * 4 / 400, which is 100, and the grid is 11 by 11;
  // the extra column and row hold the greatest coordinates.
  const double Area = std::max(1.0, (X1 - X0) * (Y1 - Y0));
  FCell = std::max(LeastCell, std::sqrt(Area * StonesPerCell / StoneCount));
  FOriginX = X0;
  FOriginY = Y0;
  FColumns = int((X1 - X0) / FCell) + 1;
  FRows = int((Y1 - Y0) / FCell) + 1;
  // Counting sort of the stones by cell.
  std::vector<int> CellOf;
  ResizeOnHugePages(CellOf, N);
  // One entry more than there are cells, so the last cell has an end too. Counts go one slot up
  // and the running sum makes them starts.
  FStart.assign(size_t(FColumns) * FRows + 1, 0);
  for (int i = 0; i < StoneCount; ++i) {
    CellOf[i] = CellY(FCentres[2 * i + 1]) * FColumns + CellX(FCentres[2 * i]);
    ++FStart[CellOf[i] + 1];
  }
  std::partial_sum(FStart.begin(), FStart.end(), FStart.begin());
  ResizeOnHugePages(FStones, N);
  std::vector<int> Fill(FStart.begin(), FStart.end() - 1);
  for (int i = 0; i < StoneCount; ++i)
    FStones[Fill[CellOf[i]]++] = i;

  // The two orders of a large set on two cores.
  std::thread Second;
  // The two sorts only read their keys and write separate vectors, so they need no lock. The
  // thread uses locals by reference and must be joined before they go.
  if (N >= 65536 && !OneCore)
    Second = std::thread([&] { OrderByKey(Across, FSortedByAcross); });
  else
    OrderByKey(Across, FSortedByAcross);
  OrderByKey(Along, FSortedByAlong);
  if (Second.joinable())
    Second.join();
}

// Must give the same value as Along in the constructor, or the keys no longer agree with
// FSortedByAlong. AcrossKey is tied to Across in the same way.
double TStoneIndex::AlongKey(int Stone) const {
  const TStoneRec &S = FStoneTable[Stone];
  const bool Sized = S.Width != 0 && S.Depth != 0;
  return FCentres[2 * Stone + 1] + (Sized ? S.Depth : 6);
}

double TStoneIndex::AcrossKey(int Stone) const {
  const TStoneRec &S = FStoneTable[Stone];
  const bool Sized = S.Width != 0 && S.Depth != 0;
  return -FCentres[2 * Stone] - (Sized ? S.Width / 2.0 : 1.5);
}

// Coordinates beyond the grid fall to its edge cells. With origin 0, cell 100 and 11 columns, 250
// gives column 2, -30 gives 0 and 5000 gives 10.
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
    // Cells of one row follow each other in FStones, so a span of columns is a single run. With 11
    // columns, row 2 and columns 3 to 5 read from FStart[25] up to FStart[28].
    const int First = FStart[Row * FColumns + C0], Last = FStart[Row * FColumns + C1 + 1];
    for (int k = First; k < Last; ++k) {
      const int i = FStones[k];
      const double X = FCentres[2 * i], Y = FCentres[2 * i + 1];
      // Edge cells reach past the rectangle, so each centre is still tested; one exactly on the
      // border counts as inside.
      if (X >= L && X <= R && Y >= T && Y <= B)
        Out.push_back(i);
    }
  }
}
