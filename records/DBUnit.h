#pragma once
// The burial records: nine text dictionaries, the survey's direction and row
// tables, stones, people, landmark outlines and the cemetery's own words.
//
// The tables in use are the ones compiled into the program from the record
// files, unless a folder of record files was read at start (RecordFolder.h):
// the names below always refer to the set in use. Texts are UTF-8.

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

constexpr int LandmarkCount = 11;

// One whole record set. The arrays outlive the program's use of them.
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

  // In the order MeetingHouse, Garage, StoneWall, IronFence, PicketFence,
  // Driveway1 .. Driveway6.
  const TPoint *LandmarkPoints[LandmarkCount];
  int LandmarkPointCounts[LandmarkCount];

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

// The set in use. Replaced at most once, at start, before anything reads it.
const TRecordTables &RecordTables();
void UseRecordTables(const TRecordTables &Tables);

// Dictionaries: entry 0 is the empty text; the order is the record files'
// documented one (names in collation order).
extern const char *const *const &FamilyNames;
extern const int &FamilyNameCount;
extern const char *const *const &GivenNames;
extern const int &GivenNameCount;
extern const char *const *const &NameAdditions;
extern const int &NameAdditionCount;
extern const char *const *const &MonthTexts;
extern const int &MonthTextCount;
extern const char *const *const &DayTexts;
extern const int &DayTextCount;
extern const char *const *const &YearTexts;
extern const int &YearTextCount;
extern const char *const *const &FullDates;
extern const int &FullDateCount;
extern const char *const *const &Inscriptions;
extern const int &InscriptionCount;
extern const char *const *const &NoteTexts;
extern const int &NoteTextCount;

extern const TDirectionRec *const &DirectionTable;
extern const int &DirectionCount;
extern const TRowRec *const &RowTable;
extern const int &RowCount;
extern const TStoneRec *const &StoneTable;
extern const int &StoneCount;
extern const TPersonRec *const &PersonTable;
extern const int &PersonCount;

// The key of a stone (0 <= StoneIndex < StoneCount).
const char *StoneKey(int StoneIndex);

// Landmark outlines: closed polygons of survey points.
extern const TPoint *const &MeetingHousePoints;
extern const int &MeetingHousePointCount;
extern const TPoint *const &GaragePoints;
extern const int &GaragePointCount;
extern const TPoint *const &StoneWallPoints;
extern const int &StoneWallPointCount;
extern const TPoint *const &IronFencePoints;
extern const int &IronFencePointCount;
extern const TPoint *const &PicketFencePoints;
extern const int &PicketFencePointCount;
extern const TPoint *const &Driveway1Points;
extern const int &Driveway1PointCount;
extern const TPoint *const &Driveway2Points;
extern const int &Driveway2PointCount;
extern const TPoint *const &Driveway3Points;
extern const int &Driveway3PointCount;
extern const TPoint *const &Driveway4Points;
extern const int &Driveway4PointCount;
extern const TPoint *const &Driveway5Points;
extern const int &Driveway5PointCount;
extern const TPoint *const &Driveway6Points;
extern const int &Driveway6PointCount;

// The list state of a person (see TListStates).
enum : uint8_t {
  lsNotListed = 0,
  lsListedNoStone = 1,
  lsListed = 2,
  lsListedSelected = 3,
};
