#pragma once
// The burial records: nine text dictionaries, the survey's direction and row
// tables, stones, people, landmark outlines and the cemetery's own words.
//
// The layout of one set of tables; a TRecordSet (RecordSet.h) holds them
// with what is worked out from them. Texts are UTF-8.

#include <cstdint>

#include "base/PlatformTypes.h"

struct TDirectionRec {
  double Sine;
  double Cosine;
};

struct TRowRec {
  int32_t X0;
  int32_t Y0;
  int32_t Direction;
};

struct TStoneRec {
  int32_t Row;
  uint8_t Width;
  uint8_t Depth;
  int32_t Position;
  int32_t FamilyIndex1;
  int32_t FamilyIndex2;
  int32_t FamilyIndex3;
};

struct TPersonRec {
  uint32_t PersonNumber;
  int32_t FamilyIndex;
  int32_t GivenIndex;
  int32_t AdditionIndex;
  int16_t BirthMonthIndex;
  int16_t BirthDayIndex;
  int32_t BirthYearIndex;
  int16_t DeathMonthIndex;
  int16_t DeathDayIndex;
  int32_t DeathYearIndex;
  int32_t BurialDateIndex;
  int32_t InscriptionIndex;
  int32_t NoteIndex;
  int32_t StoneIndex;
};

// What a landmark outline stands for; the display draws each kind in a
// style of its own.
enum class TLandmarkKind : uint8_t {
  Building,
  Wall,
  Fence,
  Hedge,
  Road,
  Path,
  Water,
  Gate,
  Other,
};
constexpr int LandmarkKindCount = 9;

// One landmark: a closed polygon of survey points (the last joins the
// first), named as the cemetery names it.
struct TLandmarkRec {
  const char *Name;
  TLandmarkKind Kind;
  // 0xRRGGBB; -1 for the kind's own fill.
  int32_t Fill;
  const TPoint *Points;
  int PointCount;
};

// One whole record set: plain arrays, owned elsewhere (RecordSet.h).
struct TRecordTables {
  const char *const *FamilyNames;
  int FamilyNameCount;
  const char *const *GivenNames;
  int GivenNameCount;
  const char *const *NameAdditions;
  int NameAdditionCount;
  const char *const *MonthTexts;
  int MonthTextCount;
  const char *const *DayTexts;
  int DayTextCount;
  const char *const *YearTexts;
  int YearTextCount;
  const char *const *FullDates;
  int FullDateCount;
  const char *const *Inscriptions;
  int InscriptionCount;
  const char *const *NoteTexts;
  int NoteTextCount;

  const TDirectionRec *DirectionTable;
  int DirectionCount;
  const TRowRec *RowTable;
  int RowCount;
  const TStoneRec *StoneTable;
  int StoneCount;
  const TPersonRec *PersonTable;
  int PersonCount;

  // In the order they are drawn: a later one covers an earlier.
  const TLandmarkRec *Landmarks;
  int LandmarkCount;

  // The cemetery's name for the window caption, the printed document's title
  // and the PDF file name offered for it (without ".pdf"), the printed title
  // lines and the About box's lines.
  const char *Caption;
  const char *Document;
  const char *PdfFile;
  const char *const *TitleLines;
  int TitleLineCount;
  const char *const *AboutLines;
  int AboutLineCount;
  // Family names 1 .. FirstPersonFamily - 1 are placeholders that stand on
  // stones for a name nobody can read, such as "(illegible)"; every family
  // name from FirstPersonFamily on is some person's.
  int FirstPersonFamily;
  // The cemetery's chosen opening view: the middle's x and y and the width
  // and height, as fractions of the map; a width of 0 when it chose none.
  double Opening[4];

  // Each stone's key from the record files (StoneCount entries), such as
  // "R21-030": the name a visitor reads on site.
  const char *const *StoneKeys;
  // The compass bearing, in degrees clockwise from north, of the direction
  // that points up on the map as the viewer draws it, in [0, 360); NaN when
  // the records do not say.
  double NorthBearing;
  // Metres per survey unit; 0 when the records do not say.
  double MetresPerUnit;
};

// The list state of a person (see TListStates).
enum : uint8_t {
  lsNotListed = 0,
  lsListedNoStone = 1,
  lsListed = 2,
  lsListedSelected = 3,
};
