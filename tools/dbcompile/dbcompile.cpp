// tarnwick-dbc: compiles the record files of data/ into the constant tables that
// records/DBUnit.h declares.
//
//   tarnwick-dbc <data-dir> <out-dir>
//
// writes <out-dir>/DBData.h and <out-dir>/DBData.cpp. Every broken rule is reported as
// "<file>:<line>: <rule>" on stderr; then nothing is written and the exit code is 1.
// The program trusts its tables at run time, so everything it relies on is checked here.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Limits what is printed, not what is counted: 60 errors print 50 and a line saying that 10 more
// are not shown.
constexpr size_t MaxReported = 50;

// Reports are gathered and printed in file and line order, whatever order the checks ran in.
struct Diagnostic {
  // The file's rank in reading order, looked up from its path in the global FileOrder map.
  int FileOrder;
  int Line;
  std::string Text;
};

// Shared by all the checks. One entry is enough to stop Compile before it writes, so a check may
// report an error and carry on with a stand-by value.
std::vector<Diagnostic> Diagnostics;
std::map<std::string, int> FileOrder;

void Report(const std::string &path, int line, const std::string &rule) {
  // emplace adds a path it has not seen and otherwise returns the entry that is there. The size is
  // taken before the insertion, so the first path gets 0, the second 1, and a later report for the
  // first still gets 0.
  const int order = FileOrder.emplace(path, static_cast<int>(FileOrder.size())).first->second;
  Diagnostics.push_back({order, line, path + ':' + std::to_string(line) + ": " + rule});
}

// Returns the number of errors.
size_t PrintDiagnostics() {
  // Needed because the dictionary and family checks run after all files are read, yet report lines
  // of earlier ones. Being stable, the sort leaves several errors of one line in the order they
  // were found.
  std::stable_sort(Diagnostics.begin(), Diagnostics.end(),
                   [](const Diagnostic &a, const Diagnostic &b) {
                     return std::tie(a.FileOrder, a.Line) < std::tie(b.FileOrder, b.Line);
                   });
  for (size_t i = 0; i < Diagnostics.size() && i < MaxReported; ++i)
    std::cerr << Diagnostics[i].Text << '\n';
  if (Diagnostics.size() > MaxReported)
    std::cerr << "tarnwick-dbc: " << Diagnostics.size() - MaxReported << " more errors not shown\n";
  return Diagnostics.size();
}

std::string Quote(const std::string &text) {
  // Only quote what is safe to echo; a broken byte is reported on its own.
  for (unsigned char c : text)
    if (c < 32 || c > 126)
      return "(a text with non-printable bytes)";
  return '"' + text + '"';
}

// ---------------------------------------------------------------------------------------------
// Reading the tab-separated files

struct Record {
  int Line = 0;
  std::vector<std::string> Fields;
  // When false, Fields can have any length from 1 up, so just Fields[0] may be read.
  bool Complete = false; // the field count matched the header
};

struct TsvFile {
  std::string Path;
  // Says nothing about the records, which may still be faulty. While it is false, Records is
  // empty, and checks against this file are left out so that one bad header does not bring an
  // error for every reference to it.
  bool Usable = false; // read, and its header is right
  // Where errors about something missing from the file are placed, as they have no line of their
  // own.
  int LastLine = 0;
  std::vector<Record> Records;
};

std::string JoinHeader(const std::vector<const char *> &header) {
  std::string out;
  for (size_t i = 0; i < header.size(); ++i)
    out += (i ? "<TAB>" : "") + std::string(header[i]);
  return out;
}

// Empty fields are kept: "a<TAB><TAB>b" gives three fields, and a tab at the end gives a last
// empty one. Even an empty line gives one field, so Fields[0] exists in every record.
std::vector<std::string> SplitTabs(const std::string &line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos)
      return fields;
    start = tab + 1;
  }
}

// Reports and returns with Usable false when the file cannot be opened, is empty or has the wrong
// header. After a good header it keeps going past faulty lines, so one run shows as many errors as
// it can.
TsvFile ReadTsv(const fs::path &dir, const char *name, const std::vector<const char *> &header) {
  TsvFile file;
  file.Path = (dir / name).string();
  // Ranks the file as soon as it is read, faulty or not, so reports follow the reading order and
  // not the order of the first errors.
  FileOrder.emplace(file.Path, static_cast<int>(FileOrder.size()));
  std::ifstream in(dir / name, std::ios::binary);
  if (!in) {
    Report(file.Path, 1, "cannot open the file");
    return file;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string content = buffer.str();
  if (content.empty()) {
    Report(file.Path, 1,
           "the file is empty; the first line must be the header \"" + JoinHeader(header) + "\"");
    return file;
  }

  size_t start = 0;
  int number = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    // The last line may lack its line end: in "a\nb" the second line ends at 3, the size, and
    // start becomes 4, which ends the loop. A final line end adds no empty line.
    if (end == std::string::npos)
      end = content.size();
    std::string line = content.substr(start, end - start);
    start = end + 1;
    ++number;
    file.LastLine = number;

    if (!line.empty() && line.back() == '\r') {
      Report(file.Path, number,
             "the line ends with a carriage return (\\r); only \\n line ends "
             "are allowed");
      // Dropped after the report, so that the header comparison and the last field do not fail
      // again for the same cause.
      line.pop_back();
    }
    if (number == 1) {
      if (SplitTabs(line) != std::vector<std::string>(header.begin(), header.end())) {
        std::string rule = "the header must be exactly \"" + JoinHeader(header) + "\"";
        if (line.compare(0, 3, "\xEF\xBB\xBF") == 0)
          rule += " (the file starts with a byte order mark; save it as UTF-8 without BOM)";
        Report(file.Path, number, rule);
        return file;
      }
      file.Usable = true;
      continue;
    }
    // Skipped lines still count in number, so reports match what an editor shows. A record cannot
    // have a first field that starts with '#'; it would be taken for a comment.
    if (line.empty() || line[0] == '#')
      continue;

    Record record;
    record.Line = number;
    record.Fields = SplitTabs(line);
    record.Complete = record.Fields.size() == header.size();
    if (!record.Complete)
      Report(file.Path, number,
             "expected " + std::to_string(header.size()) + " fields separated by single tabs (" +
                 JoinHeader(header) + "), found " + std::to_string(record.Fields.size()));
    // Incomplete records are kept too. Directions, rows and stones are numbered by their place in
    // Records, and dropping one would shift those after it.
    file.Records.push_back(std::move(record));
  }
  if (file.Records.empty())
    Report(file.Path, file.LastLine, "the file holds no records; the table must not be empty");
  return file;
}

// Field checks of one record; each reports its own errors and says whether the field is good.
class FieldReader {
public:
  // Holds references only, so the file, record and header must outlive it. The readers make one
  // for each record inside their loop.
  FieldReader(const TsvFile &file, const Record &record, const std::vector<const char *> &header)
      : File(file), Rec(record), Header(header) {}

  void Error(const std::string &rule) const { Report(File.Path, Rec.Line, rule); }

  const std::string &Raw(size_t i) const { return Rec.Fields[i]; }

  // Accepts an optional minus and digits; "007" reads as 7, while "+7" is refused. On a text that
  // is no number, value stays as it was; on one out of range it is set although the result is
  // false. Callers therefore test the result before they use value, or rely on the report to stop
  // the output.
  bool Integer(size_t i, long long lo, long long hi, long long &value) const {
    const std::string &text = Rec.Fields[i];
    const std::string field = Header[i];
    if (text.empty()) {
      Error(field + " is empty; a number is required");
      return false;
    }
    // Skips the sign; a lone "-" then has no digits left and is refused.
    size_t pos = text[0] == '-' ? 1 : 0;
    if (pos == text.size() ||
        !std::all_of(text.begin() + pos, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      Error(field + " " + Quote(text) + " is not a decimal integer");
      return false;
    }
    // Saturate: anything this large is out of every field's range anyway.
    long long magnitude = 0;
    // The cap lies above the widest range asked for, 0 to 4294967295 for person numbers, and ten
    // times the cap still fits a long long. So digits without end cannot overflow or wrap round
    // into the range.
    for (size_t k = pos; k < text.size(); ++k)
      magnitude = std::min(magnitude * 10 + (text[k] - '0'), 100000000000LL);
    value = pos ? -magnitude : magnitude;
    if (value < lo || value > hi) {
      Error(field + " " + text + " is out of range (" + std::to_string(lo) + ".." +
            std::to_string(hi) + ")");
      return false;
    }
    return true;
  }

  // An empty text is good. The first fault ends the check, so a field gives at most one error, and
  // the position in it counts from 1. Texts that pass can go into a string literal with few
  // escapes, which CppString relies on.
  bool Text(size_t i) const {
    const std::string &text = Rec.Fields[i];
    for (size_t k = 0; k < text.size(); ++k) {
      unsigned char c = static_cast<unsigned char>(text[k]);
      if (c < 32 || c > 126) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", c);
        Error(std::string(Header[i]) + " holds a character that is not printable ASCII (byte " +
              code + " at character " + std::to_string(k + 1) + ")");
        return false;
      }
    }
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
      Error(std::string(Header[i]) + " " + Quote(text) + " has a leading or trailing blank");
      return false;
    }
    return true;
  }

  // Doubles are copied into the program as written, so the text must be a C++ literal
  // with the value it reads as: no octal-looking leading zeros, no exponent.
  bool Decimal(size_t i) const {
    const std::string &text = Rec.Fields[i];
    size_t pos = !text.empty() && text[0] == '-' ? 1 : 0;
    // Counts the digits from a position on; 0 when there are none or the text ends there.
    auto digitsFrom = [&](size_t from) {
      size_t to = from;
      while (to < text.size() && text[to] >= '0' && text[to] <= '9')
        ++to;
      return to - from;
    };
    size_t intDigits = digitsFrom(pos);
    bool ok = intDigits > 0 && !(intDigits > 1 && text[pos] == '0');
    size_t after = pos + intDigits;
    // After the whole part comes either the end or a point with digits up to the end. For "-0.25",
    // pos is 1, the point is at 2 and two digits follow, so 2 + 1 + 2 = 5, the length. "1." and
    // "1e-3" fail here, and ".5" already failed for want of a whole part.
    if (ok && after < text.size())
      ok = text[after] == '.' && digitsFrom(after + 1) > 0 &&
           after + 1 + digitsFrom(after + 1) == text.size();
    if (!ok) {
      Error(std::string(Header[i]) + " " + Quote(text) +
            " is not a decimal number (written like 0.97437, -1 or 0)");
      return false;
    }
    double value = std::strtod(text.c_str(), nullptr);
    if (value < -1.0 || value > 1.0) {
      Error(std::string(Header[i]) + " " + text + " is not between -1 and 1");
      return false;
    }
    return true;
  }

private:
  const TsvFile &File;
  const Record &Rec;
  const std::vector<const char *> &Header;
};

// ---------------------------------------------------------------------------------------------
// Dictionaries

struct Where {
  // Points to the Path of a TsvFile, which must live as long as the dictionaries are checked.
  // Compile keeps its files to its end for this.
  const std::string *Path = nullptr;
  int Line = 0;
};

// Turns texts into table indices in two steps: Use collects them while the files are read, then
// Freeze numbers them. IndexOf and CheckSize give right answers only after Freeze, and a text used
// later would have no number.
class Dictionary {
public:
  Dictionary(const char *plural, const char *countName, int maxEntries)
      : Plural(plural), CountName(countName), MaxEntries(maxEntries) {}

  void Use(const std::string &text, const Where &where) {
    if (!text.empty())
      FirstUse.emplace(text, where);
  }

  // Sorted in byte order behind the empty entry; std::string compares as unsigned bytes.
  void Freeze() {
    Entries.assign(1, std::string());
    // FirstUse is a sorted map, so the numbers depend on the texts alone and not on the order of
    // the records. With "b" used before "a", the entries are "", "a", "b", and "b" gets 2.
    for (const auto &entry : FirstUse) {
      Index[entry.first] = static_cast<int>(Entries.size());
      Entries.push_back(entry.first);
    }
  }

  void CheckSize() const {
    if (static_cast<int>(Entries.size()) <= MaxEntries)
      return;
    // Valid indices end at MaxEntries - 1, so this is the first text without room. With a limit of
    // 127 it is entry 127, the 128th counting the empty one, and the error goes to the line that
    // first used it.
    const std::string &first = Entries[MaxEntries];
    const Where &where = FirstUse.at(first);
    Report(*where.Path, where.Line,
           "too many distinct " + Plural + ": " + std::to_string(Entries.size()) +
               " entries with the empty one, at most " + std::to_string(MaxEntries) + " fit; " +
               Quote(first) + " would be entry " + std::to_string(MaxEntries));
  }

  // at throws for a text that was never passed to Use. The readers store a text in a record and
  // pass it to Use together, so the generator finds each one.
  int IndexOf(const std::string &text) const { return text.empty() ? 0 : Index.at(text); }

  std::string Plural;
  std::string CountName;
  int MaxEntries;
  std::map<std::string, Where> FirstUse;
  std::vector<std::string> Entries;
  std::unordered_map<std::string, int> Index;
};

// ---------------------------------------------------------------------------------------------
// The data set

struct Stone {
  std::string Key;
  // Wide because FieldReader::Integer writes long long; the readers check the narrower ranges of
  // the table fields.
  long long Row = 0, Width = 0, Depth = 0, Position = 0;
  std::string Family[3];
};

struct Person {
  int Line = 0;
  long long Number = 0;
  std::string Family, Given, Addition;
  std::string BirthMonth, BirthDay, BirthYear, DeathMonth, DeathDay, DeathYear;
  std::string BurialDate, Inscription, Note;
  // -1 is an unknown burial place and goes into the table as it is.
  int StoneIndex = -1;
};

struct Point {
  long long X = 0, Y = 0;
};

// The order here is the index into DataSet::Landmarks, and the names become parts of the generated
// identifiers. Their number, 11, is also written at Landmarks and in ReadLandmarks and must change
// with it.
const std::array<const char *, 11> LandmarkNames = {
    "MeetingHouse", "Garage",    "StoneWall", "IronFence", "PicketFence", "Driveway1",
    "Driveway2",    "Driveway3", "Driveway4", "Driveway5", "Driveway6"};

// In byte order, since '(' comes before '?'. CheckFamilies takes the last one as the bound below
// which no other name may sort, so a new placeholder must keep the order.
const std::array<const char *, 3> Placeholders = {"(date only)", "(illegible)", "???"};

constexpr long long Int32Min = INT32_MIN, Int32Max = INT32_MAX;

struct DataSet {
  // Kept as text, so that the generated table has the very digits of the file and no rounding from
  // printing a double.
  std::vector<std::pair<std::string, std::string>> Directions; // sine, cosine as written
  std::vector<std::array<long long, 3>> Rows;                  // x0, y0, direction
  std::vector<Stone> Stones;
  std::vector<Person> People;
  std::array<std::vector<Point>, 11> Landmarks;

  // The number is the most entries allowed, counting the empty one. Families of stones and of
  // people share one dictionary, as do birth and death texts of the same kind, so equal texts have
  // equal indices in both uses.
  Dictionary FamilyNames{"family names", "FamilyNameCount", 32767};
  Dictionary GivenNames{"given names", "GivenNameCount", 32767};
  Dictionary NameAdditions{"name additions", "NameAdditionCount", 32767};
  Dictionary MonthTexts{"month texts", "MonthTextCount", 127};
  Dictionary DayTexts{"day texts", "DayTextCount", 127};
  Dictionary YearTexts{"year texts", "YearTextCount", 255};
  Dictionary FullDates{"burial dates", "FullDateCount", 32767};
  Dictionary Inscriptions{"inscriptions", "InscriptionCount", 32767};
  Dictionary NoteTexts{"notes", "NoteTextCount", 32767};

  // Source pairs this order with its own list of array names, so the two must change together.
  std::vector<Dictionary *> AllDictionaries() {
    return {&FamilyNames, &GivenNames, &NameAdditions, &MonthTexts, &DayTexts,
            &YearTexts,   &FullDates,  &Inscriptions,  &NoteTexts};
  }
};

// Each header is the exact first line wanted and also names the fields in errors. The readers
// address columns by number, so a moved column must be moved there too.
const std::vector<const char *> DirectionHeader = {"index", "sine", "cosine"};
const std::vector<const char *> RowHeader = {"row", "x0", "y0", "direction"};
const std::vector<const char *> StoneHeader = {"key",      "row",     "width",   "depth",
                                               "position", "family1", "family2", "family3"};
const std::vector<const char *> PersonHeader = {
    "number",      "family",      "given",       "addition",  "birth_month",
    "birth_day",   "birth_year",  "death_month", "death_day", "death_year",
    "burial_date", "inscription", "note",        "stone"};
const std::vector<const char *> LandmarkHeader = {"landmark", "x", "y"};

void ReadDirections(const TsvFile &file, DataSet &data) {
  for (const Record &rec : file.Records) {
    const long long expected = static_cast<long long>(data.Directions.size());
    // Each record takes a place before it is checked. A broken second line still holds place 1,
    // and the third is rightly expected to be 2 instead of starting a run of order errors.
    data.Directions.emplace_back("0", "0");
    if (!rec.Complete)
      continue;
    FieldReader f(file, rec, DirectionHeader);
    long long index = 0;
    if (f.Integer(0, 0, Int32Max, index) && index != expected)
      f.Error("direction " + std::to_string(index) + " is out of order; expected " +
              std::to_string(expected) + " (directions are numbered 0, 1, 2, ... in order)");
    // Tests for equality, so a long file gets this error once, at its 257th direction.
    if (expected == 256)
      f.Error("more than 256 directions; a row's direction index holds at most 255");
    // Read into a variable first, because && would skip the cosine's check after a bad sine and
    // hide its error.
    const bool sine = f.Decimal(1);
    if (f.Decimal(2) && sine)
      data.Directions.back() = {f.Raw(1), f.Raw(2)};
  }
}

// Works like ReadDirections. directionsKnown is false when directions.tsv could not be used; the
// upper bound is then not checked, as every row would fail it.
void ReadRows(const TsvFile &file, bool directionsKnown, DataSet &data) {
  for (const Record &rec : file.Records) {
    const long long expected = static_cast<long long>(data.Rows.size());
    data.Rows.push_back({0, 0, 0});
    if (!rec.Complete)
      continue;
    FieldReader f(file, rec, RowHeader);
    long long value = 0;
    if (f.Integer(0, 0, Int32Max, value) && value != expected)
      f.Error("row " + std::to_string(value) + " is out of order; expected " +
              std::to_string(expected) + " (rows are numbered 0, 1, 2, ... in order)");
    if (expected == 256)
      f.Error("more than 256 rows; a stone's row index holds at most 255");
    std::array<long long, 3> &row = data.Rows.back();
    f.Integer(1, Int32Min, Int32Max, row[0]);
    f.Integer(2, Int32Min, Int32Max, row[1]);
    if (f.Integer(3, 0, 255, value)) {
      const long long count = static_cast<long long>(data.Directions.size());
      // Directions count from 0: with 12 of them, 11 is the last good value and 12 is refused.
      if (directionsKnown && value >= count)
        f.Error("direction " + std::to_string(value) + " is not in directions.tsv (0.." +
                std::to_string(count - 1) + ")");
      else
        row[2] = value;
    }
  }
}

// Fills stoneByKey, through which ReadPeople turns keys into stone indices. A stone's index is its
// place among all records of the file, broken ones included.
void ReadStones(const TsvFile &file, bool rowsKnown, DataSet &data,
                std::unordered_map<std::string, int> &stoneByKey) {
  std::unordered_map<std::string, int> lineByKey;
  for (const Record &rec : file.Records) {
    const int index = static_cast<int>(data.Stones.size());
    data.Stones.emplace_back();
    Stone &stone = data.Stones.back();
    FieldReader f(file, rec, StoneHeader);
    if (index == 32768)
      f.Error("more than 32768 stones; a person's stone index holds at most 32767");
    // Even a broken line names its stone, so people on it are not reported as well.
    stone.Key = rec.Fields[0];
    if (!rec.Complete) {
      stoneByKey.emplace(stone.Key, index);
      continue;
    }
    if (f.Text(0)) {
      if (stone.Key.empty())
        f.Error("key is empty; every stone needs a key");
      else if (stone.Key == "-")
        f.Error("key \"-\" is not allowed; people.tsv uses it for an unknown stone");
      else if (stone.Key.find(' ') != std::string::npos)
        f.Error("key " + Quote(stone.Key) + " contains a blank");
    }
    // Holds complete lines only, to name the earlier line of a repeated key. stoneByKey also knows
    // the broken ones and keeps the first stone of a key, so people are matched to that one.
    auto known = lineByKey.emplace(stone.Key, rec.Line);
    if (!known.second)
      f.Error("key " + Quote(stone.Key) + " is already used on line " +
              std::to_string(known.first->second) + "; stone keys must be unique");
    stoneByKey.emplace(stone.Key, index);

    if (f.Integer(1, 0, 255, stone.Row) && rowsKnown &&
        stone.Row >= static_cast<long long>(data.Rows.size()))
      f.Error("row " + std::to_string(stone.Row) + " is not in rows.tsv (0.." +
              std::to_string(data.Rows.size() - 1) + ")");
    bool sizes = f.Integer(2, 0, 255, stone.Width);
    // Integer stands before sizes so that the depth is checked even when the width was bad.
    sizes = f.Integer(3, 0, 255, stone.Depth) && sizes;
    // True when exactly one of the two is 0: 0 and 12 is refused, 0 and 0 passes. It is tested
    // only if both were read well, as a failed one may still hold its initial 0.
    if (sizes && (stone.Width == 0) != (stone.Depth == 0))
      f.Error("width " + std::to_string(stone.Width) + " and depth " + std::to_string(stone.Depth) +
              " must be both 0 (an unmarked grave) or both non-zero");
    f.Integer(4, -32768, 32767, stone.Position);
    const Where where{&file.Path, rec.Line};
    for (int k = 0; k < 3; ++k) {
      // A faulty text is not stored and not used, so the family stays empty, which is entry 0. The
      // three families are columns 5 to 7.
      if (f.Text(5 + k)) {
        stone.Family[k] = rec.Fields[5 + k];
        data.FamilyNames.Use(stone.Family[k], where);
      }
    }
  }
}

// Reads the people, enters their texts in the dictionaries and links them to stones, so ReadStones
// must have run. Incomplete lines are left out altogether, unlike those of stones, because nothing
// refers to a person by place.
void ReadPeople(const TsvFile &file, bool stonesKnown,
                const std::unordered_map<std::string, int> &stoneByKey, DataSet &data,
                std::map<std::string, int> &personFamilies) {
  std::unordered_map<long long, int> lineByNumber;
  std::vector<int> peopleOnStone(data.Stones.size(), 0);
  const Record *previous = nullptr;
  bool orderReported = false;
  for (const Record &rec : file.Records) {
    if (!rec.Complete)
      continue;
    FieldReader f(file, rec, PersonHeader);
    data.People.emplace_back();
    Person &p = data.People.back();
    p.Line = rec.Line;
    if (f.Integer(0, 1, UINT32_MAX, p.Number)) {
      auto known = lineByNumber.emplace(p.Number, rec.Line);
      if (!known.second)
        f.Error("person number " + std::to_string(p.Number) + " is already used on line " +
                std::to_string(known.first->second) + "; person numbers must be unique");
    }

    const Where where{&file.Path, rec.Line};
    // Pairs a field of Person with the dictionary its text belongs to, so one loop can serve all
    // the text columns.
    struct TextField {
      std::string Person::*Member;
      Dictionary DataSet::*Dict;
    };
    // Entry k belongs to column k + 1, so the order must be that of PersonHeader: entry 5, the
    // birth year, reads column 6. The number in column 0 and the stone in column 13 are handled
    // apart.
    static const TextField textFields[] = {
        {&Person::Family, &DataSet::FamilyNames},       {&Person::Given, &DataSet::GivenNames},
        {&Person::Addition, &DataSet::NameAdditions},   {&Person::BirthMonth, &DataSet::MonthTexts},
        {&Person::BirthDay, &DataSet::DayTexts},        {&Person::BirthYear, &DataSet::YearTexts},
        {&Person::DeathMonth, &DataSet::MonthTexts},    {&Person::DeathDay, &DataSet::DayTexts},
        {&Person::DeathYear, &DataSet::YearTexts},      {&Person::BurialDate, &DataSet::FullDates},
        {&Person::Inscription, &DataSet::Inscriptions}, {&Person::Note, &DataSet::NoteTexts}};
    for (size_t k = 0; k < std::size(textFields); ++k) {
      if (f.Text(1 + k)) {
        p.*textFields[k].Member = rec.Fields[1 + k];
        (data.*textFields[k].Dict).Use(rec.Fields[1 + k], where);
      }
    }
    // The names some person bears. FamilyNames also holds those found on stones alone, and
    // CheckFamilies tells the two apart by this map.
    personFamilies.emplace(p.Family, rec.Line);

    const std::string &key = rec.Fields[13];
    // Without a usable stones.tsv every key would be unknown, so the lookup is skipped and
    // StoneIndex stays -1.
    if (key != "-" && stonesKnown) {
      auto stone = stoneByKey.find(key);
      if (stone == stoneByKey.end()) {
        f.Error("stone " + Quote(key) +
                " is not a key in stones.tsv (use \"-\" for an unknown "
                "burial place)");
      } else {
        p.StoneIndex = stone->second;
        // Equality again gives one error for a stone, at its 256th person, however many follow.
        if (++peopleOnStone[stone->second] == 256)
          f.Error("more than 255 people under stone " + Quote(key));
      }
    }

    if (previous && !orderReported) {
      const std::string &prevFamily = previous->Fields[1], &prevGiven = previous->Fields[2];
      // Compares the whole family name first, then the given name; equal pairs are allowed.
      // "Smith", "Ann" after "Smith", "Zoe" is out of order, but "Smithe", "Ann" is not. The raw
      // fields are used, so a text refused above still takes part.
      if (std::tie(rec.Fields[1], rec.Fields[2]) < std::tie(prevFamily, prevGiven)) {
        f.Error("out of order: family " + Quote(rec.Fields[1]) + ", given " + Quote(rec.Fields[2]) +
                " sorts before family " + Quote(prevFamily) + ", given " + Quote(prevGiven) +
                " on line " + std::to_string(previous->Line) +
                "; people must be in order of family name, then given name (byte order)");
        // Only the first break is reported, since one misplaced block could bring many more.
        orderReported = true;
      }
    }
    // Points into file.Records, which does not change during the loop. Incomplete lines never get
    // here, so the comparison reaches back over them.
    previous = &rec;
  }
}

void ReadLandmarks(const TsvFile &file, DataSet &data) {
  // The last line with a point of each landmark; 0 means none yet, which no line number can be.
  std::array<int, 11> lastLine{};
  int current = -1;
  for (const Record &rec : file.Records) {
    if (!rec.Complete)
      continue;
    FieldReader f(file, rec, LandmarkHeader);
    const std::string &name = rec.Fields[0];
    auto found = std::find_if(LandmarkNames.begin(), LandmarkNames.end(),
                              [&](const char *n) { return name == n; });
    if (found == LandmarkNames.end()) {
      std::string known;
      for (const char *n : LandmarkNames)
        known += (known.empty() ? "" : ", ") + std::string(n);
      f.Error("unknown landmark " + Quote(name) + "; expected one of " + known);
      continue;
    }
    const int index = static_cast<int>(found - LandmarkNames.begin());
    // A landmark that was seen before but is not the current one has been interrupted: points of
    // A, A, B, A give the error at the fourth. Comments, blank lines and incomplete records
    // between points do not interrupt.
    if (index != current && lastLine[index] != 0)
      f.Error("the points of landmark " + name +
              " must be on consecutive lines; its earlier "
              "points end on line " +
              std::to_string(lastLine[index]));
    current = index;
    lastLine[index] = rec.Line;
    Point point;
    f.Integer(1, Int32Min, Int32Max, point.X);
    f.Integer(2, Int32Min, Int32Max, point.Y);
    data.Landmarks[index].push_back(point);
  }
  for (size_t k = 0; k < LandmarkNames.size(); ++k)
    if (lastLine[k] == 0)
      Report(file.Path, file.LastLine,
             "landmark " + std::string(LandmarkNames[k]) +
                 " is missing; each of the eleven landmarks needs at least one point");
}

// Makes sure that Freeze's sorting puts the placeholders at entries 1 to 3, so that real families
// start at 4. Needs the names of both stones and people, and a usable people.tsv.
void CheckFamilies(const DataSet &data, const TsvFile &people,
                   const std::map<std::string, int> &personFamilies) {
  const std::string lastPlaceholder = Placeholders.back();
  const std::string rule = "; family names 1 to 3 must be the placeholders \"(date only)\", "
                           "\"(illegible)\" and \"???\"";
  for (const char *placeholder : Placeholders)
    if (!data.FamilyNames.FirstUse.count(placeholder))
      Report(people.Path, people.LastLine,
             "the placeholder family name " + Quote(placeholder) + " is used nowhere" + rule);
  for (const auto &entry : data.FamilyNames.FirstUse) {
    const std::string &name = entry.first;
    if (std::find(Placeholders.begin(), Placeholders.end(), name) != Placeholders.end())
      continue;
    if (name < lastPlaceholder)
      Report(*entry.second.Path, entry.second.Line,
             "family name " + Quote(name) + " sorts before the placeholder \"???\"" + rule);
    else if (!personFamilies.count(name))
      Report(*entry.second.Path, entry.second.Line,
             "family name " + Quote(name) +
                 " is held by no person; every family name after the placeholders must be "
                 "some person's family name");
  }
}

// ---------------------------------------------------------------------------------------------
// Generating the tables

std::string CppString(const std::string &text) {
  std::string out = "\"";
  for (char c : text) {
    // Escaping every '?' keeps a trigraph from ever forming.
    if (c == '\\' || c == '"' || c == '?')
      out += '\\';
    out += c;
  }
  return out + '"';
}

std::string Int32Literal(long long value) {
  // -2147483648 is not a literal but the negation of one, which may be too wide.
  return value == Int32Min ? "(-2147483647 - 1)" : std::to_string(value);
}

// Writes the counts only. The dictionaries must be frozen by now, as their Entries are empty
// before that.
std::string Header(DataSet &data) {
  std::ostringstream out;
  out << "#pragma once\n"
         "// Generated by tarnwick-dbc from the record files; edit those, not this.\n\n";
  for (Dictionary *dict : data.AllDictionaries())
    out << "constexpr int " << dict->CountName << " = " << dict->Entries.size() << ";\n";
  out << "constexpr int DirectionCount = " << data.Directions.size() << ";\n"
      << "constexpr int RowCount = " << data.Rows.size() << ";\n"
      << "constexpr int StoneCount = " << data.Stones.size() << ";\n"
      << "constexpr int PersonCount = " << data.People.size() << ";\n";
  for (size_t k = 0; k < LandmarkNames.size(); ++k)
    out << "constexpr int " << LandmarkNames[k] << "PointCount = " << data.Landmarks[k].size()
        << ";\n";
  return out.str();
}

// Runs only after a reading without errors, so none of the places held for faulty records can
// reach the tables. Records are written in file order, which makes their places there the indices
// other tables use.
std::string Source(DataSet &data) {
  std::ostringstream out;
  out << "// Generated by tarnwick-dbc from the record files; edit those, not this.\n"
         "#include \"records/DBUnit.h\"\n";
  // Must match AllDictionaries entry by entry; a swap would still compile but give each text array
  // the wrong contents.
  const char *names[] = {"FamilyNames", "GivenNames", "NameAdditions", "MonthTexts", "DayTexts",
                         "YearTexts",   "FullDates",  "Inscriptions",  "NoteTexts"};
  std::vector<Dictionary *> dicts = data.AllDictionaries();
  for (size_t k = 0; k < dicts.size(); ++k) {
    out << "\nconst char *const " << names[k] << '[' << dicts[k]->CountName << "] = {\n";
    for (const std::string &text : dicts[k]->Entries)
      out << "    " << CppString(text) << ",\n";
    out << "};\n";
  }

  out << "\nconst TDirectionRec DirectionTable[DirectionCount] = {\n";
  for (const auto &d : data.Directions)
    out << "    {" << d.first << ", " << d.second << "},\n";
  out << "};\n\nconst TRowRec RowTable[RowCount] = {\n";
  for (const auto &r : data.Rows)
    out << "    {" << Int32Literal(r[0]) << ", " << Int32Literal(r[1]) << ", " << r[2] << "},\n";
  out << "};\n\nconst TStoneRec StoneTable[StoneCount] = {\n";
  for (const Stone &s : data.Stones) {
    // The values fill TStoneRec by position: row, width, depth, position, then three family
    // indices. A change in the order of its fields has to be made here as well.
    out << "    {" << s.Row << ", " << s.Width << ", " << s.Depth << ", " << s.Position;
    for (const std::string &family : s.Family)
      out << ", " << data.FamilyNames.IndexOf(family);
    out << "},\n";
  }
  out << "};\n\nconst TPersonRec PersonTable[PersonCount] = {\n";
  for (const Person &p : data.People) {
    // Filled by position too, in the order of the columns of people.tsv. The suffix u makes the
    // number an unsigned literal, as it may go up to 4294967295.
    out << "    {" << p.Number << "u, " << data.FamilyNames.IndexOf(p.Family) << ", "
        << data.GivenNames.IndexOf(p.Given) << ", " << data.NameAdditions.IndexOf(p.Addition)
        << ", " << data.MonthTexts.IndexOf(p.BirthMonth) << ", "
        << data.DayTexts.IndexOf(p.BirthDay) << ", " << data.YearTexts.IndexOf(p.BirthYear) << ", "
        << data.MonthTexts.IndexOf(p.DeathMonth) << ", " << data.DayTexts.IndexOf(p.DeathDay)
        << ", " << data.YearTexts.IndexOf(p.DeathYear) << ", "
        << data.FullDates.IndexOf(p.BurialDate) << ", " << data.Inscriptions.IndexOf(p.Inscription)
        << ", " << data.NoteTexts.IndexOf(p.Note) << ", " << p.StoneIndex << "},\n";
  }
  out << "};\n";

  for (size_t k = 0; k < LandmarkNames.size(); ++k) {
    // The bound is the constant that Header made from the same name, as in
    // MeetingHousePoints[MeetingHousePointCount].
    out << "\nconst TPoint " << LandmarkNames[k] << "Points[" << LandmarkNames[k]
        << "PointCount] = {\n";
    for (const Point &p : data.Landmarks[k])
      out << "    {" << Int32Literal(p.X) << ", " << Int32Literal(p.Y) << "},\n";
    out << "};\n";
  }
  return out.str();
}

// An unchanged file keeps its time stamp, so an unchanged data set rebuilds nothing.
bool WriteIfChanged(const fs::path &path, const std::string &content) {
  {
    // The inner block closes this stream before the file is replaced below.
    std::ifstream old(path, std::ios::binary);
    if (old) {
      std::stringstream buffer;
      buffer << old.rdbuf();
      if (buffer.str() == content)
        return true;
    }
  }
  // The new text goes to a file beside the old one and then takes its name, so a failed write
  // leaves the old file whole. Being in the same folder, the rename does not cross file systems.
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << content;
    // Closed before the test, because buffered text may be written only now and a full disk would
    // show no earlier.
    out.close();
    if (!out) {
      std::cerr << temp.string() << ": cannot write: " << std::strerror(errno) << '\n';
      return false;
    }
  }
  std::error_code error;
  fs::rename(temp, path, error);
  if (error) {
    std::cerr << path.string() << ": cannot replace: " << error.message() << '\n';
    // The rename's message is already printed, so error can be used again and a failure to remove
    // is passed over.
    fs::remove(temp, error);
    return false;
  }
  return true;
}

// Reads each file before those that refer to it: directions, then rows, stones and people. A fault
// does not end the reading, so that one run reports on all five files. Returns the exit code, 0 or
// 1.
int Compile(const fs::path &dataDir, const fs::path &outDir) {
  DataSet data;
  const TsvFile directions = ReadTsv(dataDir, "directions.tsv", DirectionHeader);
  ReadDirections(directions, data);
  const TsvFile rows = ReadTsv(dataDir, "rows.tsv", RowHeader);
  ReadRows(rows, directions.Usable, data);
  const TsvFile stones = ReadTsv(dataDir, "stones.tsv", StoneHeader);
  std::unordered_map<std::string, int> stoneByKey;
  ReadStones(stones, rows.Usable, data, stoneByKey);
  const TsvFile people = ReadTsv(dataDir, "people.tsv", PersonHeader);
  std::map<std::string, int> personFamilies;
  ReadPeople(people, stones.Usable, stoneByKey, data, personFamilies);
  const TsvFile landmarks = ReadTsv(dataDir, "landmarks.tsv", LandmarkHeader);
  // An unusable file has no records, and each of the eleven landmarks would be reported as
  // missing. The other readers just loop over the records and do nothing then.
  if (landmarks.Usable)
    ReadLandmarks(landmarks, data);

  for (Dictionary *dict : data.AllDictionaries()) {
    // Has to wait until stones and people are both read, since both add family names.
    dict->Freeze();
    dict->CheckSize();
  }
  // Without the people, the placeholders and most families would seem unused.
  if (people.Usable)
    CheckFamilies(data, people, personFamilies);

  // Comes before the output folder is made, so a faulty data set leaves no trace on disk.
  if (PrintDiagnostics() > 0)
    return 1;

  std::error_code error;
  // The error is not looked at here: if the folder is missing, WriteIfChanged cannot open its file
  // and reports that.
  fs::create_directories(outDir, error);
  if (!WriteIfChanged(outDir / "DBData.h", Header(data)) ||
      !WriteIfChanged(outDir / "DBData.cpp", Source(data)))
    return 1;
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: tarnwick-dbc <data-dir> <out-dir>\n";
    return 2;
  }
  // 0 means that both files are up to date, 1 that the records or the writing failed; a wrong call
  // has already ended with 2.
  const int result = Compile(argv[1], argv[2]);
  // Failed writes are not among the diagnostics and have printed their own message, so this
  // summary speaks of record errors alone.
  if (!Diagnostics.empty())
    std::cerr << "tarnwick-dbc: " << Diagnostics.size()
              << (Diagnostics.size() == 1 ? " error" : " errors") << "; no tables written\n";
  return result;
}
