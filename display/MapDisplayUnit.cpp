#include "display/MapDisplayUnit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Assertion.h"
#include "base/Round.h"

TMapDisplay::TMapDisplay(TCanvas &Measure, int APixelsPerInch)
    : FMeasure(Measure), FPixelsPerInch(APixelsPerInch), FStoneShapes(StoneCount) {
  TW_REQUIRE(APixelsPerInch > 0 && APixelsPerInch <= MaxPixelsPerInch);
  const TSurvey *Frame = this;
  FLandmarks[lmMeetingHouse].Iterator = std::make_unique<TMeetingHousePtIterator>(Frame);
  FLandmarks[lmGarage].Iterator = std::make_unique<TGaragePtIterator>(Frame);
  FLandmarks[lmStoneWall].Iterator = std::make_unique<TStoneWallPtIterator>(Frame);
  FLandmarks[lmPicketFence].Iterator = std::make_unique<TPicketFencePtIterator>(Frame);
  FLandmarks[lmIronFence].Iterator = std::make_unique<TIronFencePtIterator>(Frame);
  FLandmarks[lmDriveway1].Iterator = std::make_unique<TDriveway1PtIterator>(Frame);
  FLandmarks[lmDriveway2].Iterator = std::make_unique<TDriveway2PtIterator>(Frame);
  FLandmarks[lmDriveway3].Iterator = std::make_unique<TDriveway3PtIterator>(Frame);
  FLandmarks[lmDriveway4].Iterator = std::make_unique<TDriveway4PtIterator>(Frame);
  FLandmarks[lmDriveway5].Iterator = std::make_unique<TDriveway5PtIterator>(Frame);
  FLandmarks[lmDriveway6].Iterator = std::make_unique<TDriveway6PtIterator>(Frame);
  for (TLandmarkOutline &L : FLandmarks)
    L.Pixels.resize(L.Iterator->Count());

  // The widest name is still the empty entry 0 here, so this first layout
  // always keeps size 10; it only gives the windows bounds to scale from.
  Layout();

  int Widest = -1;
  for (int i = 0; i < FamilyNameCount; ++i) {
    const int W = FMeasure.TextWidth(FamilyNames[i]);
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
    if (FMeasure.TextWidth(FamilyNames[FWidestNameIndex]) > LabelWidth())
      --FLabelFontSize;
    else
      FLabelsFit = true;
  }
  if (!FLabelsFit)
    FLabelFontSize = -1;

  FPixelPass = false;
  Clear();
  ComputeGeometry();

  FPixelPass = true;
  for (TStoneShape &S : FStoneShapes)
    S.Box.Clear();
  ComputeGeometry();
}

void TMapDisplay::ComputeGeometry() {
  const int MinRadius = Round(FPixelsPerInch * 15.0 / 96);
  if (FLabelsFit)
    ComputeLabels();
  ComputeStones(MinRadius);
  ComputeLandmarks();
}

void TMapDisplay::ComputeLabels() {
  const int LineHeight = FMeasure.TextHeight("Xp");
  const int KeptSize = FMeasure.FontSize();
  FMeasure.SetFontSize(FLabelFontSize);

  // Each name is measured once per pass, not once per stone; the canvas's
  // text height is the font's line height, whatever the text.
  std::vector<int> Widths(FamilyNameCount, -1);
  const int TextHeight = FMeasure.TextHeight("");

  // A label line's rectangle goes into the map's bounds (extent pass) or
  // into its stone's box (pixel pass).
  auto IncludeLine = [&](TStoneShape &Shape, int X, int Y, int FamilyIndex) {
    int &Width = Widths[FamilyIndex];
    if (Width < 0)
      Width = FMeasure.TextWidth(FamilyNames[FamilyIndex]);
    const int Right = X + Width;
    const int Bottom = Y + TextHeight;
    if (FPixelPass)
      Shape.Box.IncludeRect({X, Y, Right, Bottom});
    else
      IncludeRect({double(X), double(Y), double(Right), double(Bottom)});
  };

  TrPoint P;
  Stones->Reset();
  while (Stones->Next()) {
    TStoneShape &Shape = FStoneShapes[Stones->Index];
    Stones->CenterPoint(P);
    if (Stones->HasSize())
      Shape.LabelPos = {Round(P.X + Stones->Depth() * Scale()),
                        Round(P.Y - (Stones->Width() / 2.0) * Scale())};
    else
      Shape.LabelPos = {Round(P.X + 6 * Scale()), Round(P.Y - 1.5 * Scale())};
    IncludeLine(Shape, Shape.LabelPos.X, Shape.LabelPos.Y, Stones->FamilyIndex1());
    IncludeLine(Shape, Shape.LabelPos.X, Shape.LabelPos.Y + LineHeight, Stones->FamilyIndex2());
  }

  FMeasure.SetFontSize(KeptSize);
}

void TMapDisplay::ComputeStones(int MinRadius) {
  TrPoint C[4];
  TrPoint P;
  Stones->Reset();
  while (Stones->Next()) {
    Stones->Corner1(C[0]);
    Stones->Corner2(C[1]);
    Stones->Corner3(C[2]);
    Stones->Corner4(C[3]);
    if (FPixelPass) {
      TStoneShape &Shape = FStoneShapes[Stones->Index];
      Stones->CenterPoint(P);
      int Farthest = 0;
      for (int k = 0; k < 4; ++k) {
        Shape.Corners[k] = {Round(C[k].X), Round(C[k].Y)};
        const double DX = P.X - C[k].X, DY = P.Y - C[k].Y;
        Farthest = std::max(Farthest, int(Round(std::sqrt(DX * DX + DY * DY))));
      }
      // Twice the farthest corner, but never smaller than 15/96 inch.
      const int R = std::max(2 * Farthest, MinRadius);
      Shape.Circle = {Round(P.X - R), Round(P.Y - R), Round(P.X + R), Round(P.Y + R)};
      for (const TPoint &K : Shape.Corners)
        Shape.Box.IncludePoint(K);
    } else {
      for (const TrPoint &K : C)
        IncludePoint(K);
    }
  }
}

void TMapDisplay::ComputeLandmarks() {
  static const TLandmarkSlot Order[] = {lmMeetingHouse, lmGarage,    lmIronFence, lmStoneWall,
                                        lmPicketFence,  lmDriveway1, lmDriveway2, lmDriveway3,
                                        lmDriveway4,    lmDriveway5, lmDriveway6};
  TrPoint Q;
  for (TLandmarkSlot Slot : Order) {
    TLandmarkOutline &L = FLandmarks[Slot];
    L.Iterator->Reset();
    while (L.Iterator->Next()) {
      L.Iterator->Point(Q);
      L.Pixels[L.Iterator->Index] = {Round(Q.X), Round(Q.Y)};
      if (!FPixelPass)
        IncludePoint(Q);
    }
  }
}

double TMapDisplay::FitScale(int AWidth, int AHeight) const {
  return std::min(AWidth / Width(), AHeight / Height()) * Scale();
}

double TMapDisplay::CloseUpScale(int AWidth) const { return AWidth * Scale() / (3 * LabelWidth()); }

int TMapDisplay::StoneAt(int X, int Y) const {
  for (int i = 0; i < StoneCount; ++i)
    if (FStoneShapes[i].Box.Contains(X, Y))
      return i;
  return -1;
}

const TStoneShape &TMapDisplay::StoneShape(int Stone) const {
  TW_REQUIRE(Stone >= 0 && Stone < StoneCount);
  return FStoneShapes[Stone];
}

TMapView TMapDisplay::WholeMapView(int AWidth, int AHeight) const {
  return View({Round(MinX()), Round(MinY())}, AWidth, AHeight);
}

// ---- Painting ----

void TMapDisplay::DrawLandmarks(TCanvas &Canvas, const TRect &Rect) const {
  struct TFill {
    TLandmarkSlot Slot;
    TColor Colour;
  };
  static const TFill Fills[] = {
      {lmMeetingHouse, clRed},  {lmGarage, clAqua},     {lmStoneWall, clWhite},
      {lmPicketFence, clWhite}, {lmIronFence, clBlack}, {lmDriveway1, clBlack},
      {lmDriveway2, clBlack},   {lmDriveway3, clBlack}, {lmDriveway4, clBlack},
      {lmDriveway5, clBlack},   {lmDriveway6, clBlack}};

  const TColor KeptBrush = Canvas.BrushColor();
  std::vector<TPoint> Moved;
  for (const TFill &F : Fills) {
    const std::vector<TPoint> &Pixels = FLandmarks[F.Slot].Pixels;
    Moved.resize(Pixels.size());
    for (size_t k = 0; k < Pixels.size(); ++k)
      Moved[k] = {Pixels[k].X - Rect.Left, Pixels[k].Y - Rect.Top};
    Canvas.SetBrushColor(F.Colour);
    Canvas.Polygon(Moved.data(), int(Moved.size()));
  }
  Canvas.SetBrushColor(KeptBrush);
}

void TMapDisplay::DrawHighlights(TCanvas &Canvas, const TRect &Rect, const TListStates &States,
                                 TColor SelectedColour, TColor ListedColour,
                                 int RingWidth) const {
  TW_REQUIRE(RingWidth >= 0);
  const TPenStyle KeptPen = Canvas.PenStyle();
  const TColor KeptBrush = Canvas.BrushColor();
  const TColor KeptPenColour = Canvas.PenColor();
  const int KeptPenWidth = Canvas.PenWidth();
  if (RingWidth > 0) {
    Canvas.SetPenStyle(TPenStyle::psSolid);
    Canvas.SetPenColor(clBlack);
    Canvas.SetPenWidth(RingWidth);
  } else {
    Canvas.SetPenStyle(TPenStyle::psClear);
  }

  // Listed first, selected on top: a stone with both shows the selection.
  const struct {
    TColor Colour;
    uint8_t State;
  } Passes[] = {{ListedColour, lsListed}, {SelectedColour, lsListedSelected}};
  for (const auto &Pass : Passes) {
    Canvas.SetBrushColor(Pass.Colour);
    for (int i = 0; i < StoneCount; ++i) {
      const TStoneShape &S = FStoneShapes[i];
      if (States.ListedCount(i) > 0 && S.Box.Intersects(Rect) &&
          States.HasPersonOnStone(i, Pass.State))
        Canvas.Ellipse(S.Circle.Left - Rect.Left, S.Circle.Top - Rect.Top,
                        S.Circle.Right - Rect.Left, S.Circle.Bottom - Rect.Top);
    }
  }

  Canvas.SetPenStyle(KeptPen);
  Canvas.SetPenColor(KeptPenColour);
  Canvas.SetPenWidth(KeptPenWidth);
  Canvas.SetBrushColor(KeptBrush);
}

void TMapDisplay::DrawStones(TCanvas &Canvas, const TRect &Rect, TColor StoneColour,
                             TColor LabelColour, bool HideLabels) const {
  if (FLabelsFit && !HideLabels) {
    const int KeptSize = Canvas.FontSize();
    const TColor KeptBrush = Canvas.BrushColor();
    Canvas.SetFontSize(FLabelFontSize);
    Canvas.SetBrushColor(LabelColour);
    const int LineHeight = Canvas.TextHeight("Xp");
    for (int i = 0; i < StoneCount; ++i) {
      const TStoneShape &S = FStoneShapes[i];
      if (!S.Box.Intersects(Rect))
        continue;
      const int X = S.LabelPos.X - Rect.Left;
      const int Y = S.LabelPos.Y - Rect.Top;
      Canvas.TextOut(X, Y, FamilyNames[StoneTable[i].FamilyIndex1]);
      Canvas.TextOut(X, Y + LineHeight, FamilyNames[StoneTable[i].FamilyIndex2]);
    }
    Canvas.SetFontSize(KeptSize);
    Canvas.SetBrushColor(KeptBrush);
  }

  const TColor KeptBrush = Canvas.BrushColor();
  Canvas.SetBrushColor(StoneColour);
  TPoint K[4];
  for (int i = 0; i < StoneCount; ++i) {
    const TStoneShape &S = FStoneShapes[i];
    if (!S.Box.Intersects(Rect))
      continue;
    for (int k = 0; k < 4; ++k)
      K[k] = {S.Corners[k].X - Rect.Left, S.Corners[k].Y - Rect.Top};
    if (StoneTable[i].Width != 0 || StoneTable[i].Depth != 0) {
      Canvas.Polygon(K, 4);
    } else {
      // An unmarked grave: a cross, not a filled shape.
      Canvas.MoveTo(K[0].X, K[0].Y);
      Canvas.LineTo(K[2].X, K[2].Y);
      Canvas.MoveTo(K[1].X, K[1].Y);
      Canvas.LineTo(K[3].X, K[3].Y);
    }
  }
  Canvas.SetBrushColor(KeptBrush);
}

void TMapDisplay::PaintView(TCanvas &Canvas, const TMapView &View, const TListStates *Highlights,
                            TColor Background) const {
  // The view must be of this layout.
  TW_REQUIRE(View.Scale == Scale() && View.PixelsPerInch == FPixelsPerInch);
  const TRect Rect = View.Rect();
  DrawLandmarks(Canvas, Rect);
  if (Highlights)
    DrawHighlights(Canvas, Rect, *Highlights, clYellow, clListedYellow);
  DrawStones(Canvas, Rect, clBlack, Background, false);
}
