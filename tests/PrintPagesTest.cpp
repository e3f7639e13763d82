// The printed document, printed into PDF files and read back with poppler.
#include "PrintPagesFixture.h"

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
