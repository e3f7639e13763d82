// Runs the record compiler on copies of the fixture data set, each with one fault put in,
// and checks that the fault is reported at its file and line and nothing is written.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "DbcWorkspace.h"

using namespace dbctest;

namespace {

TEST(DbCompile, ValidFixtureCompilesToTheExpectedCounts) {
  Workspace ws;
  RunResult run = ws.Run();
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(run.Errors, "");
  const std::string header = ReadAll(ws.Out() / "DBData.h");
  for (const char *line :
       {"constexpr int FamilyNameCount = 7;", "constexpr int GivenNameCount = 8;",
        "constexpr int StoneCount = 5;", "constexpr int PersonCount = 10;",
        "constexpr int RowCount = 4;", "constexpr int Driveway6PointCount = 2;"})
    EXPECT_NE(header.find(line), std::string::npos) << line << "\n" << header;
  const std::string source = ReadAll(ws.Out() / "DBData.cpp");
  EXPECT_NE(source.find("#include \"records/DBUnit.h\""), std::string::npos);
  // Every '?' escaped, so no trigraph can form whatever the compiler's mode.
  EXPECT_NE(source.find(R"("She said \"Be still\" \?\?= and rest \\ here")"), std::string::npos)
      << source;
}

struct Edit {
  enum Kind { Replace, Delete } What;
  const char *File;
  int Line;
  std::string Text;
};

struct FaultCase {
  const char *Name;
  Edit Change;
  const char *File; // where the fault must be reported
  int Line;
  const char *Rule; // a phrase of the report
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.Name; }

class DbCompileFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DbCompileFault, IsReportedAtItsFileAndLine) {
  const FaultCase &c = GetParam();
  Workspace ws;
  if (c.Change.What == Edit::Replace)
    ws.ReplaceLine(c.Change.File, c.Change.Line, c.Change.Text);
  else
    ws.DeleteLine(c.Change.File, c.Change.Line);
  RunResult run = ws.Run();
  EXPECT_EQ(run.ExitCode, 1);
  const std::string where = ws.Where(c.File, c.Line);
  bool found = false;
  std::istringstream lines(run.Errors);
  for (std::string line; std::getline(lines, line);)
    found = found || (line.rfind(where, 0) == 0 && line.find(c.Rule) != std::string::npos);
  EXPECT_TRUE(found) << "expected " << where << "... " << c.Rule << "\ngot:\n" << run.Errors;
  EXPECT_TRUE(ws.OutputIsEmpty()) << "a failed run must write nothing";
}

// Fixture lines: people.tsv 2 "" .. 6 Abbott Hannah, 7 Abbott John ", Jr.", 8 Abbott John,
// 9 Baker Mary, 10 Zeller Ruth, 11 Zeller Zed; stones.tsv 2 A1, 3 A2, 4 B1, 6 B2, 7 C1;
// rows.tsv 2, 3, 5, 6 (4 a comment); landmarks.tsv 5-8 Garage, 9-10 StoneWall, 11 IronFence.
const FaultCase FaultCases[] = {
    {"PersonOutOfOrder",
     {Edit::Replace, PeopleFile, 7, "5\tAbbott\tZach\t, Jr.\t7\t1\t1797\t7 Mo.\t1\t1860\t\t\t\tA1"},
     PeopleFile,
     8,
     "out of order"},
    {"WidthZeroDepthNonZero",
     {Edit::Replace, StonesFile, 2, "A1\t0\t0\t5\t-120\tAbbott\t\t"},
     StonesFile,
     2,
     "both 0"},
    {"UnknownStoneKey",
     {Edit::Replace, PeopleFile, 10, PersonLine("10", "Zeller", "Ruth", "Z9")},
     PeopleFile,
     10,
     "not a key in stones.tsv"},
    {"FamilyOnlyOnAStone",
     {Edit::Replace, StonesFile, 7, "C1\t3\t0\t0\t0\tQuaker\t\t"},
     StonesFile,
     7,
     "held by no person"},
    {"DuplicatePersonNumber",
     {Edit::Replace, PeopleFile, 8, "5\tAbbott\tJohn\t\t\t\t\t\t\t1860\t\t\t\tA2"},
     PeopleFile,
     8,
     "already used on line 7"},
    {"BadHeader",
     {Edit::Replace, "directions.tsv", 1, "index\tsin\tcosine"},
     "directions.tsv",
     1,
     "header must be exactly"},
    {"NotANumber",
     {Edit::Replace, "rows.tsv", 5, "2\t26a8\t732\t1"},
     "rows.tsv",
     5,
     "not a decimal integer"},
    {"EmptyNumber",
     {Edit::Replace, "rows.tsv", 5, "2\t\t732\t1"},
     "rows.tsv",
     5,
     "a number is required"},
    {"CarriageReturn",
     {Edit::Replace, "landmarks.tsv", 6, "Garage\t2688\t2208\r"},
     "landmarks.tsv",
     6,
     "carriage return"},
    {"MissingField",
     {Edit::Replace, StonesFile, 4, "B1\t1\t60\t37\t2844\t???\t"},
     StonesFile,
     4,
     "expected 8 fields"},
    {"RowOutOfOrder",
     {Edit::Replace, "rows.tsv", 5, "3\t2628\t732\t1"},
     "rows.tsv",
     5,
     "out of order"},
    {"DirectionOutOfOrder",
     {Edit::Replace, "directions.tsv", 2, "1\t0.0\t1.0"},
     "directions.tsv",
     2,
     "out of order"},
    {"RowDirectionNotDefined",
     {Edit::Replace, "rows.tsv", 2, "0\t0\t204\t3"},
     "rows.tsv",
     2,
     "not in directions.tsv"},
    {"StoneRowNotDefined",
     {Edit::Replace, StonesFile, 7, "C1\t4\t0\t0\t0\t\t\t"},
     StonesFile,
     7,
     "not in rows.tsv"},
    {"WidthTooLarge",
     {Edit::Replace, StonesFile, 4, "B1\t1\t256\t37\t2844\t???\t\t"},
     StonesFile,
     4,
     "out of range (0..255)"},
    {"PositionTooLarge",
     {Edit::Replace, StonesFile, 4, "B1\t1\t60\t37\t32768\t???\t\t"},
     StonesFile,
     4,
     "out of range (-32768..32767)"},
    {"Int32Overflow",
     {Edit::Replace, "rows.tsv", 6, "3\t-2147483649\t5962\t0"},
     "rows.tsv",
     6,
     "out of range"},
    {"PersonNumberZero",
     {Edit::Replace, PeopleFile, 2, PersonLine("0", "", "", "-")},
     PeopleFile,
     2,
     "out of range (1..4294967295)"},
    {"TrailingBlank",
     {Edit::Replace, PeopleFile, 11, PersonLine("42", "Zeller", "Zed ", "-")},
     PeopleFile,
     11,
     "leading or trailing blank"},
    {"NotAscii",
     {Edit::Replace, PeopleFile, 11, PersonLine("42", "Zeller", "Z\xC3\xA9", "-")},
     PeopleFile,
     11,
     "not printable ASCII"},
    {"DuplicateStoneKey",
     {Edit::Replace, StonesFile, 7, "A1\t3\t0\t0\t0\t\t\t"},
     StonesFile,
     7,
     "already used on line 2"},
    {"StoneKeyDash",
     {Edit::Replace, StonesFile, 7, "-\t3\t0\t0\t0\t\t\t"},
     StonesFile,
     7,
     "key \"-\" is not allowed"},
    {"StoneKeyWithBlank",
     {Edit::Replace, StonesFile, 7, "C 1\t3\t0\t0\t0\t\t\t"},
     StonesFile,
     7,
     "contains a blank"},
    {"UnknownLandmark",
     {Edit::Replace, "landmarks.tsv", 12, "PicketFense\t1\t1"},
     "landmarks.tsv",
     12,
     "unknown landmark"},
    {"MissingLandmark",
     {Edit::Delete, "landmarks.tsv", 11, ""},
     "landmarks.tsv",
     19,
     "IronFence is missing"},
    {"LandmarkSplit",
     {Edit::Replace, "landmarks.tsv", 9, "MeetingHouse\t0\t0"},
     "landmarks.tsv",
     9,
     "consecutive lines"},
    {"NameAmongPlaceholders",
     {Edit::Replace, StonesFile, 7, "C1\t3\t0\t0\t0\t(unknown)\t\t"},
     StonesFile,
     7,
     "sorts before the placeholder"},
    {"PlaceholderUnused",
     {Edit::Replace, PeopleFile, 3, PersonLine("3", "", "", "B2")},
     PeopleFile,
     11,
     "\"(date only)\" is used nowhere"},
    {"DecimalWithExponent",
     {Edit::Replace, "directions.tsv", 3, "1\t2.2495e-1\t0.97437"},
     "directions.tsv",
     3,
     "not a decimal number"},
    {"DecimalLooksOctal",
     {Edit::Replace, "directions.tsv", 4, "2\t0\t-010"},
     "directions.tsv",
     4,
     "not a decimal number"},
};

INSTANTIATE_TEST_SUITE_P(Rules, DbCompileFault, ::testing::ValuesIn(FaultCases),
                         [](const ::testing::TestParamInfo<FaultCase> &info) {
                           return std::string(info.param.Name);
                         });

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
  ws.ReplaceLine(StonesFile, 2, "A1\t0\t0\t5\t-120\tAbbott\t\t");
  ws.ReplaceLine(PeopleFile, 8, "5\tAbbott\tJohn\t\t\t\t\t\t\t1860\t\t\t\tA2");
  ws.ReplaceLine("landmarks.tsv", 12, "PicketFence\t1\tone");
  RunResult run = ws.Run();
  EXPECT_EQ(run.ExitCode, 1);
  for (const std::string &where :
       {ws.Where(StonesFile, 2), ws.Where(PeopleFile, 8), ws.Where("landmarks.tsv", 12)})
    EXPECT_NE(run.Errors.find(where), std::string::npos) << where << "\n" << run.Errors;
}

TEST(DbCompile, LimitsOfTheIndexTypes) {
  {
    SCOPED_TRACE("256 people under one stone");
    Workspace ws;
    std::vector<std::string> more;
    for (int k = 0; k < 256; ++k)
      more.push_back(PersonLine(std::to_string(100 + k), "Zeller", "Zz", "C1"));
    ws.AppendLines(PeopleFile, more);
    RunResult run = ws.Run();
    EXPECT_EQ(run.ExitCode, 1);
    // The fixture's people end on line 11; the 256th added person is on line 267.
    EXPECT_NE(run.Errors.find(ws.Where(PeopleFile, 267) + "more than 255 people under stone"),
              std::string::npos)
        << run.Errors;
    EXPECT_EQ(run.Errors.find(ws.Where(PeopleFile, 266)), std::string::npos) << run.Errors;
  }
  {
    SCOPED_TRACE("128 month texts");
    Workspace ws;
    // The fixture has four month texts, all sorting before "m"; "m122" becomes entry 127.
    std::vector<std::string> more;
    for (int k = 0; k < 123; ++k) {
      char month[8];
      std::snprintf(month, sizeof month, "m%03d", k);
      more.push_back(PersonLine(std::to_string(100 + k), "Zeller", "Zz", "-", month));
    }
    ws.AppendLines(PeopleFile, more);
    RunResult run = ws.Run();
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Errors.find(ws.Where(PeopleFile, 11 + 123) + "too many distinct month texts"),
              std::string::npos)
        << run.Errors;
    ws.DeleteLine(PeopleFile, 11 + 123);
    EXPECT_EQ(ws.Run().ExitCode, 0) << "127 month texts fit";
  }
}

TEST(DbCompile, OutputIsRewrittenOnlyWhenItChanges) {
  Workspace ws;
  ASSERT_EQ(ws.Run().ExitCode, 0);
  const fs::path header = ws.Out() / "DBData.h", source = ws.Out() / "DBData.cpp";
  const auto old = fs::last_write_time(header) - std::chrono::hours(1);
  fs::last_write_time(header, old);
  fs::last_write_time(source, old);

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
  ws.ReplaceLine(StonesFile, 2, "A1\t0\t0\t5\t-120\tAbbott\t\t");
  EXPECT_EQ(ws.Run().ExitCode, 1);
  EXPECT_EQ(ReadAll(source), good);
  EXPECT_FALSE(fs::exists(source.string() + ".tmp"));
}

} // namespace
