#include "printing/PrintedPagesUnit.h"

#include <algorithm>
#include <climits>
#include <string>

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include "display/MapDisplayUnit.h"
#include "base/Assertion.h"
#include "base/Round.h"
#include "records/SurveyUnit.h"

const char *const TitleLines[4] = {"Tarnwick Friends", "Vovov Ivazedo Vidir Uderuzor",
                                   "Brindlecote, Tarnwick Township", "Wexley County, Carrowmont"};
const char *const AreaCaptionLines[2] = {"Area Shown In", "Detail Map"};

namespace {

// Layout state of one document: text column, current line, title box and
// the running page number.
class TPagePrinter {
public:
  TPagePrinter(QPagedPaintDevice &ADevice, TCanvas &ACanvas, TMapDisplay &ADisplay)
      : Device(ADevice), Canvas(ACanvas), Display(ADisplay), PW(ADevice.width()),
        PH(ADevice.height()), DX(ADevice.logicalDpiX()), DY(ADevice.logicalDpiY()) {}

  void NewPage() {
    Device.newPage();
    ++PageNumber;
  }
  void CemeteryMapPage(bool MarkDetailArea, bool Highlights, const TDetailArea &A);
  void DetailMapPage(bool Highlights, const TPreviewView &Preview);
  void PeoplePages();

  int PageNumber = 1;

private:
  void PrintCentredLine(const std::string &Text);
  void PrintInfoLine(const std::string &Text);
  void MarkArea(const TDetailArea &A);
  void TitleBlock();

  QPagedPaintDevice &Device;
  TCanvas &Canvas;
  TMapDisplay &Display;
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
  const double W = Display.Width(), H = Display.Height();
  const TRect D = {Round(W * (A.CenterX - A.Width / 2)), Round(H * (A.CenterY - A.Height / 2)),
                   Round(W * (A.CenterX + A.Width / 2)), Round(H * (A.CenterY + A.Height / 2))};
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
  PrintCentredLine(TitleLines[0]);
  PrintCentredLine(TitleLines[1]);
  Canvas.SetFontSize(10);
  Y += Canvas.TextHeight("Xp");
  PrintCentredLine(TitleLines[2]);
  PrintCentredLine(TitleLines[3]);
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
  const int Left = Round(Display.MinX()), Top = Round(Display.MinY());
  const TRect R = {Left, Top, Left + PW, Top + PH};
  // The mark goes first, so the map's features lie on top of it.
  if (MarkDetailArea)
    MarkArea(A);
  Display.DrawLandmarks(R);
  if (Highlights)
    Display.DrawHighlights(R, clBlack, clBlack);
  Display.DrawStones(R, clBlack, clWhite, true);
  TitleBlock();
}

void TPagePrinter::DetailMapPage(bool Highlights, const TPreviewView &Preview) {
  // The preview enlarged so that its width becomes the page's.
  Display.SetScale(double(PW) / Preview.ClientWidth * Preview.Scale);
  const TDetailArea &A = Preview.Area;
  const double W = Display.Width(), H = Display.Height();
  const double L = Display.MinX(), T = Display.MinY();
  const TRect V = {
      Round(L + W * (A.CenterX - A.Width / 2)), Round(T + H * (A.CenterY - A.Height / 2)),
      Round(L + W * (A.CenterX + A.Width / 2)), Round(T + H * (A.CenterY + A.Height / 2))};
  Display.DrawLandmarks(V);
  if (Highlights)
    Display.DrawHighlights(V, clYellow, clListedYellow);
  Display.DrawStones(V, clBlack, clWhite, false);
}

void TPagePrinter::PeoplePages() {
  const int KeptSize = Canvas.FontSize();
  Canvas.SetFontSize(10);
  X = DX * 5 / 4;
  Y = DY;
  for (const char *Line : TitleLines)
    PrintInfoLine(Line);
  PrintInfoLine("");

  TPersonIterator People;
  std::string Line;
  People.Reset();
  while (People.Next()) {
    if (People.ListState() == lsNotListed)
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

int PrintPages(QPagedPaintDevice &Device, TMapDisplay &Display, const TPageChoices &Choices,
               const TPreviewView &Preview) {
  TW_REQUIRE(Choices.CemeteryMap || Choices.DetailMap || Choices.PeopleInformation);
  TW_REQUIRE(!Choices.DetailMap || (Preview.ClientWidth > 0 && Preview.Scale > 0));
  QPainter Painter;
  if (!Painter.begin(&Device))
    return 0;
  TCanvas Canvas(&Device);
  Canvas.Attach(&Painter);

  TCanvas *const KeptCanvas = Display.Canvas;
  const int KeptPixelsPerInch = Display.PixelsPerInch;
  // The least highlight circle is a fraction of an inch of this device.
  Display.Canvas = &Canvas;
  Display.PixelsPerInch = Device.logicalDpiY();

  TPagePrinter Pages(Device, Canvas, Display);
  const bool People = Choices.PeopleInformation;
  if (Choices.CemeteryMap) {
    Pages.CemeteryMapPage(Choices.DetailMap, People, Preview.Area);
    if (Choices.DetailMap || People)
      Pages.NewPage();
  }
  if (Choices.DetailMap) {
    Pages.DetailMapPage(People, Preview);
    if (People)
      Pages.NewPage();
  }
  if (People)
    Pages.PeoplePages();
  Canvas.End();
  Display.Canvas = KeptCanvas;
  Display.PixelsPerInch = KeptPixelsPerInch;
  return Painter.end() ? Pages.PageNumber : 0;
}

TPreviewView ScreenPreviewOf(TDetailArea Area, int Width, double Height) {
  QImage Screen(1, 1, QImage::Format_RGB32);
  Screen.setDotsPerMeterX(3780); // 96 pixels per inch
  Screen.setDotsPerMeterY(3780);
  TCanvas Canvas(&Screen);
  TMapDisplay D(&Canvas, 96);
  // The labels keep their size while the map scales: settle in a few steps.
  for (int k = 0; k < 3; ++k)
    D.SetScale(D.Scale() * Width / (Area.Width * D.Width()));
  if (Height > 0)
    Area.Height = Height / D.Height();
  return {Area, Width, D.Scale()};
}
