/*
 * Checks a tab-separated record file down to its single fields and gathers the faults found.
 * LoadFile brings the bytes into memory or notes why it could not; ReadTsv reports that reason, or
 * checks the header and hands the record lines one by one to the caller's handler; FieldReader's
 * methods check one field as an integer, a text or a decimal. Report does not stop the reading: it
 * adds to tables shared by the whole program, which TakeReports hands out sorted and then empties.
 * So OwnFaultsIn has to be asked before TakeReports or ClearReports.
 */
#include "records/compiler/TsvReader.h"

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
#include "records/compiler/UnicodeText.h"

namespace dbc {

namespace {

// The first three members are the sort key of TakeReports; Text is the finished message, path and
// line included.
struct Diagnostic {
  Origin From;
  int FileOrder;
  int Line;
  std::string Text;
};

std::vector<Diagnostic> Diagnostics;
// The rank of a path is when it was first named, not its place in the alphabet; reports come out
// by it.
std::map<std::string, int> FileOrder;
std::map<std::string, size_t> OwnFaults;

// emplace leaves a known path's number alone and gives a new one the count of those before it: 0
// for the first, 1 for the second.
int OrderOf(const std::string &path) {
  return FileOrder.emplace(path, static_cast<int>(FileOrder.size())).first->second;
}

std::string JoinHeader(const std::vector<const char *> &header) {
  std::string out;
  for (size_t i = 0; i < header.size(); ++i)
    out += (i ? "<TAB>" : "") + std::string(header[i]);
  return out;
}

// The fault's positions count from 1 and from the start of whatever within names, so a caller
// speaking of a field has to shift them first.
std::string Describe(const Utf8Fault &fault, const char *within) {
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02X", fault.Value);
  return std::string("byte ") + byte + " at byte " + std::to_string(fault.Byte) + " " + within +
         " (character " + std::to_string(fault.Character) + ")";
}

// n tabs give n + 1 fields, empty ones included, so an empty line gives one empty field. The views
// point into line's own bytes and are good only as long as those are.
void SplitTabs(std::string_view line, std::vector<std::string_view> &fields) {
  fields.clear();
  // Fields are short: a plain walk costs less than a search call for each.
  const char *const data = line.data();
  size_t start = 0;
  for (size_t k = 0; k < line.size(); ++k)
    if (data[k] == '\t') {
      fields.emplace_back(data + start, k - start);
      start = k + 1;
    }
  fields.emplace_back(data + start, line.size() - start);
}

bool IsHeader(const std::vector<std::string_view> &fields,
              const std::vector<const char *> &header) {
  // With both ends given, equal compares the lengths too: a column too few or too many fails
  // without reading past the shorter list.
  return std::equal(fields.begin(), fields.end(), header.begin(), header.end(),
                    [](std::string_view a, const char *b) { return a == b; });
}

} // namespace

void Report(const std::string &path, int line, const std::string &rule, Origin origin) {
  if (origin == Origin::Own)
    ++OwnFaults[path];
  Diagnostics.push_back(
      {origin, OrderOf(path), line, path + ':' + std::to_string(line) + ": " + rule});
}

void ClearReports() {
  Diagnostics.clear();
  FileOrder.clear();
  OwnFaults.clear();
}

size_t OwnFaultsIn(const std::string &path) {
  // find rather than [], so that asking about a path without faults adds no entry.
  auto found = OwnFaults.find(path);
  return found == OwnFaults.end() ? 0 : found->second;
}

std::vector<std::string> TakeReports() {
  // The sort is stable, so several faults of one line keep the order in which they were reported.
  std::stable_sort(
      Diagnostics.begin(), Diagnostics.end(), [](const Diagnostic &a, const Diagnostic &b) {
        return std::tie(a.From, a.FileOrder, a.Line) < std::tie(b.From, b.FileOrder, b.Line);
      });
  std::vector<std::string> out;
  for (Diagnostic &d : Diagnostics)
    out.push_back(std::move(d.Text));
  ClearReports();
  return out;
}

std::string Quote(std::string_view text) {
  constexpr size_t Shown = 40;
  size_t characters = 0;
  const std::string shown = EscapedForReport(text, Shown, characters);
  // characters counts the whole text, not just the part shown: a text of 41 gives its first 40,
  // the dots and the number 41.
  if (characters > Shown)
    return '"' + shown + "...\" (" + std::to_string(characters) + " characters)";
  return '"' + shown + '"';
}

TsvFile ReadTsv(const std::string &path, const FileContent &loaded,
                const std::vector<const char *> &header, const RecordHandler &each) {
  TsvFile file;
  file.Path = path;
  // Gives the file its rank before anything in it can fail, so that its reports sort by when its
  // reading began, not by when its first fault turned up.
  OrderOf(path);
  switch (loaded.What) {
  case FileContent::Kind::File:
    break;
  case FileContent::Kind::Missing:
    Report(path, 1, "the file does not exist");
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
  const std::string_view content = loaded.Bytes;
  if (content.empty()) {
    Report(path, 1,
           "the file is empty; the first line must be the header \"" + JoinHeader(header) + "\"");
    return file;
  }

  // One record serves all lines and is overwritten by the next, so a handler must copy what it
  // keeps. The field views themselves point into loaded.Bytes and outlast the record.
  Record record;
  size_t start = 0;
  int number = 0;
  while (start < content.size()) {
    // The last line may lack its \n: end is then the size, and start moves beyond it and ends the
    // loop. A closing \n leaves start at the size, so no empty line is counted after it.
    size_t end = content.find('\n', start);
    if (end == std::string_view::npos)
      end = content.size();
    std::string_view line = content.substr(start, end - start);
    start = end + 1;
    ++number;
    file.LastLine = number;

    // Once reported, the \r is dropped and the line read on, or it would stick to the last field
    // and cause a second fault there.
    if (!line.empty() && line.back() == '\r') {
      Report(path, number,
             "the line ends with a carriage return (\\r); only \\n line ends are allowed");
      line.remove_suffix(1);
    }
    const std::optional<Utf8Fault> broken = FindUtf8Fault(line);
    if (number == 1) {
      if (broken) {
        Report(path, number,
               "the header is not valid UTF-8: " + Describe(*broken, "of the line") +
                   "; it must be exactly \"" + JoinHeader(header) + "\"");
        return file;
      }
      SplitTabs(line, record.Fields);
      if (!IsHeader(record.Fields, header)) {
        std::string rule = "the header must be exactly \"" + JoinHeader(header) + "\"";
        // A byte order mark is valid UTF-8, so it passes the check above and shows up only here,
        // as a first column name that does not match.
        if (line.substr(0, 3) == "\xEF\xBB\xBF")
          rule += " (the file starts with a byte order mark; save it as UTF-8 without BOM)";
        Report(path, number, rule);
        return file;
      }
      // Set only once the header matches; the returns above leave Usable as TsvFile starts it.
      file.Usable = true;
      continue;
    }
    // Skipped after number has moved on, so that later reports still name the line an editor
    // shows.
    if (line.empty() || line[0] == '#')
      continue;

    record.Line = number;
    SplitTabs(line, record.Fields);
    record.Complete = record.Fields.size() == header.size();
    if (!record.Complete)
      Report(path, number,
             "expected " + std::to_string(header.size()) + " fields separated by single tabs (" +
                 JoinHeader(header) + "), found " + std::to_string(record.Fields.size()));
    if (broken) {
      // Nothing of a line that is not text is read: the fields around the fault could be
      // cut anywhere.
      size_t field = 0, fieldStart = 0;
      // Byte counts from 1, so this walks the bytes before the fault. With two letters, a tab, a
      // letter and then the bad byte, Byte and Character are 5; the tab gives field 1 and
      // fieldStart 3, and the fault is reported at byte 2, character 2 of the second field.
      for (size_t k = 0; k + 1 < broken->Byte; ++k)
        if (line[k] == '\t')
          ++field, fieldStart = k + 1;
      Utf8Fault inField = *broken;
      inField.Byte -= fieldStart;
      inField.Character -= CountCharacters(line.substr(0, fieldStart));
      Report(path, number,
             (field < header.size() ? std::string(header[field])
                                    : "field " + std::to_string(field + 1)) +
                 " is not valid UTF-8: " + Describe(inField, "of the field"));
      record.Complete = false;
    }
    // Broken records count as well, so a file of nothing but bad lines is not also called empty.
    // The handler gets them too and has to look at Complete before it relies on the fields.
    ++file.RecordCount;
    each(file, record);
  }
  if (file.RecordCount == 0)
    Report(path, file.LastLine, "the file holds no records; the table must not be empty");
  return file;
}

// The index is not checked: i must be a column the record has. value is written before the range
// check, so it means something only when the result is true.
bool FieldReader::Integer(size_t i, long long lo, long long hi, long long &value) const {
  const std::string_view text = Rec.Fields[i];
  const std::string field = Header[i];
  if (text.empty()) {
    Error(field + " is empty; a number is required");
    return false;
  }
  size_t pos = text[0] == '-' ? 1 : 0;
  if (pos == text.size() ||
      !std::all_of(text.begin() + pos, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Error(field + " " + Quote(text) + " is not a decimal integer");
    return false;
  }
  // Saturate: anything this large is out of every field's range anyway.
  long long magnitude = 0;
  // The cap also keeps the product from overflowing: at most 100000000000 * 10 + 9 is ever formed,
  // however many digits follow. Leading zeros are accepted, so 007 is 7.
  for (size_t k = pos; k < text.size(); ++k)
    magnitude = std::min(magnitude * 10 + (text[k] - '0'), 100000000000LL);
  value = pos ? -magnitude : magnitude;
  if (value < lo || value > hi) {
    Error(field + " " + (text.size() > 20 ? Quote(text) : std::string(text)) +
          " is out of range (" + std::to_string(lo) + ".." + std::to_string(hi) + ")");
    return false;
  }
  return true;
}

// On success value views either the line itself or, if the text took the slow way, Normal[i],
// where it holds until the same field is read again. An empty text is accepted.
bool FieldReader::Text(size_t i, size_t maxLength, const char *why, std::string_view &value) const {
  // The line is valid UTF-8 by now.
  const std::string_view text = Rec.Fields[i];
  // Most record texts are printable ASCII: already NFC, one byte a character.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }) &&
      (text.empty() || (text.front() != ' ' && text.back() != ' ')) && text.size() <= maxLength) {
    value = text;
    return true;
  }
  // An ASCII text that is merely too long also comes this way; it passes these two checks and is
  // reported by the length check below.
  if (const std::optional<CharacterFault> bad = FindForbiddenCharacter(text)) {
    Error(std::string(Header[i]) + " holds " + bad->What + " (" + CodePointName(bad->Code) +
          " at character " + std::to_string(bad->Character) +
          "); a text field holds printable characters only");
    return false;
  }
  if (const std::optional<int32_t> space = WhiteSpaceAtEnds(text)) {
    Error(std::string(Header[i]) + " " + Quote(text) + " has leading or trailing white space (" +
          CodePointName(*space) + ")");
    return false;
  }
  std::string &normal = Normal[i];
  normal = ToNfc(std::string(text));
  // Counted after normalising, so the limit does not depend on how the file spells an accent: e
  // followed by U+0301 is two characters before and one after.
  const size_t length = CountCharacters(normal);
  if (length > maxLength) {
    Error(std::string(Header[i]) + " is " + std::to_string(length) + " characters long; at most " +
          std::to_string(maxLength) + " are allowed (" + why + ")");
    return false;
  }
  value = normal;
  return true;
}

// Checks the form by hand, since strtod alone would also take exponents, a plus sign, leading
// spaces and words such as nan.
bool FieldReader::Decimal(size_t i) const {
  const std::string_view text = Rec.Fields[i];
  size_t pos = !text.empty() && text[0] == '-' ? 1 : 0;
  auto digitsFrom = [&](size_t from) {
    size_t to = from;
    while (to < text.size() && text[to] >= '0' && text[to] <= '9')
      ++to;
    return to - from;
  };
  size_t intDigits = digitsFrom(pos);
  // A leading zero must stand alone: 0.5 has one digit before the point and passes, 01 has two and
  // fails, and .5 fails for having none.
  bool ok = intDigits > 0 && !(intDigits > 1 && text[pos] == '0');
  size_t after = pos + intDigits;
  if (ok && after < text.size())
    ok = text[after] == '.' && digitsFrom(after + 1) > 0 &&
         after + 1 + digitsFrom(after + 1) == text.size();
  if (!ok) {
    Error(std::string(Header[i]) + " " + Quote(text) +
          " is not a decimal number (written like 0.97437, -1 or 0)");
    return false;
  }
  // strtod needs a closing zero byte, which a view into the line does not have, hence the copy.
  double value = std::strtod(std::string(text).c_str(), nullptr);
  if (value < -1.0 || value > 1.0) {
    Error(std::string(Header[i]) + " " + (text.size() > 20 ? Quote(text) : std::string(text)) +
          " is not between -1 and 1");
    return false;
  }
  return true;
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
  // If the status itself could not be had, the type says nothing; the code goes on to the open and
  // ends as Unreadable with that error's message.
  if (!error && status.type() != fs::file_type::regular) {
    loaded.What = FileContent::Kind::NotAFile;
    return loaded;
  }
  // Opened at its end, so that tellg gives the size; -1 stands for a file that did not open.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size >= 0) {
    // Appended a piece at a time rather than resized and read over: a large file is then
    // written once, not cleared first.
    loaded.Bytes.reserve(static_cast<size_t>(size));
    PreferHugePages(loaded.Bytes.data(), loaded.Bytes.capacity());
    in.seekg(0);
    char piece[1 << 16];
    // The last, short read fails but still delivers bytes, which gcount tells. 100000 bytes come
    // as 65536, then 34464, then none, which ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0)
      loaded.Bytes.append(piece, static_cast<size_t>(in.gcount()));
    // Reaching the end sets the fail bit as well; cleared here, so that !in below means a real
    // read error.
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
