// Where a view of a cemetery that chose no opening view of its own opens:
// the window of the view's size that holds the most graves.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "display/DensestArea.h"

namespace {

using TPoints = std::vector<TrPoint>;

// Points spread evenly at random within a square of half-side Spread about
// a middle, kept on the map.
void AddCluster(TPoints &P, int N, TrPoint Middle, double Spread, std::mt19937 &Random) {
  std::uniform_real_distribution<double> Off(-Spread, Spread);
  for (int i = 0; i < N; ++i)
    P.push_back({std::clamp(Middle.X + Off(Random), 0.0, 1.0),
                 std::clamp(Middle.Y + Off(Random), 0.0, 1.0)});
}

int CountIn(const TPoints &P, TrPoint Centre, double W, double H) {
  int N = 0;
  for (const TrPoint &Q : P)
    N += std::abs(Q.X - Centre.X) <= W / 2 && std::abs(Q.Y - Centre.Y) <= H / 2;
  return N;
}

// The most points any window of the size holds, by trying centres in
// eighths of the window all over the map.
int MostInAnyWindow(const TPoints &P, double W, double H) {
  int Most = 0;
  for (double Y = 0; Y <= 1; Y += H / 8)
    for (double X = 0; X <= 1; X += W / 8)
      Most = std::max(Most, CountIn(P, {X, Y}, W, H));
  return Most;
}

struct TCase {
  const char *Name;
  std::function<TPoints(std::mt19937 &)> Make;
  double W, H;
  // Where the answer must lie, and how near; a negative distance: anywhere
  // at least that far from the map's middle (a ring's edge).
  TrPoint Near;
  double Within;
};

} // namespace

TEST(DensestArea, FindsTheWindowWhereTheGravesStandThickest) {
  const double Pi = std::acos(-1.0);
  const TCase Cases[] = {
      {"a large cluster beside a small one",
       [](std::mt19937 &R) {
         TPoints P;
         AddCluster(P, 30, {0.2, 0.7}, 0.02, R);
         AddCluster(P, 100, {0.8, 0.2}, 0.02, R);
         AddCluster(P, 60, {0.5, 0.5}, 0.5, R);
         return P;
       },
       0.1, 0.1, {0.8, 0.2}, 0.03},
      {"a ring with open ground in its middle",
       [Pi](std::mt19937 &) {
         TPoints P;
         for (int i = 0; i < 300; ++i)
           P.push_back({0.5 + 0.4 * std::cos(2 * Pi * i / 300), 0.5 + 0.4 * std::sin(2 * Pi * i / 300)});
         return P;
       },
       0.1, 0.1, {0.5, 0.5}, -0.3},
      {"a cluster in the map's corner",
       [](std::mt19937 &R) {
         TPoints P;
         AddCluster(P, 50, {0.995, 0.005}, 0.005, R);
         AddCluster(P, 40, {0.5, 0.5}, 0.5, R);
         return P;
       },
       0.08, 0.05, {0.995, 0.005}, 0.02},
      {"a window wider than the map: a band across it",
       [](std::mt19937 &R) {
         TPoints P;
         AddCluster(P, 80, {0.5, 0.7}, 0.01, R);
         AddCluster(P, 40, {0.5, 0.5}, 0.5, R);
         return P;
       },
       1.5, 0.05, {0.5, 0.7}, 0.03},
      {"a window far smaller than a grid cell can be",
       [](std::mt19937 &R) {
         TPoints P;
         AddCluster(P, 10, {0.75, 0.75}, 1e-6, R);
         AddCluster(P, 200, {0.25, 0.25}, 1e-6, R);
         return P;
       },
       1e-5, 1e-5, {0.25, 0.25}, 1e-4},
      {"all in one spot", [](std::mt19937 &) { return TPoints(10, TrPoint{0.3, 0.6}); }, 0.2, 0.2,
       {0.3, 0.6}, 1e-12},
      {"no graves at all", [](std::mt19937 &) { return TPoints(); }, 0.2, 0.2, {0.5, 0.5}, 1e-12},
  };
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.Name);
    std::mt19937 Random(1827);
    const TPoints P = C.Make(Random);
    const TrPoint Got = DensestWindowCentre(P, C.W, C.H);
    const double Off = std::hypot(Got.X - C.Near.X, Got.Y - C.Near.Y);
    if (C.Within >= 0) {
      EXPECT_LE(Off, C.Within) << "at " << Got.X << ", " << Got.Y;
    } else {
      EXPECT_GE(Off, -C.Within) << "at " << Got.X << ", " << Got.Y;
    }
    // Near the fullest window anywhere, whichever the case.
    if (!P.empty() && C.W >= 1e-3) {
      EXPECT_GE(CountIn(P, Got, C.W, C.H), 0.75 * MostInAnyWindow(P, C.W, C.H));
    }
  }
}

TEST(DensestArea, AWindowAsLargeAsTheMapCentresOnAllTheGraves) {
  const TPoints P = {{0.1, 0.2}, {0.3, 0.9}, {0.8, 0.4}};
  const TrPoint Got = DensestWindowCentre(P, 1, 1);
  EXPECT_NEAR(Got.X, 0.4, 1e-12);
  EXPECT_NEAR(Got.Y, 0.5, 1e-12);
}
