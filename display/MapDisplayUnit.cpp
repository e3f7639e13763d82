#include "display/MapDisplayUnit.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "base/Assertion.h"
#include "base/Round.h"
#include "records/StoneIndex.h"
#include "records/SurveyUnit.h"

TMapDisplay::TMapDisplay(const TRecordSet &ARecords, TCanvas &Measure, int APixelsPerInch)
    : TMap(ARecords), FMeasure(Measure), FPixelsPerInch(APixelsPerInch) {
  TW_REQUIRE(APixelsPerInch > 0 && APixelsPerInch <= MaxPixelsPerInch);
  const TSurvey *Frame = this;
  const TRecordTables &T = Tables();
  FLandmarks.resize(size_t(T.LandmarkCount));
  for (int k = 0; k < T.LandmarkCount; ++k) {
    TLandmarkOutline &L = FLandmarks[size_t(k)];
    L.Iterator = std::make_unique<TLandmarkPtIterator>(Frame, T.Landmarks[k]);
    L.Pixels.resize(L.Iterator->Count());
  }

  // The widest name is still the empty entry 0 here, so this first layout
  // always keeps size 10; it only gives the windows bounds to scale from.
  Layout();

  int Widest = -1;
  for (int i = 0; i < T.FamilyNameCount; ++i) {
    const int W = FMeasure.TextWidth(T.FamilyNames[i]);
    if (W > Widest) {
      Widest = W;
      FWidestNameIndex = i;
    }
  }
}

void TMapDisplay::SetScale(double Value) {
  TMap::SetScale(Value);
  Layout();
}

void TMapDisplay::Layout() {
  FLabelsFit = false;
  FLabelFontSize = 10;
  // Names too small to read are left off, as a screen cannot draw them.
  const int Least = FMeasure.LeastReadableFontSize();
  while (FLabelFontSize >= Least && !FLabelsFit) {
    FMeasure.SetFontSize(FLabelFontSize);
    if (FMeasure.TextWidth(Tables().FamilyNames[FWidestNameIndex]) > LabelWidth())
      --FLabelFontSize;
    else
      FLabelsFit = true;
  }
  if (!FLabelsFit)
    FLabelFontSize = -1;
  FMinRadius = Round(FPixelsPerInch * 15.0 / 96);
  ++FLayoutStamp;
  Clear();
  ComputeGeometry();
}

void TMapDisplay::ComputeGeometry() {
  if (FLabelsFit) {
    MeasureLabels();
    IncludeLabels();
  } else {
    FMaxWidth = FLineHeight = 0;
  }
  IncludeStones();
  ComputeLandmarks();
}

void TMapDisplay::MeasureLabels() {
  // The measuring canvas is at the label size here; its text height is the
  // font's line height, whatever the text.
  FLineHeight = FMeasure.TextHeight("Xp");
  auto It = std::find_if(FWidthsBySize.begin(), FWidthsBySize.end(),
                         [&](const auto &E) { return E.first == FLabelFontSize; });
  if (It == FWidthsBySize.end()) {
    const TRecordTables &T = Tables();
    std::vector<int> Widths(size_t(T.FamilyNameCount));
    for (int i = 0; i < T.FamilyNameCount; ++i)
      Widths[size_t(i)] = FMeasure.TextWidth(T.FamilyNames[i]);
    FWidthsBySize.emplace_back(FLabelFontSize, std::move(Widths));
    It = FWidthsBySize.end() - 1;
  }
  FWidths = &It->second;
  FMaxWidth = FWidths->empty() ? 0 : *std::max_element(FWidths->begin(), FWidths->end());
}

TPoint TMapDisplay::LabelPos(const TStoneRec &R, const TrPoint &P) const {
  if (R.Width != 0 && R.Depth != 0)
    return {Round(P.X + int(R.Depth) * Scale()), Round(P.Y - (int(R.Width) / 2.0) * Scale())};
  return {Round(P.X + 6 * Scale()), Round(P.Y - 1.5 * Scale())};
}

void TMapDisplay::IncludeLabels() {
  // A label's rectangle is its anchor plus the widths and the line height
  // at the label size; the anchor lies within a pixel of the stone's key
  // (StoneIndex) times the scale. The extremes are found among the stones
  // whose keys could still reach them, walked from either end of the order.
  const TStoneIndex &Index = Records().StoneIndex();
  if (!Index.HasStones())
    return;
  const double S = Scale();
  const int Below = 2 * FLineHeight; // line height and text height are the same
  TStoneIterator It(this);
  TrPoint P;
  auto Anchor = [&](int Stone) {
    It.Index = Stone;
    It.CenterPoint(P);
    return LabelPos(Tables().StoneTable[Stone], P);
  };
  auto Wider = [&](int Stone) {
    const TStoneRec &R = Tables().StoneTable[Stone];
    return std::max((*FWidths)[R.FamilyIndex1], (*FWidths)[R.FamilyIndex2]);
  };
  const std::vector<int> &Along = Index.SortedByAlong(), &Across = Index.SortedByAcross();
  int Left = INT32_MAX, Right = INT32_MIN, Top = INT32_MAX, Bottom = INT32_MIN;
  for (int Stone : Along) {
    if (S * Index.AlongKey(Stone) - 2 > Left)
      break;
    Left = std::min(Left, Anchor(Stone).X);
  }
  for (auto K = Along.rbegin(); K != Along.rend(); ++K) {
    if (S * Index.AlongKey(*K) + 2 + FMaxWidth < Right)
      break;
    Right = std::max(Right, Anchor(*K).X + Wider(*K));
  }
  for (int Stone : Across) {
    if (S * Index.AcrossKey(Stone) - 2 > Top)
      break;
    Top = std::min(Top, Anchor(Stone).Y);
  }
  for (auto K = Across.rbegin(); K != Across.rend(); ++K) {
    if (S * Index.AcrossKey(*K) + 2 + Below < Bottom)
      break;
    Bottom = std::max(Bottom, Anchor(*K).Y + Below);
  }
  IncludeRect({double(Left), double(Top), double(Right), double(Bottom)});
}

void TMapDisplay::IncludeStones() {
  // The bounds hold the corners' pixels, as the stones' boxes do, not the
  // corners: a corner between pixels rounds outward as often as inward.
  // Scaling, rounding and the way back to survey units each keep the order
  // of survey coordinates, so the extreme corners' pixels bound every
  // corner's, to the last bit.
  const TStoneIndex &Index = Records().StoneIndex();
  if (!Index.HasStones())
    return;
  const TrRect &B = Index.CornerBounds();
  TrPoint P;
  Transform({B.Left, B.Top}, P);
  IncludePoint({double(Round(P.X)), double(Round(P.Y))});
  Transform({B.Right, B.Bottom}, P);
  IncludePoint({double(Round(P.X)), double(Round(P.Y))});
}

void TMapDisplay::ComputeLandmarks() {
  TrPoint Q;
  for (TLandmarkOutline &L : FLandmarks) {
    L.Iterator->Reset();
    while (L.Iterator->Next()) {
      L.Iterator->Point(Q);
      L.Pixels[L.Iterator->Index] = {Round(Q.X), Round(Q.Y)};
      IncludePoint(Q);
    }
    L.Box = L.Pixels.empty() ? TRect{0, 0, -1, -1}
                             : TRect{L.Pixels[0].X, L.Pixels[0].Y, L.Pixels[0].X, L.Pixels[0].Y};
    for (const TPoint &P : L.Pixels)
      L.Box = {std::min(L.Box.Left, P.X), std::min(L.Box.Top, P.Y), std::max(L.Box.Right, P.X),
               std::max(L.Box.Bottom, P.Y)};
  }
}

double TMapDisplay::FitScale(int AWidth, int AHeight) const {
  return std::min(AWidth / Width(), AHeight / Height()) * Scale();
}

double TMapDisplay::WholeFitScale(int AWidth, int AHeight) const {
  double S = FitScale(AWidth, AHeight);
  if (!(std::isfinite(S) && S > 0))
    return S;
  // The probe measures on the same canvas: its font size is given back.
  const int KeptFontSize = FMeasure.FontSize();
  if (!FProbe)
    FProbe = std::make_unique<TMapDisplay>(Records(), FMeasure, FPixelsPerInch);
  double Before = S;
  bool Settled = false;
  for (int Step = 0; Step < 8 && !Settled; ++Step) {
    FProbe->SetScale(S);
    const double Next = FProbe->FitScale(AWidth, AHeight);
    if (!(std::isfinite(Next) && Next > 0))
      break;
    Settled = std::abs(Next - S) <= 1e-12 * S;
    Before = S;
    S = Next;
  }
  FMeasure.SetFontSize(KeptFontSize);
  // Names that show at one scale and not at the next can keep it from
  // settling: the smaller of the two fits either way.
  return Settled ? S : std::min(S, Before);
}

double TMapDisplay::CloseUpScale(int AWidth) const { return AWidth * Scale() / (3 * LabelWidth()); }

namespace {
// Shapes a display keeps, at most (some 1.3 MB): every stone's in a small cemetery; in a large
// one the stones share them, so that those of the views painted lately are at hand (a scroll's
// strips look at the same stones again and again).
constexpr size_t ShapeSlots = 16384;
} // namespace

TStoneShape TMapDisplay::StoneShape(int Stone) const {
  TW_REQUIRE(Stone >= 0 && Stone < Tables().StoneCount);
  if (FShapes.empty()) {
    const size_t Slots = std::min(size_t(Tables().StoneCount), ShapeSlots);
    FShapes.resize(Slots);
    FShapeStamps.assign(Slots, 0);
    FShapeStones.assign(Slots, -1);
  }
  const size_t Slot = size_t(Stone) & (ShapeSlots - 1);
  if (FShapeStamps[Slot] != FLayoutStamp || FShapeStones[Slot] != Stone) {
    FShapes[Slot] = WorkOutShape(Stone);
    FShapeStamps[Slot] = FLayoutStamp;
    FShapeStones[Slot] = Stone;
  }
  return FShapes[Slot];
}

TStoneShape TMapDisplay::WorkOutShape(int Stone) const {
  // As the stone iterator on this frame works them out, the same operations
  // in the same order, without its calls: a paint works out many.
  const TStoneRec &R = Tables().StoneTable[Stone];
  const double S = Scale();
  // A survey point to map pixels: a quarter turn, then the scale.
  auto ToMap = [S](const TrPoint &Q) { return TrPoint{S * Q.Y, S * -Q.X}; };
  TrPoint Centre, C[4];
  StoneSurveyPoints(Tables(), Stone, Centre, C);
  const TrPoint P = ToMap(Centre);
  for (TrPoint &K : C)
    K = ToMap(K);
  TStoneShape Shape;
  if (FLabelsFit) {
    Shape.LabelPos = LabelPos(R, P);
    const int X = Shape.LabelPos.X, Y = Shape.LabelPos.Y;
    Shape.Box.IncludeRect({X, Y, X + (*FWidths)[R.FamilyIndex1], Y + FLineHeight});
    Shape.Box.IncludeRect(
        {X, Y + FLineHeight, X + (*FWidths)[R.FamilyIndex2], Y + 2 * FLineHeight});
  }
  int Farthest = 0;
  for (int k = 0; k < 4; ++k) {
    Shape.Corners[k] = {Round(C[k].X), Round(C[k].Y)};
    const double DX = P.X - C[k].X, DY = P.Y - C[k].Y;
    Farthest = std::max(Farthest, int(Round(std::sqrt(DX * DX + DY * DY))));
  }
  // Twice the farthest corner, but never smaller than 15/96 inch.
  const int Radius = std::max(2 * Farthest, FMinRadius);
  Shape.Circle = {Round(P.X - Radius), Round(P.Y - Radius), Round(P.X + Radius),
                  Round(P.Y + Radius)};
  for (const TPoint &K : Shape.Corners)
    Shape.Box.IncludePoint(K);
  return Shape;
}

std::vector<TStoneShape> TMapDisplay::StoneShapes() const {
  std::vector<TStoneShape> Shapes(Tables().StoneCount);
  for (int i = 0; i < Tables().StoneCount; ++i)
    Shapes[i] = StoneShape(i);
  return Shapes;
}

void TMapDisplay::StonesNear(const TRect &R, std::vector<int> &Out, bool Circles) const {
  Out.clear();
  // A view of the whole map (the overview's) has every stone: no search.
  if (R.Left <= MinX() && R.Top <= MinY() && R.Right >= MaxX() && R.Bottom >= MaxY()) {
    Out.resize(size_t(Tables().StoneCount));
    std::iota(Out.begin(), Out.end(), 0);
    return;
  }
  // A stone's box, label and circle lie within its reach (survey units, at
  // most twice for the circle) and the label's and circle's own pixels of
  // its centre.
  // A label runs rightwards from its anchor: only stones left of R reach into it by a label's
  // width (a scroll's thin strip would otherwise look at many times the stones it shows).
  const double Near = 2 * FLineHeight + FMinRadius + 4, Leftwards = Near + FMaxWidth;
  const double Reach = (Circles ? 2 : 1) * Records().StoneIndex().Reach() + 1;
  const double S = Scale();
  // Map X is survey Y times the scale, map Y minus survey X.
  Records().StoneIndex().Query({-(R.Bottom + Near) / S - Reach, (R.Left - Leftwards) / S - Reach,
                                -(R.Top - Near) / S + Reach, (R.Right + Near) / S + Reach},
                               Out);
  std::sort(Out.begin(), Out.end());
}

int TMapDisplay::StoneAt(int X, int Y) const {
  StonesNear({X, Y, X, Y}, FNear, false);
  for (int i : FNear)
    if (StoneShape(i).Box.Contains(X, Y))
      return i;
  return -1;
}

void TMapDisplay::StonesIn(const TRect &R, std::vector<int> &Out) const {
  StonesNear(R, Out, false);
  Out.erase(std::remove_if(Out.begin(), Out.end(),
                           [&](int i) { return !StoneShape(i).Box.Intersects(R); }),
            Out.end());
}

TMapView TMapDisplay::WholeMapView(int AWidth, int AHeight) const {
  return View({Round(MinX()), Round(MinY())}, AWidth, AHeight);
}
