#include "display/DensestArea.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "display/MapDisplayUnit.h"
#include "records/SurveyUnit.h"

namespace {

// A window spans this many cells each way: the block found lies within a
// quarter window of the fullest one anywhere.
constexpr int CellsPerWindow = 4;
// The most cells a grid may have; beyond them cells grow along the longer
// axis (a long, narrow plan has many windows along and few across).
constexpr int64_t MostCells = int64_t(1) << 21;

struct TAxis {
  int Cells = 1;
  int Span = 1; // cells a window spans
  double Cell = 1;
};

TAxis Axis(double Window) {
  if (!(Window > 0) || Window >= 1)
    return {};
  TAxis A;
  A.Cell = Window / CellsPerWindow;
  A.Cells = std::max(1, int(std::ceil(1 / A.Cell - 1e-9)));
  A.Span = std::min(CellsPerWindow, A.Cells);
  return A;
}

void Coarsen(TAxis &A, double Window) {
  A.Cell *= 2;
  A.Cells = std::max(1, int(std::ceil(1 / A.Cell - 1e-9)));
  A.Span = std::clamp(int(std::lround(Window / A.Cell)), 1, A.Cells);
}

int CellOf(double V, const TAxis &A) {
  if (!(V > 0))
    return 0;
  return int(std::min<double>(A.Cells - 1, std::floor(V / A.Cell)));
}

} // namespace

TrPoint DensestWindowCentre(const std::vector<TrPoint> &Points, double Width, double Height) {
  TAxis X = Axis(Width), Y = Axis(Height);
  while (int64_t(X.Cells) * Y.Cells > MostCells)
    if (X.Cells >= Y.Cells)
      Coarsen(X, Width);
    else
      Coarsen(Y, Height);
  // Summed counts: Sum[(j) * (NX + 1) + i] holds the points in cells left
  // of i and above j.
  const int NX = X.Cells, NY = Y.Cells;
  std::vector<int32_t> Sum(size_t(NX + 1) * (NY + 1), 0);
  const auto At = [&](int I, int J) -> int32_t & { return Sum[size_t(J) * (NX + 1) + I]; };
  for (const TrPoint &P : Points)
    ++At(CellOf(P.X, X) + 1, CellOf(P.Y, Y) + 1);
  for (int J = 1; J <= NY; ++J)
    for (int I = 1; I <= NX; ++I)
      At(I, J) += At(I - 1, J) + At(I, J - 1) - At(I - 1, J - 1);

  int Best = 0, BestI = 0, BestJ = 0;
  double BestOff = HUGE_VAL;
  for (int J = 0; J + Y.Span <= NY; ++J)
    for (int I = 0; I + X.Span <= NX; ++I) {
      const int N =
          At(I + X.Span, J + Y.Span) - At(I, J + Y.Span) - At(I + X.Span, J) + At(I, J);
      if (N < Best)
        continue;
      // Of equally full blocks, the one nearest the map's middle.
      const double CX = (I + X.Span / 2.0) / NX - 0.5, CY = (J + Y.Span / 2.0) / NY - 0.5;
      const double Off = CX * CX + CY * CY;
      if (N > Best || Off < BestOff) {
        Best = N;
        BestI = I;
        BestJ = J;
        BestOff = Off;
      }
    }
  if (Best == 0)
    return {0.5, 0.5};
  double SX = 0, SY = 0;
  for (const TrPoint &P : Points) {
    const int I = CellOf(P.X, X), J = CellOf(P.Y, Y);
    if (I >= BestI && I < BestI + X.Span && J >= BestJ && J < BestJ + Y.Span) {
      SX += P.X;
      SY += P.Y;
    }
  }
  return {SX / Best, SY / Best};
}

TDetailArea DensestArea(const TMapDisplay &Display, double Width, double Height) {
  // Each grave's middle as a fraction of the map: map X is the scale times
  // survey Y, map Y minus the scale times survey X.
  const double S = Display.Scale(), W = Display.Width(), H = Display.Height();
  std::vector<TrPoint> Points;
  const TRecordTables &T = Display.Tables();
  Points.reserve(size_t(T.StoneCount));
  TrPoint Centre, Corners[4];
  for (int Stone = 0; Stone < T.StoneCount; ++Stone) {
    StoneSurveyPoints(T, Stone, Centre, Corners);
    Points.push_back({(S * Centre.Y - Display.MinX()) / W, (-S * Centre.X - Display.MinY()) / H});
  }
  const TrPoint C = DensestWindowCentre(Points, Width, Height);
  return {C.X, C.Y, Width, Height};
}
