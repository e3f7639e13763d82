// The walking sheet on the printed pages: grave numbers, the key with its
// legend, north arrow and scale bar, and blocks placed over no ink.
#include <cmath>
#include <limits>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "display/MapDisplayUnit.h"
#include "printing/PrintedPagesUnit.h"
#include "printing/WalkingSheet.h"
#include "records/ListStates.h"
#include "tests/support/TestRecords.h"

using namespace printtest;

namespace {

constexpr double Margin = 18; // points: a quarter-inch printable edge
constexpr double PointsPerDot = 72.0 / 1200;

// People with graves, the first of each of N different graves in table order.
std::vector<int> PeopleOfGraves(int N) {
  std::vector<int> Out;
  std::vector<bool> Seen(size_t(StoneCount), false);
  for (int p = 0; p < PersonCount && int(Out.size()) < N; ++p) {
    const int S = PersonTable[p].StoneIndex;
    if (S >= 0 && !Seen[size_t(S)]) {
      Seen[size_t(S)] = true;
      Out.push_back(p);
    }
  }
  return Out;
}

// A preview 400 pixels wide, close up on Stone (where the page names stones).
TPreviewView CloseUpOn(int Stone) {
  QImage Screen(1, 1, QImage::Format_RGB32);
  TCanvas Measure(&Screen);
  TMapDisplay D(*TestRecords(), Measure, 96);
  D.SetScale(D.CloseUpScale(400));
  const TRect C = D.StoneShape(Stone).Circle;
  const TDetailArea A = {((C.Left + C.Right) / 2.0 - D.MinX()) / D.Width(),
                         ((C.Top + C.Bottom) / 2.0 - D.MinY()) / D.Height(), 400 / D.Width(),
                         400 * 11.0 / 8.5 / D.Height()};
  return ScreenPreviewOf(*TestRecords(), A, 400, 400 * 10.5 / 8.0);
}

class WalkingSheetTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

  QString Print(const TPageChoices &C, const TPreviewView &Preview) {
    const QString File = Dir.filePath(QStringLiteral("sheet.pdf"));
    QPrinter P(QPrinter::HighResolution);
    SetUpPrinter(P, File);
    Pages = PrintPages(P, C, Preview, States);
    return File;
  }

  QTemporaryDir Dir;
  TListStates States{*TestRecords()};
  int Pages = 0;
};

// A page's words in reading order, one blank between them.
QString Text(const QString &Pdf, int Page) {
  QStringList Out;
  for (const TWord &W : Words(Pdf, Page))
    Out << W.Text;
  return Out.join(QLatin1Char(' '));
}

bool HasWord(const std::vector<TWord> &W, const QString &Text) {
  return std::any_of(W.begin(), W.end(), [&](const TWord &X) { return X.Text == Text; });
}

} // namespace

TEST(GraveNumbers, FollowThePeoplePagesOrderAndAGraveSharesItsNumber) {
  TListStates States{*TestRecords()};
  EXPECT_EQ(TGraveNumbers(States).Count(), 0);
  const std::vector<int> People = PeopleOfGraves(3);
  if (People.size() < 3)
    GTEST_SKIP() << "the records have fewer than three graves with people";
  // Listed out of order, one selected: the numbers follow the table.
  States.SetListState(People[2], lsListed);
  States.SetListState(People[0], lsListedSelected);
  States.SetListState(People[1], lsListed);
  int WithoutGrave = -1;
  for (int p = 0; p < PersonCount && WithoutGrave < 0; ++p)
    if (PersonTable[p].StoneIndex < 0)
      WithoutGrave = p;
  if (WithoutGrave >= 0)
    States.SetListState(WithoutGrave, lsListedNoStone);
  // Somebody else in the first grave shares its number.
  int Sharer = -1;
  for (int p : PeopleUnderStone(PersonTable[People[0]].StoneIndex))
    if (p != People[0])
      Sharer = p;
  if (Sharer >= 0)
    States.SetListState(Sharer, lsListed);

  const TGraveNumbers N(States);
  EXPECT_EQ(N.Count(), 3);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(N.Of(PersonTable[People[size_t(k)]].StoneIndex), k + 1);
  EXPECT_EQ(N.Of(-1), 0);
}

TEST(MapKeyScale, NiceLengthsAreOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    double Most, Nice;
  } Cases[] = {{1, 1}, {1.9, 1}, {2, 2}, {4.99, 2}, {5, 5}, {9.9, 5}, {10, 10},
               {37, 20}, {0.07, 0.05}, {123456, 100000}};
  for (const auto &C : Cases)
    EXPECT_DOUBLE_EQ(NiceMetres(C.Most), C.Nice) << C.Most;
}

// The key drawn into a PDF of its own and read back: the arrow's "N" lies
// where north is, and the bar's length is labelled, exactly when given.
TEST(MapKey, NorthArrowAndScaleBarExactlyWhenGiven) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char *Name;
    double North, Metres;
  } Cases[] = {{"neither", NaN, 0}, {"north up", 0, 0}, {"north left", 90, 0},
               {"north right", -90, 0}, {"scale", NaN, 0.01}, {"both", 180, 0.01}};
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    const QString File = Dir.filePath(QStringLiteral("key.pdf"));
    QPdfWriter Pdf(File);
    Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    Pdf.setResolution(1200);
    QPainter P(&Pdf);
    TCanvas Canvas(&Pdf);
    Canvas.Attach(&P);
    // 100 device pixels a unit of 1 cm.
    TMapKey Key(Canvas, {{TLegendEntry::Stone, clBlack, "Stone"}}, 100, 1200, C.North, C.Metres);
    Key.Draw(Canvas, 1200, 1200);
    Canvas.End();
    P.end();
    const std::vector<TWord> W = Words(File, 1);
    const bool North = !std::isnan(C.North), Bar = C.Metres > 0;
    EXPECT_TRUE(HasWord(W, QStringLiteral("Stone")));
    EXPECT_EQ(HasWord(W, QStringLiteral("N")), North);
    EXPECT_EQ(Key.BarPixels() > 0, Bar);
    if (Bar) {
      // 1.5 in at most is 18 cm: a bar of 10 cm.
      EXPECT_DOUBLE_EQ(Key.BarMetres(), 0.1);
      EXPECT_EQ(Key.BarPixels(), 1000);
      EXPECT_TRUE(HasWord(W, QStringLiteral("0.1")));
    }
    if (!North)
      continue;
    // The arrow's square is the key's lower left half inch, inside its padding.
    const auto N = std::find_if(W.begin(), W.end(), [](const TWord &X) { return X.Text == "N"; });
    const double CX = (N->X0 + N->X1) / 2, CY = (N->Y0 + N->Y1) / 2;
    TCanvas Measure(&Pdf);
    Measure.SetFontSize(8);
    const int Pad = Measure.TextHeight("Xp") / 2;
    const double ToPoints = 72.0 / 1200;
    const double AX = (1200 + Pad + 300) * ToPoints;
    const double AY = (1200 + Key.Height() - Pad - 600 + 300) * ToPoints;
    const double DX = CX - AX, DY = CY - AY;
    if (C.North == 0)
      EXPECT_TRUE(DY < -8 && std::abs(DX) < 4) << DX << "," << DY;
    else if (C.North == 90)
      EXPECT_TRUE(DX < -8 && std::abs(DY) < 4) << DX << "," << DY;
    else if (C.North == -90)
      EXPECT_TRUE(DX > 8 && std::abs(DY) < 4) << DX << "," << DY;
    else
      EXPECT_TRUE(DY > 8 && std::abs(DX) < 4) << DX << "," << DY;
  }
}

TEST_F(WalkingSheetTest, NumbersBesideTheCirclesAndOnThePeoplePage) {
  const std::vector<int> People = PeopleOfGraves(1);
  if (People.empty())
    GTEST_SKIP() << "nobody in the records has a grave";
  const int Person = People[0], Stone = PersonTable[Person].StoneIndex;
  States.SetListState(Person, lsListedSelected);
  const TPreviewView Preview = CloseUpOn(Stone);
  const QString File = Print({true, true, true, false}, Preview);
  ASSERT_GE(Pages, 3);

  // Detail page: "1" and the grave's key just left of the grave's circle,
  // level with it.
  QPrinter Probe(QPrinter::HighResolution);
  SetUpPrinter(Probe, Dir.filePath(QStringLiteral("probe.pdf")));
  TCanvas Canvas(&Probe);
  TMapDisplay D(*TestRecords(), Canvas, Probe.logicalDpiY());
  D.SetScale(DetailPageScale(Probe.width(), Preview));
  const TRect V = AreaRect(Preview.Area, D.Width(), D.Height(), D.MinX(), D.MinY());
  const TRect C = D.StoneShape(Stone).Circle;
  const double Left = Margin + (C.Left - V.Left) * PointsPerDot;
  const double Middle = Margin + ((C.Top + C.Bottom) / 2.0 - V.Top) * PointsPerDot;
  const std::vector<TWord> Detail = Words(File, 2);
  const QString Key = QString::fromUtf8(StoneKey(Stone));
  const auto Beside = std::find_if(Detail.begin(), Detail.end(), [&](const TWord &W) {
    return W.Text == Key && W.X1 <= Left + 1 && W.X1 > Left - 6 && W.Y0 < Middle && W.Y1 > Middle;
  });
  ASSERT_NE(Beside, Detail.end()) << "no key beside the circle at " << Left << "," << Middle;
  EXPECT_TRUE(std::any_of(Detail.begin(), Detail.end(), [&](const TWord &W) {
    return W.Text == "1" && W.X1 < Beside->X0 && W.X1 > Beside->X0 - 6 && W.Y0 < Middle &&
           W.Y1 > Middle;
  })) << "no number before the key";

  // People page: the number in the margin, on the row of the person's first line.
  const std::vector<TWord> PeopleWords = Words(File, 3);
  const std::vector<TLine> Lines = printtest::Lines(File, 3);
  const double TextColumn = Margin + 90;
  const auto Number = std::find_if(PeopleWords.begin(), PeopleWords.end(), [&](const TWord &W) {
    return W.Text == "1" && W.X1 < TextColumn;
  });
  ASSERT_NE(Number, PeopleWords.end());
  EXPECT_TRUE(std::any_of(Lines.begin(), Lines.end(), [&](const TLine &L) {
    return std::abs(L.X0 - TextColumn) < 1 && std::abs(L.Y0 - Number->Y0) < 3;
  }));
  // And the grave's key, which a visitor reads on site.
  EXPECT_TRUE(HasLine(Lines, QStringLiteral("Grave ") + QString::fromUtf8(StoneKey(Stone))));
}

TEST_F(WalkingSheetTest, TheLegendNamesWhatEachMapPageShows) {
  const std::vector<int> People = PeopleOfGraves(1);
  if (People.empty())
    GTEST_SKIP() << "nobody in the records has a grave";
  const int Stone = PersonTable[People[0]].StoneIndex;
  const TPreviewView Preview = CloseUpOn(Stone);
  const bool Marked = StoneTable[Stone].Width != 0 || StoneTable[Stone].Depth != 0;
  const QString Kind = Marked ? QStringLiteral("Stone") : QStringLiteral("Unmarked grave");
  States.SetListState(People[0], lsListedSelected);
  for (const bool WithPeople : {true, false}) {
    SCOPED_TRACE(WithPeople ? "people printed" : "maps only");
    const QString File = Print({true, true, WithPeople, false}, Preview);
    // Read as words: the key's lines may run on into labels it covers.
    const QString Map = Text(File, 1), Detail = Text(File, 2);
    EXPECT_TRUE(Map.contains(QStringLiteral("Stone")));
    EXPECT_TRUE(Detail.contains(Kind));
    // Circles are named where they print: black on the map, yellow for the
    // selected grave on the detail page; nobody is merely listed.
    EXPECT_EQ(Map.contains(QStringLiteral("Listed grave")), WithPeople);
    EXPECT_EQ(Detail.contains(QStringLiteral("Selected grave")), WithPeople);
    EXPECT_FALSE(Detail.contains(QStringLiteral("Listed grave")));
    EXPECT_EQ(Detail.contains(QStringLiteral("Grave number on the people pages")), WithPeople);
  }
}

TEST_F(WalkingSheetTest, NorthAndScaleOnTheMapPagesExactlyWhenTheRecordsGiveThem) {
  const TPreviewView Preview = ScreenPreviewOf(*TestRecords(), {0.5, 0.5, 0.2, 0.2}, 400, 520);
  const QString File = Print({true, true, false, false}, Preview);
  const bool North = std::isfinite(RecordTables().NorthBearing);
  const bool Scale = RecordTables().MetresPerUnit > 0;
  for (int Page : {1, 2}) {
    SCOPED_TRACE(Page);
    const std::vector<TWord> W = Words(File, Page);
    EXPECT_EQ(HasWord(W, QStringLiteral("N")), North);
    EXPECT_EQ(HasWord(W, QStringLiteral("m")), Scale);
  }
}

// The title block and the key on the cemetery map page cover nothing the
// map draws: the map is drawn again by itself at the page's scale and must
// be blank under both.
TEST_F(WalkingSheetTest, TitleBlockAndKeyCoverNoInk) {
  const std::vector<int> People = PeopleOfGraves(5);
  for (int p : People)
    States.SetListState(p, lsListed);
  QImage Page(1275, 1650, QImage::Format_RGB32); // letter at 150 dots per inch
  Page.setDotsPerMeterX(5906);
  Page.setDotsPerMeterY(5906);
  Page.fill(Qt::white);
  TPrintedBlocks Blocks;
  {
    QPainter P(&Page);
    PaintPages(P, Page.rect(), [] {}, {true, false, true, false}, {}, States, &Blocks);
  }
  ASSERT_GT(Blocks.MapScale, 0);
  ASSERT_GT(Blocks.Title.Right, Blocks.Title.Left);
  ASSERT_GT(Blocks.MapKey.Right, Blocks.MapKey.Left);

  QImage Map(Page.size(), QImage::Format_RGB32);
  Map.setDotsPerMeterX(5906);
  Map.setDotsPerMeterY(5906);
  Map.fill(Qt::white);
  TCanvas Canvas(&Map);
  TMapDisplay D(*TestRecords(), Canvas, 150);
  D.SetScale(Blocks.MapScale);
  const TRect R = D.WholeMapView(Map.width(), Map.height()).Rect();
  Canvas.Begin();
  D.DrawLandmarks(Canvas, R);
  D.DrawHighlights(Canvas, R, States, clBlack, clBlack);
  D.DrawStones(Canvas, R, clBlack, clWhite, true);
  Canvas.End();
  for (const TRect &B : {Blocks.Title, Blocks.MapKey}) {
    ASSERT_GE(B.Left, 0);
    ASSERT_GE(B.Top, 0);
    ASSERT_LE(B.Right, Map.width());
    ASSERT_LE(B.Bottom, Map.height());
    int Ink = 0, Drawn = 0;
    for (int y = B.Top; y < B.Bottom; ++y)
      for (int x = B.Left; x < B.Right; ++x) {
        Ink += Map.pixel(x, y) != qRgb(255, 255, 255);
        Drawn += Page.pixel(x, y) != qRgb(255, 255, 255);
      }
    EXPECT_EQ(Ink, 0) << "over the map at " << B.Left << "," << B.Top;
    EXPECT_GT(Drawn, 0) << "the block is not on the page";
  }
  // The two blocks do not cover each other.
  EXPECT_FALSE(Blocks.Title.Left < Blocks.MapKey.Right && Blocks.MapKey.Left < Blocks.Title.Right &&
               Blocks.Title.Top < Blocks.MapKey.Bottom && Blocks.MapKey.Top < Blocks.Title.Bottom);
}
