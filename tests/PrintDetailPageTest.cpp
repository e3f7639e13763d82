// The detail page printed: its names at the size the print dialog tells,
// and the listed graves ringed in grey.
#include "PrintPagesFixture.h"

// The detail page names the stones at the size the print dialog is told,
// and never below 6 points: from a wide view, which once printed names about
// 3 points high and now prints none, to a close one.
TEST_F(PrintPagesTest, DetailPageNamesPrintAtTheToldSizeAndNeverBelowSixPoints) {
  QPrinter Probe(QPrinter::HighResolution);
  SetUpPrinter(Probe, Dir.filePath(QStringLiteral("probe.pdf")));
  const auto AreaOf = [](double Width) {
    return TDetailArea{DefaultArea().CenterX, DefaultArea().CenterY, Width,
                       Width * DefaultArea().Height / DefaultArea().Width};
  };
  const auto SizeAt = [&](double Width) {
    return DetailPageNameSize(*TestRecords(), Probe, Probe.width(), PreviewOf(AreaOf(Width)));
  };
  // Widths of the previewed area, as fractions of the map's width: from one
  // that prints no names (0.4 of the sample's plan; more of a smaller one),
  // in steps finer than one point of the names' size, until they print at 10.
  double Start = 0.4;
  while (Start < 1 && SizeAt(Start) >= 0)
    Start = std::min(1.0, Start * 1.25);
  if (SizeAt(Start) >= 0)
    GTEST_SKIP() << "the plan is so small that names print with all of it on the detail page";
  // Steps of 0.92: the sizes 6 and 7 lie further apart than that.
  std::vector<double> Widths = {Start};
  while (SizeAt(Widths.back()) < 10 && Widths.size() < 40)
    Widths.push_back(Widths.back() * 0.92);
  std::vector<int> Told;
  double Smallest = 1e9;
  for (double Width : Widths) {
    SCOPED_TRACE(testing::Message() << "area width " << Width);
    const TDetailArea Area = AreaOf(Width);
    const int Size = SizeAt(Width);
    Told.push_back(Size);
    const std::vector<TSizedWord> W = NameWords(Print({false, true, false}, Area), 1);
    if (Size < 0) {
      EXPECT_TRUE(W.empty()) << W.front().Text.toStdString();
      continue;
    }
    ASSERT_FALSE(W.empty());
    double Least = 1e9, Most = 0;
    for (const TSizedWord &Word : W) {
      Least = std::min(Least, Word.Points);
      Most = std::max(Most, Word.Points);
    }
    EXPECT_NEAR(Least, Size, 0.5);
    EXPECT_NEAR(Most, Size, 0.5);
    Smallest = std::min(Smallest, Least);
  }
  // The views run from no names through the least size to the largest.
  EXPECT_EQ(Told.front(), -1);
  EXPECT_TRUE(std::any_of(Told.begin(), Told.end(), [](int S) { return S == 6; }));
  EXPECT_EQ(Told.back(), 10);
  EXPECT_GE(Smallest, 6 - 0.5);
  RecordProperty("SmallestNamePoints", testing::PrintToString(Smallest));
}

// Printing in grey, the detail page rings the listed graves in black about
// their fill, and changes nothing else; the other pages do not change.
TEST_F(PrintPagesTest, GreyscaleRingsTheListedGravesOnTheDetailPageOnly) {
  constexpr int Dpi = 200;
  const QRect Page(0, 0, Dpi * 17 / 2, Dpi * 11);
  QImage Image(Page.size(), QImage::Format_RGB32);
  const int Dpm = Round(Dpi / 0.0254);
  Image.setDotsPerMeterX(Dpm);
  Image.setDotsPerMeterY(Dpm);
  const TPreviewView Preview = PreviewOf(DefaultArea());

  // Every other grave of the previewed area listed, every fourth selected;
  // their circles in page pixels.
  struct TCircle {
    double X, Y, R;
  };
  std::vector<TCircle> Circles;
  double Around = 0;
  {
    TCanvas Measure(&Image);
    TMapDisplay D(*TestRecords(), Measure, Dpi);
    D.SetScale(DetailPageScale(Page.width(), Preview));
    const TRect V = AreaRect(Preview.Area, D.Width(), D.Height(), D.MinX(), D.MinY());
    std::vector<bool> Seen(StoneCount);
    int Graves = 0;
    for (int i = 0; i < PersonCount; ++i) {
      const int K = PersonTable[i].StoneIndex;
      if (K < 0 || Seen[K] || !D.StoneShape(K).Box.Intersects(V))
        continue;
      Seen[K] = true;
      if (Graves++ % 2)
        continue;
      List(i, Graves % 4 == 1 ? lsListedSelected : lsListed);
      const TRect &R = D.StoneShape(K).Circle;
      const TCircle C = {(R.Left + R.Right) / 2.0 - V.Left, (R.Top + R.Bottom) / 2.0 - V.Top,
                         (R.Right - R.Left) / 2.0};
      Circles.push_back(C);
      if (C.X > C.R && C.Y > C.R && C.X + C.R < Page.width() && C.Y + C.R < Page.height())
        Around += 2 * M_PI * C.R;
    }
  }
  ASSERT_GE(Circles.size(), 4u);
  ASSERT_GT(Around, 0);

  auto PagesOf = [&](bool Grey) {
    std::vector<QImage> Pages;
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    PaintPages(
        Painter, Page,
        [&] {
          Pages.push_back(Image.copy());
          Painter.fillRect(Page, Qt::white);
        },
        {true, true, true, Grey}, Preview, States);
    Painter.end();
    Pages.push_back(Image.copy());
    return Pages;
  };
  const std::vector<QImage> Colour = PagesOf(false), Grey = PagesOf(true);
  ASSERT_EQ(Colour.size(), Grey.size());
  ASSERT_GE(Grey.size(), 3u);
  EXPECT_EQ(Grey[0], Colour[0]) << "the cemetery map page";
  for (size_t k = 2; k < Grey.size(); ++k)
    EXPECT_EQ(Grey[k], Colour[k]) << "people page " << k + 1;

  // A point wide, at 200 dpi 3 pixels, on the circle's edge.
  const double Band = 1.5 + 1.5;
  int Changed = 0, Astray = 0, NotBlack = 0, Yellow = 0, ColourYellow = 0;
  const QImage &G = Grey[1], &C = Colour[1];
  for (int y = 0; y < G.height(); ++y)
    for (int x = 0; x < G.width(); ++x) {
      Yellow += G.pixel(x, y) == qRgb(255, 255, 0);
      ColourYellow += C.pixel(x, y) == qRgb(255, 255, 0);
      if (G.pixel(x, y) == C.pixel(x, y))
        continue;
      ++Changed;
      NotBlack += G.pixel(x, y) != qRgb(0, 0, 0);
      const bool OnARing = std::any_of(Circles.begin(), Circles.end(), [&](const TCircle &K) {
        return std::abs(std::hypot(x + 0.5 - K.X, y + 0.5 - K.Y) - K.R) <= Band;
      });
      Astray += !OnARing;
    }
  EXPECT_GT(Changed, Around / 2) << "rings about the circles";
  EXPECT_EQ(NotBlack, 0) << "the rings are black";
  EXPECT_EQ(Astray, 0) << "nothing but the rings changes";
  EXPECT_GT(ColourYellow, 0);
  EXPECT_GT(Yellow, ColourYellow / 2) << "the fill stays inside the ring";
}
