// Runs the record compiler on copies of the fixture data set, each with one fault put in,
// and checks that the fault is reported at its file and line and nothing is written.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DbcWorkspace.h"
#include "RuleCases.h"
#include "records/DBUnit.h"
#include "tests/support/TestRecords.h"
#include "records/compiler/OwnedTables.h"
#include "records/compiler/RecordCompiler.h"

using namespace dbctest;

namespace {

TEST(DbCompile, ValidFixtureCompilesToTheExpectedCounts) {
  Workspace ws;
  RunResult run = ws.Run();
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(run.Errors, "");
  // The counts are looked for as whole declarations, so a changed type or name in the header fails
  // here as well as a wrong number.
  const std::string header = ReadAll(ws.Out() / "DBData.h");
  for (const char *line :
       {"constexpr int FamilyNameCount = 8;", "constexpr int GivenNameCount = 9;",
        "constexpr int StoneCount = 6;", "constexpr int PersonCount = 11;",
        "constexpr int RowCount = 4;", "constexpr int LandmarkCount = 11;"})
    EXPECT_NE(header.find(line), std::string::npos) << line << "\n" << header;
  const std::string source = ReadAll(ws.Out() / "DBData.cpp");
  EXPECT_NE(source.find("#include \"records/DBUnit.h\""), std::string::npos);
  // Every '?' escaped, so no trigraph can form whatever the compiler's mode.
  EXPECT_NE(source.find(R"("She said \"Be still\" \?\?= and rest \\ here")"), std::string::npos)
      << source;
}

TEST_P(DbCompileFault, IsReportedAtItsFileLineAndRule) {
  const FaultCase &c = GetParam();
  Workspace ws;
  // Rewrite puts the fault in and returns the file name the report must carry, so the places below
  // are built from that name and not from c.File.
  const std::string reported = Rewrite(ws, c.File, c.Change, c.Saved);
  const RunResult run = ws.Run();
  EXPECT_EQ(run.ExitCode, 1) << run.Errors;
  EXPECT_TRUE(HasReport(run, ws.Where(reported, c.Line), c.Rule))
      << "expected " << ws.Where(reported, c.Line) << "... " << c.Rule << "\ngot:\n"
      << run.Errors;
  // HasReport is content with one matching report among several; this looks at the form of the
  // rest of the error text.
  ExpectOnlyFileLineReports(run);
  EXPECT_TRUE(ws.OutputIsEmpty()) << "a failed run must write nothing";
}

// Fixture lines: people.tsv 2 "" .. 6 Abbott Hannah, 7 Abbott John ", Jr.", 8 Abbott John,
// 9 Baker Mary, 10 Zeller Ruth, 11 Zeller Zed, 12 Ó Briain Émile; stones.tsv 2 A1, 3 A2,
// 4 B1, 6 B2, 7 C1, 8 Ø-1; rows.tsv 2, 3, 5, 6 (4 a comment); landmarks.tsv 5-8 Garage,
// 9-10 StoneWall, 11 IronFence; cemetery.tsv 9-11 about, 12-14 placeholder, 15 opening,
// 16 north, 17 unit.
const FaultCase FaultCases[] = {
    // One line breaking one rule.
    {"WidthZeroDepthNonZero", StonesFile, LineBecomes(2, "A1\t0\t0\t5\t-120\tAbbott\t\t"), 2,
     "both 0"},
    {"UnknownStoneKey", PeopleFile, LineBecomes(10, PersonLine("10", "Zeller", "Ruth", "Z9")), 10,
     "not a key in stones.tsv"},
    {"FamilyOnlyOnAStone", StonesFile, LineBecomes(7, "C1\t3\t0\t0\t0\tQuaker\t\t"), 7,
     "held by no person"},
    {"DuplicatePersonNumber", PeopleFile,
     LineBecomes(8, "5\tAbbott\tJohn\t\t\t\t\t\t\t1860\t\t\t\tA2"), 8, "already used on line 7"},
    {"BadHeader", "directions.tsv", LineBecomes(1, "index\tsin\tcosine"), 1,
     "the header has no column \"sine\"; the header must name the columns index, sine, cosine, "
     "separated by tabs, in any order"},
    {"NotANumber", "rows.tsv", LineBecomes(5, "2\t26a8\t732\t1"), 5, "not a decimal integer"},
    {"EmptyNumber", "rows.tsv", LineBecomes(5, "2\t\t732\t1"), 5, "a number is required"},
    {"CarriageReturn", "landmarks.tsv", LineBecomes(6, "Garage\t2688\r\t2208"), 6,
     "a carriage return (\\r) stands alone in the line"},
    {"MissingField", StonesFile, LineBecomes(4, "B1\t1\t60\t37\t2844\t???\t"), 4,
     "expected 8 fields"},
    {"RowOutOfOrder", "rows.tsv", LineBecomes(5, "3\t2628\t732\t1"), 5, "out of order"},
    {"DirectionOutOfOrder", "directions.tsv", LineBecomes(2, "1\t0.0\t1.0"), 2, "out of order"},
    {"RowDirectionNotDefined", "rows.tsv", LineBecomes(2, "0\t0\t204\t3"), 2,
     "not in directions.tsv"},
    {"StoneRowNotDefined", StonesFile, LineBecomes(7, "C1\t4\t0\t0\t0\t\t\t"), 7,
     "not in rows.tsv"},
    {"WidthTooLarge", StonesFile, LineBecomes(4, "B1\t1\t256\t37\t2844\t???\t\t"), 4,
     "out of range (0..255)"},
    {"PositionTooLarge", StonesFile, LineBecomes(4, "B1\t1\t60\t37\t2147483648\t???\t\t"), 4,
     "out of range (-2147483648..2147483647)"},
    {"Int32Overflow", "rows.tsv", LineBecomes(6, "3\t-2147483649\t5962\t0"), 6, "out of range"},
    {"PersonNumberZero", PeopleFile, LineBecomes(2, PersonLine("0", "", "", "-")), 2,
     "out of range (1..4294967295)"},
    {"TrailingBlank", PeopleFile, LineBecomes(11, PersonLine("42", "Zeller", "Zed ", "-")), 11,
     "has leading or trailing white space (U+0020)"},
    {"DuplicateStoneKey", StonesFile, LineBecomes(7, "A1\t3\t0\t0\t0\t\t\t"), 7,
     "already used on line 2"},
    {"StoneKeyDash", StonesFile, LineBecomes(7, "-\t3\t0\t0\t0\t\t\t"), 7,
     "key \"-\" is not allowed"},
    {"StoneKeyWithBlank", StonesFile, LineBecomes(7, "C 1\t3\t0\t0\t0\t\t\t"), 7,
     "contains a blank"},
    {"UnknownLandmark", "landmarks.tsv", LineBecomes(12, "PicketFense\t1\t1"), 12,
     "unknown landmark"},
    {"MissingLandmark", "landmarks.tsv", LineRemoved(11), 19, "IronFence is missing"},
    {"LandmarkSplit", "landmarks.tsv", LineBecomes(9, "MeetingHouse\t0\t0"), 9,
     "consecutive lines"},
    {"PlaceholderTwice", "cemetery.tsv", LineBecomes(14, "placeholder\t(date only)"), 14,
     "\"(date only)\" is listed twice"},
    {"UnknownCemeteryKey", "cemetery.tsv", LineBecomes(9, "motto\tRest"), 9,
     "unknown key \"motto\""},
    {"PdfFileWithFolder", "cemetery.tsv", LineBecomes(4, "pdf_file\t../Tarnwick"), 4,
     "not a plain file name"},
    {"FiveTitleLines", "cemetery.tsv", LineBecomes(9, "title\tFifth"), 9,
     "more than 4 title lines"},
    {"DecimalWithExponent", "directions.tsv", LineBecomes(3, "1\t2.2495e-1\t0.97437"), 3,
     "not a decimal number"},
    {"DecimalLooksOctal", "directions.tsv", LineBecomes(4, "2\t0\t-010"), 4,
     "not a decimal number"},
    // Whole files broken the ways files get broken: cut short, saved with carriage returns
    // alone, bytes that are no text, numbers too long for anything.
    {"EmptyFile", PeopleFile, [](auto) { return std::string(); }, 1, "the file is empty"},
    {"LoneCarriageReturns", "rows.tsv", [](auto t) { return EveryLineEnd(t, "\r"); }, 1,
     "a carriage return (\\r) stands alone in the line; lines end with \\n or \\r\\n"},
    {"TruncatedInALine", PeopleFile, [](auto t) { return CutInLine(t, 6); }, 6,
     "expected 14 fields"},
    {"NulByte", PeopleFile,
     [](auto t) { return ReplaceIn(t, "\tMary\t", std::string("\tMa\0ry\t", 7)); }, 9,
     "given holds a control character (U+0000 at character 3)"},
    {"HugePersonNumber", PeopleFile,
     [](auto t) { return ReplaceIn(t, "4294967295", std::string(400, '9')); }, 11,
     "(400 characters) is out of range (1..4294967295)"},
    {"HugeCoordinate", "landmarks.tsv",
     [](auto t) { return ReplaceIn(t, "Garage\t2688", "Garage\t-99999999999999999999999"); }, 6,
     "is out of range (-2147483648..2147483647)"},
    {"HugeDecimal", "directions.tsv",
     [](auto t) { return ReplaceIn(t, "0.97437", std::string(300, '7') + ".5"); }, 3,
     "is not between -1 and 1"},
    {"MissingColumnInHeader", "rows.tsv",
     [](auto t) { return ReplaceIn(t, "row\tx0\ty0\tdirection", "row\tx0\ty0"); }, 1,
     "the header has no column \"direction\""},
    {"MissingColumnInALine", "landmarks.tsv",
     [](auto t) { return ReplaceIn(t, "Garage\t2688\t2208", "Garage\t2688"); }, 6,
     "expected 3 fields"},
    {"HeaderOnlyWithoutLineEnd", "directions.tsv",
     [](auto) { return std::string("index\tsine\tcosine"); }, 1, "the file holds no records"},
    {"TabsOnly", StonesFile,
     [](auto t) { return ReplaceIn(t, "C1\t3\t0\t0\t0\t\t\t", "\t\t\t\t\t\t\t"); }, 7,
     "key is empty"},
    // Bytes that are not UTF-8, wherever they stand: reported with the field, the byte and
    // the character where they start, and nothing of the line is read.
    {"InvalidUtf8", PeopleFile, [](auto t) { return ReplaceIn(t, "\tMary\t", "\tM\xFF\xFEry\t"); },
     9, "given is not valid UTF-8: byte 0xFF at byte 2 of the field (character 2)"},
    {"InvalidUtf8AfterMultiByteLetters", PeopleFile,
     [](auto t) {
       // The cut leaves 0xC3, the first byte of a two-byte letter, at the end of the field. Before
       // it stand 11 bytes but only 9 characters, as two letters take two bytes each, hence byte
       // 12 and character 10. The literals are split because a hex escape takes in every hex digit
       // after it: \xA9 followed by e would be read as one number.
       return ReplaceIn(t,
                        "(n\xC3\xA9"
                        "e \xC3\x85str\xC3\xB6m)",
                        "(n\xC3\xA9"
                        "e \xC3\x85str\xC3");
     },
     12, "addition is not valid UTF-8: byte 0xC3 at byte 12 of the field (character 10)"},
    {"EncodedSurrogate", PeopleFile,
     LineBecomes(11, PersonLine("42", "Zeller", "Z\xED\xA0\x80", "-")), 11,
     "given is not valid UTF-8: byte 0xED at byte 2 of the field (character 2)"},
    {"OverlongSlash", StonesFile,
     LineBecomes(7, "C\xC0\xAF"
                    "1\t3\t0\t0\t0\t\t\t"),
     7, "key is not valid UTF-8: byte 0xC0 at byte 2 of the field (character 2)"},
    {"InvalidUtf8InHeader", PeopleFile,
     [](auto t) { return ReplaceIn(t, "number\tfamily", "number\tfam\xE9ly"); }, 1,
     "the header is not valid UTF-8: byte 0xE9 at byte 11 of the line (character 11)"},
    // Characters a text field may not hold.
    {"BellCharacter", PeopleFile,
     LineBecomes(11, PersonLine("42", "Zeller",
                                "Ze\x07"
                                "d",
                                "-")),
     11, "given holds a control character (U+0007 at character 3)"},
    {"C1Control", PeopleFile,
     LineBecomes(11, PersonLine("42", "Zeller",
                                "Ze\xC2\x85"
                                "d",
                                "-")),
     11, "given holds a control character (U+0085 at character 3)"},
    {"LineSeparator", PeopleFile,
     [](auto t) { return ReplaceIn(t, "\tRest\t", "\tRest\xE2\x80\xA8in peace\t"); }, 10,
     "inscription holds a line separator (U+2028 at character 5)"},
    {"ParagraphSeparator", PeopleFile,
     [](auto t) {
       // The three bytes E2 80 A9 are U+2029, and the six letters of "copied" before them make it
       // character 7. The literal is split so that the 1 of 1902 is not read as part of the escape
       // \xA9.
       return ReplaceIn(t, "\tcopied 1902\t",
                        "\tcopied\xE2\x80\xA9"
                        "1902\t");
     },
     6, "note holds a paragraph separator (U+2029 at character 7)"},
    {"UnassignedCodePoint", PeopleFile,
     LineBecomes(11, PersonLine("42", "Zeller", "Z\xCD\xB8", "-")), 11,
     "given holds an unassigned code point (U+0378 at character 2)"},
    {"Noncharacter", PeopleFile,
     LineBecomes(11, PersonLine("42", "Zeller", "Zed\xEF\xBF\xBE", "-")), 11,
     "given holds a noncharacter (U+FFFE at character 4)"},
    {"NoncharacterInThePlanes", "cemetery.tsv", LineBecomes(10, "about\tA\xF0\x9F\xBF\xBF"), 10,
     "value holds a noncharacter (U+1FFFF at character 2)"},
    {"LeadingNoBreakSpace", PeopleFile,
     LineBecomes(11, PersonLine("42", "\xC2\xA0Zeller", "Zed", "-")), 11,
     "family \"\\u00A0Zeller\" has leading or trailing white space (U+00A0)"},
    {"TrailingIdeographicSpace", PeopleFile,
     LineBecomes(11, PersonLine("42", "Zeller", "Zed\xE3\x80\x80", "-")), 11,
     "has leading or trailing white space (U+3000)"},
    {"StoneKeyWithNoBreakSpace", StonesFile,
     LineBecomes(7, "C\xC2\xA0"
                    "1\t3\t0\t0\t0\t\t\t"),
     7, "key \"C\\u00A01\" contains a blank (white space U+00A0)"},
    // Reports show a name of any script as it is, and a control as an escape.
    {"NonAsciiFamilyOnlyOnAStone", StonesFile,
     LineBecomes(7, "C1\t3\t0\t0\t0\t\xC3\x98vreb\xC3\xB8\t\t"), 7,
     "family name \"\xC3\x98vreb\xC3\xB8\" is held by no person"},
    {"ControlInAnUnknownLandmark", "landmarks.tsv", LineBecomes(12, "Picket\x1B[2JFence\t1\t1"), 12,
     "unknown landmark \"Picket\\u001B[2JFence\""},
    // The collation of names.
    {"UnknownCollation", "cemetery.tsv", LineBecomes(11, "collation\txx"), 11,
     "collation \"xx\" is not a locale ICU can sort by"},
    {"MadeUpCollation", "cemetery.tsv", LineBecomes(11, "collation\tnonsense_locale"), 11,
     "is not a locale ICU can sort by"},
    {"EmptyCollation", "cemetery.tsv", LineBecomes(11, "collation\t"), 11, "collation is empty"},
    {"SecondCollation", "cemetery.tsv", [](auto t) { return t + "collation\tsv\ncollation\tde\n"; },
     19, "a second collation line"},
    // The opening view: four fractions, the area not empty.
    {"OpeningBeyondTheMap", "cemetery.tsv", LineBecomes(15, "opening\t0.4 0.4 1.5 0.1"), 15,
     "opening \"0.4 0.4 1.5 0.1\" must be four numbers from 0 to 1"},
    {"OpeningThreeNumbers", "cemetery.tsv", LineBecomes(15, "opening\t0.4 0.4 0.1"), 15,
     "must be four numbers"},
    {"OpeningEmptyArea", "cemetery.tsv", LineBecomes(15, "opening\t0.4 0.4 0 0.1"), 15,
     "width and height above 0"},
    {"OpeningWithWords", "cemetery.tsv", LineBecomes(15, "opening\t0.4 0.4 0.1 0.1 wide"), 15,
     "must be four numbers"},
    // Where north is, and how long a survey unit is.
    {"NorthAWord", "cemetery.tsv", LineBecomes(16, "north\tup"), 16,
     "north \"up\" must be a decimal number of degrees above -360 and below 360"},
    {"NorthEmpty", "cemetery.tsv", LineBecomes(16, "north\t"), 16, "north is empty"},
    {"NorthFullTurn", "cemetery.tsv", LineBecomes(16, "north\t360"), 16, "north \"360\" must be"},
    {"NorthFullTurnBack", "cemetery.tsv", LineBecomes(16, "north\t-360"), 16,
     "north \"-360\" must be"},
    {"NorthInfinite", "cemetery.tsv", LineBecomes(16, "north\tinf"), 16, "north \"inf\" must be"},
    {"NorthNotANumber", "cemetery.tsv", LineBecomes(16, "north\tnan"), 16, "north \"nan\" must be"},
    {"NorthWithExponent", "cemetery.tsv", LineBecomes(16, "north\t1e2"), 16,
     "north \"1e2\" must be"},
    {"NorthWithPlus", "cemetery.tsv", LineBecomes(16, "north\t+10"), 16, "north \"+10\" must be"},
    {"NorthDecimalComma", "cemetery.tsv", LineBecomes(16, "north\t12,5"), 16,
     "north \"12,5\" must be"},
    {"NorthBarePoint", "cemetery.tsv", LineBecomes(16, "north\t12."), 16, "north \"12.\" must be"},
    {"NorthWithDegreeSign", "cemetery.tsv", LineBecomes(16, "north\t12\xC2\xB0"), 16,
     "north \"12\xC2\xB0\" must be"},
    {"SecondNorth", "cemetery.tsv", [](auto t) { return t + "north\t10\n"; }, 18,
     "a second north line"},
    {"UnitZero", "cemetery.tsv", LineBecomes(17, "unit\t0.000"), 17,
     "unit \"0.000\" must be a decimal number above 0"},
    {"UnitNegative", "cemetery.tsv", LineBecomes(17, "unit\t-0.5"), 17,
     "unit \"-0.5\" must be a decimal number above 0"},
    {"UnitAWord", "cemetery.tsv", LineBecomes(17, "unit\tinch"), 17, "unit \"inch\" must be"},
    {"UnitInfinite", "cemetery.tsv", LineBecomes(17, "unit\tinf"), 17, "unit \"inf\" must be"},
    {"UnitWithExponent", "cemetery.tsv", LineBecomes(17, "unit\t2.54e-2"), 17,
     "unit \"2.54e-2\" must be"},
    {"UnitWithMetres", "cemetery.tsv", LineBecomes(17, "unit\t0.3 m"), 17,
     "unit \"0.3 m\" must be"},
    {"UnitEmpty", "cemetery.tsv", LineBecomes(17, "unit\t"), 17, "unit is empty"},
    {"SecondUnit", "cemetery.tsv", [](auto t) { return t + "unit\t1\n"; }, 18,
     "a second unit line"},
};

// What a good north or unit line is kept as, and what the tables hold without one.
TEST(DbCompile, NorthAndUnitAreKeptAsTheirNumbers) {
  // The tables mark a missing north with NaN, because 0 is a good bearing. A missing unit can be
  // 0, because a unit line has to be above 0.
  const double None = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char *Name;
    std::function<std::string(const std::string &)> Change;
    double North, Unit; // None: NaN
  };
  const Case cases[] = {
      {"Absent", [](auto t) { return LineRemoved(16)(LineRemoved(16)(t)); }, None, 0},
      {"NorthOnly", LineRemoved(17), 337.5, 0},
      {"UnitOnly", LineRemoved(16), None, 0.0254},
      {"Zero", LineBecomes(16, "north\t0"), 0, 0.0254},
      {"MinusZero", LineBecomes(16, "north\t-0"), 0, 0.0254},
      {"WholeDegrees", LineBecomes(16, "north\t90"), 90, 0.0254},
      {"JustUnderAFullTurn", LineBecomes(16, "north\t359.999"), 359.999, 0.0254},
      {"JustOverAFullTurnBack", LineBecomes(16, "north\t-359.5"), 0.5, 0.0254},
      {"Metres", LineBecomes(17, "unit\t1"), 337.5, 1},
      {"Micrometres", LineBecomes(17, "unit\t0.000001"), 337.5, 0.000001},
  };
  // Each case changes a fresh copy of the fixture, so the line numbers in the table always refer
  // to the unchanged file.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    Workspace ws;
    const fs::path file = ws.Data() / "cemetery.tsv";
    WriteAll(file, c.Change(ReadAll(file)));
    const fs::path dir = ws.Data();
    // Calls the reader directly instead of running the whole compiler, so the numbers can be
    // compared as doubles and not as printed text. The callback receives a bare file name and
    // loads it from this case's folder.
    const dbc::ReadResult read =
        dbc::ReadRecords(dir, [&](const char *name) { return dbc::LoadFile(dir / name); });
    // Without tables there is nothing to view, so this has to be an ASSERT; it ends the test and
    // leaves the later cases unrun. The message shows the first report, if there is one.
    ASSERT_TRUE(read.Tables) << (read.Reports.empty() ? "" : read.Reports.front());
    const TRecordTables t = read.Tables->View();
    // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result.
    if (std::isnan(c.North))
      EXPECT_TRUE(std::isnan(t.NorthBearing)) << t.NorthBearing;
    else {
      EXPECT_EQ(t.NorthBearing, c.North);
      // -0.0 and 0.0 compare equal, so the line above would accept a minus zero. No expected
      // bearing is negative, so the check holds for every case that has one.
      EXPECT_FALSE(std::signbit(t.NorthBearing));
    }
    // Compared exactly, without a tolerance: the number read has to be the very double that the
    // same decimal gives in this source.
    EXPECT_EQ(t.MetresPerUnit, c.Unit);
  }
}

// GoogleTest needs the names from CaseName to be unique and made of letters, digits and
// underscores only, so a new entry must not lead to a name already taken. This has to stand after
// FaultCases, whose entries it copies.
INSTANTIATE_TEST_SUITE_P(OneFault, DbCompileFault, ::testing::ValuesIn(FaultCases), CaseName);

TEST(DbCompile, EmptyTableAndHeaderOnlyFileAreReported) {
  Workspace ws;
  WriteLines(ws.Data() / "rows.tsv", {"row\tx0\ty0\tdirection", "# nothing yet"});
  WriteAll(ws.Data() / "landmarks.tsv", "");
  RunResult run = ws.Run();
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Errors.find(ws.Where("rows.tsv", 2) + "the file holds no records"),
            std::string::npos)
      << run.Errors;
  EXPECT_NE(run.Errors.find(ws.Where("landmarks.tsv", 1) + "the file is empty"), std::string::npos)
      << run.Errors;
  EXPECT_TRUE(ws.OutputIsEmpty());
}

// All faults are reported in one run, not just the first.
TEST(DbCompile, ReportsEveryFaultOfARun) {
  Workspace ws;
  // One fault in each of three files: a width of 0 beside a depth of 5, person number 5 used a
  // second time, and a word where a landmark's coordinate belongs.
  ws.ReplaceLine(StonesFile, 2, "A1\t0\t0\t5\t-120\tAbbott\t\t");
  ws.ReplaceLine(PeopleFile, 8, "5\tAbbott\tJohn\t\t\t\t\t\t\t1860\t\t\t\tA2");
  ws.ReplaceLine("landmarks.tsv", 12, "PicketFence\t1\tone");
  RunResult run = ws.Run();
  EXPECT_EQ(run.ExitCode, 1);
  // Only the places are checked here; the wording of the rules is left to the fault cases.
  for (const std::string &where :
       {ws.Where(StonesFile, 2), ws.Where(PeopleFile, 8), ws.Where("landmarks.tsv", 12)})
    EXPECT_NE(run.Errors.find(where), std::string::npos) << where << "\n" << run.Errors;
}

// The stones and the people are read at the same time; their reports still come file by
// file and line by line, each file's own faults before those found by comparing files.
TEST(DbCompile, ReportsOfStonesAndPeopleKeepTheirOrder) {
  // Reduces a report to its place by cutting after the first colon and blank, the form that Where
  // gives. Comparing whole lists then checks the order and also that no further report came along.
  auto wheres = [](const Workspace &ws) {
    std::vector<std::string> found;
    for (const std::string &report : Read(ws.Data()).Reports)
      found.push_back(report.substr(0, report.find(": ") + 2));
    return found;
  };
  {
    // Faults that show within one file: in stones.tsv a width of 0 with a depth and a key used
    // twice, in people.tsv a number that is no number and one used twice. The stones must come
    // first, whichever file was finished first. The list holds exactly four places, so the loss of
    // stone C1, which no person lies under, must not add a fifth.
    Workspace ws;
    ws.ReplaceLine(StonesFile, 3, "A2\t0\t0\t5\t36\tAbbott\tBaker\t");
    ws.ReplaceLine(StonesFile, 7, "A1\t3\t0\t0\t0\t\t\t");
    ws.ReplaceLine(PeopleFile, 2, PersonLine("x", "", "", "-"));
    ws.ReplaceLine(PeopleFile, 4, PersonLine("3", "(illegible)", "???", "B1"));
    EXPECT_EQ(wheres(ws), (std::vector<std::string>{ws.Where(StonesFile, 3), ws.Where(StonesFile, 7),
                                                    ws.Where(PeopleFile, 2), ws.Where(PeopleFile, 4)}));
    // For a duplicate the report stands at the later line and names the earlier one.
    const std::string all = Joined(Read(ws.Data()).Reports);
    EXPECT_NE(all.find("key \"A1\" is already used on line 2"), std::string::npos) << all;
    EXPECT_NE(all.find("person number 3 is already used on line 3"), std::string::npos) << all;
  }
  {
    Workspace ws;
    ws.ReplaceLine(PeopleFile, 3, PersonLine("3", "(date only)", "", "ZZ9"));
    ws.ReplaceLine(PeopleFile, 5, PersonLine("-4", "???", "?", "B1"));
    EXPECT_EQ(wheres(ws), (std::vector<std::string>{ws.Where(PeopleFile, 5), ws.Where(PeopleFile, 3)}));
  }
}

TEST(DbCompile, LimitsOfTheIndexTypes) {
  {
    SCOPED_TRACE("65,536 people under one stone");
    Workspace ws;
    std::vector<std::string> more;
    for (int k = 0; k < 65536; ++k)
      more.push_back(PersonLine(std::to_string(100 + k), "Zeller", "Zz", "C1"));
    ws.AppendLines(PeopleFile, more);
    RunResult run = ws.Run();
    EXPECT_EQ(run.ExitCode, 1);
    // The fixture's people end on line 12 and C1 has none; the 65,536th added is on line 65548.
    EXPECT_NE(run.Errors.find(ws.Where(PeopleFile, 65548) + "more than 65,535 people under stone"),
              std::string::npos)
        << run.Errors;
    // The person before that is the 65,535th and still allowed, so its line must have no report;
    // this catches a limit set one too low.
    EXPECT_EQ(run.Errors.find(ws.Where(PeopleFile, 65547)), std::string::npos) << run.Errors;
  }
  {
    SCOPED_TRACE("32,768 month texts");
    Workspace ws;
    // The fixture has four month texts, all sorting before "m"; "m32762" becomes entry 32767.
    std::vector<std::string> more;
    // Person numbers start at 100, clear of the fixture's own, since a repeated number would be a
    // fault of another kind and the second run below could not succeed.
    for (int k = 0; k < 32763; ++k) {
      // Holds the m, five digits and the closing zero, seven bytes in all. The padding with zeros
      // makes the order of the texts that of the numbers, so the last line added also has the last
      // text in sorted order, and the limit is passed exactly there.
      char month[8];
      std::snprintf(month, sizeof month, "m%05d", k);
      more.push_back(PersonLine(std::to_string(100 + k), "Zeller", "Zz", "-", month));
    }
    ws.AppendLines(PeopleFile, more);
    RunResult run = ws.Run();
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Errors.find(ws.Where(PeopleFile, 12 + 32763) + "too many distinct month texts"),
              std::string::npos)
        << run.Errors.substr(0, 2000);
    // Taking out that one line leaves the largest number of texts that fits, and the same data
    // must then compile. So the limit is tested from both sides.
    ws.DeleteLine(PeopleFile, 12 + 32763);
    EXPECT_EQ(ws.Run().ExitCode, 0) << "32,767 month texts fit";
  }
}

// The survey tables' limits, each reported at the first line past it.
TEST(DbCompile, LimitsOfTheSurveyTables) {
  {
    SCOPED_TRACE("100,001 directions");
    Workspace ws;
    std::string text = "index\tsine\tcosine\n";
    // Runs up to and including 100,000, which makes 100,001 directions. The indexes count up from
    // 0 without a gap, as a direction out of order would be reported for that instead.
    for (int k = 0; k <= 100000; ++k)
      text += std::to_string(k) + "\t0\t1\n";
    WriteAll(ws.Data() / "directions.tsv", text);
    const RunResult run = ws.Run();
    EXPECT_EQ(run.ExitCode, 1);
    // Direction 100,000 is the 100,001st, on line 100,002.
    EXPECT_TRUE(HasReport(run, ws.Where("directions.tsv", 100002), "more than 100,000 directions"))
        << run.Errors.substr(0, 2000);
    EXPECT_EQ(run.Errors.find(ws.Where("directions.tsv", 100001)), std::string::npos);
  }
  {
    SCOPED_TRACE("1,000,001 rows");
    Workspace ws;
    std::string text = "row\tx0\ty0\tdirection\n";
    // Again one more than the limit, as the loop includes 1,000,000. The rows use direction 0,
    // which the fixture's unchanged directions.tsv defines, so that the number of rows is the only
    // thing wrong with them.
    for (int k = 0; k <= 1000000; ++k)
      text += std::to_string(k) + "\t0\t0\t0\n";
    WriteAll(ws.Data() / "rows.tsv", text);
    const RunResult run = ws.Run();
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(HasReport(run, ws.Where("rows.tsv", 1000002), "more than 1,000,000 rows"))
        << run.Errors.substr(0, 2000);
    // Row 999,999, one line earlier, is the millionth and still fits.
    EXPECT_EQ(run.Errors.find(ws.Where("rows.tsv", 1000001)), std::string::npos);
  }
}

TEST(DbCompile, OutputIsRewrittenOnlyWhenItChanges) {
  Workspace ws;
  ASSERT_EQ(ws.Run().ExitCode, 0);
  const fs::path header = ws.Out() / "DBData.h", source = ws.Out() / "DBData.cpp";
  // Both files are set back an hour. Runs follow each other so quickly that a rewritten file could
  // otherwise get the same time as before, and the rewrite would go unseen.
  const auto old = fs::last_write_time(header) - std::chrono::hours(1);
  fs::last_write_time(header, old);
  fs::last_write_time(source, old);

  // Same input again: the run succeeds and must leave both files untouched, so that a build does
  // not compile again what depends on them.
  ASSERT_EQ(ws.Run().ExitCode, 0);
  EXPECT_EQ(fs::last_write_time(header), old);
  EXPECT_EQ(fs::last_write_time(source), old);

  // A new note changes the tables but none of the counts.
  const std::string before = ReadAll(source);
  ws.ReplaceLine(PeopleFile, 11, "4294967295\tZeller\tZed\t\t\t\t\t\t\t\t\t\tcopied 1902\t-");
  ASSERT_EQ(ws.Run().ExitCode, 0);
  EXPECT_EQ(fs::last_write_time(header), old);
  EXPECT_NE(fs::last_write_time(source), old);
  EXPECT_NE(ReadAll(source), before);

  // A broken data set leaves the last good tables alone.
  const std::string good = ReadAll(source);
  // Puts in a width of 0 with a depth of 5, so the run must fail before it replaces anything.
  ws.ReplaceLine(StonesFile, 2, "A1\t0\t0\t5\t-120\tAbbott\t\t");
  EXPECT_EQ(ws.Run().ExitCode, 1);
  // Compares the contents with those of the last good run, the one with the new note, and not with
  // the first run's.
  EXPECT_EQ(ReadAll(source), good);
  // A failed run must not leave a file under the source's .tmp name either.
  EXPECT_FALSE(fs::exists(source.string() + ".tmp"));
}

} // namespace
