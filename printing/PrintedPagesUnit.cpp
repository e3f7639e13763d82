#include "printing/PrintedPagesUnit.h"

#include <algorithm>
#include <climits>
#include <string>

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include "base/Assertion.h"
#include "base/Round.h"
#include "display/MapDisplayUnit.h"
#include "records/ListStates.h"
#include "records/SurveyUnit.h"
#include "printing/WalkingSheet.h"

const char *TitleLine(const TRecordSet &Records, int Index) {
  TW_REQUIRE(Index >= 0 && Index < TitleLineCount);
  // The record checks insist on four lines; a set with fewer prints blanks.
  const TRecordTables &R = Records.Tables();
  return Index < R.TitleLineCount ? R.TitleLines[Index] : "";
}

const char *const AreaCaptionLines[2] = {"Area Shown In", "Detail Map"};

namespace {

bool Overlap(const TRect &A, const TRect &B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// Layout state of one document: text column, current line, title box and
// the running page number.
class TPagePrinter {
public:
  TPagePrinter(TCanvas &ACanvas, const QSize &Page, const std::function<void()> &ANewPage,
               const TListStates &AStates)
      : Canvas(ACanvas), Display(AStates.Records(), ACanvas, ACanvas.Device()->logicalDpiY()), States(AStates),
        Numbers(AStates), NextPage(ANewPage), PW(Page.width()), PH(Page.height()),
        DX(ACanvas.Device()->logicalDpiX()), DY(ACanvas.Device()->logicalDpiY()) {}

  void NewPage() {
    NextPage();
    ++PageNumber;
  }
  void CemeteryMapPage(bool MarkDetailArea, bool Highlights, const TDetailArea &A);
  void DetailMapPage(bool Highlights, bool Rings, const TPreviewView &Preview);
  void PeoplePages();

  int PageNumber = 1;
  TPrintedBlocks Blocks;

private:
  void PrintCentredLine(const std::string &Text);
  void PrintInfoLine(const std::string &Text);
  // Each returns the rectangle its ink covers; measuring only, it draws nothing.
  TRect MarkArea(const TDetailArea &A);
  TRect TitleBlock(int AtX, int AtY);
  // A map page's map as it prints, onto C.
  void DrawMap(TCanvas &C, const TRect &V, bool Highlights, bool Detail, int RingWidth);
  TInkMap InkOf(const TRect &V, bool Highlights, bool Detail, int RingWidth);
  // The key of what the page shows in V, where it covers least.
  // Beside: a block the key would best stand next to, when there is one.
  TRect PlaceKey(TInkMap &Ink, const TRect &V, bool Highlights, bool Detail, const TRect *Beside);

  TCanvas &Canvas;
  // The printer's own layout: the least highlight circle is a fraction of
  // an inch of this device, and labels are measured on it.
  TMapDisplay Display;
  const TListStates &States;
  const TGraveNumbers Numbers;
  const std::function<void()> &NextPage;
  const int PW, PH, DX, DY;
  int X = 0;
  int Y = 0;
  int BoxLeft = INT_MAX;
  int BoxRight = -INT_MAX;
  bool Measuring = false;
};

void TPagePrinter::PrintCentredLine(const std::string &Text) {
  const int S = Canvas.TextWidth(Text) / 2;
  if (!Measuring)
    Canvas.TextOut(X - S, Y, Text);
  Y += Canvas.TextHeight("Xp");
  const int M = Canvas.TextWidth("XX");
  BoxLeft = std::min(BoxLeft, X - S - M);
  BoxRight = std::max(BoxRight, X + S + M);
}

void TPagePrinter::PrintInfoLine(const std::string &Text) {
  Canvas.TextOut(X, Y, Text);
  Y += Canvas.TextHeight("Xp");
  if (Y > PH - DY) {
    NewPage();
    Y = DY;
    const std::string Number = "p. " + std::to_string(PageNumber);
    Canvas.TextOut(PW - DX - Canvas.TextWidth(Number), Y, Number);
  }
}

TRect TPagePrinter::MarkArea(const TDetailArea &A) {
  const TRect D = AreaRect(A, Display.Width(), Display.Height());
  if (!Measuring) {
    const int KeptWidth = Canvas.PenWidth();
    Canvas.SetPenWidth(4);
    Canvas.Rectangle(D.Left, D.Top, D.Right, D.Bottom);
    Canvas.SetPenWidth(KeptWidth);
  }

  const int KeptSize = Canvas.FontSize();
  Canvas.SetFontSize(10);
  X = D.Left + (D.Right - D.Left) / 2;
  const int T = Canvas.TextHeight("Xp");
  // Below the rectangle, except in the upper part of the page (but not at
  // its very top), where the captions end half a line above it.
  if (D.Top < PH * 75 / 1100)
    Y = D.Bottom + T / 2;
  else if (D.Bottom < PH * 475 / 1100)
    Y = D.Top - (5 * T) / 2;
  else
    Y = D.Bottom + T / 2;
  const int CaptionTop = Y;
  BoxLeft = INT_MAX;
  BoxRight = -INT_MAX;
  for (const char *Line : AreaCaptionLines)
    PrintCentredLine(Line);
  Canvas.SetFontSize(KeptSize);
  return {std::min(D.Left, BoxLeft) - 2, std::min(D.Top, CaptionTop) - 2,
          std::max(D.Right, BoxRight) + 2, std::max(D.Bottom, Y) + 2};
}

TRect TPagePrinter::TitleBlock(int AtX, int AtY) {
  X = AtX;
  Y = AtY;
  const int KeptSize = Canvas.FontSize();
  Canvas.SetFontSize(12);
  const int Top = Y - Canvas.TextHeight("Xp");
  BoxLeft = INT_MAX;
  BoxRight = -INT_MAX;
  PrintCentredLine(TitleLine(States.Records(), 0));
  PrintCentredLine(TitleLine(States.Records(), 1));
  Canvas.SetFontSize(10);
  Y += Canvas.TextHeight("Xp");
  PrintCentredLine(TitleLine(States.Records(), 2));
  PrintCentredLine(TitleLine(States.Records(), 3));
  Canvas.SetFontSize(12);
  const int Bottom = Y + Canvas.TextHeight("Xp");
  Canvas.SetFontSize(KeptSize);

  if (!Measuring) {
    const int KeptWidth = Canvas.PenWidth();
    Canvas.SetPenWidth(10);
    Canvas.MoveTo(BoxLeft, Top);
    Canvas.LineTo(BoxRight, Top);
    Canvas.LineTo(BoxRight, Bottom);
    Canvas.LineTo(BoxLeft, Bottom);
    Canvas.LineTo(BoxLeft, Top);
    Canvas.SetPenWidth(KeptWidth);
  }
  // The frame's pen reaches half its width outside the box.
  return {BoxLeft - 5, Top - 5, BoxRight + 6, Bottom + 6};
}

void TPagePrinter::DrawMap(TCanvas &C, const TRect &V, bool Highlights, bool Detail,
                           int RingWidth) {
  Display.DrawLandmarks(C, V);
  if (Highlights) {
    if (Detail)
      Display.DrawHighlights(C, V, States, clYellow, clListedYellow, RingWidth);
    else
      Display.DrawHighlights(C, V, States, clBlack, clBlack);
  }
  Display.DrawStones(C, V, clBlack, clWhite, !Detail);
  if (Highlights)
    DrawGraveNumbers(C, Display, V, Numbers, Detail ? 9 : 8, Detail);
}

TInkMap TPagePrinter::InkOf(const TRect &V, bool Highlights, bool Detail, int RingWidth) {
  return TInkMap(PW, PH, [&](QPainter &P) {
    // Laid out on the page's device, drawn small.
    TCanvas Small(Canvas.Device());
    Small.Attach(&P);
    DrawMap(Small, V, Highlights, Detail, RingWidth);
    Small.End();
  });
}

TRect TPagePrinter::PlaceKey(TInkMap &Ink, const TRect &V, bool Highlights, bool Detail,
                            const TRect *Beside) {
  const TColor Selected = Detail ? clYellow : clBlack, Listed = Detail ? clListedYellow : clBlack;
  TMapKey Key(Canvas,
              LegendEntries(Display, V, Highlights ? &States : nullptr, Selected, Listed,
                            Highlights && Numbers.Count() > 0),
              Display.Scale(), DY, Display.Tables().NorthBearing, Display.Tables().MetresPerUnit);
  if (Key.Empty())
    return {};
  const int KW = Key.Width(), KH = Key.Height(), Gap = DX / 16;
  std::vector<TRect> Places;
  if (Beside) {
    const TRect &B = *Beside;
    // Above it at either edge, below it, then to its left.
    for (const TPoint P : {TPoint{B.Left, B.Top - Gap - KH}, TPoint{B.Right - KW, B.Top - Gap - KH},
                           TPoint{B.Left, B.Bottom + Gap}, TPoint{B.Right - KW, B.Bottom + Gap},
                           TPoint{B.Left - Gap - KW, B.Top}, TPoint{B.Left - Gap - KW, B.Bottom - KH}})
      Places.push_back({P.X, P.Y, P.X + KW, P.Y + KH});
  }
  for (const TRect &P : CornerPlaces(PW, PH, Key.Width(), Key.Height(), DX / 8))
    Places.push_back(P);
  // The first of these that covers nothing, else any free place nearest a
  // corner, else the one of these that covers least.
  TRect Best = Places.front();
  int Least = INT_MAX;
  for (const TRect &P : Places) {
    const int Covered = Ink.InkIn(P);
    if (Covered < Least) {
      Least = Covered;
      Best = P;
    }
    if (Covered == 0)
      break;
  }
  TRect Free;
  if (Least > 0 && Ink.FreePlace(KW, KH, DX / 8, Free))
    Best = Free;
  Key.Draw(Canvas, Best.Left, Best.Top);
  Ink.Mark(Best);
  return Best;
}

void TPagePrinter::CemeteryMapPage(bool MarkDetailArea, bool Highlights, const TDetailArea &A) {
  Display.SetScale(Display.FitScale(PW, PH));
  // 6.6 in from the left and 7.5 in from the top of an 8.5 by 11 in page,
  // unless that covers some of the map: then a free corner, else a band
  // beside the map, which shrinks for it.
  const int TitleX = PW * 660 / 850, TitleY = PH * 750 / 1100;
  Measuring = true;
  const TRect Title = TitleBlock(TitleX, TitleY);
  const auto MapInk = [&] { return InkOf(Display.WholeMapView(PW, PH).Rect(), Highlights, false, 0); };
  TInkMap Ink = MapInk();
  const int W = Title.Right - Title.Left, H = Title.Bottom - Title.Top;
  std::vector<TRect> Places = {Title};
  for (const TRect &P : CornerPlaces(PW, PH, W, H, DX / 8))
    Places.push_back(P);
  // Free of the map and of the area's mark, else of the map alone.
  const TRect Mark = MarkDetailArea ? MarkArea(A) : TRect{};
  const TRect *Free = nullptr;
  for (const bool ClearOfMark : {true, false})
    for (const TRect &P : Places)
      if (!Free && Ink.Free(P) && !(ClearOfMark && MarkDetailArea && Overlap(P, Mark)))
        Free = &P;
  TRect At = Free ? *Free : Places.back();
  if (!Free) {
    const int Margin = DX / 8;
    const double Narrower = Display.FitScale(std::max(1, PW - W - 2 * Margin), PH);
    const double Shorter = Display.FitScale(PW, std::max(1, PH - H - 2 * Margin));
    Display.SetScale(std::max(Narrower, Shorter));
    Ink = MapInk();
  }
  if (MarkDetailArea)
    Ink.Mark(MarkArea(A));
  Measuring = false;
  Ink.Mark(At);

  const TRect R = Display.WholeMapView(PW, PH).Rect();
  // The mark goes first, so the map's features lie on top of it.
  if (MarkDetailArea)
    MarkArea(A);
  DrawMap(Canvas, R, Highlights, false, 0);
  Blocks.Title = TitleBlock(TitleX + At.Left - Title.Left, TitleY + At.Top - Title.Top);
  Blocks.MapScale = Display.Scale();
  // The key beside the title block when it fits there.
  Blocks.MapKey = PlaceKey(Ink, R, Highlights, false, &At);
}

void TPagePrinter::DetailMapPage(bool Highlights, bool Rings, const TPreviewView &Preview) {
  Display.SetScale(DetailPageScale(PW, Preview));
  const TRect V =
      AreaRect(Preview.Area, Display.Width(), Display.Height(), Display.MinX(), Display.MinY());
  // A ring a point wide.
  const int RingWidth = Rings ? std::max(1, Round(DY / 72.0)) : 0;
  DrawMap(Canvas, V, Highlights, true, RingWidth);
  TInkMap Ink = InkOf(V, Highlights, true, RingWidth);
  Blocks.DetailKey = PlaceKey(Ink, V, Highlights, true, nullptr);
}

void TPagePrinter::PeoplePages() {
  const int KeptSize = Canvas.FontSize();
  Canvas.SetFontSize(10);
  X = DX * 5 / 4;
  Y = DY;
  for (int k = 0; k < TitleLineCount; ++k)
    PrintInfoLine(TitleLine(States.Records(), k));
  PrintInfoLine("");

  TPersonIterator People(States.Records());
  std::string Line;
  People.Reset();
  while (People.Next()) {
    if (States.ListState(People.Index) == lsNotListed)
      continue;
    // The grave's number from the maps stands in the margin of the
    // person's first line.
    const int Stone = People.StoneIndex();
    const int Number = Stone >= 0 ? Numbers.Of(Stone) : 0;
    People.Info->Reset();
    bool First = true;
    while (People.Info->Next()) {
      People.Info->LineText(Line);
      if (First && Number > 0) {
        const std::string N = std::to_string(Number);
        Canvas.TextOut(X - DX / 4 - Canvas.TextWidth(N), Y, N);
      }
      First = false;
      PrintInfoLine(Line);
    }
    // The stone's key, which a visitor finds on site.
    if (Stone >= 0)
      PrintInfoLine("   Grave " + std::string(States.Records().StoneKey(Stone)));
  }
  Canvas.SetFontSize(KeptSize);
}

} // namespace

int PaintPages(QPainter &Painter, const QRect &Page, const std::function<void()> &NewPage,
               const TPageChoices &Choices, const TPreviewView &Preview, const TListStates &States,
               TPrintedBlocks *Blocks) {
  TW_REQUIRE(Choices.CemeteryMap || Choices.DetailMap || Choices.PeopleInformation);
  TW_REQUIRE(!Choices.DetailMap || (Preview.ClientWidth > 0 && Preview.Scale > 0));
  TW_REQUIRE(Painter.isActive() && !Page.isEmpty());
  Painter.save();
  // A page in part of the device (an image, a preview) keeps to its rectangle;
  // a paged device clips to its page by itself.
  const QPaintDevice *Device = Painter.device();
  if (Page != QRect(0, 0, Device->width(), Device->height()))
    Painter.setClipRect(Page);
  Painter.translate(Page.topLeft());
  TCanvas Canvas(Painter.device());
  Canvas.Attach(&Painter);
  TPagePrinter Pages(Canvas, Page.size(), NewPage, States);
  const bool People = Choices.PeopleInformation;
  if (Choices.CemeteryMap) {
    Pages.CemeteryMapPage(Choices.DetailMap, People, Preview.Area);
    if (Choices.DetailMap || People)
      Pages.NewPage();
  }
  if (Choices.DetailMap) {
    Pages.DetailMapPage(People, Choices.Greyscale, Preview);
    if (People)
      Pages.NewPage();
  }
  if (People)
    Pages.PeoplePages();
  Canvas.End();
  Painter.restore();
  if (Blocks)
    *Blocks = Pages.Blocks;
  return Pages.PageNumber;
}

int PrintPages(QPagedPaintDevice &Device, const TPageChoices &Choices, const TPreviewView &Preview,
               const TListStates &States, TPrintedBlocks *Blocks) {
  QPainter Painter;
  if (!Painter.begin(&Device))
    return 0;
  const int Pages = PaintPages(
      Painter, QRect(0, 0, Device.width(), Device.height()), [&Device] { Device.newPage(); },
      Choices, Preview, States, Blocks);
  return Painter.end() ? Pages : 0;
}

double DetailPageScale(int PageWidth, const TPreviewView &Preview) {
  TW_REQUIRE(PageWidth > 0 && Preview.ClientWidth > 0 && Preview.Scale > 0);
  return double(PageWidth) / Preview.ClientWidth * Preview.Scale;
}

int DetailPageNameSize(const TRecordSet &Records, QPaintDevice &Device, int PageWidth,
                       const TPreviewView &Preview) {
  // Laid out as the page lays it out, on the device's own metrics.
  TCanvas Canvas(&Device);
  TMapDisplay Display(Records, Canvas, Device.logicalDpiY());
  Display.SetScale(DetailPageScale(PageWidth, Preview));
  return Display.LabelsFit() ? Display.LabelFontSize() : -1;
}

TPreviewView ScreenPreviewOf(const TRecordSet &Records, TDetailArea Area, int Width,
                             double Height) {
  QImage Screen(1, 1, QImage::Format_RGB32);
  Screen.setDotsPerMeterX(3780); // 96 pixels per inch
  Screen.setDotsPerMeterY(3780);
  TCanvas Canvas(&Screen);
  TMapDisplay D(Records, Canvas, 96);
  // The labels keep their size while the map scales: settle in a few steps.
  for (int k = 0; k < 3; ++k)
    D.SetScale(D.Scale() * Width / (Area.Width * D.Width()));
  if (Height > 0)
    Area.Height = Height / D.Height();
  return {Area, Width, D.Scale()};
}
