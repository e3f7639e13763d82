#pragma once
// The printed document's tests: pages printed into PDF files of a
// temporary folder and read back with poppler.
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

// Letter paper with a quarter-inch printable edge, at 1200 dots per inch.
constexpr double Margin = 18; // points
constexpr double PointsPerDot = 72.0 / 1200;

// The lines a person takes on the people pages: the information lines, and
// the grave's key for a person with a grave.
inline int LineCount(int Person) {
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
