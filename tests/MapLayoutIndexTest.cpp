// The layout that visits only the stones a view needs: its bounds, hit
// tests and clipped paints against a walk over every stone; the list
// states' listed stones and change log that the painters read.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "base/Round.h"
#include "display/MapDisplayUnit.h"
#include "records/ListStates.h"
#include "records/StoneIndex.h"
#include "tests/support/TestRecords.h"

namespace {

QImage ImageAt(int W, int H, int Ppi) {
  QImage I(W, H, QImage::Format_RGB32);
  I.setDotsPerMeterX(Round(Ppi / 0.0254));
  I.setDotsPerMeterY(Round(Ppi / 0.0254));
  return I;
}

// The map's bounds as a walk over every stone's box and every landmark
// point gives them, through the same frame.
struct TWalkedBounds : TMap {
  explicit TWalkedBounds(const TMapDisplay &D) : TMap(D.Records()) {
    SetScale(D.Scale());
    for (const TStoneShape &S : D.StoneShapes())
      IncludeRect({double(S.Box.LowCorner.X), double(S.Box.LowCorner.Y),
                   double(S.Box.HighCorner.X), double(S.Box.HighCorner.Y)});
    for (int Slot = 0; Slot < RecordTables().LandmarkCount; ++Slot) {
      TLandmarkPtIterator It(this, Records().Tables().Landmarks[Slot]);
      TrPoint P;
      It.Reset();
      while (It.Next()) {
        It.Point(P);
        IncludePoint(P);
      }
    }
  }
};

// Scales from far out to close up, where the label size changes.
std::vector<double> Scales(const TMapDisplay &D, int Width) {
  std::vector<double> S;
  const double Fit = D.FitScale(Width, Width), Close = D.CloseUpScale(Width);
  for (double F = 0; F <= 1.0001; F += 0.125)
    S.push_back(Fit * std::pow(Close / Fit, F));
  return S;
}

} // namespace

TEST(MapLayoutIndex, BoundsAreThoseOfEveryStoneAndLandmarkAtEveryScale) {
  // Screen and paper: the least label size differs, and so the label widths.
  for (const int Ppi : {96, 600}) {
    QImage Image = ImageAt(64, 64, Ppi);
    TCanvas Canvas(&Image);
    TMapDisplay D(*TestRecords(), Canvas, Ppi);
    int WithLabels = 0;
    for (const double S : Scales(D, 1920 * Ppi / 96)) {
      D.SetScale(S);
      const TWalkedBounds Walked(D);
      SCOPED_TRACE("ppi " + std::to_string(Ppi) + ", scale " + std::to_string(S));
      EXPECT_EQ(D.MinX(), Walked.MinX());
      EXPECT_EQ(D.MinY(), Walked.MinY());
      EXPECT_EQ(D.MaxX(), Walked.MaxX());
      EXPECT_EQ(D.MaxY(), Walked.MaxY());
      WithLabels += D.LabelsFit();
    }
    EXPECT_GT(WithLabels, 2) << "the labels' part of the bounds was not tried";
  }
}

TEST(MapLayoutIndex, ShapesAreTheStoneIteratorsPointsOnTheMapFrame) {
  QImage Image = ImageAt(64, 64, 96);
  TCanvas Canvas(&Image);
  TMapDisplay D(*TestRecords(), Canvas, 96);
  for (const double S : Scales(D, 1920)) {
    D.SetScale(S);
    TMap Frame{*TestRecords()};
    Frame.SetScale(S);
    TStoneIterator It(&Frame);
    void (TStoneIterator::*Corners[])(TrPoint &) const = {
        &TStoneIterator::Corner1, &TStoneIterator::Corner2, &TStoneIterator::Corner3,
        &TStoneIterator::Corner4};
    It.Reset();
    while (It.Next()) {
      const TStoneShape Shape = D.StoneShape(It.Index);
      TrPoint P, K;
      It.CenterPoint(P);
      for (int k = 0; k < 4; ++k) {
        (It.*Corners[k])(K);
        ASSERT_EQ(Shape.Corners[k], (TPoint{Round(K.X), Round(K.Y)}))
            << "stone " << It.Index << ", corner " << k + 1 << ", scale " << S;
      }
      // The circle round the centre reaches past every corner.
      const double R = (Shape.Circle.Right - Shape.Circle.Left) / 2.0;
      for (const TPoint &C : Shape.Corners)
        ASSERT_LE(std::hypot(C.X - P.X, C.Y - P.Y), R + 1) << "stone " << It.Index;
    }
  }
}

TEST(MapLayoutIndex, QueryFindsExactlyTheCentresInARectangle) {
  const TStoneIndex &Index = StoneIndex();
  TSurvey Plain{*TestRecords()};
  std::vector<TrPoint> Centres(StoneCount);
  Plain.Stones->Reset();
  while (Plain.Stones->Next())
    Plain.Stones->CenterPoint(Centres[Plain.Stones->Index]);
  const TrPoint &A = Centres[StoneCount / 3], &B = Centres[2 * StoneCount / 3];
  const TrRect Rects[] = {{A.X, A.Y, B.X, B.Y},
                          {B.X, B.Y, A.X, A.Y},
                          {A.X - 40, A.Y - 40, A.X + 40, A.Y + 40},
                          {A.X, A.Y, A.X, A.Y},
                          {-1e9, -1e9, 1e9, 1e9},
                          {1e8, 1e8, 1e8 + 1, 1e8 + 1}};
  for (const TrRect &R : Rects) {
    std::vector<int> Found;
    Index.Query(R, Found);
    std::sort(Found.begin(), Found.end());
    std::vector<int> Walked;
    for (int i = 0; i < StoneCount; ++i)
      if (Centres[i].X >= std::min(R.Left, R.Right) && Centres[i].X <= std::max(R.Left, R.Right) &&
          Centres[i].Y >= std::min(R.Top, R.Bottom) && Centres[i].Y <= std::max(R.Top, R.Bottom))
        Walked.push_back(i);
    EXPECT_EQ(Found, Walked) << R.Left << "," << R.Top << " " << R.Right << "," << R.Bottom;
  }
}

// Small sets sort by comparing, large ones by the keys' bits: both give
// the order of a stable sort, with negative keys, ties and both zeros.
TEST(MapLayoutIndex, OrderByKeyIsAStableSortAtAnySize) {
  std::mt19937 Random(1827);
  std::uniform_int_distribution<int> Pick(-500, 500);
  for (const size_t N : {size_t(0), size_t(1), size_t(7), size_t(1000), size_t(70000)}) {
    std::vector<double> Keys(N);
    for (double &K : Keys) {
      const int P = Pick(Random);
      K = P == 0 ? -0.0 : P == 1 ? 0.0 : P / 8.0 + (P % 3 ? 1e6 : -3e-7);
    }
    std::vector<int> Expected(N);
    std::iota(Expected.begin(), Expected.end(), 0);
    std::stable_sort(Expected.begin(), Expected.end(),
                     [&](int A, int B) { return Keys[A] < Keys[B]; });
    std::vector<int> Out;
    OrderByKey(Keys, Out);
    EXPECT_EQ(Out, Expected) << N << " keys";
  }
}

TEST(MapLayoutIndex, StoneAtIsTheFirstStoneWhoseBoxHoldsThePoint) {
  QImage Image = ImageAt(64, 64, 96);
  TCanvas Canvas(&Image);
  TMapDisplay D(*TestRecords(), Canvas, 96);
  const std::vector<double> All = Scales(D, 1920);
  for (const double S : {All.front(), All[All.size() / 2], All.back()}) {
    D.SetScale(S);
    const std::vector<TStoneShape> Shapes = D.StoneShapes();
    // Points on every tenth stone's box corners and just beyond them.
    for (int i = 0; i < StoneCount; i += 10) {
      const TPoint H = Shapes[i].Box.HighCorner, L = Shapes[i].Box.LowCorner;
      for (const TPoint P : {H, L, TPoint{H.X + 1, H.Y}, TPoint{L.X - 1, L.Y - 1}}) {
        int Walked = -1;
        for (int k = 0; k < StoneCount && Walked < 0; ++k)
          if (Shapes[k].Box.Contains(P.X, P.Y))
            Walked = k;
        ASSERT_EQ(D.StoneAt(P.X, P.Y), Walked) << "scale " << S << ", near stone " << i;
      }
    }
  }
}

TEST(MapLayoutIndex, AClippedPaintGivesTheFullPaintsPixelsInsideTheClip) {
  // Every other person listed, every fifth selected, so that circles, labels
  // and stones all cross the strips' edges.
  TListStates States{*TestRecords()};
  for (int i = 0; i < PersonCount; i += 2)
    if (PersonTable[i].StoneIndex != -1)
      States.SetListState(i, i % 5 ? lsListed : lsListedSelected);
  QImage Full = ImageAt(400, 300, 96), Strip = ImageAt(400, 300, 96);
  TCanvas Measure(&Full);
  TMapDisplay D(*TestRecords(), Measure, 96);
  const std::vector<double> All = Scales(D, 400);
  for (const double S : {All[2], All[5], All.back()}) {
    D.SetScale(S);
    const TStoneShape Middle = D.StoneShape(StoneCount / 2);
    const TMapView View = D.View({Middle.Corners[0].X - 200, Middle.Corners[0].Y - 150}, 400, 300);
    Full.fill(Qt::white);
    {
      TCanvas C(&Full);
      C.Begin();
      D.PaintView(C, View, &States, clBtnFace);
      C.End();
    }
    // Strips as a drag uncovers them, and one inside the view.
    const QRect Clips[] = {{0, 0, 400, 10}, {390, 0, 10, 300}, {0, 290, 400, 10}, {150, 120, 37, 23}};
    for (const QRect &R : Clips) {
      Strip.fill(Qt::white);
      QPainter P(&Strip);
      P.setClipRect(R);
      TCanvas C(&Strip);
      C.Attach(&P);
      const TRect Clip = {View.Origin.X + R.left(), View.Origin.Y + R.top(),
                          View.Origin.X + R.right() + 1, View.Origin.Y + R.bottom() + 1};
      D.PaintView(C, View, &States, clBtnFace, &Clip);
      C.End();
      P.end();
      EXPECT_EQ(Strip.copy(R), Full.copy(R)) << "scale " << S << ", strip at " << R.x() << ","
                                              << R.y();
    }
  }
}

TEST(MapLayoutIndex, ListedStonesFollowTheStates) {
  TListStates States{*TestRecords()};
  auto Expected = [&] {
    std::set<int> Stones;
    for (int i = 0; i < StoneCount; ++i)
      if (States.ListedCount(i) > 0)
        Stones.insert(i);
    return Stones;
  };
  auto Listed = [&] {
    return std::set<int>(States.ListedStones().begin(), States.ListedStones().end());
  };
  // Joining, a second person on the same stone, selection, leaving, clearing.
  int Shared = -1;
  for (int K = 0; K < StoneCount && Shared < 0; ++K)
    if (PeopleUnderStone(K).size() >= 2)
      Shared = K;
  ASSERT_GE(Shared, 0);
  const int A = PeopleUnderStone(Shared)[0], B = PeopleUnderStone(Shared)[1];
  const struct {
    int Person;
    uint8_t State;
  } Steps[] = {{A, lsListed},         {B, lsListedSelected}, {A, lsNotListed}, {B, lsListed},
               {B, lsListedNoStone},  {A, lsListedSelected}, {A, lsNotListed}, {0, lsListed},
               {PersonCount - 1, lsListed}};
  for (const auto &S : Steps) {
    States.SetListState(S.Person, S.State);
    EXPECT_EQ(Listed(), Expected()) << "person " << S.Person << " to " << int(S.State);
    EXPECT_EQ(States.ListedStones().size(), Listed().size()) << "a stone named twice";
  }
  States.ClearListStates();
  EXPECT_TRUE(States.ListedStones().empty());
  States.SetListState(A, lsListed);
  EXPECT_EQ(Listed(), std::set<int>{Shared});
}

TEST(MapLayoutIndex, ChangeLogNamesTheChangedStonesOrAsksForAll) {
  TListStates States{*TestRecords()};
  std::vector<int> Changed;
  uint64_t Seen = 0;
  EXPECT_FALSE(States.StonesChangedSince(Seen, Changed)) << "a new reader draws everything";
  EXPECT_TRUE(States.StonesChangedSince(Seen, Changed));
  EXPECT_TRUE(Changed.empty());

  std::vector<int> People;
  for (int i = 0; i < PersonCount && People.size() < 3; ++i)
    if (PersonTable[i].StoneIndex != -1)
      People.push_back(i);
  ASSERT_EQ(People.size(), 3u);
  States.SetListState(People[0], lsListed);
  States.SetListState(People[1], lsListedSelected);
  ASSERT_TRUE(States.StonesChangedSince(Seen, Changed));
  EXPECT_EQ(std::set<int>(Changed.begin(), Changed.end()),
            (std::set<int>{PersonTable[People[0]].StoneIndex, PersonTable[People[1]].StoneIndex}));
  // Deselecting names the selected person's grave only.
  States.DeselectListed();
  ASSERT_TRUE(States.StonesChangedSince(Seen, Changed));
  EXPECT_EQ(Changed, std::vector<int>{PersonTable[People[1]].StoneIndex});

  // A reader that has seen it all is told of nothing more.
  ASSERT_TRUE(States.StonesChangedSince(Seen, Changed));
  EXPECT_TRUE(Changed.empty());
  // Clearing, a copy put in place, and more changes than are kept each ask
  // for everything.
  const uint64_t Before = Seen;
  States.ClearListStates();
  EXPECT_FALSE(States.StonesChangedSince(Seen, Changed));
  const TListStates Copy = States;
  States = Copy;
  EXPECT_FALSE(States.StonesChangedSince(Seen, Changed));
  EXPECT_GT(Seen, Before);
  for (int Round = 0; Round < 5000; ++Round)
    States.SetListState(People[Round % 3], Round % 2 ? lsListed : lsListedSelected);
  EXPECT_FALSE(States.StonesChangedSince(Seen, Changed));
}
