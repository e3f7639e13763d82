#pragma once
// The reader's rule table: one fault put into one file of the fixture, and where and how it
// must be reported. The cases are spread over more than one test file, each instantiating
// DbCompileFault with its own table.

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DbcWorkspace.h"

namespace dbctest {

// The file's text with line n (from 1) put in its place, or taken out.
inline std::function<std::string(const std::string &)> LineChange(int n,
                                                                  std::optional<std::string> to) {
  return [n, to](const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    if (n < 1 || n > static_cast<int>(lines.size())) {
      ADD_FAILURE() << "the file has no line " << n;
      return text;
    }
    if (to)
      lines[n - 1] = *to;
    else
      lines.erase(lines.begin() + (n - 1));
    std::string out;
    for (const std::string &line : lines)
      out += line + '\n';
    return out;
  };
}

inline auto LineBecomes(int n, const std::string &to) { return LineChange(n, to); }
inline auto LineRemoved(int n) { return LineChange(n, std::nullopt); }

inline std::string EveryLineEnd(const std::string &text, const std::string &end) {
  std::string out;
  for (char c : text)
    out += c == '\n' ? end : std::string(1, c);
  return out;
}

inline std::string ReplaceIn(std::string text, const std::string &from, const std::string &to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "the text holds no " << from;
    return text;
  }
  return text.replace(at, from.size(), to);
}

// Where a case's changed text is written.
enum class SavedAs {
  Same,      // over the file
  Csv,       // as NAME.csv in the place of NAME.tsv, and reported there
  CsvBeside, // as NAME.csv beside NAME.tsv, which stays and is reported
};

inline std::string CsvName(const std::string &tsvName) {
  return tsvName.substr(0, tsvName.size() - 4) + ".csv";
}

// Writes file's text changed; the name of the file the reports are expected in.
inline std::string Rewrite(const Workspace &ws, const std::string &file,
                           const std::function<std::string(const std::string &)> &change,
                           SavedAs saved) {
  const std::string text = change(ReadAll(ws.Data() / file));
  if (saved == SavedAs::Same) {
    WriteAll(ws.Data() / file, text);
    return file;
  }
  WriteAll(ws.Data() / CsvName(file), text);
  if (saved == SavedAs::CsvBeside)
    return file;
  fs::remove(ws.Data() / file);
  return CsvName(file);
}

struct FaultCase {
  const char *Name;
  const char *File;                                       // a .tsv of the fixture
  std::function<std::string(const std::string &)> Change; // of the file's whole text
  int Line;                                               // where it is reported
  std::string Rule;                                       // a phrase of the report
  SavedAs Saved = SavedAs::Same;
};

inline void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.Name; }

class DbCompileFault : public ::testing::TestWithParam<FaultCase> {};

inline std::string CaseName(const ::testing::TestParamInfo<FaultCase> &info) {
  return info.param.Name;
}

} // namespace dbctest
