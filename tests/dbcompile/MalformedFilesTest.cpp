// Record files missing, in a folder's place or cut short, the order of the reports, and the
// length bound of every text field.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "DbcWorkspace.h"
#include "records/compiler/RecordReader.h"

using namespace dbctest;

namespace {

// A large file read once gives its memory back behind the reading; every record is still
// handed on whole, in either format.
TEST(DbCompile, AFileReadOnceHandsOnEveryRecordWhole) {
  // Cutting this count until the text falls below 16 MB would leave the test passing without
  // memory ever being given back during the read.
  constexpr int Records = 1200000; // some 30 MB: the memory goes back every 16 MB
  for (const char *name : {"big.tsv", "big.csv"}) {
    const bool csv = std::string(name) == "big.csv";
    dbc::FileContent content;
    content.ReadOnce = true;
    content.Bytes = csv ? "key,value\n" : "key\tvalue\n";
    // Both formats must read to the same value. For k = 5 the TSV field is said "5" as it stands,
    // while the CSV field is quoted with its inner quotes doubled: "said ""5""".
    for (int k = 0; k < Records; ++k)
      content.Bytes += std::to_string(k) + (csv ? ",\"said \"\"" : "\tsaid \"") +
                       std::to_string(k) + (csv ? "\"\"\"\n" : "\"\n");
    // next is the key expected of the coming record, so a lost, repeated or misplaced record shows
    // up as wrong. Counting instead of expecting inside the callback keeps one slip from printing
    // a million failures.
    int wrong = 0, next = 0;
    const dbc::RecordFile file = dbc::ReadRecordFile(
        name, content, {"key", "value"}, [&](const dbc::RecordFile &, const dbc::Record &rec) {
          const std::string k = std::to_string(next++);
          wrong += !rec.Complete || rec.Fields[0] != k || rec.Fields[1] != "said \"" + k + "\"";
        });
    EXPECT_EQ(file.RecordCount, size_t(Records)) << name;
    EXPECT_EQ(wrong, 0) << name;
    EXPECT_EQ(dbc::TakeReports(), std::vector<std::string>()) << name;
  }
}

// Two files are broken at once, and each must get its own report from the same run.
TEST(DbCompile, FolderOrMissingFileIsSaidToBeOne) {
  Workspace ws;
  fs::remove(ws.Data() / PeopleFile);
  // The file has to be removed first, since a folder cannot be made under a name that is taken.
  fs::create_directory(ws.Data() / PeopleFile);
  fs::remove(ws.Data() / "rows.tsv");
  const RunResult run = ws.Run();
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(HasReport(run, ws.Where(PeopleFile, 1), "this is a folder")) << run.Errors;
  EXPECT_TRUE(
      HasReport(run, ws.Where("rows.tsv", 1), "the file does not exist (nor does rows.csv)"))
      << run.Errors;
  // Neither a folder nor a missing file may be passed off as a file without content.
  EXPECT_EQ(run.Errors.find("the file is empty"), std::string::npos) << run.Errors;
}

// A cut people.tsv leaves the stones' family names held by nobody; that follows from the cut
// and is not reported until people.tsv is whole again.
TEST(DbCompile, CutFileReportsItsOwnFaultAlone) {
  for (const char *source : {TW_DBC_FIXTURE_DIR, TW_DBC_REAL_DATA_DIR}) {
    SCOPED_TRACE(source);
    Workspace ws(source);
    const std::string people = ReadAll(ws.Data() / PeopleFile);
    // The line ends are counted so that the cut falls in the middle of either source's file,
    // whatever its length.
    const int lines = int(std::count(people.begin(), people.end(), '\n'));
    WriteAll(ws.Data() / PeopleFile, CutInLine(people, lines / 2));
    const RunResult run = ws.Run();
    EXPECT_EQ(run.ExitCode, 1);
    // rfind with position 0 matches only at the very start, so the cut must be the first thing
    // reported.
    EXPECT_EQ(run.Errors.rfind(ws.Where(PeopleFile, lines / 2) + "expected 14 fields", 0), 0u)
        << run.Errors;
    // The tool's name before the count matters: a bare "1 error;" would be found in "11 error;" as
    // well.
    EXPECT_NE(run.Errors.find("tarnwick-dbc: 1 error;"), std::string::npos) << run.Errors;
  }
}

// Faults within a file are reported first; checks of one file against another come after, and only
// between files without faults of their own.
TEST(DbCompile, ComparisonsWaitForCleanFilesAndComeLast) {
  {
    SCOPED_TRACE("a file's own fault goes before a comparison of an earlier file");
    Workspace ws;
    // Stone Z9 exists nowhere, which only a comparison with stones.tsv can tell; the misspelt
    // landmark on the next line is a fault of its own file.
    ws.ReplaceLine(PeopleFile, 10, PersonLine("10", "Zeller", "Ruth", "Z9"));
    ws.ReplaceLine("landmarks.tsv", 12, "PicketFense\t1\t1");
    const RunResult run = ws.Run();
    const size_t own = run.Errors.find(ws.Where("landmarks.tsv", 12));
    const size_t compared = run.Errors.find(ws.Where(PeopleFile, 10) + "stone \"Z9\"");
    ASSERT_NE(own, std::string::npos) << run.Errors;
    ASSERT_NE(compared, std::string::npos) << run.Errors;
    EXPECT_LT(own, compared) << run.Errors;
  }
  {
    SCOPED_TRACE("no comparison with a file that has faults of its own");
    Workspace ws;
    // 256 is one past the range, so stones.tsv has a fault of its own, and person 10's stone Z9
    // must go unmentioned. In the same way 26a8 spoils rows.tsv, so the row 9 given to C1 is not
    // looked up.
    ws.ReplaceLine(StonesFile, 4, "B1\t1\t256\t37\t2844\t???\t\t");
    ws.ReplaceLine(PeopleFile, 10, PersonLine("10", "Zeller", "Ruth", "Z9"));
    ws.ReplaceLine("rows.tsv", 5, "2\t26a8\t732\t1");
    ws.ReplaceLine(StonesFile, 7, "C1\t9\t0\t0\t0\t\t\t");
    const RunResult run = ws.Run();
    EXPECT_TRUE(HasReport(run, ws.Where(StonesFile, 4), "out of range (0..255)")) << run.Errors;
    EXPECT_TRUE(HasReport(run, ws.Where("rows.tsv", 5), "not a decimal integer")) << run.Errors;
    EXPECT_EQ(run.Errors.find("not a key in stones.tsv"), std::string::npos) << run.Errors;
    EXPECT_EQ(run.Errors.find("not in rows.tsv"), std::string::npos) << run.Errors;
    // Exactly the two faults of the files themselves are counted; the two comparisons held back
    // add nothing.
    EXPECT_NE(run.Errors.find("tarnwick-dbc: 2 errors;"), std::string::npos) << run.Errors;
  }
}

// One text field and its bound; Fill is the character repeated to reach a length.
struct LengthCase {
  const char *Field;
  int Index;  // in the person line, or -1 for the stone key
  size_t Max; // longest text allowed
  char Fill;
};

// Each text field of Zeller Zed (line 11) at its longest and one beyond.
TEST(DbCompile, EveryTextFieldHasItsOwnLengthBound) {
  const LengthCase Cases[] = {
      {"key", -1, 16, 'C'},      {"family", 1, 24, 'z'},       {"given", 2, 32, 'z'},
      {"addition", 3, 40, 'a'},  {"birth_month", 4, 12, 'm'},  {"birth_day", 5, 8, 'd'},
      {"birth_year", 6, 8, 'y'}, {"death_month", 7, 12, 'm'},  {"death_day", 8, 8, 'd'},
      {"death_year", 9, 8, 'y'}, {"burial_date", 10, 32, 'b'}, {"inscription", 11, 400, 'i'},
      {"note", 12, 200, 'n'},
  };
  for (const LengthCase &c : Cases) {
    // Both sides of the bound are tried: a family of 24 characters must pass, and one of 25 must
    // be reported as "family is 25 characters long; at most 24 are allowed (".
    for (size_t length : {c.Max, c.Max + 1}) {
      SCOPED_TRACE(std::string(c.Field) + " of " + std::to_string(length));
      Workspace ws;
      const std::string text(length, c.Fill);
      if (c.Index < 0) {
        ws.ReplaceLine(StonesFile, 7, text + "\t3\t0\t0\t0\t\t\t");
      } else {
        // Fourteen fields, as a line of people.tsv must have. Only the one at Index is
        // overwritten, so no other field can cause the report.
        std::vector<std::string> fields = {"4294967295", "Zeller", "Zed", "", "", "", "",
                                           "",           "",       "",    "", "", "", "-"};
        fields[c.Index] = text;
        std::string line = fields[0];
        // Starts at 1 because line already holds field 0; empty fields still add their tab, which
        // keeps the count at fourteen.
        for (size_t k = 1; k < fields.size(); ++k)
          line += "\t" + fields[k];
        ws.ReplaceLine(PeopleFile, 11, line);
      }
      const RunResult run = ws.Run();
      if (length == c.Max) {
        EXPECT_EQ(run.ExitCode, 0) << run.Errors;
      } else {
        EXPECT_EQ(run.ExitCode, 1);
        // The phrase stops at the opening bracket, leaving out the reason that follows it in the
        // report.
        const std::string rule = std::string(c.Field) + " is " + std::to_string(length) +
                                 " characters long; at most " + std::to_string(c.Max) +
                                 " are allowed (";
        EXPECT_TRUE(HasReport(
            run, ws.Where(c.Index < 0 ? StonesFile : PeopleFile, c.Index < 0 ? 7 : 11), rule))
            << rule << "\n"
            << run.Errors;
      }
    }
  }
  // A stone's label lines are family names too.
  Workspace ws;
  // The eighth field of a stone line is family3, held to the same 24 as a person's family. At
  // 10,000 characters the report must still give the full length.
  ws.ReplaceLine(StonesFile, 7, "C1\t3\t0\t0\t0\t\t\t" + std::string(10000, 'Q'));
  const RunResult run = ws.Run();
  EXPECT_TRUE(HasReport(run, ws.Where(StonesFile, 7),
                        "family3 is 10000 characters long; at most 24 are allowed ("))
      << run.Errors;
}

} // namespace
