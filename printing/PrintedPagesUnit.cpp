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

const char *TitleLine(int Index) {
  TW_REQUIRE(Index >= 0 && Index < TitleLineCount);
  // The record checks insist on four lines; a set with fewer prints blanks.
  const TRecordTables &R = RecordTables();
  return Index < R.TitleLineCount ? R.TitleLines[Index] : "";
}

const char *const AreaCaptionLines[2] = {"Area Shown In", "Detail Map"};

namespace {

// Layout state of one document: text column, current line, title box and
// the running page number.
class TPagePrinter {
public:
  TPagePrinter(TCanvas &ACanvas, const QSize &Page, const std::function<void()> &ANewPage,
               const TListStates &AStates)
      : Canvas(ACanvas), Display(ACanvas, ACanvas.Device()->logicalDpiY()), States(AStates),
        NextPage(ANewPage), PW(Page.width()), PH(Page.height()),
        DX(ACanvas.Device()->logicalDpiX()), DY(ACanvas.Device()->logicalDpiY()) {}

  void NewPage() {
    NextPage();
    ++PageNumber;
  }
  void CemeteryMapPage(bool MarkDetailArea, bool Highlights, const TDetailArea &A);
  void DetailMapPage(bool Highlights, bool Rings, const TPreviewView &Preview);
  void PeoplePages();

  int PageNumber = 1;

private:
  void PrintCentredLine(const std::string &Text);
  void PrintInfoLine(const std::string &Text);
  void MarkArea(const TDetailArea &A);
  void TitleBlock();

  TCanvas &Canvas;
  // The printer's own layout: the least highlight circle is a fraction of
  // an inch of this device, and labels are measured on it.
  TMapDisplay Display;
  const TListStates &States;
  const std::function<void()> &NextPage;
  const int PW, PH, DX, DY;
  int X = 0;
  int Y = 0;
  int BoxLeft = INT_MAX;
  int BoxRight = -INT_MAX;
};

void TPagePrinter::PrintCentredLine(const std::string &Text) {
  const int S = Canvas.TextWidth(Text) / 2;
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

void TPagePrinter::MarkArea(const TDetailArea &A) {
  const TRect D = AreaRect(A, Display.Width(), Display.Height());
  const int KeptWidth = Canvas.PenWidth();
  Canvas.SetPenWidth(4);
  Canvas.Rectangle(D.Left, D.Top, D.Right, D.Bottom);
  Canvas.SetPenWidth(KeptWidth);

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
  for (const char *Line : AreaCaptionLines)
    PrintCentredLine(Line);
  Canvas.SetFontSize(KeptSize);
}

void TPagePrinter::TitleBlock() {
  // 6.6 in from the left and 7.5 in from the top of an 8.5 by 11 in page.
  X = PW * 660 / 850;
  Y = PH * 750 / 1100;
  const int KeptSize = Canvas.FontSize();
  Canvas.SetFontSize(12);
  const int Top = Y - Canvas.TextHeight("Xp");
  BoxLeft = INT_MAX;
  BoxRight = -INT_MAX;
  PrintCentredLine(TitleLine(0));
  PrintCentredLine(TitleLine(1));
  Canvas.SetFontSize(10);
  Y += Canvas.TextHeight("Xp");
  PrintCentredLine(TitleLine(2));
  PrintCentredLine(TitleLine(3));
  Canvas.SetFontSize(12);
  const int Bottom = Y + Canvas.TextHeight("Xp");
  Canvas.SetFontSize(KeptSize);

  const int KeptWidth = Canvas.PenWidth();
  Canvas.SetPenWidth(10);
  Canvas.MoveTo(BoxLeft, Top);
  Canvas.LineTo(BoxRight, Top);
  Canvas.LineTo(BoxRight, Bottom);
  Canvas.LineTo(BoxLeft, Bottom);
  Canvas.LineTo(BoxLeft, Top);
  Canvas.SetPenWidth(KeptWidth);
}

void TPagePrinter::CemeteryMapPage(bool MarkDetailArea, bool Highlights, const TDetailArea &A) {
  Display.SetScale(Display.FitScale(PW, PH));
  const TRect R = Display.WholeMapView(PW, PH).Rect();
  // The mark goes first, so the map's features lie on top of it.
  if (MarkDetailArea)
    MarkArea(A);
  Display.DrawLandmarks(Canvas, R);
  if (Highlights)
    Display.DrawHighlights(Canvas, R, States, clBlack, clBlack);
  Display.DrawStones(Canvas, R, clBlack, clWhite, true);
  TitleBlock();
}

void TPagePrinter::DetailMapPage(bool Highlights, bool Rings, const TPreviewView &Preview) {
  Display.SetScale(DetailPageScale(PW, Preview));
  const TRect V =
      AreaRect(Preview.Area, Display.Width(), Display.Height(), Display.MinX(), Display.MinY());
  Display.DrawLandmarks(Canvas, V);
  // A ring a point wide.
  const int RingWidth = Rings ? std::max(1, Round(DY / 72.0)) : 0;
  if (Highlights)
    Display.DrawHighlights(Canvas, V, States, clYellow, clListedYellow, RingWidth);
  Display.DrawStones(Canvas, V, clBlack, clWhite, false);
}

void TPagePrinter::PeoplePages() {
  const int KeptSize = Canvas.FontSize();
  Canvas.SetFontSize(10);
  X = DX * 5 / 4;
  Y = DY;
  for (int k = 0; k < TitleLineCount; ++k)
    PrintInfoLine(TitleLine(k));
  PrintInfoLine("");

  TPersonIterator People;
  std::string Line;
  People.Reset();
  while (People.Next()) {
    if (States.ListState(People.Index) == lsNotListed)
      continue;
    People.Info->Reset();
    while (People.Info->Next()) {
      People.Info->LineText(Line);
      PrintInfoLine(Line);
    }
  }
  Canvas.SetFontSize(KeptSize);
}

} // namespace

int PaintPages(QPainter &Painter, const QRect &Page, const std::function<void()> &NewPage,
               const TPageChoices &Choices, const TPreviewView &Preview,
               const TListStates &States) {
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
  return Pages.PageNumber;
}

int PrintPages(QPagedPaintDevice &Device, const TPageChoices &Choices, const TPreviewView &Preview,
               const TListStates &States) {
  QPainter Painter;
  if (!Painter.begin(&Device))
    return 0;
  const int Pages = PaintPages(
      Painter, QRect(0, 0, Device.width(), Device.height()), [&Device] { Device.newPage(); },
      Choices, Preview, States);
  return Painter.end() ? Pages : 0;
}

double DetailPageScale(int PageWidth, const TPreviewView &Preview) {
  TW_REQUIRE(PageWidth > 0 && Preview.ClientWidth > 0 && Preview.Scale > 0);
  return double(PageWidth) / Preview.ClientWidth * Preview.Scale;
}

int DetailPageNameSize(QPaintDevice &Device, int PageWidth, const TPreviewView &Preview) {
  // Laid out as the page lays it out, on the device's own metrics.
  TCanvas Canvas(&Device);
  TMapDisplay Display(Canvas, Device.logicalDpiY());
  Display.SetScale(DetailPageScale(PageWidth, Preview));
  return Display.LabelsFit() ? Display.LabelFontSize() : -1;
}

TPreviewView ScreenPreviewOf(TDetailArea Area, int Width, double Height) {
  QImage Screen(1, 1, QImage::Format_RGB32);
  Screen.setDotsPerMeterX(3780); // 96 pixels per inch
  Screen.setDotsPerMeterY(3780);
  TCanvas Canvas(&Screen);
  TMapDisplay D(Canvas, 96);
  // The labels keep their size while the map scales: settle in a few steps.
  for (int k = 0; k < 3; ++k)
    D.SetScale(D.Scale() * Width / (Area.Width * D.Width()));
  if (Height > 0)
    Area.Height = Height / D.Height();
  return {Area, Width, D.Scale()};
}
