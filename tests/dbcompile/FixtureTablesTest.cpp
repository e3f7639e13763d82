// The tables generated from the fixture data set, compiled into this test, must hold exactly
// the records of the fixture files: texts unharmed by escaping (non-ASCII ones byte for
// byte), indexes resolved, and the same tables as reading the folder at run time gives.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "records/DBUnit.h"
#include "tests/support/TestRecords.h"
#include "records/compiler/OwnedTables.h"
#include "records/compiler/RecordCompiler.h"
#include "records/compiler/UnicodeText.h"
#include "tests/TestSupport.h"

namespace {

std::vector<std::string> Texts(const char *const *dict, int count) {
  return std::vector<std::string>(dict, dict + count);
}

using Strings = std::vector<std::string>;

// The non-ASCII texts of the fixture's last person, spelt as bytes so that neither this
// file's encoding nor the compiler's can hide a change.
const char *const OBriain = "\xC3\x93 Briain"; // Ó Briain
const char *const Emile = "\xC3\x89mile";      // Émile
const char *const NeeAstrom = "(n\xC3\xA9"
                              "e \xC3\x85str\xC3\xB6m)"; // (née Åström)
const char *const Yamada =
    "\xE5\xB1\xB1\xE7\x94\xB0 \xE8\x8A\xB1\xE5\xAD\x90 \xE2\x80\x94 "
    "\xE5\xAE\x89\xE3\x82\x89\xE3\x81\x8B\xE3\x81\xAB"; // 山田 花子 — 安らかに

TEST(FixtureTables, DictionariesAreSortedAndEscapedTextsSurvive) {
  // Names by the root collation behind the placeholders (byte order would put Ó Briain and
  // Émile last and the additions the other way round); the other texts in byte order.
  EXPECT_EQ(Texts(FamilyNames, FamilyNameCount), (Strings{"", "(date only)", "(illegible)", "???",
                                                          "Abbott", "Baker", OBriain, "Zeller"}));
  EXPECT_EQ(Texts(GivenNames, GivenNameCount),
            (Strings{"", "?", "???", Emile, "Hannah", "John", "Mary", "Ruth", "Zed"}));
  EXPECT_EQ(Texts(NameAdditions, NameAdditionCount),
            (Strings{"", ", Jr.", "(infant)", NeeAstrom, "& Wife"}));
  EXPECT_EQ(Texts(MonthTexts, MonthTextCount), (Strings{"", "7", "7 Mo.", "???", "Sept"}));
  EXPECT_EQ(Texts(DayTexts, DayTextCount), (Strings{"", "1", "22nd", "2d", "??"}));
  EXPECT_EQ(Texts(YearTexts, YearTextCount), (Strings{"", "1797", "1860", "18??", "????"}));
  EXPECT_EQ(Texts(FullDates, FullDateCount), (Strings{"", "04/12/1850", "09/22/1850"}));
  EXPECT_EQ(Texts(Inscriptions, InscriptionCount), (Strings{"", "Rest",
                                                            "She said \"Be still\" ?"
                                                            "?= and rest \\ here",
                                                            Yamada}));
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

  // The last outline drawn is the sixth driveway.
  const TRecordTables &t = RecordTables();
  ASSERT_EQ(t.LandmarkCount, 11);
  EXPECT_STREQ(t.Landmarks[10].Name, "Driveway");
  EXPECT_EQ(t.Landmarks[10].Points[1], (TPoint{INT32_MIN, INT32_MAX}));
  ASSERT_NE(LandmarkNamed("Garage"), nullptr);
  EXPECT_EQ(LandmarkNamed("Garage")->Points[2], (TPoint{2688, 2424}));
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

  // The last line of people.tsv sorts among the B's and Z's.
  const TPersonRec &last = PersonTable[8];
  EXPECT_EQ(last.PersonNumber, 6u);
  EXPECT_STREQ(FamilyNames[last.FamilyIndex], OBriain);
  EXPECT_STREQ(GivenNames[last.GivenIndex], Emile);
  EXPECT_STREQ(NameAdditions[last.AdditionIndex], NeeAstrom);
  EXPECT_STREQ(Inscriptions[last.InscriptionIndex], Yamada);
  EXPECT_EQ(last.StoneIndex, 5);
  EXPECT_STREQ(FamilyNames[StoneTable[5].FamilyIndex1], OBriain);

  EXPECT_EQ(PersonTable[9].StoneIndex, 3); // Ruth Zeller under B2, past the empty line
  EXPECT_EQ(PersonTable[10].PersonNumber, UINT32_MAX);
  EXPECT_EQ(PersonTable[10].StoneIndex, -1);
}

void ExpectSameTexts(const char *const *a, int countA, const char *const *b, int countB,
                     const char *what) {
  EXPECT_EQ(Texts(a, countA), Texts(b, countB)) << what;
}

template <class Row, class Same>
void ExpectSameRows(const Row *a, int countA, const Row *b, int countB, Same same,
                    const char *what) {
  ASSERT_EQ(countA, countB) << what;
  for (int i = 0; i < countA; ++i)
    EXPECT_TRUE(same(a[i], b[i])) << what << " " << i;
}

// The folder read at start goes through the same reader and checks as the build: both must
// give the same set, field by field.
TEST(FixtureTables, ReadingTheFolderGivesTheCompiledTables) {
  const std::filesystem::path dir = TW_DBC_FIXTURE_DIR;
  const dbc::ReadResult read =
      dbc::ReadRecords(dir, [&](const char *name) { return dbc::LoadFile(dir / name); });
  ASSERT_TRUE(read.Reports.empty()) << read.Reports.front();
  ASSERT_TRUE(read.Tables);
  const TRecordTables r = read.Tables->View();
  const TRecordTables &c = RecordTables();

  ExpectSameTexts(r.FamilyNames, r.FamilyNameCount, c.FamilyNames, c.FamilyNameCount, "family");
  ExpectSameTexts(r.GivenNames, r.GivenNameCount, c.GivenNames, c.GivenNameCount, "given");
  ExpectSameTexts(r.NameAdditions, r.NameAdditionCount, c.NameAdditions, c.NameAdditionCount,
                  "addition");
  ExpectSameTexts(r.MonthTexts, r.MonthTextCount, c.MonthTexts, c.MonthTextCount, "month");
  ExpectSameTexts(r.DayTexts, r.DayTextCount, c.DayTexts, c.DayTextCount, "day");
  ExpectSameTexts(r.YearTexts, r.YearTextCount, c.YearTexts, c.YearTextCount, "year");
  ExpectSameTexts(r.FullDates, r.FullDateCount, c.FullDates, c.FullDateCount, "burial date");
  ExpectSameTexts(r.Inscriptions, r.InscriptionCount, c.Inscriptions, c.InscriptionCount,
                  "inscription");
  ExpectSameTexts(r.NoteTexts, r.NoteTextCount, c.NoteTexts, c.NoteTextCount, "note");

  ExpectSameRows(
      r.DirectionTable, r.DirectionCount, c.DirectionTable, c.DirectionCount,
      [](const TDirectionRec &a, const TDirectionRec &b) {
        return a.Sine == b.Sine && a.Cosine == b.Cosine;
      },
      "direction");
  ExpectSameRows(
      r.RowTable, r.RowCount, c.RowTable, c.RowCount,
      [](const TRowRec &a, const TRowRec &b) {
        return a.X0 == b.X0 && a.Y0 == b.Y0 && a.Direction == b.Direction;
      },
      "row");
  ExpectSameRows(
      r.StoneTable, r.StoneCount, c.StoneTable, c.StoneCount,
      [](const TStoneRec &a, const TStoneRec &b) {
        return a.Row == b.Row && a.Width == b.Width && a.Depth == b.Depth &&
               a.Position == b.Position && a.FamilyIndex1 == b.FamilyIndex1 &&
               a.FamilyIndex2 == b.FamilyIndex2 && a.FamilyIndex3 == b.FamilyIndex3;
      },
      "stone");
  ExpectSameRows(
      r.PersonTable, r.PersonCount, c.PersonTable, c.PersonCount,
      [](const TPersonRec &a, const TPersonRec &b) {
        return a.PersonNumber == b.PersonNumber && a.FamilyIndex == b.FamilyIndex &&
               a.GivenIndex == b.GivenIndex && a.AdditionIndex == b.AdditionIndex &&
               a.BirthMonthIndex == b.BirthMonthIndex && a.BirthDayIndex == b.BirthDayIndex &&
               a.BirthYearIndex == b.BirthYearIndex && a.DeathMonthIndex == b.DeathMonthIndex &&
               a.DeathDayIndex == b.DeathDayIndex && a.DeathYearIndex == b.DeathYearIndex &&
               a.BurialDateIndex == b.BurialDateIndex && a.InscriptionIndex == b.InscriptionIndex &&
               a.NoteIndex == b.NoteIndex && a.StoneIndex == b.StoneIndex;
      },
      "person");
  ASSERT_EQ(r.LandmarkCount, c.LandmarkCount);
  for (int k = 0; k < r.LandmarkCount; ++k) {
    EXPECT_STREQ(r.Landmarks[k].Name, c.Landmarks[k].Name);
    EXPECT_EQ(r.Landmarks[k].Kind, c.Landmarks[k].Kind) << r.Landmarks[k].Name;
    EXPECT_EQ(r.Landmarks[k].Fill, c.Landmarks[k].Fill) << r.Landmarks[k].Name;
    ExpectSameRows(
        r.Landmarks[k].Points, r.Landmarks[k].PointCount, c.Landmarks[k].Points,
        c.Landmarks[k].PointCount, [](const TPoint &a, const TPoint &b) { return a == b; },
        "landmark");
  }
  EXPECT_STREQ(r.Caption, c.Caption);
  EXPECT_STREQ(r.Document, c.Document);
  EXPECT_STREQ(r.PdfFile, c.PdfFile);
  ExpectSameTexts(r.TitleLines, r.TitleLineCount, c.TitleLines, c.TitleLineCount, "title");
  ExpectSameTexts(r.AboutLines, r.AboutLineCount, c.AboutLines, c.AboutLineCount, "about");
  EXPECT_EQ(r.FirstPersonFamily, c.FirstPersonFamily);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(r.Opening[k], c.Opening[k]);
  EXPECT_EQ(c.Opening[0], 0.405);
  EXPECT_EQ(c.Opening[3], 0.07);
  ExpectSameTexts(r.StoneKeys, r.StoneCount, c.StoneKeys, c.StoneCount, "stone key");
  EXPECT_EQ(r.NorthBearing, c.NorthBearing);
  EXPECT_EQ(r.MetresPerUnit, c.MetresPerUnit);
  EXPECT_EQ(c.NorthBearing, 337.5) << "north -22.5 is kept as the same bearing";
  EXPECT_EQ(c.MetresPerUnit, 0.0254);
}

// The first field of each record line of a record file (no header, comment or empty line).
std::vector<std::string> FirstFields(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> fields;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#')
      fields.push_back(line.substr(0, line.find('\t')));
  return fields;
}

std::vector<std::string> KeysOf(const TRecordTables &t) {
  std::vector<std::string> keys;
  for (int i = 0; i < t.StoneCount; ++i)
    keys.push_back(t.StoneKeys[i]);
  return keys;
}

// Stone i's key is that of the i-th stone line of stones.tsv, in the compiled tables and in a
// folder read at start; the fixture's keys are all in NFC, so they are kept as written.
TEST(FixtureTables, EveryStoneKeepsItsKey) {
  const std::vector<std::string> written = FirstFields(TW_DBC_FIXTURE_DIR "/stones.tsv");
  ASSERT_EQ(static_cast<int>(written.size()), StoneCount);
  for (int i = 0; i < StoneCount; ++i)
    EXPECT_EQ(StoneKey(i), written[static_cast<size_t>(i)]) << "stone " << i;
  EXPECT_EQ(KeysOf(RecordTables()), written);
}

TEST(FixtureTables, StoneKeyOutsideTheTableIsAProgrammingError) {
  EXPECT_PRECONDITION_FAILS(StoneKey(-1));
  EXPECT_PRECONDITION_FAILS(StoneKey(StoneCount));
}

// The same for the records the program is built with (data/, or another folder).
TEST(FixtureTables, TheProgramsRecordsKeepTheirStoneKeys) {
  const std::filesystem::path dir = TW_DBC_REAL_DATA_DIR;
  const dbc::ReadResult read =
      dbc::ReadRecords(dir, [&](const char *name) { return dbc::LoadFile(dir / name); });
  ASSERT_TRUE(read.Tables) << read.Reports.front();
  const TRecordTables t = read.Tables->View();
  std::vector<std::string> written = FirstFields(dir / "stones.tsv");
  for (std::string &key : written)
    key = dbc::ToNfc(key);
  EXPECT_EQ(KeysOf(t), written);
}

} // namespace
