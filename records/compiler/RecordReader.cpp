#include "records/compiler/RecordReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "base/HugePages.h"
#include "records/compiler/FieldSplitter.h"
#include "records/compiler/UnicodeText.h"

namespace dbc {

namespace {

struct Diagnostic {
  Origin From;
  int FileOrder;
  int Line;
  std::string Path, Rule;
};

// Each reading collects its own faults: a window reads folders on a thread
// of their own while another thread may read too.
thread_local std::vector<Diagnostic> Diagnostics;
thread_local std::map<std::string, int> FileOrder;
thread_local std::map<std::string, size_t> OwnFaults;

int OrderOf(const std::string &path) {
  return FileOrder.emplace(path, static_cast<int>(FileOrder.size())).first->second;
}

std::string Describe(const Utf8Fault &fault, const char *within) {
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02X", fault.Value);
  return std::string("byte ") + byte + " at byte " + std::to_string(fault.Byte) + " " + within +
         " (character " + std::to_string(fault.Character) + ")";
}

} // namespace

void Report(const std::string &path, int line, const std::string &rule, Origin origin) {
  if (origin == Origin::Own)
    ++OwnFaults[path];
  Diagnostics.push_back({origin, OrderOf(path), line, path, rule});
}

void NoteFile(const std::string &path) { OrderOf(path); }

std::vector<PendingReport> TakeThreadReports() {
  std::vector<PendingReport> taken;
  for (Diagnostic &d : Diagnostics)
    taken.push_back({std::move(d.Path), d.Line, std::move(d.Rule), d.From});
  ClearReports();
  return taken;
}

void AdoptReports(std::vector<PendingReport> &&reports) {
  for (PendingReport &r : reports)
    Report(r.Path, r.Line, r.Rule, r.From);
  reports.clear();
}

void ClearReports() {
  Diagnostics.clear();
  FileOrder.clear();
  OwnFaults.clear();
}

size_t ReportCount() { return Diagnostics.size(); }

size_t OwnFaultsIn(const std::string &path) {
  auto found = OwnFaults.find(path);
  return found == OwnFaults.end() ? 0 : found->second;
}

std::vector<std::string> TakeReports() {
  std::stable_sort(
      Diagnostics.begin(), Diagnostics.end(), [](const Diagnostic &a, const Diagnostic &b) {
        return std::tie(a.From, a.FileOrder, a.Line) < std::tie(b.From, b.FileOrder, b.Line);
      });
  std::vector<std::string> out;
  for (const Diagnostic &d : Diagnostics)
    out.push_back(d.Path + ':' + std::to_string(d.Line) + ": " + d.Rule);
  ClearReports();
  return out;
}

std::string CountText(long long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += ',';
    out += digits[i];
  }
  return out;
}

std::string Quote(std::string_view text) {
  constexpr size_t Shown = 40;
  size_t characters = 0;
  const std::string shown = EscapedForReport(text, Shown, characters);
  if (characters > Shown)
    return '"' + shown + "...\" (" + std::to_string(characters) + " characters)";
  return '"' + shown + '"';
}

namespace {

// The header as it would be written, such as "index<TAB>sine<TAB>cosine" or "index,sine,cosine".
std::string JoinHeader(const std::vector<const char *> &header, char separator) {
  const std::string between = separator == '\t' ? "<TAB>" : std::string(1, separator);
  std::string out;
  for (size_t i = 0; i < header.size(); ++i)
    out += (i ? between : "") + std::string(header[i]);
  return out;
}

// What every header must do, for the reports of one that does not.
std::string HeaderRule(const std::vector<const char *> &header, const Leeway &leeway, bool csv) {
  std::string names, optional;
  for (size_t i = 0; i < header.size(); ++i) {
    std::string &list = leeway.IsOptional(i) ? optional : names;
    list += (list.empty() ? "" : ", ") + std::string(header[i]);
  }
  return "the header must name the columns " + names +
         (optional.empty() ? "" : " (and may name " + optional + ")") +
         (csv ? ", separated by commas or semicolons" : ", separated by tabs") +
         ", in any order (other columns are ignored)";
}

std::vector<const char *> RequiredColumns(const std::vector<const char *> &header,
                                          const Leeway &leeway) {
  std::vector<const char *> required;
  for (size_t i = 0; i < header.size(); ++i)
    if (!leeway.IsOptional(i))
      required.push_back(header[i]);
  return required;
}

bool IsCsv(const std::string &path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".csv") == 0;
}

// The file's name with the other extension: rows.csv for rows.tsv and the other way round.
std::string OtherFormat(const std::string &path) {
  std::string name = std::filesystem::path(path).filename().string();
  if (name.size() >= 4)
    name.replace(name.size() - 4, 4, IsCsv(path) ? ".tsv" : ".csv");
  return name;
}

// A CSV file's separator is the one that splits its header into the most of the column names.
char CsvSeparator(std::string_view content, const std::vector<const char *> &header) {
  char chosen = ',';
  size_t most = 0;
  SplitRecord first;
  for (char separator : {',', ';'}) {
    FieldSplitter split(content, separator);
    split.Next(first);
    const size_t found =
        static_cast<size_t>(std::count_if(header.begin(), header.end(), [&](const char *name) {
          return std::find(first.Fields.begin(), first.Fields.end(), name) != first.Fields.end();
        }));
    if (found > most) {
      most = found;
      chosen = separator;
    }
  }
  return chosen;
}

// Where the columns asked for stand in the file.
struct Columns {
  std::vector<size_t> Of;   // the file's column of each column asked for; SIZE_MAX when left out
  std::vector<int> AskedAt; // the column asked for at each of the file's, or -1
  std::vector<const char *> Named; // the columns asked for that the header names, in order
  bool AsAsked = false;     // the file's header is exactly those, in that order

  std::string Name(size_t column, const std::vector<const char *> &header) const {
    if (column < AskedAt.size() && AskedAt[column] >= 0)
      return header[static_cast<size_t>(AskedAt[column])];
    return "field " + std::to_string(column + 1);
  }
};

// The rule a record's form breaks, or an empty text. name gives the name of a field.
template <typename Name> std::string FormFault(const SplitRecord &raw, const Name &name) {
  switch (raw.Problem) {
  case SplitRecord::Fault::None:
    return {};
  case SplitRecord::Fault::LoneCarriageReturn:
    return "a carriage return (\\r) stands alone in the line; lines end with \\n or \\r\\n";
  case SplitRecord::Fault::UndoubledQuote:
    return name(raw.ProblemField) +
           " has a quote (\") inside its quotes that is not doubled; a quote within a quoted "
           "field is written twice (\"\")";
  case SplitRecord::Fault::UnclosedQuote:
    return "the quote (\") that opens " + name(raw.ProblemField) +
           " is never closed; the field runs to the end of the file (line " +
           std::to_string(raw.LastLine) + ")";
  }
  return {};
}

std::string LineBreakFault(const std::string &field, const SplitRecord &raw) {
  return field + " holds a line break inside its quotes (the record runs on to line " +
         std::to_string(raw.LastLine) + "); a field is one line of text";
}

// Finds the columns in the header; false, with the faults reported, when it does not name each
// once.
bool ReadHeader(const std::string &path, const SplitRecord &raw,
                const std::vector<const char *> &header, const Leeway &leeway, char separator,
                Columns &columns) {
  const bool csv = separator != '\t';
  auto column = [](size_t c) { return "column " + std::to_string(c + 1) + " of the header"; };
  if (const std::string rule = FormFault(raw, column); !rule.empty()) {
    Report(path, raw.Line, rule);
    return false;
  }
  if (!raw.FieldsWithLineBreaks.empty()) {
    Report(path, raw.Line, LineBreakFault(column(raw.FieldsWithLineBreaks.front()), raw));
    return false;
  }
  if (const std::optional<Utf8Fault> broken = FindUtf8Fault(raw.Text)) {
    Report(path, raw.Line,
           "the header is not valid UTF-8: " + Describe(*broken, "of the line") + "; " +
               HeaderRule(header, leeway, csv));
    return false;
  }
  const std::vector<std::string_view> &names = raw.Fields;
  columns.Of.assign(header.size(), SIZE_MAX);
  columns.AskedAt.assign(names.size(), -1);
  bool good = true;
  std::vector<std::string> missing;
  for (size_t i = 0; i < header.size(); ++i) {
    auto first = std::find(names.begin(), names.end(), header[i]);
    if (first == names.end()) {
      if (!leeway.IsOptional(i))
        missing.push_back('"' + std::string(header[i]) + '"');
      continue;
    }
    const size_t at = static_cast<size_t>(first - names.begin());
    columns.Of[i] = at;
    columns.AskedAt[at] = static_cast<int>(i);
    auto second = std::find(first + 1, names.end(), header[i]);
    if (second != names.end()) {
      Report(path, raw.Line,
             "the header names the column \"" + std::string(header[i]) +
                 "\" more than once (columns " + std::to_string(at + 1) + " and " +
                 std::to_string(second - names.begin() + 1) + "); each column is named once");
      good = false;
    }
  }
  if (!missing.empty()) {
    std::string list;
    for (size_t k = 0; k < missing.size(); ++k)
      list += (k == 0 ? "" : k + 1 == missing.size() ? " and " : ", ") + missing[k];
    // A file joined to another, or saved twice over, may keep a second mark nobody sees.
    const bool secondMark = !names.empty() && names[0].substr(0, 3) == "\xEF\xBB\xBF";
    Report(path, raw.Line,
           std::string("the header has no column") + (missing.size() > 1 ? "s " : " ") + list +
               (secondMark ? " (it starts with a second byte order mark)" : "") + "; " +
               HeaderRule(header, leeway, csv));
    good = false;
  }
  for (size_t i = 0; i < header.size(); ++i)
    if (columns.Of[i] != SIZE_MAX)
      columns.Named.push_back(header[i]);
  columns.AsAsked = names.size() == columns.Named.size() &&
                    std::equal(names.begin(), names.end(), columns.Named.begin(),
                               [](std::string_view a, const char *b) { return a == b; });
  return good;
}

// Reports what is wrong with a record as a whole: its form, its field count, bytes that are not
// UTF-8 in a field that is read. Whether it is whole.
bool CheckRecord(const std::string &path, const SplitRecord &raw,
                 const std::vector<const char *> &header, char separator, const Columns &columns) {
  auto name = [&](size_t c) { return columns.Name(c, header); };
  if (const std::string rule = FormFault(raw, name); !rule.empty()) {
    Report(path, raw.Line, rule);
    return false;
  }
  // A line break in a column that is not read harms nothing.
  for (size_t c : raw.FieldsWithLineBreaks)
    if (c < columns.AskedAt.size() && columns.AskedAt[c] >= 0) {
      Report(path, raw.Line, LineBreakFault(name(c), raw));
      return false;
    }
  bool whole = true;
  const size_t count = columns.AskedAt.size();
  if (raw.Fields.size() != count) {
    const char *separated = separator == '\t'  ? "single tabs"
                            : separator == ',' ? "commas"
                                               : "semicolons";
    Report(path, raw.Line,
           "expected " + std::to_string(count) + " fields separated by " + separated + " (" +
               (columns.AsAsked ? JoinHeader(columns.Named, separator)
                                : "as many as the header names") +
               "), found " + std::to_string(raw.Fields.size()));
    whole = false;
  }
  // Nothing of a record that is not text is read: the fields around the fault could be cut
  // anywhere. Fields are cut at ASCII bytes, so a record that is text has fields that are.
  if (!FindUtf8Fault(raw.Text))
    return whole;
  for (size_t c = 0; c < raw.Fields.size() && c < count; ++c)
    if (columns.AskedAt[c] >= 0)
      if (const std::optional<Utf8Fault> broken = FindUtf8Fault(raw.Fields[c])) {
        Report(path, raw.Line,
               name(c) + " is not valid UTF-8: " + Describe(*broken, "of the field"));
        return false;
      }
  return whole;
}

} // namespace

RecordFile ReadRecordFile(const std::string &path, const FileContent &loaded,
                          const std::vector<const char *> &header, const RecordHandler &each,
                          const Leeway &leeway) {
  RecordFile file;
  file.Path = path;
  OrderOf(path);
  switch (loaded.What) {
  case FileContent::Kind::File:
    break;
  case FileContent::Kind::Missing:
    Report(path, 1, "the file does not exist (nor does " + OtherFormat(path) + ")");
    return file;
  case FileContent::Kind::BothFormats:
    Report(path, 1,
           "both " + std::filesystem::path(path).filename().string() + " and " + OtherFormat(path) +
               " are in the folder; keep one of them (each table is read from one file)");
    return file;
  case FileContent::Kind::Folder:
    Report(path, 1, "this is a folder; the record file must be a plain file");
    return file;
  case FileContent::Kind::NotAFile:
    Report(path, 1,
           "this is not a plain file (a device, socket or pipe); the record file must be one");
    return file;
  case FileContent::Kind::Unreadable:
    Report(path, 1, "cannot read the file: " + loaded.Reason);
    return file;
  }
  std::string_view content = loaded.Bytes;
  const bool csv = IsCsv(path);
  if (content.size() >= 2 &&
      (content.substr(0, 2) == "\xFF\xFE" || content.substr(0, 2) == "\xFE\xFF")) {
    Report(path, 1,
           "the file is UTF-16 (it starts with a UTF-16 byte order mark); save it as UTF-8");
    return file;
  }
  // Many spreadsheets and editors start UTF-8 with a byte order mark; it says nothing more.
  if (content.substr(0, 3) == "\xEF\xBB\xBF")
    content.remove_prefix(3);
  if (content.empty()) {
    Report(path, 1,
           "the file is empty; the first line must be the header \"" +
               JoinHeader(RequiredColumns(header, leeway), csv ? ',' : '\t') + "\"");
    return file;
  }

  const char separator = csv ? CsvSeparator(content, header) : '\t';
  FieldSplitter split(content, separator);
  SplitRecord raw;
  split.Next(raw);
  file.LastLine = raw.LastLine;
  Columns columns;
  if (!ReadHeader(path, raw, header, leeway, separator, columns))
    return file;
  file.Usable = true;
  for (size_t c : columns.Of)
    file.Has.push_back(c != SIZE_MAX);

  Record record;
  record.Fields.resize(header.size());
  constexpr size_t GiveBackEvery = size_t(16) << 20;
  size_t givenBack = 0;
  while (split.Next(raw)) {
    file.LastLine = raw.LastLine;
    record.Line = raw.Line;
    record.Complete = CheckRecord(path, raw, header, separator, columns);
    for (size_t i = 0; i < header.size(); ++i) {
      const size_t c = columns.Of[i];
      // A column the record is too short for, or the header leaves out, is empty, and points
      // somewhere like the others.
      record.Fields[i] = c < raw.Fields.size() ? raw.Fields[c] : std::string_view("", 0);
    }
    ++file.RecordCount;
    each(file, record);
    if (loaded.ReadOnce && split.Position() - givenBack >= GiveBackEvery) {
      // Up to the start of the huge page the reading is in.
      const uintptr_t base = reinterpret_cast<uintptr_t>(content.data());
      const size_t upTo = ((base + split.Position()) & ~((uintptr_t(2) << 20) - 1)) - base;
      if (upTo > givenBack) {
        GiveBackPages(content.data() + givenBack, upTo - givenBack);
        givenBack = upTo;
      }
    }
  }
  file.LastLine = split.Lines();
  if (file.RecordCount == 0 && !leeway.MayHoldNoRecords)
    Report(path, file.LastLine, "the file holds no records; the table must not be empty");
  return file;
}

FileContent LoadFile(const std::filesystem::path &path) {
  namespace fs = std::filesystem;
  FileContent loaded;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    loaded.What = FileContent::Kind::Missing;
    return loaded;
  }
  if (status.type() == fs::file_type::directory) {
    loaded.What = FileContent::Kind::Folder;
    return loaded;
  }
  if (!error && status.type() != fs::file_type::regular) {
    loaded.What = FileContent::Kind::NotAFile;
    return loaded;
  }
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size >= 0) {
    // Appended a piece at a time rather than resized and read over: a large file is then
    // written once, not cleared first.
    loaded.Bytes.reserve(static_cast<size_t>(size));
    PreferHugePages(loaded.Bytes.data(), loaded.Bytes.capacity());
    in.seekg(0);
    char piece[1 << 16];
    while (in.read(piece, sizeof piece) || in.gcount() > 0)
      loaded.Bytes.append(piece, static_cast<size_t>(in.gcount()));
    if (in.eof())
      in.clear();
  }
  if (!in || error || size < 0) {
    loaded.What = FileContent::Kind::Unreadable;
    loaded.Reason = error ? error.message() : std::strerror(errno);
    loaded.Bytes.clear();
    return loaded;
  }
  return loaded;
}

} // namespace dbc
