// The record reader on files as spreadsheets write them, on the fixture data set with one file
// replaced. The input's first byte chooses the file (modulo 6, in the order directions, rows,
// stones, people, landmarks, cemetery) and, by (byte / 6) % 2, how the rest is given:
//   0  the second byte chooses a spreadsheet's way of writing (below), the rest is a
//      tab-separated file: read as NAME.tsv, and again as NAME.csv written that way, both must
//      give the same tables, or reports on the same files and lines;
//   1  the rest is NAME.csv as it stands.
// Every answer must be tables or reports that each name a file and a line; a crash, a hang, a
// sanitizer report or two readings that differ is a fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "records/compiler/RecordCompiler.h"

namespace {

constexpr int FileCount = 6;
dbc::FileContent Fixture[FileCount];

std::string TsvName(int k) { return std::string(dbc::RecordFileStems[k]) + ".tsv"; }
std::string CsvName(int k) { return std::string(dbc::RecordFileStems[k]) + ".csv"; }

// "fuzz/<name>.tsv:<line>: <rule>" or .csv; the file and line, the file as its .tsv.
bool FileAndLine(const std::string &report, std::string &where) {
  if (report.rfind("fuzz/", 0) != 0)
    return false;
  size_t colon = report.find(':');
  if (colon < 4 || colon == std::string::npos)
    return false;
  const std::string extension = report.substr(colon - 4, 4);
  if (extension != ".tsv" && extension != ".csv")
    return false;
  size_t k = colon + 1, digits = 0;
  while (k < report.size() && report[k] >= '0' && report[k] <= '9')
    ++k, ++digits;
  if (digits == 0 || report[colon + 1] == '0' || report.compare(k, 2, ": ") != 0 ||
      report.size() <= k + 2)
    return false;
  where = report.substr(0, colon - 4) + ".tsv" + report.substr(colon, k - colon);
  return true;
}

// The files and lines reported, each once; traps on a report that names none. A line is
// compared, not its reports: a record of the wrong length keeps its fields' places in the
// tab-separated file but not in a re-encoding whose columns moved, so more or fewer of its
// fields may be checked.
std::vector<std::string> Places(const dbc::Compilation &result) {
  if (result.Reports.empty() == result.Source.empty() ||
      result.Header.empty() != result.Source.empty())
    __builtin_trap();
  std::vector<std::string> places;
  for (const std::string &report : result.Reports) {
    std::string where;
    if (!FileAndLine(report, where))
      __builtin_trap();
    places.push_back(where);
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

dbc::Compilation Compile(int replaced, const std::string &name, const dbc::FileContent &input) {
  return dbc::CompileRecords("fuzz", [&](const char *asked) {
    if (asked == name)
      return input;
    for (int k = 0; k < FileCount; ++k) {
      if (asked == TsvName(k))
        return k == replaced ? dbc::FileContent{dbc::FileContent::Kind::Missing, {}, {}}
                             : Fixture[k];
      if (asked == CsvName(k))
        return dbc::FileContent{dbc::FileContent::Kind::Missing, {}, {}};
    }
    std::abort();
  });
}

// A spreadsheet's way of writing, from one byte: the separator, quotes around every field or
// only where needed, CRLF line ends, a byte order mark, a column added, the columns' order.
struct Writing {
  explicit Writing(uint8_t b)
      : Separator(b & 1 ? ';' : ','), QuoteAll(b & 2), Crlf(b & 4), Mark(b & 8), Added(b & 16),
        Seed(b >> 5) {}
  char Separator;
  bool QuoteAll, Crlf, Mark, Added;
  unsigned Seed;
};

std::string CsvField(const std::string &field, const Writing &w, bool first) {
  // A first field that starts with '#' would make the line a comment.
  const bool quoted = w.QuoteAll || field.find_first_of("\",;\r\n") != std::string::npos ||
                      (first && !field.empty() && field[0] == '#');
  if (!quoted)
    return field;
  std::string out = "\"";
  for (char c : field)
    out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + '"';
}

// The tab-separated text as CSV, read line for line as the reader reads it; false when it
// holds a carriage return that ends no line, which a field of a CSV file cannot keep as one.
bool ToCsv(std::string_view tsv, const Writing &w, std::string &csv) {
  if (tsv.substr(0, 3) == "\xEF\xBB\xBF")
    tsv.remove_prefix(3);
  if (tsv.substr(0, 2) == "\xFF\xFE" || tsv.substr(0, 2) == "\xFE\xFF")
    return false; // the same report either way, but the quotes would hide the mark
  csv = w.Mark ? "\xEF\xBB\xBF" : "";
  const std::string end = w.Crlf ? "\r\n" : "\n";
  std::vector<size_t> order;
  size_t start = 0;
  bool header = true;
  while (start < tsv.size()) {
    size_t stop = tsv.find('\n', start);
    const bool ended = stop != std::string_view::npos;
    if (!ended)
      stop = tsv.size();
    std::string_view line = tsv.substr(start, stop - start);
    start = stop + 1;
    if (ended && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos)
      return false;
    if (!header && (line.empty() || line[0] == '#')) {
      csv.append(line).append(ended ? end : "");
      continue;
    }
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      fields.emplace_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
      if (tab == std::string_view::npos)
        break;
      from = tab + 1;
    }
    if (header) {
      for (size_t k = 0; k < fields.size(); ++k)
        order.push_back(k);
      unsigned state = w.Seed * 2654435761u + 1;
      for (size_t k = order.size(); k > 1; --k) {
        state = state * 1103515245u + 12345u;
        std::swap(order[k - 1], order[(state >> 8) % k]);
      }
    }
    // A record of another length than the header's is faulty however its fields are placed.
    if (fields.size() == order.size()) {
      std::vector<std::string> placed;
      for (size_t from : order)
        placed.push_back(fields[from]);
      fields.swap(placed);
    }
    if (w.Added)
      fields.push_back(header ? "remark" : "a \"remark\", or two; three");
    for (size_t k = 0; k < fields.size(); ++k)
      csv += (k ? std::string(1, w.Separator) : std::string()) + CsvField(fields[k], w, k == 0);
    csv += ended ? end : "";
    header = false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  for (int k = 0; k < FileCount; ++k) {
    Fixture[k] = dbc::LoadFile(std::string(TW_DBC_FIXTURE_DIR) + "/" + TsvName(k));
    if (Fixture[k].What != dbc::FileContent::Kind::File)
      std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  const int replaced = data[0] % FileCount;
  if ((data[0] / FileCount) % 2 == 1) {
    dbc::FileContent input;
    input.Bytes.assign(reinterpret_cast<const char *>(data) + 1, size - 1);
    Places(Compile(replaced, CsvName(replaced), input));
    return 0;
  }
  if (size < 2)
    return 0;
  dbc::FileContent tsv, csv;
  tsv.Bytes.assign(reinterpret_cast<const char *>(data) + 2, size - 2);
  const dbc::Compilation asTsv = Compile(replaced, TsvName(replaced), tsv);
  const std::vector<std::string> tsvPlaces = Places(asTsv);
  if (!ToCsv(tsv.Bytes, Writing(data[1]), csv.Bytes))
    return 0;
  const dbc::Compilation asCsv = Compile(replaced, CsvName(replaced), csv);
  if (Places(asCsv) != tsvPlaces || asCsv.Source != asTsv.Source || asCsv.Header != asTsv.Header)
    __builtin_trap();
  return 0;
}
