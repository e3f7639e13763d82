/*
 * Turns table records into points of a survey frame and into lines of text. Stone and landmark
 * points are worked out in survey units and then go through the frame's Transform. The iterators
 * hold an index into the tables and look up each value when asked. A person iterator owns an
 * iterator over that person's information lines, which skips lines with nothing to show and is
 * reset at every step to another person.
 */
#include "records/SurveyUnit.h"

#include <utility>

#include "base/Assertion.h"
#include "records/NameParts.h"

// ---- Survey and stones ----

TSurvey::TSurvey(const TRecordSet &ARecords)
    : FRecords(ARecords), Stones(std::make_unique<TStoneIterator>(this)) {}

TSurvey::~TSurvey() = default;

double TSurvey::LabelWidth() const { return 84.0; }

namespace {

// Checks the row for both point functions below; they call it before they read the row themselves.
const TDirectionRec &RowDirection(const TRecordTables &T, int Row) {
  TW_REQUIRE(Row >= 0 && Row < T.RowCount);
  return T.DirectionTable[T.RowTable[Row].Direction];
}

} // namespace

// Along runs in the row's direction and Across at right angles to it. For a row starting at (100,
// 200) with Cosine 0 and Sine 1, Along 30 and Across 5 give (95, 230).
TrPoint RowSurveyPoint(const TRecordTables &T, int Row, int Along, int Across) {
  const TDirectionRec &D = RowDirection(T, Row);
  const TRowRec &R = T.RowTable[Row];
  return {R.X0 + double(Along) * D.Cosine - double(Across) * D.Sine,
          R.Y0 + double(Along) * D.Sine + double(Across) * D.Cosine};
}

namespace {

// Only Along follows the row; DX and DY are added on the survey axes and do not turn with it. In a
// row starting at (100, 200) with Cosine 0 and Sine 1, Along 30 with offsets 3 and -3 gives (103,
// 227).
TrPoint RowSurveyOffset(const TRecordTables &T, int Row, int Along, int DX, int DY) {
  const TDirectionRec &D = RowDirection(T, Row);
  const TRowRec &R = T.RowTable[Row];
  return {R.X0 + double(Along) * D.Cosine + DX, R.Y0 + double(Along) * D.Sine + DY};
}

} // namespace

// The row's geometry is finished in survey units before the frame is applied, so it does not
// depend on what Transform does.
void RowPoint(int Row, int Along, int Across, TrPoint &P, const TSurvey &Frame) {
  Frame.Transform(RowSurveyPoint(Frame.Tables(), Row, Along, Across), P);
}

void RowPointOffset(int Row, int Along, int DX, int DY, TrPoint &P, const TSurvey &Frame) {
  Frame.Transform(RowSurveyOffset(Frame.Tables(), Row, Along, DX, DY), P);
}

// Gives the corners in the order of TStoneIterator's Corner1 to Corner4, but without a frame. The
// stone index takes its bounds from here, so a change to the outline has to be made in both
// places, or the bounds stop matching the corners the iterator gives.
void StoneSurveyPoints(const TRecordTables &T, int Stone, TrPoint &Centre,
                       TrPoint (&Corners)[4]) {
  TW_REQUIRE(Stone >= 0 && Stone < T.StoneCount);
  const TStoneRec &S = T.StoneTable[Stone];
  Centre = RowSurveyPoint(T, S.Row, S.Position, 0);
  // One size of 0 is enough to take the unmarked branch, as in HasSize.
  if (S.Width != 0 && S.Depth != 0) {
    // Halves round down: an odd size is drawn one unit smaller.
    const int W = S.Width / 2, H = S.Depth / 2;
    // The corners go round the outline, each sharing a side with the next. A stone 5 wide and 8
    // deep at position 40 has W 2 and H 4, so this one is at Along 42, Across 4.
    Corners[0] = RowSurveyPoint(T, S.Row, S.Position + W, H);
    Corners[1] = RowSurveyPoint(T, S.Row, S.Position + W, -H);
    Corners[2] = RowSurveyPoint(T, S.Row, S.Position - W, -H);
    Corners[3] = RowSurveyPoint(T, S.Row, S.Position - W, H);
  } else {
    // An unmarked grave: a small square kept square to the survey axes.
    Corners[0] = RowSurveyOffset(T, S.Row, S.Position, -3, -3);
    Corners[1] = RowSurveyOffset(T, S.Row, S.Position, 3, -3);
    Corners[2] = RowSurveyOffset(T, S.Row, S.Position, 3, 3);
    Corners[3] = RowSurveyOffset(T, S.Row, S.Position, -3, 3);
  }
}

// Both bounds are included, so a set without stones gives the range 0 to -1, which holds nothing.
TStoneIterator::TStoneIterator(const TSurvey *AFrame)
    : TArrayIterator(0, AFrame->Tables().StoneCount - 1), Frame(AFrame) {}

int TStoneIterator::Width() const {
  TW_REQUIRE(IsValid());
  return Frame->Tables().StoneTable[Index].Width;
}

int TStoneIterator::Depth() const {
  TW_REQUIRE(IsValid());
  return Frame->Tables().StoneTable[Index].Depth;
}

bool TStoneIterator::HasSize() const { return Width() != 0 && Depth() != 0; }

int TStoneIterator::FamilyIndex1() const {
  TW_REQUIRE(IsValid());
  return Frame->Tables().StoneTable[Index].FamilyIndex1;
}

int TStoneIterator::FamilyIndex2() const {
  TW_REQUIRE(IsValid());
  return Frame->Tables().StoneTable[Index].FamilyIndex2;
}

void TStoneIterator::CenterPoint(TrPoint &P) const {
  const TStoneRec &S = Frame->Tables().StoneTable[Index];
  RowPoint(S.Row, S.Position, 0, P, *Frame);
}

// Takes two pairs of signs because the two outlines lie on different axes: SignAlong and
// SignAcross follow the row, SignDX and SignDY the survey axes. A call uses one pair and ignores
// the other.
void TStoneIterator::Corner(int SignAlong, int SignAcross, int SignDX, int SignDY,
                            TrPoint &P) const {
  // HasSize also requires a valid position, through Width, before the table is read here.
  if (HasSize()) {
    const TStoneRec &S = Frame->Tables().StoneTable[Index];
    // Halves round down: an odd size is drawn one unit smaller.
    const int W = S.Width / 2;
    const int H = S.Depth / 2;
    RowPoint(S.Row, S.Position + SignAlong * W, SignAcross * H, P, *Frame);
  } else {
    // An unmarked grave: a small square kept square to the survey axes.
    const TStoneRec &S = Frame->Tables().StoneTable[Index];
    RowPointOffset(S.Row, S.Position, SignDX * 3, SignDY * 3, P, *Frame);
  }
}

// For Corner2 the signs mean +W along and -H across on a sized stone, but 3 and -3 on the survey
// axes for an unmarked grave.
void TStoneIterator::Corner1(TrPoint &P) const { Corner(+1, +1, -1, -1, P); }
void TStoneIterator::Corner2(TrPoint &P) const { Corner(+1, -1, +1, -1, P); }
void TStoneIterator::Corner3(TrPoint &P) const { Corner(-1, -1, +1, +1, P); }
void TStoneIterator::Corner4(TrPoint &P) const { Corner(-1, +1, -1, +1, P); }

// ---- People ----

TPersonIterator::TPersonIterator(const TRecordSet &ARecords)
    : TArraySubsetIterator(0, ARecords.PersonCount() - 1),
      Info(std::make_unique<TPersonInformationIterator>(this)), Records(ARecords) {}

TPersonIterator::~TPersonIterator() = default;

// The line iterator works on the current person, so it has to start again when that person
// changes. At the end it is left as it was.
bool TPersonIterator::Next() {
  if (!TArraySubsetIterator::Next())
    return false;
  Info->Reset();
  return true;
}

// The getters below reach the record through here, so each of them requires a valid position.
const TPersonRec &TPersonIterator::Current() const {
  TW_REQUIRE(IsValid());
  return Records.Tables().PersonTable[Index];
}

uint32_t TPersonIterator::PersonNumber() const { return Current().PersonNumber; }

// Records hold indexes into tables of texts, so people can share one text. The getters replace
// what S held.
void TPersonIterator::FamilyName(std::string &S) const { S = Records.Tables().FamilyNames[Current().FamilyIndex]; }

void TPersonIterator::GivenName(std::string &S) const {
  const TPersonRec &P = Current();
  const char *G = Records.Tables().GivenNames[P.GivenIndex];
  // An index below 1 means no addition, so entry 0 of NameAdditions is never shown.
  if (P.AdditionIndex < 1) {
    S = G;
    return;
  }
  // The addition's first character decides the gap: "John" with ", Jr." reads "John, Jr.", and
  // with "III" it reads "John III".
  const char *A = Records.Tables().NameAdditions[P.AdditionIndex];
  // ", Jr." follows the name directly; anything else after one blank.
  JoinNameParts(G, A[0] == ',' ? "" : " ", A, S);
}

void TPersonIterator::FullName(std::string &S) const {
  std::string F, G;
  FamilyName(F);
  GivenName(G);
  // Without a given name the comma is left out too: "Smith" stays "Smith", while "Smith" and "Ann"
  // read "Smith, Ann".
  if (G.empty())
    S = std::move(F);
  else
    JoinNameParts(F, ", ", G, S);
}

// Month, day and year are separate texts, so any of them can be empty while the others are
// recorded.
void TPersonIterator::BirthMonth(std::string &S) const {
  S = Records.Tables().MonthTexts[Current().BirthMonthIndex];
}
void TPersonIterator::BirthDay(std::string &S) const { S = Records.Tables().DayTexts[Current().BirthDayIndex]; }
void TPersonIterator::BirthYear(std::string &S) const { S = Records.Tables().YearTexts[Current().BirthYearIndex]; }
void TPersonIterator::DeathMonth(std::string &S) const {
  S = Records.Tables().MonthTexts[Current().DeathMonthIndex];
}
void TPersonIterator::DeathDay(std::string &S) const { S = Records.Tables().DayTexts[Current().DeathDayIndex]; }
void TPersonIterator::DeathYear(std::string &S) const { S = Records.Tables().YearTexts[Current().DeathYearIndex]; }
void TPersonIterator::BurialDate(std::string &S) const { S = Records.Tables().FullDates[Current().BurialDateIndex]; }
void TPersonIterator::Inscription(std::string &S) const {
  S = Records.Tables().Inscriptions[Current().InscriptionIndex];
}
void TPersonIterator::Notes(std::string &S) const { S = Records.Tables().NoteTexts[Current().NoteIndex]; }

int TPersonIterator::StoneIndex() const { return Current().StoneIndex; }

TFamilyPersonIterator::TFamilyPersonIterator(const TRecordSet &ARecords, int AFamilyIndex)
    : TPersonIterator(ARecords), FamilyIndex(AFamilyIndex) {}

// Goes by the person's own family; the families named on the stone play no part.
bool TFamilyPersonIterator::Includes() const {
  return Records.Tables().PersonTable[Index].FamilyIndex == FamilyIndex;
}

// ---- Information lines ----

void JoinWithBlank(const std::string &A, const std::string &B, std::string &S) {
  // An empty side brings no blank with it, which lets JoinDate chain calls without testing its
  // parts.
  if (A.empty())
    S = B;
  else if (B.empty())
    S = A;
  else
    JoinNameParts(A, " ", B, S);
}

void JoinDate(const std::string &Month, const std::string &Day, const std::string &Year,
              std::string &S) {
  // Day and year are joined first, then the month goes in front. "May", "" and "1901" give "1901"
  // and then "May 1901"; three empty parts give an empty text.
  std::string DayYear;
  JoinWithBlank(Day, Year, DayYear);
  JoinWithBlank(Month, DayYear, S);
}

bool AnyNonEmpty(const std::string &A, const std::string &B, const std::string &C) {
  return !A.empty() || !B.empty() || !C.empty();
}

namespace {

// The values are the positions the line iterator steps through, so they also set the order of the
// lines. A new kind needs the iterator's upper bound and the loop in LineCount raised from 7, and
// a case in both LineIsPresent and LineText.
enum LineKind : uint8_t {
  lkName = 0,
  lkLocationUnknown = 1,
  lkUnmarked = 2,
  lkBorn = 3,
  lkDied = 4,
  lkBuried = 5,
  lkInscription = 6,
  lkNotes = 7,
};

// The three recorded parts of the birth or the death date.
void DateParts(const TPersonIterator &P, bool Birth, std::string &Month, std::string &Day,
               std::string &Year) {
  // Used both for the test of a date line and for its text, so the two look at the same parts.
  if (Birth) {
    P.BirthMonth(Month);
    P.BirthDay(Day);
    P.BirthYear(Year);
  } else {
    P.DeathMonth(Month);
    P.DeathDay(Day);
    P.DeathYear(Year);
  }
}

} // namespace

TPersonInformationIterator::TPersonInformationIterator(const TPersonIterator *APerson)
    : TArraySubsetIterator(0, 7), Person(APerson) {}

// The same test serves LineCount, so the count agrees with the lines this lets through.
bool TPersonInformationIterator::Includes() const { return LineIsPresent(uint8_t(Index)); }

// Nothing is remembered between calls: the texts are fetched again each time from the person the
// iterator stands on, which must be a valid one.
bool TPersonInformationIterator::LineIsPresent(uint8_t Kind) const {
  std::string A, B, C;
  switch (Kind) {
  case lkName:
    Person->FamilyName(A);
    Person->GivenName(B);
    // C stays empty here; a family name or a given name alone is enough for the line.
    return AnyNonEmpty(A, B, C);
  case lkLocationUnknown:
    return Person->StoneIndex() == -1;
  case lkUnmarked: {
    // A person with no stone (-1) gets the unknown location line instead, so the two lines never
    // appear together. Any other value goes through Stone, which requires it to be in range.
    const int K = Person->StoneIndex();
    const TStoneRec *S = K != -1 ? &Person->Records.Stone(K) : nullptr;
    return S && S->Width == 0 && S->Depth == 0;
  }
  case lkBorn:
  case lkDied:
    DateParts(*Person, Kind == lkBorn, A, B, C);
    // One part is enough: a year alone still gives a line.
    return AnyNonEmpty(A, B, C);
  case lkBuried:
    Person->BurialDate(A);
    return !A.empty();
  case lkInscription:
    Person->Inscription(A);
    return !A.empty();
  case lkNotes:
    Person->Notes(A);
    return !A.empty();
  default:
    return false;
  }
}

int TPersonInformationIterator::LineCount() const {
  int N = 0;
  // Tries each kind without moving Index, so it can be called in the middle of a walk. A named
  // person with no stone and only a year of death has 3 lines: name, unknown location and death.
  for (uint8_t Kind = 0; Kind <= 7; ++Kind)
    if (LineIsPresent(Kind))
      ++N;
  return N;
}

// Does not test whether the line has anything to show; that is left to Includes.
void TPersonInformationIterator::LineText(std::string &S) const {
  TW_REQUIRE(IsValid());
  std::string A, B, C;
  switch (Index) {
  case lkName:
    Person->FullName(S);
    break;
  case lkLocationUnknown:
    S = "   Burial Location Unknown.";
    break;
  case lkUnmarked:
    S = "   Unmarked Grave (no tombstone)";
    break;
  case lkBorn:
  case lkDied: {
    DateParts(*Person, Index == lkBorn, A, B, C);
    std::string Date;
    JoinDate(A, B, C, Date);
    // The three blanks set the line in under the name. With "May" and "1901" for a death, the line
    // reads "Died: May 1901" after them.
    S = Index == lkBorn ? "   Born: " : "   Died: ";
    AppendNamePart(S, Date);
    break;
  }
  // A recorded text is a part of its line as a name is: a right-to-left one
  // keeps its own order (and its punctuation) inside the line.
  case lkBuried:
    Person->BurialDate(A);
    S = "   Buried: ";
    AppendNamePart(S, A);
    break;
  case lkInscription:
    Person->Inscription(A);
    // An inscription gets the indent but no label.
    S = "   ";
    AppendNamePart(S, A);
    break;
  case lkNotes:
    Person->Notes(A);
    S = "   Notes: ";
    AppendNamePart(S, A);
    break;
  }
}

// ---- Landmarks ----

TLandmarkPtIterator::TLandmarkPtIterator(const TSurvey *AFrame, const TLandmarkRec &ALandmark)
    : TArrayIterator(0, ALandmark.PointCount - 1), Frame(AFrame), Landmark(ALandmark) {}

// Landmark points are in survey units like the stone centres, and pass through the same Transform,
// so both land in one frame.
void TLandmarkPtIterator::Point(TrPoint &P) const {
  TW_REQUIRE(IsValid());
  const TPoint &Q = Landmark.Points[Index];
  Frame->Transform({double(Q.X), double(Q.Y)}, P);
}
