/*
 * Finds the stones whose outline middle lies in a view, puts them in reading order and steps
 * through that order. A stone's number is its position in the display's list of shapes, so the
 * loops count stones outside the view too. Ordering and summary use the same middle test, so both
 * speak of the same graves.
 */
#include "mapwindows/GraveCursor.h"

#include <algorithm>

#include "display/MapDisplayUnit.h"
#include "records/ListStates.h"

namespace {

struct TPlaced {
  int Stone;
  TPoint Middle;
  int HalfHeight;
};

bool Inside(const TPoint &P, const TRect &R) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

TPoint Middle(const TStoneShape &S) {
  // Sums in 64 bits, since adding four 32-bit coordinates can overflow 32 bits.
  int64_t X = 0, Y = 0;
  for (const TPoint &C : S.Corners) {
    X += C.X;
    Y += C.Y;
  }
  return {int32_t(X / 4), int32_t(Y / 4)};
}

int HalfHeight(const TStoneShape &S) {
  const auto [Low, High] = std::minmax_element(
      std::begin(S.Corners), std::end(S.Corners),
      [](const TPoint &A, const TPoint &B) { return A.Y < B.Y; });
  return std::max(1, (High->Y - Low->Y) / 2);
}

} // namespace

TPoint StoneMiddle(const TMapDisplay &Display, int Stone) {
  return Middle(Display.StoneShape(Stone));
}

std::vector<int> GravesInReadingOrder(const TMapDisplay &Display, const TRect &View) {
  std::vector<TPlaced> Placed;
  int Stone = 0;
  for (const TStoneShape &S : Display.StoneShapes()) {
    const TPoint M = Middle(S);
    if (Inside(M, View))
      Placed.push_back({Stone, M, HalfHeight(S)});
    ++Stone;
  }
  std::stable_sort(Placed.begin(), Placed.end(),
                   [](const TPlaced &A, const TPlaced &B) { return A.Middle.Y < B.Middle.Y; });
  std::vector<int> Order;
  Order.reserve(Placed.size());
  for (auto Line = Placed.begin(); Line != Placed.end();) {
    // The limit comes from the line's first stone alone, so a slanting row cannot stretch a line
    // downward: with middles at 100, 104 and 109 and a first half height of 5, the limit is 105
    // and the stone at 109 starts a new line.
    const int Limit = Line->Middle.Y + Line->HalfHeight;
    auto End = std::find_if(Line, Placed.end(),
                            [Limit](const TPlaced &P) { return P.Middle.Y > Limit; });
    std::stable_sort(Line, End,
                     [](const TPlaced &A, const TPlaced &B) { return A.Middle.X < B.Middle.X; });
    for (auto It = Line; It != End; ++It)
      Order.push_back(It->Stone);
    Line = End;
  }
  return Order;
}

int StepGrave(const std::vector<int> &Order, int From, bool Forward) {
  if (Order.empty())
    return -1;
  const auto At = std::find(Order.begin(), Order.end(), From);
  if (At == Order.end())
    return Forward ? Order.front() : Order.back();
  const size_t I = size_t(At - Order.begin());
  const size_t N = Order.size();
  // Adding N first keeps the unsigned index from going below zero: back from I = 0 of 3 gives (0 +
  // 3 - 1) % 3 = 2.
  return Order[Forward ? (I + 1) % N : (I + N - 1) % N];
}

TViewSummary SummarizeView(const TMapDisplay &Display, const TRect &View,
                           const TListStates *States) {
  TViewSummary Sum;
  int Stone = 0;
  for (const TStoneShape &S : Display.StoneShapes()) {
    if (Inside(Middle(S), View)) {
      ++Sum.Graves;
      if (States && States->ListedCount(Stone) > 0)
        ++Sum.Listed;
    }
    ++Stone;
  }
  return Sum;
}
