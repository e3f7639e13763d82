// --records DIR run as a process: a folder that cannot be used stops each program before it
// does anything, every fault on standard error and exit status 2; a good folder is what the
// program shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolWorkspace.h"
#include "tests/dbcompile/SheetText.h"

#include <QImage>

namespace {

using namespace tw_tools;

// A copy of the built-in record files in the workspace, to change.
fs::path CopyOfRecords(const Workspace &ws, const char *name = "records") {
  // The name sets one copy apart from another in the same workspace: "broken" and "records" can
  // stand side by side.
  const fs::path dir = ws.Root / name;
  fs::create_directories(dir);
  // Files other than .tsv are passed over. copy_file without options throws when its target
  // exists, so a second call with the same name in one workspace ends the test.
  for (const auto &entry : fs::directory_iterator(TW_DATA_DIR))
    if (entry.path().extension() == ".tsv")
      fs::copy_file(entry.path(), dir / entry.path().filename());
  return dir;
}

// The built-in records as a spreadsheet saves them: every file CSV with semicolons, CRLF line
// ends and a byte order mark, the columns in reverse order.
fs::path CsvCopyOfRecords(const Workspace &ws) {
  const fs::path dir = ws.Root / "as-csv";
  fs::create_directories(dir);
  for (const auto &entry : fs::directory_iterator(TW_DATA_DIR))
    if (entry.path().extension() == ".tsv") {
      dbctest::Sheet sheet = dbctest::Sheet::FromTsv(ReadAll(entry.path()));
      // The added strings are joined before the << is applied. stones.tsv is written as
      // stones.csv, and binary mode keeps each CRLF as given. The unnamed stream closes at the end
      // of the statement, so the file is complete before any program reads it.
      std::ofstream(dir / entry.path().filename().replace_extension(".csv"), std::ios::binary)
          << dbctest::ByteOrderMark + sheet.Reverse().Csv(';', "\r\n");
    }
  return dir;
}

// The bytes go straight after the last one in the file, so they form a record of their own only
// when the file ends in a newline. The stream closes at the semicolon, before a tool is started.
void Append(const fs::path &file, const std::string &bytes) {
  std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

int LineCount(const fs::path &file) {
  const std::string text = ReadAll(file);
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct Program {
  const char *Name;
  std::string Tool;
  std::vector<std::string> Before; // arguments before --records
};

// The two tools that write a file get its name first, as they would in plain use; the viewer takes
// none. Name is also looked for in the error text.
const Program Programs[] = {
    {"tarnwick-map", TW_MAP_TOOL, {}},
    {"tarnwick-render", TW_RENDER_TOOL, {"out.png"}},
    {"tarnwick-print", TW_PRINT_TOOL, {"out.pdf"}},
};

TEST(RecordsOption, AFolderThatCannotBeUsedStopsEveryProgramWithItsFaults) {
  Workspace ws;
  const fs::path broken = CopyOfRecords(ws, "broken");
  // Must be counted before the append; afterwards the sum would point one line past the faulty
  // record.
  const int stoneLine = LineCount(broken / "stones.tsv") + 1;
  // Three fields where the reader expects eight.
  Append(broken / "stones.tsv", "X-1\t0\t0\n");
  fs::create_directories(ws.Root / "empty");
  std::ofstream(ws.Root / "plain-file") << "not a folder\n";

  // Both spellings are covered, "--records DIR" as two arguments and "--records=DIR" as one. In
  // the last case the option ends the command line, so nothing can be taken for its value.
  const struct {
    const char *Name;
    std::vector<std::string> Args;
    std::vector<std::string> Faults;
  } Cases[] = {
      {"broken",
       {"--records", broken.string()},
       {broken.string() + "/stones.tsv:" + std::to_string(stoneLine) + ": expected 8 fields"}},
      {"missing", {"--records", (ws.Root / "nowhere").string()}, {"nowhere: no such folder"}},
      {"empty",
       {"--records=" + (ws.Root / "empty").string()},
       {"empty: holds none of the record files"}},
      {"not a folder", {"--records", (ws.Root / "plain-file").string()}, {"is not a folder"}},
      {"no folder given", {"--records"}, {"--records needs a folder"}},
  };
  // All runs share one workspace, which works because none may write a picture. One left behind by
  // an early run would fail the check in every later run too.
  for (const Program &p : Programs) {
    for (const auto &c : Cases) {
      SCOPED_TRACE(std::string(p.Name) + ", " + c.Name);
      std::vector<std::string> args = p.Before;
      args.insert(args.end(), c.Args.begin(), c.Args.end());
      const RunResult run = ws.RunTool(p.Tool, args);
      EXPECT_EQ(run.ExitCode, 2) << run.Errors;
      for (const std::string &fault : c.Faults)
        EXPECT_NE(run.Errors.find(fault), std::string::npos) << run.Errors;
      EXPECT_NE(run.Errors.find(p.Name), std::string::npos) << run.Errors;
      EXPECT_FALSE(fs::exists(ws.Root / "out.png") || fs::exists(ws.Root / "out.pdf"));
    }
  }
}

// The two faults lie in different files, so the test fails if reading stops at the first. The
// total of 2 also means that the short stone record counts once, not once for each field it lacks.
TEST(RecordsOption, EveryFaultOfTheFolderIsReportedAsFileLineRule) {
  Workspace ws;
  const fs::path broken = CopyOfRecords(ws);
  const int stoneLine = LineCount(broken / "stones.tsv") + 1;
  Append(broken / "stones.tsv", "X-1\t0\t0\n");
  const int cemeteryLine = LineCount(broken / "cemetery.tsv") + 1;
  Append(broken / "cemetery.tsv", "motto\tRest\n");
  const RunResult run = ws.RunTool(TW_RENDER_TOOL, {"out.png", "--records", broken.string()});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Errors.find(broken.string() + "/stones.tsv:" + std::to_string(stoneLine) + ": "),
            std::string::npos)
      << run.Errors;
  EXPECT_NE(run.Errors.find(broken.string() + "/cemetery.tsv:" + std::to_string(cemeteryLine) +
                            ": unknown key \"motto\""),
            std::string::npos)
      << run.Errors;
  EXPECT_NE(run.Errors.find("2 faults in the records of"), std::string::npos) << run.Errors;
}

TEST(RecordsOption, AGoodFolderIsTheMapThatIsDrawn) {
  Workspace ws;
  const fs::path same = CopyOfRecords(ws);
  // Every later comparison rests on this picture, so a failure here ends the test.
  ASSERT_EQ(ws.Run({"built-in.png", "--width", "500"}).ExitCode, 0);
  const RunResult copy = ws.Run({"copy.png", "--width", "500", "--records", same.string()});
  ASSERT_EQ(copy.ExitCode, 0) << copy.Errors;
  // QImage's == and != compare size and pixels, not file bytes.
  const QImage builtIn(QString::fromStdString((ws.Root / "built-in.png").string()));
  EXPECT_EQ(QImage(QString::fromStdString((ws.Root / "copy.png").string())), builtIn)
      << "the same files read at start draw the same map";

  const RunResult csv =
      ws.Run({"csv.png", "--width", "500", "--records", CsvCopyOfRecords(ws).string()});
  ASSERT_EQ(csv.ExitCode, 0) << csv.Errors;
  EXPECT_EQ(QImage(QString::fromStdString((ws.Root / "csv.png").string())), builtIn)
      << "the same records saved as CSV draw the same map";

  // Another cemetery: a different plan.
  const RunResult other =
      ws.Run({"other.png", "--width", "500", "--records", TW_OTHER_RECORDS_DIR});
  ASSERT_EQ(other.ExitCode, 0) << other.Errors;
  const QImage otherImage(QString::fromStdString((ws.Root / "other.png").string()));
  // A picture that failed to load would differ from the built-in one as well, and the check below
  // would pass for the wrong reason.
  ASSERT_FALSE(otherImage.isNull());
  EXPECT_NE(otherImage, builtIn);
}

TEST(RecordsOption, TheViewerTellsItsUsageOnHelpWithoutAWindow) {
  Workspace ws;
  for (const char *Asked : {"--help", "-h"}) {
    const RunResult run = ws.RunTool(TW_MAP_TOOL, {Asked});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    // rfind with position 0 matches only at the start, so the usage must be the first thing on
    // standard output, not on standard error.
    EXPECT_EQ(run.Output.rfind("usage: tarnwick-map [--records DIR] [PERSON-NUMBER]", 0), 0u)
        << run.Output;
  }
}

} // namespace
