#pragma once
// The built-in burial records: nine text dictionaries, the survey's direction
// and row tables, stones, people and landmark outlines. The tables are
// generated at build time from the record files.

#include <cstdint>

#include "base/PlatformTypes.h"
#include "records/DBData.h" // generated: the counts of this data set

struct TDirectionRec {
  double Sine;
  double Cosine;
};

struct TRowRec {
  int32_t X0;
  int32_t Y0;
  uint8_t Direction;
};

struct TStoneRec {
  uint8_t Row;
  uint8_t Width;
  uint8_t Depth;
  int16_t Position;
  int16_t FamilyIndex1;
  int16_t FamilyIndex2;
  int16_t FamilyIndex3;
};

struct TPersonRec {
  uint32_t PersonNumber;
  int16_t FamilyIndex;
  int16_t GivenIndex;
  int16_t AdditionIndex;
  int8_t BirthMonthIndex;
  int8_t BirthDayIndex;
  uint8_t BirthYearIndex;
  int8_t DeathMonthIndex;
  int8_t DeathDayIndex;
  uint8_t DeathYearIndex;
  int16_t BurialDateIndex;
  int16_t InscriptionIndex;
  int16_t NoteIndex;
  int16_t StoneIndex;
};

// Dictionaries: entry 0 is the empty text, the rest distinct and in byte order.
extern const char *const FamilyNames[FamilyNameCount];
extern const char *const GivenNames[GivenNameCount];
extern const char *const NameAdditions[NameAdditionCount];
extern const char *const MonthTexts[MonthTextCount];
extern const char *const DayTexts[DayTextCount];
extern const char *const YearTexts[YearTextCount];
extern const char *const FullDates[FullDateCount];
extern const char *const Inscriptions[InscriptionCount];
extern const char *const NoteTexts[NoteTextCount];

extern const TDirectionRec DirectionTable[DirectionCount];
extern const TRowRec RowTable[RowCount];
extern const TStoneRec StoneTable[StoneCount];
extern const TPersonRec PersonTable[PersonCount];

// Landmark outlines: closed polygons of survey points.
extern const TPoint MeetingHousePoints[MeetingHousePointCount];
extern const TPoint GaragePoints[GaragePointCount];
extern const TPoint StoneWallPoints[StoneWallPointCount];
extern const TPoint IronFencePoints[IronFencePointCount];
extern const TPoint PicketFencePoints[PicketFencePointCount];
extern const TPoint Driveway1Points[Driveway1PointCount];
extern const TPoint Driveway2Points[Driveway2PointCount];
extern const TPoint Driveway3Points[Driveway3PointCount];
extern const TPoint Driveway4Points[Driveway4PointCount];
extern const TPoint Driveway5Points[Driveway5PointCount];
extern const TPoint Driveway6Points[Driveway6PointCount];

// The list state of a person (see TListStates).
enum : uint8_t {
  lsNotListed = 0,
  lsListedNoStone = 1,
  lsListed = 2,
  lsListedSelected = 3,
};
