#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "display/MapDisplayUnit.h"
#include "platform/Canvas.h"
#include "records/ListStates.h"
#include "tests/support/TestRecords.h"

namespace {

QImage WhiteImage(int W, int H) {
  QImage I(W, H, QImage::Format_RGB32);
  I.setDotsPerMeterX(3780); // 96 dpi
  I.setDotsPerMeterY(3780);
  I.fill(Qt::white);
  return I;
}

int CountColour(const QImage &I, TColor C, QRect Within) {
  int N = 0;
  for (int y = Within.top(); y <= Within.bottom(); ++y)
    for (int x = Within.left(); x <= Within.right(); ++x)
      N += FromQColor(I.pixelColor(x, y)) == C;
  return N;
}

} // namespace

TEST(Canvas, TextIsMeasuredOnItsOwnDevice) {
  QImage Screen = WhiteImage(10, 10);
  TCanvas OnScreen(&Screen);
  QTemporaryDir Dir;
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(Dir.filePath("m.pdf"));
  TCanvas OnPaper(&Printer);
  ASSERT_GT(Printer.resolution(), 96);

  const std::string Name = "Hollingsworth";
  const double Ratio = Printer.resolution() / 96.0;
  const double Width = OnScreen.TextWidth(Name), Height = OnScreen.TextHeight("Xp");
  EXPECT_NEAR(OnPaper.TextWidth(Name) / Width, Ratio, 0.15 * Ratio);
  EXPECT_NEAR(OnPaper.TextHeight("Xp") / Height, Ratio, 0.15 * Ratio);

  // On pixels the screen font stops at 8 points: smaller sizes measure as 8.
  // On paper every size down to 0 measures smaller than the one above it.
  auto WidthAt = [&Name](TCanvas &C, int Size) {
    C.SetFontSize(Size);
    return C.TextWidth(Name);
  };
  EXPECT_GT(WidthAt(OnScreen, 10), WidthAt(OnScreen, 8));
  for (int Size : {7, 3, 0})
    EXPECT_EQ(WidthAt(OnScreen, Size), WidthAt(OnScreen, 8)) << "size " << Size;
  int Last = 1 << 30;
  for (int Size = 10; Size >= 0; Size -= 5) {
    const int W = WidthAt(OnPaper, Size);
    EXPECT_LT(W, Last) << "size " << Size;
    EXPECT_GT(W, 0) << "size " << Size;
    Last = W;
  }
  EXPECT_EQ(OnScreen.TextWidth(""), 0);
}

TEST(Canvas, TextStandsOnTheBrushColour) {
  QImage I = WhiteImage(120, 40);
  TCanvas C(&I);
  C.Begin();
  C.SetBrushColor(clAqua);
  C.TextOut(10, 10, "Xp Xp");
  C.End();
  const QRect Box(10, 10, C.TextWidth("Xp Xp"), C.TextHeight("Xp Xp"));
  const int Area = Box.width() * Box.height();
  const int Aqua = CountColour(I, clAqua, Box);
  EXPECT_GT(Aqua, Area / 2) << "an opaque background";
  EXPECT_LT(Aqua, Area) << "with text on it";
  EXPECT_EQ(CountColour(I, clWhite, Box), 0);
  EXPECT_EQ(CountColour(I, clAqua, QRect(0, 0, 120, 10)), 0) << "nothing above the text";
  EXPECT_EQ(CountColour(I, clBlack, QRect(0, 0, 120, 10)), 0);
}

TEST(Canvas, DrawingNeedsAnOpenPainter) {
  QImage I = WhiteImage(8, 8);
  TCanvas C(&I);
  const TPoint Square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
  EXPECT_PRECONDITION_FAILS(C.Polygon(Square, 4));
  C.Begin();
  C.SetBrushColor(clRed);
  C.Polygon(Square, 4);
  C.End();
  EXPECT_EQ(FromQColor(I.pixelColor(3, 3)), clRed);
  EXPECT_EQ(FromQColor(I.pixelColor(1, 1)), clBlack) << "outlined with the pen";
  EXPECT_EQ(FromQColor(I.pixelColor(7, 7)), clWhite);
}

// The same display paints through a recorded (vector) device, as on a printer.
TEST(Canvas, MapPaintsTheSameOnAVectorDevice) {
  int Person = 0;
  while (PersonTable[Person].StoneIndex < 0 ||
         StoneTable[PersonTable[Person].StoneIndex].FamilyIndex1 == 0)
    ++Person;
  const int Stone = PersonTable[Person].StoneIndex;
  TListStates States{*TestRecords()};
  States.SetListState(Person, lsListed);

  QPicture Picture;
  TCanvas Recorder(&Picture);
  TMapDisplay Map(*TestRecords(), Recorder, 96);
  Map.SetScale(2);
  const TRect &Circle = Map.StoneShape(Stone).Circle;
  const TRect View = {Circle.Left - 50, Circle.Top - 50, Circle.Left + 150, Circle.Top + 150};
  Recorder.Begin();
  Map.DrawLandmarks(Recorder, View);
  Map.DrawHighlights(Recorder, View, States, clYellow, clListedYellow);
  Map.DrawStones(Recorder, View, clBlack, clAqua, false);
  Recorder.End();

  QImage I = WhiteImage(201, 201);
  QPainter P(&I);
  P.drawPicture(0, 0, Picture);
  P.end();
  const int CX = (Circle.Left + Circle.Right) / 2 - View.Left;
  const int CY = (Circle.Top + Circle.Bottom) / 2 - View.Top;
  EXPECT_EQ(FromQColor(I.pixelColor(CX, Circle.Top - View.Top + 3)), clListedYellow);
  EXPECT_GT(CountColour(I, clAqua, I.rect()), 0) << "labels";
  EXPECT_EQ(FromQColor(I.pixelColor(CX, CY)), clBlack) << "the stone over its circle";
}
