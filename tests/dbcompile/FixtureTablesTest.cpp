// The tables generated from the fixture data set, compiled into this test, must hold exactly
// the records of the fixture files: texts unharmed by escaping, indexes resolved.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "records/DBUnit.h"

namespace {

std::vector<std::string> Texts(const char *const *dict, int count) {
  return std::vector<std::string>(dict, dict + count);
}

using Strings = std::vector<std::string>;

TEST(FixtureTables, DictionariesAreSortedAndEscapedTextsSurvive) {
  EXPECT_EQ(Texts(FamilyNames, FamilyNameCount),
            (Strings{"", "(date only)", "(illegible)", "???", "Abbott", "Baker", "Zeller"}));
  EXPECT_EQ(Texts(GivenNames, GivenNameCount), (Strings{"", "?", "???", "Hannah", "John", "Mary", "Ruth", "Zed"}));
  EXPECT_EQ(Texts(NameAdditions, NameAdditionCount), (Strings{"", "& Wife", "(infant)", ", Jr."}));
  EXPECT_EQ(Texts(MonthTexts, MonthTextCount), (Strings{"", "7", "7 Mo.", "???", "Sept"}));
  EXPECT_EQ(Texts(DayTexts, DayTextCount), (Strings{"", "1", "22nd", "2d", "??"}));
  EXPECT_EQ(Texts(YearTexts, YearTextCount), (Strings{"", "1797", "1860", "18??", "????"}));
  EXPECT_EQ(Texts(FullDates, FullDateCount), (Strings{"", "04/12/1850", "09/22/1850"}));
  EXPECT_EQ(Texts(Inscriptions, InscriptionCount), (Strings{"", "Rest",
                                          "She said \"Be still\" ?"
                                          "?= and rest \\ here"}));
  EXPECT_EQ(Texts(NoteTexts, NoteTextCount), (Strings{"", "copied 1902"}));
}

TEST(FixtureTables, SurveyTablesAreCopiedAsWritten) {
  EXPECT_EQ(DirectionTable[1].Sine, 0.22495);
  EXPECT_EQ(DirectionTable[1].Cosine, 0.97437);
  EXPECT_EQ(DirectionTable[2].Cosine, -1.0);
  EXPECT_EQ(RowTable[2].X0, 2628); // the row after the comment line
  EXPECT_EQ(RowTable[3].X0, -1800);
  EXPECT_EQ(RowTable[3].Y0, 5962);
  EXPECT_EQ(RowTable[0].Direction, 2);

  // B2 follows an empty line and is still the fourth stone.
  const TStoneRec &b2 = StoneTable[3];
  EXPECT_EQ(b2.Row, 2);
  EXPECT_EQ(b2.Width, 10);
  EXPECT_EQ(b2.Depth, 5);
  EXPECT_EQ(b2.Position, -1464);
  EXPECT_STREQ(FamilyNames[b2.FamilyIndex1], "Zeller");
  EXPECT_EQ(b2.FamilyIndex2, 0);
  EXPECT_STREQ(FamilyNames[b2.FamilyIndex3], "(illegible)");
  EXPECT_STREQ(FamilyNames[StoneTable[1].FamilyIndex2], "Baker");

  EXPECT_EQ(Driveway6Points[1], (TPoint{INT32_MIN, INT32_MAX}));
  EXPECT_EQ(GaragePoints[2], (TPoint{2688, 2424}));
}

TEST(FixtureTables, PeopleResolveToTheirTextsAndStones) {
  // Hannah Abbott uses every field.
  const TPersonRec &p = PersonTable[4];
  EXPECT_EQ(p.PersonNumber, 1u);
  EXPECT_STREQ(FamilyNames[p.FamilyIndex], "Abbott");
  EXPECT_STREQ(GivenNames[p.GivenIndex], "Hannah");
  EXPECT_STREQ(NameAdditions[p.AdditionIndex], "(infant)");
  EXPECT_STREQ(MonthTexts[p.BirthMonthIndex], "7 Mo.");
  EXPECT_STREQ(DayTexts[p.BirthDayIndex], "2d");
  EXPECT_STREQ(YearTexts[p.BirthYearIndex], "1797");
  EXPECT_STREQ(MonthTexts[p.DeathMonthIndex], "Sept");
  EXPECT_STREQ(DayTexts[p.DeathDayIndex], "22nd");
  EXPECT_STREQ(YearTexts[p.DeathYearIndex], "18??");
  EXPECT_STREQ(FullDates[p.BurialDateIndex], "09/22/1850");
  EXPECT_STREQ(Inscriptions[p.InscriptionIndex], "She said \"Be still\" ?"
                                                 "?= and rest \\ here");
  EXPECT_STREQ(NoteTexts[p.NoteIndex], "copied 1902");
  EXPECT_EQ(p.StoneIndex, 0);

  const TPersonRec &nobody = PersonTable[0];
  EXPECT_EQ(nobody.PersonNumber, 7u);
  EXPECT_EQ(nobody.FamilyIndex, 0);
  EXPECT_EQ(nobody.GivenIndex, 0);
  EXPECT_EQ(nobody.StoneIndex, -1);

  EXPECT_EQ(PersonTable[8].StoneIndex, 3); // Ruth Zeller under B2, past the empty line
  EXPECT_EQ(PersonTable[9].PersonNumber, UINT32_MAX);
  EXPECT_EQ(PersonTable[9].StoneIndex, -1);
}

} // namespace
