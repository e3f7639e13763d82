// Prints the figures of the records built into the program: table sizes,
// ranges, how stones and people are spread, and whether any two stone
// outlines overlap. Reads only the compiled tables, through the record
// iterators, so it shows what the viewer itself will see.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "records/SurveyUnit.h"

namespace {

using TQuad = std::array<TrPoint, 4>;

// Separating axes of two convex outlines; touching edges do not overlap.
bool Overlap(const TQuad &A, const TQuad &B) {
  // The candidate axes are the normals of all eight edges, four from each outline. This is enough
  // only for convex shapes, and the corners must follow each other around the outline, in either
  // direction.
  for (const TQuad *Q : {&A, &B})
    for (int k = 0; k < 4; ++k) {
      // The modulo closes the outline: for k = 3 the edge runs from corner 3 back to corner 0.
      const TrPoint &P = (*Q)[k], &R = (*Q)[(k + 1) % 4];
      // The normal is not scaled to length 1. An edge from (0,0) to (10,0) gives (0,-10), so a
      // square with Y 0..10 projects to -100..0 and one with Y 10..20 to -200..-100. They meet at
      // -100 and count as separate.
      const double NX = R.Y - P.Y, NY = P.X - R.X;
      double MinA = 1e300, MaxA = -1e300, MinB = 1e300, MaxB = -1e300;
      for (const TrPoint &V : A) {
        const double D = V.X * NX + V.Y * NY;
        MinA = std::min(MinA, D);
        MaxA = std::max(MaxA, D);
      }
      for (const TrPoint &V : B) {
        const double D = V.X * NX + V.Y * NY;
        MinB = std::min(MinB, D);
        MaxB = std::max(MaxB, D);
      }
      // Projections grow with the length of the normal, so the tolerance grows with it; the added
      // 1 keeps it above zero for very short edges. A zero-length edge projects everything to 0
      // and so reports no overlap.
      const double Eps = 1e-9 * (std::abs(NX) + std::abs(NY) + 1);
      if (MaxA <= MinB + Eps || MaxB <= MinA + Eps)
        return false;
    }
  // No axis left a gap between the two intervals, which for convex outlines means that they share
  // some area.
  return true;
}

struct TSpan {
  // The span starts inverted, so the first Add sets both ends. Until then Lo is greater than Hi.
  double Lo = std::numeric_limits<double>::max(), Hi = std::numeric_limits<double>::lowest();
  void Add(double V) {
    Lo = std::min(Lo, V);
    Hi = std::max(Hi, V);
  }
};

} // namespace

int main() {
  // The names below are references into the record set's tables, so nothing is copied here.
  const TRecordSet &Records = *TRecordSet::BuiltIn();
  const TRecordTables &T = Records.Tables();
  const auto &FamilyNames = T.FamilyNames;
  const auto &FamilyNameCount = T.FamilyNameCount;
  const auto &GivenNames = T.GivenNames;
  const auto &GivenNameCount = T.GivenNameCount;
  const auto &NameAdditions = T.NameAdditions;
  const auto &NameAdditionCount = T.NameAdditionCount;
  const auto &MonthTexts = T.MonthTexts;
  const auto &MonthTextCount = T.MonthTextCount;
  const auto &DayTexts = T.DayTexts;
  const auto &DayTextCount = T.DayTextCount;
  const auto &YearTexts = T.YearTexts;
  const auto &YearTextCount = T.YearTextCount;
  const auto &FullDates = T.FullDates;
  const auto &FullDateCount = T.FullDateCount;
  const auto &Inscriptions = T.Inscriptions;
  const auto &InscriptionCount = T.InscriptionCount;
  const auto &NoteTexts = T.NoteTexts;
  const auto &NoteTextCount = T.NoteTextCount;
  const auto &DirectionTable = T.DirectionTable;
  const auto &DirectionCount = T.DirectionCount;
  const auto &RowTable = T.RowTable;
  const auto &RowCount = T.RowCount;
  const auto &StoneTable = T.StoneTable;
  const auto &StoneCount = T.StoneCount;
  const auto &PersonTable = T.PersonTable;
  const auto &PersonCount = T.PersonCount;
  std::printf("dictionaries (entries, with the empty entry 0):\n");
  const struct {
    const char *Name;
    const char *const *Texts;
    int Count;
  } Dicts[] = {{"FamilyNames", FamilyNames, FamilyNameCount},
               {"GivenNames", GivenNames, GivenNameCount},
               {"NameAdditions", NameAdditions, NameAdditionCount},
               {"MonthTexts", MonthTexts, MonthTextCount},
               {"DayTexts", DayTexts, DayTextCount},
               {"YearTexts", YearTexts, YearTextCount},
               {"FullDates", FullDates, FullDateCount},
               {"Inscriptions", Inscriptions, InscriptionCount},
               {"NoteTexts", NoteTexts, NoteTextCount}};
  for (const auto &D : Dicts) {
    size_t Longest = 0;
    // strlen counts bytes, so a text with multi-byte characters reports more than its visible
    // length.
    for (int i = 0; i < D.Count; ++i)
      Longest = std::max(Longest, std::strlen(D.Texts[i]));
    std::printf("  %-14s %4d   longest text %zu\n", D.Name, D.Count, Longest);
  }
  std::printf("rows: %d, directions: %d\n", RowCount, DirectionCount);

  TSurvey Survey(Records);
  TStoneIterator &S = *Survey.Stones;
  int Sized = 0, Unsized = 0, OneSize = 0, MaxWidth = 0, MaxDepth = 0, Second = 0, Third = 0;
  TSpan Position, X, Y;
  // One counter for each row, starting at zero, so a row without stones takes part in the minimum
  // printed later.
  std::vector<int> PerRow(RowCount, 0);
  std::vector<TQuad> Outlines(StoneCount);
  S.Reset();
  while (S.Next()) {
    const TStoneRec &R = StoneTable[S.Index];
    // HasSize decides first; the other branches split the remaining stones by whether both
    // dimensions are zero or just one of them is.
    if (S.HasSize())
      ++Sized;
    else if (S.Width() == 0 && S.Depth() == 0)
      ++Unsized;
    else
      ++OneSize;
    MaxWidth = std::max(MaxWidth, S.Width());
    MaxDepth = std::max(MaxDepth, S.Depth());
    Second += S.FamilyIndex2() != 0;
    Third += R.FamilyIndex3 != 0;
    Position.Add(R.Position);
    ++PerRow[R.Row];
    // Outlines are stored by table index, not by visiting order, so the indices printed for
    // overlapping pairs are those of StoneTable.
    TQuad &Q = Outlines[S.Index];
    S.Corner1(Q[0]);
    S.Corner2(Q[1]);
    S.Corner3(Q[2]);
    S.Corner4(Q[3]);
    for (const TrPoint &P : Q) {
      X.Add(P.X);
      Y.Add(P.Y);
    }
  }
  std::printf("stones: %d (%d with both sizes, %d with neither, %d with one)\n", StoneCount, Sized,
              Unsized, OneSize);
  std::printf("  largest width %d, depth %d; positions %.0f .. %.0f\n", MaxWidth, MaxDepth,
              Position.Lo, Position.Hi);
  std::printf("  with a second label line %d, with a third family name %d\n", Second, Third);
  std::printf("  stones per row %d .. %d\n", *std::min_element(PerRow.begin(), PerRow.end()),
              *std::max_element(PerRow.begin(), PerRow.end()));
  // This must be printed before the landmark loop, which goes on widening the same X and Y spans.
  std::printf("  stone outlines span survey X %.1f .. %.1f, Y %.1f .. %.1f\n", X.Lo, X.Hi, Y.Lo,
              Y.Hi);

  std::printf("landmark points:");
  TrPoint P;
  for (int k = 0; k < T.LandmarkCount; ++k) {
    const auto L = std::make_unique<TLandmarkPtIterator>(&Survey, T.Landmarks[k]);
    std::printf(" %d", L->Count());
    L->Reset();
    while (L->Next()) {
      L->Point(P);
      X.Add(P.X);
      Y.Add(P.Y);
    }
  }
  std::printf("\nstones and landmarks span survey X %.0f .. %.0f, Y %.0f .. %.0f\n", X.Lo, X.Hi,
              Y.Lo, Y.Hi);

  int Overlaps = 0;
  // A bounding box for each stone lets the pair loop dismiss distant stones with four comparisons
  // instead of projecting onto up to eight axes.
  std::vector<TSpan> BX(StoneCount), BY(StoneCount);
  for (int i = 0; i < StoneCount; ++i)
    for (const TrPoint &Q : Outlines[i]) {
      BX[i].Add(Q.X);
      BY[i].Add(Q.Y);
    }
  // Starting j at i + 1 visits each pair once and never compares a stone with itself. The strict
  // box comparisons drop pairs that merely touch, in line with Overlap.
  for (int i = 0; i < StoneCount; ++i)
    for (int j = i + 1; j < StoneCount; ++j)
      if (BX[i].Lo < BX[j].Hi && BX[j].Lo < BX[i].Hi && BY[i].Lo < BY[j].Hi &&
          BY[j].Lo < BY[i].Hi && Overlap(Outlines[i], Outlines[j])) {
        // Only the first ten pairs are listed, but the count goes on.
        if (++Overlaps <= 10)
          std::printf("  stones %d and %d overlap\n", i, j);
      }
  std::printf("overlapping stone pairs: %d\n", Overlaps);

  TPersonIterator Person(Records);
  std::vector<int> Under(StoneCount, 0);
  std::set<uint32_t> Numbers;
  int NoStone = 0, Nameless = 0, Placeholder = 0, OutOfOrder = 0, NumberDescents = 0;
  uint32_t LastNumber = 0;
  // Starting at -1, below the index 0 of the empty dictionary entry, keeps the first person from
  // counting as out of order.
  int LastFamily = -1, LastGiven = -1;
  Person.Reset();
  while (Person.Next()) {
    const TPersonRec &R = PersonTable[Person.Index];
    const int K = Person.StoneIndex();
    // A negative stone index means that the person has no stone, and it must not reach the Under
    // array.
    if (K < 0)
      ++NoStone;
    else
      ++Under[K];
    Nameless += R.FamilyIndex == 0;
    // Family entries 1 to 3 count as placeholders; entry 0 is the empty name counted just above,
    // so nobody falls into both figures.
    Placeholder += R.FamilyIndex >= 1 && R.FamilyIndex <= 3;
    // The order is by family index, then by given index. After (5,9), the pair (5,7) is out of
    // order while (6,2) is not.
    if (R.FamilyIndex < LastFamily || (R.FamilyIndex == LastFamily && R.GivenIndex < LastGiven))
      ++OutOfOrder;
    // Each person is compared with the one directly before, so the numbers 3, 7, 5, 9 make one
    // descent. Equal numbers make none, nor can the first person, as LastNumber starts at 0.
    NumberDescents += Person.PersonNumber() < LastNumber;
    LastFamily = R.FamilyIndex;
    LastGiven = R.GivenIndex;
    LastNumber = Person.PersonNumber();
    // The set drops duplicates and keeps the numbers sorted, so its first and last elements are
    // the range printed below.
    Numbers.insert(Person.PersonNumber());
  }
  const int Most = *std::max_element(Under.begin(), Under.end());
  std::printf("people: %d; without a stone %d; most under one stone %d (%ld stones with %d); "
              "stones with nobody %ld\n",
              PersonCount, NoStone, Most, long(std::count(Under.begin(), Under.end(), Most)), Most,
              long(std::count(Under.begin(), Under.end(), 0)));
  // The unused count is the size of the range less the distinct numbers: 10 .. 14 with four
  // distinct numbers leaves 5 - 4 = 1.
  std::printf("  person numbers %u .. %u, %zu distinct, %ld unused in that range, %d descents in "
              "table order\n",
              *Numbers.begin(), *Numbers.rbegin(), Numbers.size(),
              long(*Numbers.rbegin() - *Numbers.begin() + 1) - long(Numbers.size()),
              NumberDescents);
  std::printf("  without a family name %d, with a placeholder family %d, out of order %d\n",
              Nameless, Placeholder, OutOfOrder);
  return 0;
}
