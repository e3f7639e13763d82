// The map display's painting: landmarks, the listed people's circles and the
// stones with their labels, from the shapes a layout works out.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "base/Assertion.h"
#include "display/LandmarkStyle.h"
#include "display/MapDisplayUnit.h"
#include "records/StoneIndex.h"

namespace {

bool Meets(const TRect &A, const TRect &B) {
  return A.Left <= B.Right && B.Left <= A.Right && A.Top <= B.Bottom && B.Top <= A.Bottom;
}

TRect Grown(const TRect &R, int By) {
  return {R.Left - By, R.Top - By, R.Right + By, R.Bottom + By};
}

TRect BoxRect(const TiExtent &Box) {
  return {Box.LowCorner.X, Box.LowCorner.Y, Box.HighCorner.X, Box.HighCorner.Y};
}

} // namespace

void TMapDisplay::CirclesLeftOut(const TRect &Rect, const TRect &Clip, const TListStates &States,
                                 std::vector<TRect> &Out) const {
  Out.clear();
  if (!States.AnyListed())
    return;
  // A box that misses Rect has every corner's pixel beyond one side, so its
  // stone's centre lies more than half a pixel beyond that side, and its
  // circle reaches at most Radius from the centre: only centres in a band
  // along a side, near Clip, can be left out; none beyond a side that the
  // map's bounds, which hold every box, do not pass.
  const double S = Scale();
  const int Radius = std::max(2 * int(std::ceil(Records().StoneIndex().Reach() * S)) + 1, FMinRadius);
  const TRect Near = Grown(Clip, Radius + 3);
  const double Slack = 0.25; // for the way to survey units
  const struct {
    bool Passed;
    TrRect Band;
  } Sides[] = {
      {Rect.Left > MinX() + 0.5,
       {double(Near.Left), double(Near.Top), Rect.Left - Slack, double(Near.Bottom)}},
      {Rect.Right < MaxX() - 0.5,
       {Rect.Right + Slack, double(Near.Top), double(Near.Right), double(Near.Bottom)}},
      {Rect.Top > MinY() + 0.5,
       {double(Near.Left), double(Near.Top), double(Near.Right), Rect.Top - Slack}},
      {Rect.Bottom < MaxY() - 0.5,
       {double(Near.Left), Rect.Bottom + Slack, double(Near.Right), double(Near.Bottom)}}};
  auto Beyond = [&Rect](int Side, const TiExtent &Box) {
    switch (Side) {
    case 0:
      return Box.HighCorner.X < Rect.Left;
    case 1:
      return Box.LowCorner.X > Rect.Right;
    case 2:
      return Box.HighCorner.Y < Rect.Top;
    default:
      return Box.LowCorner.Y > Rect.Bottom;
    }
  };
  const std::vector<int> &Listed = States.ListedStones();
  for (int Side = 0; Side < 4; ++Side) {
    const TrRect &B = Sides[Side].Band;
    if (!Sides[Side].Passed || B.Left > B.Right || B.Top > B.Bottom)
      continue;
    // Map X is survey Y times the scale, map Y minus survey X.
    FNear.clear();
    Records().StoneIndex().Query({-B.Bottom / S, B.Left / S, -B.Top / S, B.Right / S}, FNear);
    if (Listed.size() < FNear.size())
      FNear = Listed;
    TRect Area{};
    bool Any = false;
    for (int i : FNear) {
      if (States.ListedCount(i) == 0)
        continue;
      const TStoneShape Shape = StoneShape(i);
      const TRect C = Grown(Shape.Circle, 2);
      if (!Beyond(Side, Shape.Box) || !Meets(C, Clip))
        continue;
      Area = Any ? TRect{std::min(Area.Left, C.Left), std::min(Area.Top, C.Top),
                         std::max(Area.Right, C.Right), std::max(Area.Bottom, C.Bottom)}
                 : C;
      Any = true;
    }
    if (Any)
      Out.push_back({std::max(Area.Left, Clip.Left), std::max(Area.Top, Clip.Top),
                     std::min(Area.Right, Clip.Right), std::min(Area.Bottom, Clip.Bottom)});
  }
}

void TMapDisplay::DrawLandmarks(TCanvas &Canvas, const TRect &Rect, const TRect *Clip) const {
  const TColor KeptBrush = Canvas.BrushColor();
  // The outline's pen reaches past its points by its width, and a line's
  // pixels round either way: room enough that nothing culled could show.
  const TRect &Area = Clip ? *Clip : Rect;
  const int Room = Canvas.PenWidth() + 2;
  std::vector<TPoint> Moved;
  for (size_t L = 0; L < FLandmarks.size(); ++L) {
    const TRect &B = FLandmarks[L].Box;
    if (B.Right + Room < Area.Left || B.Left - Room > Area.Right || B.Bottom + Room < Area.Top ||
        B.Top - Room > Area.Bottom)
      continue;
    const std::vector<TPoint> &Pixels = FLandmarks[L].Pixels;
    Moved.resize(Pixels.size());
    for (size_t k = 0; k < Pixels.size(); ++k)
      Moved[k] = {Pixels[k].X - Rect.Left, Pixels[k].Y - Rect.Top};
    Canvas.SetBrushColor(LandmarkFill(Tables().Landmarks[L]));
    Canvas.Polygon(Moved.data(), int(Moved.size()));
  }
  Canvas.SetBrushColor(KeptBrush);
}

void TMapDisplay::DrawHighlights(TCanvas &Canvas, const TRect &Rect, const TListStates &States,
                                 TColor SelectedColour, TColor ListedColour, int RingWidth,
                                 const TRect *Clip) const {
  TW_REQUIRE(RingWidth >= 0);
  if (!States.AnyListed())
    return;
  // The listed graves near what is painted: from the listed stones or from
  // the index, whichever names fewer.
  const std::vector<int> &Listed = States.ListedStones();
  StonesNear(Clip ? *Clip : Rect, FNear);
  if (Listed.size() < FNear.size()) {
    FNear = Listed;
    std::sort(FNear.begin(), FNear.end());
  }
  // Each grave's circle and whether it holds the selection, for both passes.
  struct TCircle {
    TRect Circle;
    bool Selected;
    bool Listed;
  };
  std::vector<TCircle> Circles;
  for (int i : FNear) {
    if (States.ListedCount(i) == 0)
      continue;
    const TStoneShape S = StoneShape(i);
    if (!S.Box.Intersects(Rect) || (Clip && !Meets(Grown(S.Circle, RingWidth + 2), *Clip)))
      continue;
    Circles.push_back({S.Circle, States.HasPersonOnStone(i, lsListedSelected),
                       States.HasPersonOnStone(i, lsListed)});
  }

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

  // A pass of one colour without rings covers the same pixels however often
  // a circle comes in it: far out, where many graves share one, each is
  // drawn once. Among a few circles finding those costs more than it saves.
  constexpr size_t ManyCircles = 4096;
  std::vector<bool> Again(Circles.size(), false);
  if (RingWidth == 0 && Circles.size() > ManyCircles) {
    std::vector<int> Order(Circles.size());
    for (size_t k = 0; k < Order.size(); ++k)
      Order[k] = int(k);
    auto Key = [&](int k) {
      const TRect &R = Circles[k].Circle;
      return std::make_tuple(R.Left, R.Top, R.Right, R.Bottom, k);
    };
    std::sort(Order.begin(), Order.end(), [&](int A, int B) { return Key(A) < Key(B); });
    for (size_t k = 1; k < Order.size(); ++k)
      Again[Order[k]] = Circles[Order[k]].Circle == Circles[Order[k - 1]].Circle &&
                        Circles[Order[k]].Selected == Circles[Order[k - 1]].Selected &&
                        Circles[Order[k]].Listed == Circles[Order[k - 1]].Listed;
  }

  // Listed first, selected on top: a stone with both shows the selection.
  for (const bool Selected : {false, true}) {
    Canvas.SetBrushColor(Selected ? SelectedColour : ListedColour);
    for (size_t k = 0; k < Circles.size(); ++k) {
      const TCircle &C = Circles[k];
      if ((Selected ? C.Selected : C.Listed) && !Again[k])
        Canvas.Ellipse(C.Circle.Left - Rect.Left, C.Circle.Top - Rect.Top,
                       C.Circle.Right - Rect.Left, C.Circle.Bottom - Rect.Top);
    }
  }

  Canvas.SetPenStyle(KeptPen);
  Canvas.SetPenColor(KeptPenColour);
  Canvas.SetPenWidth(KeptPenWidth);
  Canvas.SetBrushColor(KeptBrush);
}

void TMapDisplay::DrawStones(TCanvas &Canvas, const TRect &Rect, TColor StoneColour,
                             TColor LabelColour, bool HideLabels, const TRect *Clip) const {
  StonesNear(Clip ? *Clip : Rect, FNear, false);
  const bool Labels = FLabelsFit && !HideLabels;
  // Labels first, all of them, then the stones over them; the shapes are
  // kept for the second pass only then (far out they are most of the map).
  std::vector<TStoneShape> &Shapes = FNearShapes;
  Shapes.clear();
  if (Labels) {
    Shapes.reserve(FNear.size());
    for (int i : FNear)
      Shapes.push_back(StoneShape(i));
  }
  if (Labels) {
    const int KeptSize = Canvas.FontSize();
    const TColor KeptBrush = Canvas.BrushColor();
    Canvas.SetFontSize(FLabelFontSize);
    Canvas.SetBrushColor(LabelColour);
    const int LineHeight = Canvas.TextHeight("Xp");
    // Glyphs may reach a little beyond the measured text.
    const int Overhang = LineHeight + 4;
    for (size_t k = 0; k < FNear.size(); ++k) {
      const TStoneShape &S = Shapes[k];
      if (!S.Box.Intersects(Rect) || (Clip && !Meets(Grown(BoxRect(S.Box), Overhang), *Clip)))
        continue;
      const int i = FNear[k];
      const int X = S.LabelPos.X - Rect.Left;
      const int Y = S.LabelPos.Y - Rect.Top;
      Canvas.TextOut(X, Y, Tables().FamilyNames[Tables().StoneTable[i].FamilyIndex1]);
      Canvas.TextOut(X, Y + LineHeight, Tables().FamilyNames[Tables().StoneTable[i].FamilyIndex2]);
    }
    Canvas.SetFontSize(KeptSize);
    Canvas.SetBrushColor(KeptBrush);
  }

  const TColor KeptBrush = Canvas.BrushColor();
  Canvas.SetBrushColor(StoneColour);
  // Far out a stone is one pixel, of the pen's colour; when that is the
  // fill's too, no stone's order shows, and they are drawn all at once.
  const bool Dots = Canvas.DrawsPixelLines() && Canvas.PenColor() == StoneColour;
  std::vector<TPoint> Single;
  TPoint K[4];
  TStoneShape Worked;
  for (size_t n = 0; n < FNear.size(); ++n) {
    if (!Labels)
      Worked = StoneShape(FNear[n]);
    const TStoneShape &S = Labels ? Shapes[n] : Worked;
    if (!S.Box.Intersects(Rect) || (Clip && !Meets(Grown(BoxRect(S.Box), 2), *Clip)))
      continue;
    const int i = FNear[n];
    for (int k = 0; k < 4; ++k)
      K[k] = {S.Corners[k].X - Rect.Left, S.Corners[k].Y - Rect.Top};
    if (Dots && K[0] == K[1] && K[0] == K[2] && K[0] == K[3]) {
      Single.push_back(K[0]);
      continue;
    }
    if (Tables().StoneTable[i].Width != 0 || Tables().StoneTable[i].Depth != 0) {
      Canvas.Polygon(K, 4);
    } else {
      // An unmarked grave: a cross, not a filled shape.
      Canvas.MoveTo(K[0].X, K[0].Y);
      Canvas.LineTo(K[2].X, K[2].Y);
      Canvas.MoveTo(K[1].X, K[1].Y);
      Canvas.LineTo(K[3].X, K[3].Y);
    }
  }
  if (!Single.empty())
    Canvas.Pixels(Single.data(), int(Single.size()));
  Canvas.SetBrushColor(KeptBrush);
  // Kept for the next paint, unless a large labelled page made them many.
  constexpr size_t MostKeptNearShapes = 65536;
  if (Shapes.capacity() > MostKeptNearShapes)
    std::vector<TStoneShape>().swap(Shapes);
}

void TMapDisplay::PaintView(TCanvas &Canvas, const TMapView &View, const TListStates *Highlights,
                            TColor Background, const TRect *Clip) const {
  // The view must be of this layout.
  TW_REQUIRE(View.Scale == Scale() && View.PixelsPerInch == FPixelsPerInch);
  const TRect Rect = View.Rect();
  DrawLandmarks(Canvas, Rect, Clip);
  if (Highlights)
    DrawHighlights(Canvas, Rect, *Highlights, clYellow, clListedYellow, 0, Clip);
  DrawStones(Canvas, Rect, clBlack, Background, false, Clip);
}
