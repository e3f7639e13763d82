/*
 * Paints with TCanvas into small in-memory images and reads the pixels back, and compares text
 * measures on a screen image with those on a PDF printer. The canvas is driven both by its own
 * Begin and End and through a painter attached from outside. The last test records a map into a
 * picture and replays it onto an image. Colours are compared exactly, so a blended edge pixel
 * counts as neither colour.
 */
#include <cmath>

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
  // 3780 dots per metre times 0.0254 is 96.01, the 96 that the printer's resolution is divided by
  // below.
  I.setDotsPerMeterX(3780); // 96 dpi
  I.setDotsPerMeterY(3780);
  I.fill(Qt::white);
  return I;
}

int CountColour(const QImage &I, TColor C, QRect Within) {
  int N = 0;
  // A QRect's bottom and right are its last row and column, hence <=; Within must lie inside the
  // image.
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
  // The tolerance scales with the ratio: at 1200 dpi Ratio is 12.5 and anything from 10.6 to 14.4
  // passes.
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
  // Starts above any real width, so the first size, 10, has nothing to beat; 5 and 0 must then
  // each measure smaller.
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
  // Glyphs cover less than half of the box, so more than half staying aqua shows a filled
  // background, while a full count would mean no text was drawn.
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
  // (3, 3) lies inside the square and takes the brush, (1, 1) is a corner on the outline, and (7,
  // 7) lies outside.
  EXPECT_EQ(FromQColor(I.pixelColor(3, 3)), clRed);
  EXPECT_EQ(FromQColor(I.pixelColor(1, 1)), clBlack) << "outlined with the pen";
  EXPECT_EQ(FromQColor(I.pixelColor(7, 7)), clWhite);
}

// A scroll paints thin strips, and the canvas works out only the outline pixels inside the
// painter's clip: those pixels must be the ones a whole paint gives there, for outlines of every
// slope running far outside the device, with the painter translated or not.
TEST(Canvas, AnOutlineClippedToAStripHasTheWholePaintsPixels) {
  const int W = 160, H = 120;
  const TPoint Outline[] = {{-900, 7}, {150, -400}, {159, 119}, {3, 1000}, {80, 60}, {-40, 90}};
  auto Paint = [&](QPoint Shift, const QRect *Clip) {
    QImage I = WhiteImage(W, H);
    QPainter P(&I);
    P.translate(Shift);
    if (Clip)
      P.setClipRect(Clip->translated(-Shift));
    TCanvas C(&I);
    C.Attach(&P);
    C.SetBrushColor(clAqua);
    C.SetPenColor(clRed);
    std::vector<TPoint> Moved;
    for (const TPoint &Q : Outline)
      Moved.push_back({Q.X - Shift.x(), Q.Y - Shift.y()});
    C.Polygon(Moved.data(), int(Moved.size()));
    // A fan of lines of every slope, each crossing the device far beyond it.
    for (int k = 0; k < 40; ++k) {
      // The 40 angles cover half a turn, which is every slope of a line; the added 0.01 keeps them
      // off exactly level and upright.
      const double Angle = k * 3.14159265 / 40 + 0.01;
      // Each line's midpoint falls on the device, at X 20 to 139 and Y 15 to 104; k = 1 gives (57,
      // 68) before the shift.
      const int X = 20 + (k * 37) % (W - 40) - Shift.x(), Y = 15 + (k * 53) % (H - 30) - Shift.y();
      const int DX = int(std::lround(900 * std::cos(Angle))), DY = int(std::lround(900 * std::sin(Angle)));
      C.MoveTo(X - DX, Y - DY);
      C.LineTo(X + DX, Y + DY);
    }
    C.End();
    P.end();
    return I;
  };
  // Shifted so the device shows the same part of the plan: the whole paint is the same.
  const QImage Whole = Paint({0, 0}, nullptr);
  // Guards against a blank reference, which clipped paints that draw nothing would match.
  ASSERT_GT(CountColour(Whole, clRed, Whole.rect()), 3000);
  ASSERT_EQ(Paint({-37, 25}, nullptr), Whole);
  // Strips along all four edges, a single column and row, a block in the middle and the last
  // corner pixel.
  const QRect Clips[] = {{W - 10, 0, 10, H}, {0, 0, 10, H},   {0, H - 10, W, 10},
                         {0, 0, W, 10},      {71, 0, 1, H},   {0, 44, W, 1},
                         {50, 30, 17, 23},   {W - 1, H - 1, 1, 1}};
  for (const QPoint Shift : {QPoint(0, 0), QPoint(-37, 25), QPoint(60, -80)})
    for (const QRect &Clip : Clips) {
      const QImage Part = Paint(Shift, &Clip);
      int Wrong = 0;
      // Checks both sides of the clip: inside it the pixel must equal the whole paint, outside it
      // the image must still be white.
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
          Wrong += Part.pixel(x, y) != (Clip.contains(x, y) ? Whole.pixel(x, y) : qRgb(255, 255, 255));
      EXPECT_EQ(Wrong, 0) << "clip " << Clip.x() << "," << Clip.y() << " " << Clip.width() << "x"
                          << Clip.height() << ", shift " << Shift.x() << "," << Shift.y();
    }
}

// The same display paints through a recorded (vector) device, as on a printer.
TEST(Canvas, MapPaintsTheSameOnAVectorDevice) {
  // Finds the first person with a stone whose FamilyIndex1 is not 0; the records must hold one, as
  // nothing else ends the search.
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
  // Reaches 200 pixels each way from 50 left of and above the circle; with both ends counted that
  // is the 201 by 201 image below.
  const TRect View = {Circle.Left - 50, Circle.Top - 50, Circle.Left + 150, Circle.Top + 150};
  Recorder.Begin();
  Map.DrawLandmarks(Recorder, View);
  // Highlights go down before stones, so that the stone covers the middle of its circle, as the
  // last check expects.
  Map.DrawHighlights(Recorder, View, States, clYellow, clListedYellow);
  Map.DrawStones(Recorder, View, clBlack, clAqua, false);
  Recorder.End();

  QImage I = WhiteImage(201, 201);
  QPainter P(&I);
  P.drawPicture(0, 0, Picture);
  P.end();
  const int CX = (Circle.Left + Circle.Right) / 2 - View.Left;
  const int CY = (Circle.Top + Circle.Bottom) / 2 - View.Top;
  // Three pixels below the circle's top the highlight still shows, in the listed colour because
  // the person's state was set to lsListed.
  EXPECT_EQ(FromQColor(I.pixelColor(CX, Circle.Top - View.Top + 3)), clListedYellow);
  EXPECT_GT(CountColour(I, clAqua, I.rect()), 0) << "labels";
  EXPECT_EQ(FromQColor(I.pixelColor(CX, CY)), clBlack) << "the stone over its circle";
}
