/*
 * Numbers the listed graves, builds and draws the key of a printed map page, and finds room on a
 * page for a block such as that key. TGraveNumbers works the numbers out once and DrawGraveNumbers
 * writes them beside the circles. LegendEntries collects what a view holds; TMapKey takes such
 * entries and fixes its size in the constructor, so a caller can choose a place before calling
 * Draw. TInkMap keeps a coarse picture of the page's ink, which FreePlace searches and Mark adds
 * to, so that later searches keep off blocks already placed.
 */
#include "printing/WalkingSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QPainter>

#include "base/Assertion.h"
#include "base/Round.h"
#include "display/LandmarkStyle.h"
#include "records/DBUnit.h"
#include "records/ListStates.h"

// People without a stone, or in a state other than lsListed and lsListedSelected, take no number.
// emplace succeeds just for a stone not seen before, and Next moves on only then, so the numbers
// have no gaps: listed people on stones 7, 7 and 4 give stone 7 the number 1 and stone 4 the
// number 2.
TGraveNumbers::TGraveNumbers(const TListStates &States) {
  if (!States.AnyListed())
    return;
  int Next = 1;
  for (int p = 0; p < States.Records().PersonCount(); ++p) {
    const uint8_t S = States.ListState(p);
    const int Stone = States.Records().Person(p).StoneIndex;
    if ((S == lsListed || S == lsListedSelected) && Stone >= 0 && FByStone.emplace(Stone, Next).second)
      ++Next;
  }
}

int TGraveNumbers::Of(int Stone) const {
  const auto It = FByStone.find(Stone);
  return It == FByStone.end() ? 0 : It->second;
}

void DrawGraveNumbers(TCanvas &Canvas, const TMapDisplay &Display, const TRect &View,
                      const TGraveNumbers &Numbers, int Size, bool WithKey) {
  if (Numbers.Count() == 0)
    return;
  std::vector<int> Stones;
  Display.StonesIn(View, Stones);
  const int KeptSize = Canvas.FontSize();
  const TColor KeptBrush = Canvas.BrushColor();
  // The size must be set before anything is measured, since H and the text widths below depend on
  // it.
  Canvas.SetFontSize(Size);
  Canvas.SetBrushColor(clWhite);
  const int H = Canvas.TextHeight("Xp");
  for (int Stone : Stones) {
    const int N = Numbers.Of(Stone);
    if (N == 0)
      continue;
    const TRect C = Display.StoneShape(Stone).Circle;
    // Left of the circle, level with its middle: the stone's label is on
    // its right.
    const std::string Text = WithKey ? std::to_string(N) + " " + Display.Records().StoneKey(Stone) : std::to_string(N);
    // TextOut is given the text's left edge, so the text's width comes off as well as the gap.
    // With C.Left 200, View.Left 50, H 16 and a text 20 wide, X is 200 - 50 - 2 - 20 = 128.
    const int X = C.Left - View.Left - std::max(1, H / 8) - Canvas.TextWidth(Text);
    const int Y = (C.Top + C.Bottom) / 2 - View.Top - H / 2;
    Canvas.TextOut(X, Y, Text);
  }
  Canvas.SetFontSize(KeptSize);
  Canvas.SetBrushColor(KeptBrush);
}

namespace {

bool Meets(const std::vector<TPoint> &Pixels, const TRect &R) {
  if (Pixels.empty())
    return false;
  int L = Pixels[0].X, T = Pixels[0].Y, Ri = L, B = T;
  for (const TPoint &P : Pixels) {
    L = std::min(L, P.X);
    Ri = std::max(Ri, P.X);
    T = std::min(T, P.Y);
    B = std::max(B, P.Y);
  }
  return L < R.Right && Ri >= R.Left && T < R.Bottom && B >= R.Top;
}

} // namespace

std::vector<TLegendEntry> LegendEntries(const TMapDisplay &Display, const TRect &View,
                                        const TListStates *States, TColor Selected,
                                        TColor Listed, bool Numbers) {
  std::vector<int> Stones;
  Display.StonesIn(View, Stones);
  // Without States the last two stay false, and the page gets neither circle entries nor the
  // number entry.
  bool AnyStone = false, AnyUnmarked = false, AnySelected = false, AnyListed = false;
  for (int i : Stones) {
    const TStoneRec &R = Display.Records().Stone(i);
    (R.Width != 0 || R.Depth != 0 ? AnyStone : AnyUnmarked) = true;
    if (States && States->ListedCount(i) > 0) {
      AnySelected = AnySelected || States->HasPersonOnStone(i, lsListedSelected);
      AnyListed = AnyListed || States->HasPersonOnStone(i, lsListed);
    }
  }
  std::vector<TLegendEntry> Out;
  if (AnyStone)
    Out.push_back({TLegendEntry::Stone, clBlack, "Stone"});
  if (AnyUnmarked)
    Out.push_back({TLegendEntry::Unmarked, clBlack, "Unmarked grave"});
  if (Selected == Listed) {
    if (AnySelected || AnyListed)
      Out.push_back({TLegendEntry::Circle, Listed, "Listed grave"});
  } else {
    if (AnySelected)
      Out.push_back({TLegendEntry::Circle, Selected, "Selected grave"});
    if (AnyListed)
      Out.push_back({TLegendEntry::Circle, Listed, "Listed grave"});
  }
  if (Numbers && (AnySelected || AnyListed))
    Out.push_back({TLegendEntry::Number, clBlack, "Grave number on the people pages"});
  // Each landmark by the name the records give it, once however many bear it.
  for (int L = 0; L < Display.LandmarkCount(); ++L) {
    const TLandmarkRec &Landmark = Display.Tables().Landmarks[L];
    const std::string Name = Landmark.Name;
    // The kind is compared too, so a landmark that happens to be named "Stone" is not taken for
    // the stone entry. Of several landmarks sharing a name, the first one in View gives the swatch
    // its colour.
    const bool Named = std::any_of(Out.begin(), Out.end(), [&](const TLegendEntry &E) {
      return E.Kind == TLegendEntry::Landmark && E.Text == Name;
    });
    if (!Named && !Name.empty() && Meets(Display.LandmarkPixels(L), View))
      Out.push_back({TLegendEntry::Landmark, LandmarkFill(Landmark), Name});
  }
  return Out;
}

// Starts from the power of ten at or below Most and tries 5, 2 and 1 times it, longest first: for
// 37 the power is 10, 50 is too long and 20 is returned. The tiny tolerance keeps a Most that
// rounding left just under 50 from dropping to 20, and the division by ten covers a power that
// rounding made too large.
double NiceMetres(double Most) {
  TW_REQUIRE(Most > 0 && std::isfinite(Most));
  double Power = std::pow(10.0, std::floor(std::log10(Most)));
  for (;;) {
    for (double Step : {5.0, 2.0, 1.0})
      if (Step * Power <= Most * (1 + 1e-12))
        return Step * Power;
    Power /= 10;
  }
}

namespace {

std::string MetresText(double Metres) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%g m", Metres);
  return Text;
}

constexpr int KeyFontSize = 8;

} // namespace

TMapKey::TMapKey(TCanvas &Canvas, std::vector<TLegendEntry> Entries, double PixelsPerUnit, int Dpi,
                 double NorthBearing, double MetresPerUnit)
    : FEntries(std::move(Entries)), FDpi(Dpi) {
  TW_REQUIRE(Dpi > 0 && PixelsPerUnit > 0);
  const int KeptSize = Canvas.FontSize();
  Canvas.SetFontSize(KeyFontSize);
  FLine = Canvas.TextHeight("Xp");
  FPad = FLine / 2;
  FSwatch = FLine;
  int TextWidth = 0;
  // The constructor has already moved Entries into FEntries, so only the member may be read here.
  for (const TLegendEntry &E : FEntries)
    TextWidth = std::max(TextWidth, Canvas.TextWidth(E.Text));
  FWidth = FPad + FSwatch + FPad + TextWidth + FPad;
  FHeight = FPad + int(FEntries.size()) * FLine + FPad;

  FNorth = std::isfinite(NorthBearing);
  FBearing = NorthBearing;
  // The bar is at most an inch and a half long. With Dpi 300, PixelsPerUnit 5 and MetresPerUnit
  // 0.5 a metre is 10 pixels, so 45 metres would fit; NiceMetres gives 20 and the bar is 200
  // pixels. A length of 0 or NaN fails the test and leaves FBarPixels at 0, which means no bar
  // everywhere else.
  if (MetresPerUnit > 0 && std::isfinite(MetresPerUnit)) {
    const double PixelsPerMetre = PixelsPerUnit / MetresPerUnit;
    FBarMetres = NiceMetres(1.5 * Dpi / PixelsPerMetre);
    FBarPixels = std::max(1, Round(FBarMetres * PixelsPerMetre));
  }
  if (FNorth || FBarPixels > 0) {
    FArrow = FNorth ? Dpi / 2 : 0;
    const int Label = FBarPixels > 0 ? Canvas.TextWidth(MetresText(FBarMetres)) : 0;
    // Draw centres the length text on the bar's right end, so half of that text sticks out and
    // needs room.
    const int Bar = FBarPixels > 0 ? FBarPixels + Label / 2 + FPad : 0;
    FWidth = std::max(FWidth, FPad + FArrow + (FArrow && Bar ? FPad : 0) + Bar + FPad);
    // Arrow and bar stand side by side, so the row is as high as the taller of them; the bar
    // counts as two lines, one for itself and one for its figures.
    FHeight += std::max(FArrow, FBarPixels > 0 ? 2 * FLine : 0) + (FEntries.empty() ? 0 : FPad);
  }
  Canvas.SetFontSize(KeptSize);
}

void TMapKey::Draw(TCanvas &Canvas, int Left, int Top) const {
  const int KeptSize = Canvas.FontSize();
  const int KeptWidth = Canvas.PenWidth();
  const TColor KeptBrush = Canvas.BrushColor();
  const TColor KeptPen = Canvas.PenColor();
  const TPenStyle KeptStyle = Canvas.PenStyle();
  const int Thin = std::max(1, FDpi / 150);
  Canvas.SetFontSize(KeyFontSize);
  Canvas.SetPenStyle(TPenStyle::psSolid);
  Canvas.SetPenColor(clBlack);
  Canvas.SetPenWidth(Thin);
  Canvas.SetBrushColor(clWhite);
  Canvas.Rectangle(Left, Top, Left + FWidth, Top + FHeight);

  int Y = Top + FPad;
  const int SX = Left + FPad;
  for (const TLegendEntry &E : FEntries) {
    const int Mid = Y + FLine / 2;
    Canvas.SetPenWidth(Thin);
    Canvas.SetPenStyle(TPenStyle::psSolid);
    switch (E.Kind) {
    case TLegendEntry::Stone:
      Canvas.SetBrushColor(E.Colour);
      Canvas.Rectangle(SX + FSwatch / 6, Mid - FSwatch / 5, SX + FSwatch * 5 / 6, Mid + FSwatch / 5);
      break;
    case TLegendEntry::Unmarked:
      Canvas.MoveTo(SX + FSwatch / 4, Mid - FSwatch / 4);
      Canvas.LineTo(SX + FSwatch * 3 / 4, Mid + FSwatch / 4);
      Canvas.MoveTo(SX + FSwatch * 3 / 4, Mid - FSwatch / 4);
      Canvas.LineTo(SX + FSwatch / 4, Mid + FSwatch / 4);
      break;
    case TLegendEntry::Circle:
      Canvas.SetPenStyle(TPenStyle::psClear);
      Canvas.SetBrushColor(E.Colour);
      Canvas.Ellipse(SX + 1, Y + 1, SX + FSwatch - 1, Y + FLine - 1);
      break;
    case TLegendEntry::Number: {
      Canvas.SetBrushColor(clWhite);
      const std::string One = "1";
      Canvas.TextOut(SX + (FSwatch - Canvas.TextWidth(One)) / 2, Y, One);
      break;
    }
    case TLegendEntry::Landmark:
      Canvas.SetBrushColor(E.Colour);
      Canvas.Rectangle(SX + FSwatch / 8, Mid - FSwatch / 3, SX + FSwatch * 7 / 8, Mid + FSwatch / 3);
      break;
    }
    Canvas.SetBrushColor(clWhite);
    Canvas.TextOut(SX + FSwatch + FPad, Y, E.Text);
    Y += FLine;
  }
  if (!FEntries.empty() && (FNorth || FBarPixels > 0))
    Y += FPad;

  if (FNorth) {
    const double Pi = 3.14159265358979323846;
    // With FBearing 90 the map's up is east, so DX is -1 and DY is 0 and the arrow points left. DY
    // is negated because device Y grows downwards.
    const double B = FBearing * Pi / 180;
    // Up on the map points FBearing degrees clockwise of north, so north
    // lies that far counter-clockwise of up.
    const double DX = -std::sin(B), DY = -std::cos(B);
    const double CX = SX + FArrow / 2.0, CY = Y + FArrow / 2.0;
    // Keeps the shaft a text line short of the arrow's square at both ends, which leaves room for
    // the N beyond the tip.
    const double Half = FArrow / 2.0 - FLine;
    const double Head = FLine * 0.8, Wing = FLine * 0.4;
    const TPoint Tip = {Round(CX + DX * Half), Round(CY + DY * Half)};
    Canvas.SetPenWidth(std::max(Thin, FDpi / 100));
    Canvas.MoveTo(Round(CX - DX * Half), Round(CY - DY * Half));
    Canvas.LineTo(Tip.X, Tip.Y);
    Canvas.SetPenWidth(Thin);
    Canvas.SetBrushColor(clBlack);
    // The two rear corners lie Head back from the tip along the shaft and Wing to either side,
    // (-DY, DX) being the direction across it.
    const TPoint Arrow[3] = {
        Tip,
        {Round(Tip.X - DX * Head - DY * Wing), Round(Tip.Y - DY * Head + DX * Wing)},
        {Round(Tip.X - DX * Head + DY * Wing), Round(Tip.Y - DY * Head - DX * Wing)}};
    Canvas.Polygon(Arrow, 3);
    Canvas.SetBrushColor(clWhite);
    const std::string N = "N";
    const double Out = Half + FLine * 0.6;
    Canvas.TextOut(Round(CX + DX * Out) - Canvas.TextWidth(N) / 2, Round(CY + DY * Out) - FLine / 2,
                   N);
  }
  if (FBarPixels > 0) {
    const int BX = SX + FArrow + (FArrow ? FPad : 0);
    // Centres the bar and its figures on the arrow's height: with FArrow 150 and FLine 40 they
    // start 35 pixels down.
    const int BY = Y + (std::max(FArrow, 2 * FLine) - 2 * FLine) / 2;
    const int Thick = std::max(2, FLine / 3);
    const int Half = FBarPixels / 2;
    Canvas.SetPenWidth(Thin);
    Canvas.SetBrushColor(clBlack);
    Canvas.Rectangle(BX, BY, BX + Half, BY + Thick);
    Canvas.SetBrushColor(clWhite);
    Canvas.Rectangle(BX + Half, BY, BX + FBarPixels, BY + Thick);
    const std::string Zero = "0", Length = MetresText(FBarMetres);
    Canvas.TextOut(BX - Canvas.TextWidth(Zero) / 2, BY + Thick + 1, Zero);
    Canvas.TextOut(BX + FBarPixels - Canvas.TextWidth(Length) / 2, BY + Thick + 1, Length);
  }

  Canvas.SetFontSize(KeptSize);
  Canvas.SetPenWidth(KeptWidth);
  Canvas.SetBrushColor(KeptBrush);
  Canvas.SetPenColor(KeptPen);
  Canvas.SetPenStyle(KeptStyle);
}

TInkMap::TInkMap(int PageWidth, int PageHeight, const std::function<void(QPainter &)> &Paint) {
  TW_REQUIRE(PageWidth > 0 && PageHeight > 0);
  // About a hundredth of an inch of a letter page: fine enough to see a
  // stone, coarse enough to cost little.
  const int W = std::min(PageWidth, 850);
  // Device pixels per grain: 6 for a page 5100 wide, and 1 for a page of 850 or fewer.
  FGrain = double(PageWidth) / W;
  FInk = QImage(W, std::max(1, int(std::ceil(PageHeight / FGrain))), QImage::Format_RGB32);
  FInk.fill(Qt::white);
  QPainter P(&FInk);
  // Lets Paint work in the page's device pixels while the image stores grains.
  P.scale(1 / FGrain, 1 / FGrain);
  Paint(P);
}

// An empty FSums means the counts must be rebuilt. Entry (X, Y) counts the inked grains in the
// first X columns and Y rows; the extra row and column of zeros let InkIn subtract without special
// cases at the edges. Run is the ink so far in the current row, and whatever is not pure white
// counts as ink.
const std::vector<int> &TInkMap::Sums() const {
  if (FSums.empty()) {
    const int W = FInk.width(), H = FInk.height();
    FSums.assign(size_t(W + 1) * size_t(H + 1), 0);
    for (int y = 0; y < H; ++y) {
      const auto *Row = reinterpret_cast<const QRgb *>(FInk.constScanLine(y));
      int Run = 0;
      for (int x = 0; x < W; ++x) {
        Run += Row[x] != 0xffffffffu;
        FSums[size_t(y + 1) * size_t(W + 1) + size_t(x + 1)] =
            FSums[size_t(y) * size_t(W + 1) + size_t(x + 1)] + Run;
      }
    }
  }
  return FSums;
}

// Rounds outwards, so a grain that R only touches is counted whole: with a grain of 6, pixels 10
// to 20 cover grains 1 to 3. A rectangle whose edges are reversed shrinks to nothing and holds no
// ink.
int TInkMap::InkIn(const TRect &R) const {
  const int L = int(std::floor(R.Left / FGrain)), T = int(std::floor(R.Top / FGrain));
  const int Ri = std::max(L, int(std::ceil(R.Right / FGrain)));
  const int B = std::max(T, int(std::ceil(R.Bottom / FGrain)));
  const int W = FInk.width(), H = FInk.height();
  // Grains off the page count as ink.
  const int CL = std::clamp(L, 0, W), CR = std::clamp(Ri, 0, W);
  const int CT = std::clamp(T, 0, H), CB = std::clamp(B, 0, H);
  // All grains of R less those left after clipping to the page.
  const int Outside = (Ri - L) * (B - T) - (CR - CL) * (CB - CT);
  const std::vector<int> &S = Sums();
  const auto At = [&](int X, int Y) { return S[size_t(Y) * size_t(W + 1) + size_t(X)]; };
  return Outside + At(CR, CB) - At(CL, CB) - At(CR, CT) + At(CL, CT);
}

void TInkMap::Mark(const TRect &R) {
  QPainter P(&FInk);
  P.scale(1 / FGrain, 1 / FGrain);
  P.fillRect(QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top), Qt::black);
  // Without this, Sums would go on returning the counts from before the block was marked.
  FSums.clear();
}

// Tries places about two grains apart, row by row. On equal distances the earlier one stays, so
// the upper and then the left place wins. Place is left as it was when nothing is found, as when
// the block does not fit between the margins.
bool TInkMap::FreePlace(int Width, int Height, int Margin, TRect &Place) const {
  const int PW = int(std::lround(FInk.width() * FGrain)), PH = int(std::lround(FInk.height() * FGrain));
  const int Step = std::max(1, int(std::ceil(2 * FGrain)));
  double Best = -1;
  for (int Y = Margin; Y + Height <= PH - Margin; Y += Step)
    for (int X = Margin; X + Width <= PW - Margin; X += Step) {
      const TRect R = {X, Y, X + Width, Y + Height};
      if (!Free(R))
        continue;
      // Out of the way: as near a corner as the map leaves room.
      const double DX = std::min(X, PW - X - Width), DY = std::min(Y, PH - Y - Height);
      const double Distance = std::hypot(DX, DY);
      if (Best < 0 || Distance < Best) {
        Best = Distance;
        Place = R;
      }
    }
  return Best >= 0;
}

// Looks at no ink; a caller can weigh the places with TInkMap::InkIn. On a page 1000 wide with
// Margin 50 and Width 200, the right-hand places run from 750 to 950.
std::vector<TRect> CornerPlaces(int PageWidth, int PageHeight, int Width, int Height, int Margin) {
  const int L = Margin, R = PageWidth - Margin - Width;
  const int T = Margin, B = PageHeight - Margin - Height;
  return {{L, T, L + Width, T + Height},
          {R, T, R + Width, T + Height},
          {L, B, L + Width, B + Height},
          {R, B, R + Width, B + Height}};
}
