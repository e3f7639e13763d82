// Landmarks as a cemetery of its own gives them: one outline of each kind drawn in its kind's
// fill (or a fill of its own) and named in the printed map's key; none at all; an outline of
// one point. The records are a small set made here, not the tests' records.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "base/Round.h"
#include "display/LandmarkStyle.h"
#include "display/MapDisplayUnit.h"
#include "printing/WalkingSheet.h"

namespace {

struct TOutline {
  std::string Name;
  TLandmarkKind Kind;
  int32_t Fill;
  std::vector<TPoint> Points;
};

// Three stones on one row and the outlines given, kept alive by the set.
struct TSmallTables {
  explicit TSmallTables(std::vector<TOutline> AOutlines) : Outlines(std::move(AOutlines)) {
    for (const TOutline &O : Outlines)
      Landmarks.push_back(
          {O.Name.c_str(), O.Kind, O.Fill, O.Points.data(), int(O.Points.size())});
    const auto Texts = [](const char *const *Dict, int &Count, const char *const *&Field) {
      Field = Dict;
      Count = 1;
    };
    Texts(Empty, T.GivenNameCount, T.GivenNames);
    Texts(Empty, T.NameAdditionCount, T.NameAdditions);
    Texts(Empty, T.MonthTextCount, T.MonthTexts);
    Texts(Empty, T.DayTextCount, T.DayTexts);
    Texts(Empty, T.YearTextCount, T.YearTexts);
    Texts(Empty, T.FullDateCount, T.FullDates);
    Texts(Empty, T.InscriptionCount, T.Inscriptions);
    Texts(Empty, T.NoteTextCount, T.NoteTexts);
    T.FamilyNames = Families;
    T.FamilyNameCount = 2;
    T.FirstPersonFamily = 1;
    T.DirectionTable = &Direction;
    T.DirectionCount = 1;
    T.RowTable = &Row;
    T.RowCount = 1;
    T.StoneTable = Stones;
    T.StoneCount = 3;
    T.StoneKeys = Keys;
    T.Landmarks = Landmarks.empty() ? nullptr : Landmarks.data();
    T.LandmarkCount = int(Landmarks.size());
    T.Caption = T.Document = T.PdfFile = "Landmark kinds";
    T.NorthBearing = std::numeric_limits<double>::quiet_NaN();
  }

  std::vector<TOutline> Outlines;
  std::vector<TLandmarkRec> Landmarks;
  const char *const Empty[1] = {""};
  const char *const Families[2] = {"", "Muir"};
  const char *const Keys[3] = {"A1", "A2", "A3"};
  // The row runs along survey y from (1000, 2000).
  TDirectionRec Direction{1, 0};
  TRowRec Row{1000, 2000, 0};
  TStoneRec Stones[3] = {{0, 40, 30, 0, 1, 0, 0}, {0, 40, 30, 100, 1, 0, 0}, {0, 0, 0, 200, 1, 0, 0}};
  TRecordTables T{};
};

TRecordSetPtr SetOf(std::vector<TOutline> Outlines) {
  auto Tables = std::make_shared<TSmallTables>(std::move(Outlines));
  const TRecordTables &T = Tables->T;
  return std::make_shared<const TRecordSet>(T, Tables, "");
}

// A square of 200 survey units with its lower corner at X, Y.
std::vector<TPoint> Square(int X, int Y) { return {{X, Y}, {X + 200, Y}, {X + 200, Y + 200}, {X, Y + 200}}; }

using K = TLandmarkKind;

// One of each kind side by side, and a building with a fill of its own.
std::vector<TOutline> EveryKind() {
  const TOutline Kinds[] = {{"Kirk", K::Building, -1, {}},     {"Dyke", K::Wall, -1, {}},
                            {"Railings", K::Fence, -1, {}},    {"Yew hedge", K::Hedge, -1, {}},
                            {"Driveway", K::Road, -1, {}},     {"Path", K::Path, -1, {}},
                            {"Burn", K::Water, -1, {}},        {"Lych gate", K::Gate, -1, {}},
                            {"Cairn", K::Other, -1, {}},       {"Session house", K::Building, 0x2060A0, {}}};
  std::vector<TOutline> Out;
  int Y = 0;
  for (const TOutline &O : Kinds) {
    Out.push_back(O);
    Out.back().Points = Square(-1000, Y);
    Y += 300;
  }
  return Out;
}

TColor Fill(const TOutline &O) {
  return O.Fill < 0 ? KindFill(O.Kind)
                    : RGBColor(uint8_t(O.Fill >> 16), uint8_t(O.Fill >> 8), uint8_t(O.Fill));
}

// The map pixel of the middle of a square from Square.
TPoint MiddleOf(const TOutline &O, double Scale) {
  return {Round(Scale * (O.Points[0].Y + 100)), Round(-Scale * (O.Points[0].X + 100))};
}

// The whole map of a display at its scale, painted on an image.
struct TWholeMap {
  explicit TWholeMap(const TRecordSet &Records, double Scale)
      : Measure(&MeasureImage), Display(Records, Measure, 96) {
    Display.SetScale(Scale);
    View = {int(std::floor(Display.MinX())), int(std::floor(Display.MinY())),
            int(std::ceil(Display.MaxX())) + 1, int(std::ceil(Display.MaxY())) + 1};
    Image = QImage(View.Right - View.Left, View.Bottom - View.Top, QImage::Format_RGB32);
    Image.fill(Qt::white);
    TCanvas Canvas(&Image);
    Canvas.Begin();
    Display.DrawLandmarks(Canvas, View);
    Canvas.End();
  }
  TColor At(TPoint MapPixel) const {
    return FromQColor(Image.pixelColor(MapPixel.X - View.Left, MapPixel.Y - View.Top));
  }

  QImage MeasureImage{8, 8, QImage::Format_RGB32};
  TCanvas Measure;
  TMapDisplay Display;
  TRect View;
  QImage Image;
};

TEST(LandmarkOutlines, EachKindIsDrawnInItsFillAndNamedInTheKey) {
  const std::vector<TOutline> Outlines = EveryKind();
  const TRecordSetPtr Set = SetOf(Outlines);
  const double Scale = 0.25;
  const TWholeMap Map(*Set, Scale);
  for (const TOutline &O : Outlines) {
    SCOPED_TRACE(O.Name);
    EXPECT_EQ(Map.At(MiddleOf(O, Scale)), Fill(O));
  }
  // The key of a printed map of it all names each by its name, in the fill drawn.
  const std::vector<TLegendEntry> Key =
      LegendEntries(Map.Display, Map.View, nullptr, clYellow, clYellow, false);
  for (const TOutline &O : Outlines) {
    SCOPED_TRACE(O.Name);
    const auto Named = std::find_if(Key.begin(), Key.end(), [&](const TLegendEntry &E) {
      return E.Kind == TLegendEntry::Landmark && E.Text == O.Name;
    });
    ASSERT_NE(Named, Key.end());
    EXPECT_EQ(Named->Colour, Fill(O));
  }
  // A key for a part of the map names only the outlines in it: the kirk's square alone.
  const TPoint Kirk = MiddleOf(Outlines[0], Scale);
  const std::vector<TLegendEntry> Part =
      LegendEntries(Map.Display, {Kirk.X - 5, Kirk.Y - 5, Kirk.X + 5, Kirk.Y + 5}, nullptr,
                    clYellow, clYellow, false);
  std::vector<std::string> Landmarks;
  for (const TLegendEntry &E : Part)
    if (E.Kind == TLegendEntry::Landmark)
      Landmarks.push_back(E.Text);
  EXPECT_EQ(Landmarks, std::vector<std::string>{"Kirk"});
}

// Two outlines of one name (two stretches of path) are one entry of the key.
TEST(LandmarkOutlines, OutlinesOfOneNameAreOneEntryOfTheKey) {
  const TRecordSetPtr Set = SetOf({{"Path", K::Path, -1, Square(-1000, 0)},
                                   {"Burn", K::Water, -1, Square(-1000, 300)},
                                   {"Path", K::Path, -1, Square(-1000, 600)}});
  const TWholeMap Map(*Set, 0.25);
  std::vector<std::string> Landmarks;
  for (const TLegendEntry &E :
       LegendEntries(Map.Display, Map.View, nullptr, clYellow, clYellow, false))
    if (E.Kind == TLegendEntry::Landmark)
      Landmarks.push_back(E.Text);
  EXPECT_EQ(Landmarks, (std::vector<std::string>{"Path", "Burn"}));
}

// Printed in grey, the kinds stay apart: walls and fences are both white by design; every
// other two kinds differ by 20 grey levels or more, by Qt's weighting and by Rec. 709's.
TEST(LandmarkOutlines, KindFillsStayApartInGrey) {
  const auto Grey709 = [](QRgb C) {
    return 0.2126 * qRed(C) + 0.7152 * qGreen(C) + 0.0722 * qBlue(C);
  };
  for (int A = 0; A < LandmarkKindCount; ++A)
    for (int B = A + 1; B < LandmarkKindCount; ++B) {
      const K KA = K(A), KB = K(B);
      if (KA == K::Wall && KB == K::Fence)
        continue;
      SCOPED_TRACE("kinds " + std::to_string(A) + " and " + std::to_string(B));
      const QRgb CA = ToQColor(KindFill(KA)).rgb(), CB = ToQColor(KindFill(KB)).rgb();
      EXPECT_GE(std::abs(qGray(CA) - qGray(CB)), 20);
      EXPECT_GE(std::abs(Grey709(CA) - Grey709(CB)), 20);
    }
}

// The built-in records' eleven keep the looks they always had.
TEST(LandmarkOutlines, TheSamplesLooksAreKept) {
  EXPECT_EQ(KindFill(K::Building), clRed);
  EXPECT_EQ(KindFill(K::Wall), clWhite);
  EXPECT_EQ(KindFill(K::Fence), clWhite);
  EXPECT_EQ(KindFill(K::Road), clBlack);
}

// A cemetery without landmarks: the plan is its stones, drawn and opened whole.
TEST(LandmarkOutlines, NoLandmarksAtAll) {
  const TRecordSetPtr Set = SetOf({});
  ASSERT_EQ(Set->Tables().LandmarkCount, 0);
  // The farthest stone centre is 2200 from the origin along y.
  EXPECT_EQ(Set->SurveyReach(), 2200 + 512);
  const TWholeMap Map(*Set, 1);
  EXPECT_GT(Map.Display.Width(), 0);
  EXPECT_GT(Map.Display.Height(), 0);
  EXPECT_TRUE(std::isfinite(Map.Display.FitScale(800, 600)));
  EXPECT_EQ(Map.Image.pixel(Map.Image.width() / 2, Map.Image.height() / 2), qRgb(255, 255, 255))
      << "no landmark drawn";
  for (const TLegendEntry &E :
       LegendEntries(Map.Display, Map.View, nullptr, clYellow, clYellow, false))
    EXPECT_NE(E.Kind, TLegendEntry::Landmark) << E.Text;

  TViewer V(std::nullopt, Set);
  QTest::keyClick(&V.Detail(), Qt::Key_0, Qt::ControlModifier);
  const TMapDisplay &M = V.Detail().MapDisplay();
  const int Left = Round(M.MinX()) - V.Detail().Origin().X;
  const int Top = Round(M.MinY()) - V.Detail().Origin().Y;
  EXPECT_GE(Left, 0);
  EXPECT_GE(Top, 0);
  EXPECT_LE(Left + Round(M.Width()), V.Detail().ClientWidth());
  EXPECT_LE(Top + Round(M.Height()), V.Detail().ClientHeight());
}

// An outline of a single point, the farthest thing on the plan: the plan reaches to it, and it
// is drawn as a dot of the outline's pen.
TEST(LandmarkOutlines, AnOutlineOfOnePoint) {
  const TRecordSetPtr Set = SetOf({{"Cairn", K::Other, -1, {{-3000, 100}}}});
  EXPECT_EQ(Set->SurveyReach(), 3000 + 512);
  const double Scale = 0.5;
  const TWholeMap Map(*Set, Scale);
  // Map y is -Scale * survey x: the cairn is the plan's lowest point.
  EXPECT_EQ(Map.Display.MaxY(), Scale * 3000);
  const TPoint Cairn = {Round(Scale * 100), Round(Scale * 3000)};
  EXPECT_EQ(Map.At(Cairn), clBlack);
}

} // namespace
