// The printed document, printed into PDF files and read back with poppler.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "support/RecordSet.h"
#include "display/MapDisplayUnit.h"
#include "base/Round.h"
#include "printing/PrintedPagesUnit.h"
#include "records/ListStates.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

using namespace printtest;

namespace {

// Letter paper with a quarter-inch printable edge, at 1200 dots per inch.
constexpr double Margin = 18; // points
constexpr double PointsPerDot = 72.0 / 1200;

// The lines a person takes on the people pages: the information lines, and
// the grave's key for a person with a grave.
int LineCount(int Person) {
  TPersonIterator It{*TestRecords()};
  It.Index = Person;
  It.Info->Reset();
  return It.Info->LineCount() + (PersonTable[Person].StoneIndex >= 0 ? 1 : 0);
}

enum TKind { kMap, kDetail, kPeople };

class PrintPagesTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

  void List(int Person, uint8_t State) {
    States.SetListState(Person, PersonTable[Person].StoneIndex == -1 ? uint8_t(lsListedNoStone)
                                                                     : State);
  }
  // Lists people with graves, from near the start of the table, whose lines
  // (with the people pages' five title lines) make exactly Lines; false when
  // no choice of them does. Taking them in turn while they fit can miss a
  // total that another choice makes (a line short, everybody left having
  // two or more), so every total is worked out.
  bool ListPeopleForLines(int Lines) {
    const int Want = Lines - 5;
    if (Want < 0)
      return false;
    // Made[S]: the person whose lines last made S, earlier people making
    // the rest; -1 for nobody, at 0; -2 where S is not made.
    std::vector<int> Made(Want + 1, -2);
    Made[0] = -1;
    TPersonIterator It{*TestRecords()};
    It.Reset();
    while (Made[Want] == -2 && It.Next()) {
      if (It.StoneIndex() == -1)
        continue;
      const int N = LineCount(It.Index);
      for (int S = Want; S >= N; --S)
        if (Made[S] == -2 && Made[S - N] != -2)
          Made[S] = It.Index;
    }
    if (Made[Want] == -2)
      return false;
    for (int S = Want; S > 0; S -= LineCount(Made[S]))
      List(Made[S], lsListed);
    return true;
  }

  // A preview 400 pixels wide on the screen showing Area.
  static TPreviewView PreviewOf(const TDetailArea &Area) { return ScreenPreviewOf(*TestRecords(), Area, 400); }

  // The main window's opening area when a dozen graves or more lie in it (as
  // in the sample), else the area of its size, centred on a stone, that holds
  // the most graves; on a sparse plan, of the least larger size that holds a
  // dozen (or the whole plan).
  static TDetailArea DefaultArea() {
    static const TDetailArea Area = [] {
      constexpr TDetailArea Opening = {0.405, 0.395, 0.13, 0.07};
      QImage Screen(1, 1, QImage::Format_RGB32);
      TCanvas Measure(&Screen);
      TMapDisplay D(*TestRecords(), Measure, 96);
      D.SetScale(1);
      std::vector<bool> Grave(size_t(StoneCount), false);
      for (int i = 0; i < PersonCount; ++i)
        if (PersonTable[i].StoneIndex >= 0)
          Grave[size_t(PersonTable[i].StoneIndex)] = true;
      const auto GravesIn = [&](const TDetailArea &A) {
        const TRect V = AreaRect(A, D.Width(), D.Height(), D.MinX(), D.MinY());
        int N = 0;
        for (int K = 0; K < StoneCount; ++K)
          N += Grave[size_t(K)] && D.StoneShape(K).Box.Intersects(V);
        return N;
      };
      if (GravesIn(Opening) >= 12)
        return Opening;
      TDetailArea Best = Opening;
      for (double Grow = 1; Grow == 1 || Best.Width < 1 || Best.Height < 1; Grow *= 1.5) {
        int Most = -1;
        for (int K = 0; K < StoneCount; ++K) {
          const TRect &C = D.StoneShape(K).Circle;
          const TDetailArea A = {((C.Left + C.Right) / 2.0 - D.MinX()) / D.Width(),
                                 ((C.Top + C.Bottom) / 2.0 - D.MinY()) / D.Height(),
                                 std::min(1.0, Opening.Width * Grow),
                                 std::min(1.0, Opening.Height * Grow)};
          if (const int N = GravesIn(A); N > Most) {
            Most = N;
            Best = A;
          }
        }
        if (Most >= 12)
          break;
      }
      return Best;
    }();
    return Area;
  }

  QString Print(const TPageChoices &C, const TDetailArea &Area = DefaultArea(),
                const QString &Name = QStringLiteral("out.pdf")) {
    const QString File = Dir.filePath(Name);
    QPrinter P(QPrinter::HighResolution);
    SetUpPrinter(P, File);
    Pages = PrintPages(P, C, PreviewOf(Area), States, &Blocks);
    return File;
  }

  // The page area and the map's height on the cemetery map page, in dots,
  // at the scale the last print gave it (which room for its title block
  // may have made smaller than the fit).
  void MapPageGeometry(int &PW, int &PH, double &W, double &H) {
    QPrinter P(QPrinter::HighResolution);
    SetUpPrinter(P, Dir.filePath(QStringLiteral("probe.pdf")));
    PW = P.width();
    PH = P.height();
    TCanvas Canvas(&P);
    TMapDisplay D(*TestRecords(), Canvas, P.logicalDpiY());
    D.SetScale(Blocks.MapScale > 0 ? Blocks.MapScale : D.FitScale(PW, PH));
    W = D.Width();
    H = D.Height();
  }

  static TKind KindOf(const std::vector<TLine> &L) {
    const TLine *Title = FindLine(L, printtest::RecordTitle(0));
    if (Title && std::abs(Title->X0 - (Margin + 90)) < 1)
      return kPeople;
    if (Title)
      return kMap;
    static const QRegularExpression Number(QStringLiteral("^p\\. \\d+$"));
    const bool Numbered = std::any_of(
        L.begin(), L.end(), [](const TLine &T) { return Number.match(T.Text).hasMatch(); });
    return Numbered ? kPeople : kDetail;
  }

  QTemporaryDir Dir;
  TListStates States{*TestRecords()};
  int Pages = 0;
  TPrintedBlocks Blocks;
};

} // namespace

TEST_F(PrintPagesTest, EachChoiceOfPagesPrintsThosePagesInOrderWithRunningNumbers) {
  if (!ListPeopleForLines(150)) // about three people pages
    GTEST_SKIP() << "no choice of the records' people with graves makes 150 lines";
  const QString OnlyPeople = Print({false, false, true});
  const int PeoplePages = PageCount(OnlyPeople);
  ASSERT_GE(PeoplePages, 3);
  ASSERT_EQ(Pages, PeoplePages);

  const TPageChoices Cases[] = {{true, false, false}, {false, true, false}, {false, false, true},
                                {true, true, false},  {true, false, true},  {false, true, true},
                                {true, true, true}};
  for (const TPageChoices &C : Cases) {
    SCOPED_TRACE(testing::Message() << C.CemeteryMap << C.DetailMap << C.PeopleInformation);
    const QString File = Print(C);
    std::vector<TKind> Expected;
    if (C.CemeteryMap)
      Expected.push_back(kMap);
    if (C.DetailMap)
      Expected.push_back(kDetail);
    const int FirstPeoplePage = int(Expected.size()) + 1;
    if (C.PeopleInformation)
      Expected.insert(Expected.end(), PeoplePages, kPeople);
    ASSERT_EQ(PageCount(File), int(Expected.size()));
    EXPECT_EQ(Pages, int(Expected.size()));
    for (int Page = 1; Page <= int(Expected.size()); ++Page) {
      SCOPED_TRACE(Page);
      const std::vector<TLine> L = Lines(File, Page);
      ASSERT_FALSE(L.empty()) << "blank page";
      EXPECT_EQ(KindOf(L), Expected[Page - 1]);
      const bool Continuation = Expected[Page - 1] == kPeople && Page > FirstPeoplePage;
      const TLine *Number = FindLine(L, QStringLiteral("p. %1").arg(Page));
      EXPECT_EQ(Number != nullptr, Continuation);
      if (Number) {
        // Top right of the text area: its right edge 1 in inside the page's.
        EXPECT_NEAR(Number->X1, Margin + 8 * 72 - 72, 1.5);
        EXPECT_NEAR(Number->Y0, L.front().Y0, 0.5);
      }
    }
  }
}

TEST_F(PrintPagesTest, TitleLinesInOrderOnTheMapPageAndThePeoplePage) {
  List(0, lsListedSelected);
  const QString File = Print({true, false, true});
  ASSERT_EQ(PageCount(File), 2);
  int PW, PH;
  double W, H;
  MapPageGeometry(PW, PH, W, H);

  const std::vector<TLine> Map = Lines(File, 1);
  const std::vector<TLine> People = Lines(File, 2);
  // An empty title line prints nothing to find; the others each print.
  std::vector<const TLine *> OnMap, OnPeople;
  bool AllFour = RecordTables().TitleLineCount == 4;
  for (int k = 0; k < RecordTables().TitleLineCount; ++k) {
    OnMap.push_back(FindLine(Map, printtest::RecordTitle(k)));
    OnPeople.push_back(FindLine(People, printtest::RecordTitle(k)));
    if (printtest::RecordTitle(k).isEmpty()) {
      AllFour = false;
      continue;
    }
    ASSERT_TRUE(OnMap.back() && OnPeople.back()) << printtest::RecordTitle(k).toStdString();
  }
  ASSERT_TRUE(OnMap[0]) << "the title's first line is empty";
  // Centred on one column: 6.6 in from the left and 7.5 in from the top of
  // an 8.5 by 11 in page, or where the block covers none of the map
  // (WalkingSheetTest holds that).
  const double CentreX = (OnMap[0]->X0 + OnMap[0]->X1) / 2;
  const double SpecifiedX = Margin + PW * 660 / 850 * PointsPerDot;
  const double SpecifiedTop = Margin + PH * 750 / 1100 * PointsPerDot;
  if (std::abs(CentreX - SpecifiedX) < 1.5) {
    EXPECT_NEAR(OnMap[0]->Y0, SpecifiedTop, 3);
  }
  const TLine *AboveOnMap = nullptr, *AboveOnPeople = nullptr;
  for (size_t k = 0; k < OnMap.size(); ++k) {
    if (!OnMap[k])
      continue;
    EXPECT_NEAR((OnMap[k]->X0 + OnMap[k]->X1) / 2, CentreX, 1.5) << k;
    EXPECT_NEAR(OnPeople[k]->X0, Margin + 90, 0.5) << k; // 1.25 in
    if (AboveOnMap) {
      EXPECT_GT(OnMap[k]->Y0, AboveOnMap->Y0);
      EXPECT_GT(OnPeople[k]->Y0, AboveOnPeople->Y0);
    }
    AboveOnMap = OnMap[k];
    AboveOnPeople = OnPeople[k];
  }
  if (!AllFour)
    GTEST_SKIP() << "the lines there are stand in order; the records' title lacks four lines of "
                    "text to measure its spacing by";
  // A blank line between the two pairs on the map, and after the title on
  // the people page; the people page starts 1 in below the text area's top.
  EXPECT_GT(OnMap[2]->Y0 - OnMap[1]->Y0, 1.7 * (OnMap[3]->Y0 - OnMap[2]->Y0));
  EXPECT_NEAR(OnPeople[0]->Y0, Margin + 72, 3);
  const double Step = OnPeople[3]->Y0 - OnPeople[2]->Y0;
  std::string Name;
  TPersonIterator It{*TestRecords()};
  It.Index = 0;
  It.FullName(Name);
  const TLine *First = FindLine(People, QString::fromUtf8(Name.c_str()));
  ASSERT_TRUE(First);
  EXPECT_NEAR(First->Y0 - OnPeople[3]->Y0, 2 * Step, 0.5);
}

TEST_F(PrintPagesTest, AreaCaptionsBelowNearTheTopAboveInTheUpperPartElsewhereBelow) {
  int PW, PH;
  double W, H;
  MapPageGeometry(PW, PH, W, H);
  struct TCase {
    const char *Name;
    double CenterY, Height;
    bool Above;
  };
  bool SawAbove = false, SawBelow = false;
  const TCase Cases[] = {{"top", 0.04, 0.06, false},
                         {"upper part", 0.3, 0.1, true},
                         {"middle", 0.6, 0.1, false},
                         {"bottom", 0.9, 0.1, false}};
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.Name);
    const TDetailArea A = {0.5, C.CenterY, 0.2, C.Height};
    const QString File = Print({true, true, false}, A);
    MapPageGeometry(PW, PH, W, H);
    const double Top = H * (A.CenterY - A.Height / 2), Bottom = H * (A.CenterY + A.Height / 2);
    // The case is what the page's thresholds make of it: on a plan of
    // another shape the map stands taller or lower on the page.
    const bool Above = !(Top < PH * 75 / 1100) && Bottom < PH * 475 / 1100;
    if (recordset::AreTheSample()) {
      EXPECT_EQ(Above, C.Above);
    }
    (Above ? SawAbove : SawBelow) = true;
    const std::vector<TLine> L = Lines(File, 1);
    const TLine *First = FindLine(L, QStringLiteral("Area Shown In"));
    const TLine *Second = FindLine(L, QStringLiteral("Detail Map"));
    ASSERT_TRUE(First && Second);
    EXPECT_LT(First->Y0, Second->Y0);
    const double TopPt = Margin + Top * PointsPerDot, BottomPt = Margin + Bottom * PointsPerDot;
    const double LineStep = Second->Y0 - First->Y0;
    if (Above) {
      EXPECT_LT(Second->Y1, TopPt);
      EXPECT_GT(First->Y0, TopPt - 3 * LineStep);
    } else {
      EXPECT_GT(First->Y0, BottomPt);
      EXPECT_LT(First->Y0, BottomPt + LineStep);
    }
    EXPECT_NEAR((First->X0 + First->X1) / 2, Margin + W * 0.5 * PointsPerDot, 1.5);
  }
  EXPECT_TRUE(SawAbove && SawBelow) << "the cases put captions above and below";
}

TEST_F(PrintPagesTest, PeoplePagesWithAnEmptyListHoldTheTitleOnly) {
  const QString File = Print({false, false, true});
  ASSERT_EQ(PageCount(File), 1);
  const std::vector<TLine> L = Lines(File, 1);
  // An empty title line prints nothing.
  QStringList Title;
  for (int k = 0; k < RecordTables().TitleLineCount; ++k)
    if (!printtest::RecordTitle(k).isEmpty())
      Title << printtest::RecordTitle(k);
  ASSERT_EQ(L.size(), size_t(Title.size()));
  for (int k = 0; k < Title.size(); ++k)
    EXPECT_EQ(L[k].Text, Title[k]);
}

TEST_F(PrintPagesTest, APersonWithoutAGraveIsPrintedButNotMarked) {
  int Unplaced = -1;
  for (int i = 0; i < PersonCount && Unplaced < 0; ++i)
    if (PersonTable[i].StoneIndex == -1)
      Unplaced = i;
  ASSERT_GE(Unplaced, 0);
  const QString Nobody = Print({true, false, false}, DefaultArea(), QStringLiteral("nobody.pdf"));
  List(Unplaced, lsListedNoStone);
  const QString File = Print({true, false, true});
  ASSERT_EQ(PageCount(File), 2);
  std::string Name;
  TPersonIterator It{*TestRecords()};
  It.Index = Unplaced;
  It.FullName(Name);
  EXPECT_TRUE(HasLine(Lines(File, 2), QString::fromUtf8(Name.c_str())));
  EXPECT_EQ(Render(File, 1, 40, Dir.path()), Render(Nobody, 1, 40, Dir.path()));
}

TEST_F(PrintPagesTest, MapPageMarksGravesOnlyWhenPeoplePrint) {
  const QString Nobody = Print({true, false, false}, DefaultArea(), QStringLiteral("nobody.pdf"));
  // Every tenth person (every one of a small set), every other of them selected.
  const int Step = std::max(1, std::min(10, PersonCount / 40));
  for (int i = 0; i < PersonCount; i += Step)
    List(i, (i / Step) % 2 ? lsListed : lsListedSelected);
  const QString Unmarked = Print({true, false, false}, DefaultArea(), QStringLiteral("unmarked.pdf"));
  const QString Marked = Print({true, false, true}, DefaultArea(), QStringLiteral("marked.pdf"));
  const QImage Plain = Render(Nobody, 1, 40, Dir.path());
  ASSERT_FALSE(Plain.isNull());
  EXPECT_EQ(Render(Unmarked, 1, 40, Dir.path()), Plain);
  auto Dark = [](const QImage &I) {
    int N = 0;
    for (int y = 0; y < I.height(); ++y)
      for (int x = 0; x < I.width(); ++x)
        N += qGray(I.pixel(x, y)) < 64;
    return N;
  };
  EXPECT_GT(Dark(Render(Marked, 1, 40, Dir.path())), Dark(Plain) + 500);
}

TEST_F(PrintPagesTest, ALastLineThatFillsThePageStartsAPageHoldingOnlyItsNumber) {
  QPrinter P(QPrinter::HighResolution);
  SetUpPrinter(P, Dir.filePath(QStringLiteral("probe.pdf")));
  TCanvas Canvas(&P);
  Canvas.SetFontSize(10);
  const int T = Canvas.TextHeight("Xp");
  const int DY = P.logicalDpiY();
  // Lines a page holds: the line that takes y past 1 in above the bottom
  // is the page's last.
  const int PerPage = (P.height() - 2 * DY) / T + 1;
  if (!ListPeopleForLines(2 * PerPage))
    GTEST_SKIP() << "no choice of the records' people with graves makes two pages' lines";
  const QString File = Print({false, false, true});
  ASSERT_EQ(PageCount(File), 3);
  const std::vector<TLine> Last = Lines(File, 3);
  ASSERT_EQ(Last.size(), 1u);
  EXPECT_EQ(Last[0].Text, QStringLiteral("p. 3"));
  EXPECT_GE(Lines(File, 2).size(), size_t(PerPage));
}

// The same pages on any painter: here an image, each page in a rectangle of
// it, so their layout can be checked without a printer or a PDF reader.
TEST_F(PrintPagesTest, PagesPaintOnAnImageWithinTheirRectangle) {
  QImage Image(1000, 1300, QImage::Format_RGB32);
  const int Dpm = Round(100 / 0.0254);
  Image.setDotsPerMeterX(Dpm);
  Image.setDotsPerMeterY(Dpm);
  const QRect Page(40, 60, 850, 1100); // 8.5 by 11 inches at 100 dpi
  // The grave at the previewed area's centre is selected.
  const TPreviewView Preview = PreviewOf(DefaultArea());
  int Centre = -1;
  {
    QImage Screen(1, 1, QImage::Format_RGB32);
    TCanvas Measure(&Screen);
    TMapDisplay D(*TestRecords(), Measure, 96);
    D.SetScale(Preview.Scale);
    const TRect V = AreaRect(DefaultArea(), D.Width(), D.Height(), D.MinX(), D.MinY());
    const TPoint Mid = {(V.Left + V.Right) / 2, (V.Top + V.Bottom) / 2};
    double Best = 1e18;
    for (int i = 0; i < PersonCount; ++i) {
      if (PersonTable[i].StoneIndex < 0)
        continue;
      const TPoint C = D.StoneShape(PersonTable[i].StoneIndex).Corners[0];
      const double Dist = std::hypot(C.X - Mid.X, C.Y - Mid.Y);
      if (Dist < Best) {
        Best = Dist;
        Centre = i;
      }
    }
  }
  ASSERT_GE(Centre, 0);
  List(Centre, lsListedSelected);

  const struct {
    const char *Name;
    TPageChoices Choices;
    int Pages;
    bool Yellow;
  } Cases[] = {{"map", {true, false, false}, 1, false},
               {"map and detail", {true, true, false}, 2, false},
               {"detail with people", {false, true, true}, 2, true}};
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    Image.fill(Qt::red);
    QPainter Painter(&Image);
    int NewPages = 0;
    QImage First;
    const int Painted = PaintPages(
        Painter, Page,
        [&] {
          // Keep the first page; the next one starts on white paper.
          if (NewPages++ == 0)
            First = Image.copy();
          Painter.fillRect(Page, Qt::white);
        },
        C.Choices, Preview, States);
    Painter.end();
    EXPECT_EQ(Painted, C.Pages);
    EXPECT_EQ(NewPages, C.Pages - 1);
    // The first page: the map page, or the detail page when it comes first.
    const QImage &Shown = First.isNull() ? Image : First;
    int Outside = 0, Ink = 0, Yellow = 0;
    for (int Y = 0; Y < Shown.height(); ++Y)
      for (int X = 0; X < Shown.width(); ++X) {
        const QRgb P = Shown.pixel(X, Y);
        if (!Page.contains(X, Y))
          Outside += P != qRgb(255, 0, 0);
        else if (P == qRgb(255, 255, 0))
          ++Yellow;
        else
          Ink += qGray(P) < 64;
      }
    EXPECT_EQ(Outside, 0) << "nothing is drawn outside the page";
    EXPECT_GT(Ink, 1000) << "the page carries stones";
    EXPECT_EQ(Yellow > 0, C.Yellow) << "the selected grave is yellow on a detail page for people";
  }
}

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
