#pragma once
// A private copy of the record compiler's fixture to break in one way or another, and a run
// of the compiler on it.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/compiler/OwnedTables.h"
#include "records/compiler/RecordCompiler.h"
#include "tests/support/ToolRun.h"

namespace dbctest {

namespace fs = std::filesystem;
using tw_test::ReadAll;
using tw_test::RunResult;

inline void WriteAll(const fs::path &path, const std::string &content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// Lines of a file without their '\n'.
inline std::vector<std::string> ReadLines(const fs::path &path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(path));
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

inline void WriteLines(const fs::path &path, const std::vector<std::string> &lines) {
  std::string content;
  for (const std::string &line : lines)
    content += line + '\n';
  WriteAll(path, content);
}

// A private copy of the fixture in a temp folder, with an output folder beside it.
class Workspace : private tw_test::TempFolder {
public:
  explicit Workspace(const fs::path &source = TW_DBC_FIXTURE_DIR) : TempFolder("tw-dbc") {
    fs::create_directories(Out());
    fs::copy(source, Data());
  }

  fs::path Data() const { return Root / "data"; }
  fs::path Out() const { return Root / "out"; }

  // Line numbers count from 1, like the compiler's reports.
  void ReplaceLine(const std::string &file, int line, const std::string &text) {
    std::vector<std::string> lines = ReadLines(Data() / file);
    ASSERT_LE(line, static_cast<int>(lines.size())) << file;
    lines[line - 1] = text;
    WriteLines(Data() / file, lines);
  }
  void DeleteLine(const std::string &file, int line) {
    std::vector<std::string> lines = ReadLines(Data() / file);
    ASSERT_LE(line, static_cast<int>(lines.size())) << file;
    lines.erase(lines.begin() + (line - 1));
    WriteLines(Data() / file, lines);
  }
  void AppendLines(const std::string &file, const std::vector<std::string> &more) {
    std::vector<std::string> lines = ReadLines(Data() / file);
    lines.insert(lines.end(), more.begin(), more.end());
    WriteLines(Data() / file, lines);
  }

  RunResult Run() const { return RunTool(TW_DBC_TOOL, {Data().string(), Out().string()}); }

  std::string Where(const std::string &file, int line) const {
    return (Data() / file).string() + ":" + std::to_string(line) + ": ";
  }

  bool OutputIsEmpty() const { return fs::is_empty(Out()); }
};

// Whether some line of the report starts at where and names the rule.
inline bool HasReport(const RunResult &run, const std::string &where, const std::string &rule) {
  std::istringstream lines(run.Errors);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(where, 0) == 0 && line.find(rule) != std::string::npos)
      return true;
  return false;
}

// Every line of a report names a file and a line, apart from the closing count.
inline void ExpectOnlyFileLineReports(const RunResult &run) {
  std::istringstream lines(run.Errors);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.find(".tsv:") != std::string::npos ||
                line.find(".csv:") != std::string::npos || line.rfind("tarnwick-dbc: ", 0) == 0)
        << line;
}

// The text up to the middle of line n (1-based), with nothing after it.
inline std::string CutInLine(const std::string &text, int n) {
  size_t at = 0;
  for (int k = 1; k < n; ++k)
    at = text.find('\n', at) + 1;
  return text.substr(0, at + (text.find('\n', at) - at) / 2);
}

inline const char *const PeopleFile = "people.tsv";
inline const char *const StonesFile = "stones.tsv";

// A person line of the fixture's form; only the fields a case needs are given.
inline std::string PersonLine(const std::string &number, const std::string &family,
                              const std::string &given, const std::string &stone,
                              const std::string &birthMonth = "") {
  return number + "\t" + family + "\t" + given + "\t\t" + birthMonth + "\t\t\t\t\t\t\t\t\t" + stone;
}

// The records of dir read into tables, and compiled into source, as the
// program and the build do.
inline dbc::ReadResult Read(const fs::path &dir) {
  return dbc::ReadRecords(dir, [&](const char *name) { return dbc::LoadFile(dir / name); });
}
inline dbc::Compilation Compile(const fs::path &dir) {
  return dbc::CompileRecords(dir, [&](const char *name) { return dbc::LoadFile(dir / name); });
}

// Reports a line each.
inline std::string Joined(const std::vector<std::string> &reports) {
  std::string all;
  for (const std::string &r : reports)
    all += r + '\n';
  return all;
}

} // namespace dbctest
