#pragma once
// The records the tests run on: the folder that TW_TEST_RECORDS names, read
// once, else the records built into the program. So one test program runs
// on any record set without a rebuild.
//
// For the tests' own reading, the tables of that set under the names the
// tables' fields have; the program itself has no such names, only sets.

#include <vector>

#include "records/RecordSet.h"

const TRecordSetPtr &TestRecords();
const TRecordTables &RecordTables();
const TStoneIndex &StoneIndex();
TPeopleOnStone PeopleUnderStone(int Stone);
const char *StoneKey(int Stone);
// The first landmark of that name, or null.
const TLandmarkRec *LandmarkNamed(const char *Name);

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
