// The rules of each record file and of the files together, and the compile as a whole.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <tuple>

#include "records/compiler/CemeteryFile.h"
#include "records/compiler/DataSet.h"
#include "records/compiler/OwnedTables.h"
#include "records/compiler/TsvReader.h"

namespace dbc {

const char *const RecordFileNames[6] = {"directions.tsv", "rows.tsv",      "stones.tsv",
                                        "people.tsv",     "landmarks.tsv", "cemetery.tsv"};

const std::array<const char *, 11> LandmarkNames = {
    "MeetingHouse", "Garage",    "StoneWall", "IronFence", "PicketFence", "Driveway1",
    "Driveway2",    "Driveway3", "Driveway4", "Driveway5", "Driveway6"};

void Dictionary::Freeze(const Collation &names, const std::vector<std::string> &first) {
  Entries.assign(1, std::string());
  Index.clear();
  for (const std::string &text : first) {
    Index[text] = static_cast<int>(Entries.size());
    Entries.push_back(text);
  }
  // FirstUse is in byte order already; a stable sort by key keeps it for equal keys.
  std::vector<std::pair<std::string, const std::string *>> rest;
  for (const auto &entry : FirstUse)
    if (!Index.count(entry.first))
      rest.emplace_back(Sorted == Order::Names ? names.SortKey(entry.first) : std::string(),
                        &entry.first);
  if (Sorted == Order::Names)
    std::stable_sort(rest.begin(), rest.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
  for (const auto &entry : rest) {
    Index[*entry.second] = static_cast<int>(Entries.size());
    Entries.push_back(*entry.second);
  }
}

void Dictionary::CheckSize() const {
  if (static_cast<int>(Entries.size()) <= MaxEntries)
    return;
  const std::string &first = Entries[MaxEntries];
  const Where &where = FirstUse.at(first);
  Report(*where.Path, where.Line,
         "too many distinct " + Plural + ": " + std::to_string(Entries.size()) +
             " entries with the empty one, at most " + std::to_string(MaxEntries) + " fit; " +
             Quote(first) + " would be entry " + std::to_string(MaxEntries));
}

namespace {

constexpr long long Int32Min = INT32_MIN, Int32Max = INT32_MAX;

std::string Count(long long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += ',';
    out += digits[i];
  }
  return out;
}

// The longest text each field may hold, and what the bound is for.
struct TextBound {
  size_t Max;
  const char *Why;
};
const TextBound KeyBound{16, "a stone key is a short name such as R05-019"};
const TextBound FamilyBound{24, "a family name is a line of a stone's label and must fit the "
                                "label room at the closest zoom"};
const TextBound GivenBound{32, "a given name shares its row of the people list with the family"};
const TextBound AdditionBound{40, "an addition follows the given name on the same row"};
const TextBound MonthBound{12, "a month is a word such as September or a short form"};
const TextBound DayBound{8, "a day is a number or a short form such as 22nd"};
const TextBound YearBound{8, "a year is four digits, perhaps with marks such as 18??"};
const TextBound BurialDateBound{32, "a burial date is one date as it was written"};
const TextBound InscriptionBound{400, "an inscription is the few lines cut in a stone"};
const TextBound NoteBound{200, "a note is a short remark"};

const std::vector<const char *> DirectionHeader = {"index", "sine", "cosine"};
const std::vector<const char *> RowHeader = {"row", "x0", "y0", "direction"};
const std::vector<const char *> StoneHeader = {"key",      "row",     "width",   "depth",
                                               "position", "family1", "family2", "family3"};
const std::vector<const char *> PersonHeader = {
    "number",      "family",      "given",       "addition",  "birth_month",
    "birth_day",   "birth_year",  "death_month", "death_day", "death_year",
    "burial_date", "inscription", "note",        "stone"};
const std::vector<const char *> LandmarkHeader = {"landmark", "x", "y"};
const std::vector<const char *> CemeteryHeader = {"key", "value"};

void ReadDirections(const TsvFile &file, DataSet &data) {
  for (const Record &rec : file.Records) {
    const long long expected = static_cast<long long>(data.Directions.size());
    data.Directions.emplace_back("0", "0");
    if (!rec.Complete)
      continue;
    FieldReader f(file, rec, DirectionHeader);
    long long index = 0;
    if (f.Integer(0, 0, Int32Max, index) && index != expected)
      f.Error("direction " + std::to_string(index) + " is out of order; expected " +
              std::to_string(expected) + " (directions are numbered 0, 1, 2, ... in order)");
    if (expected == MaxDirections)
      f.Error("more than " + Count(MaxDirections) + " directions");
    const bool sine = f.Decimal(1);
    if (f.Decimal(2) && sine)
      data.Directions.back() = {f.Raw(1), f.Raw(2)};
  }
}

void ReadRows(const TsvFile &file, bool directionsClean, DataSet &data) {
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
    if (expected == MaxRows)
      f.Error("more than " + Count(MaxRows) + " rows");
    std::array<long long, 3> &row = data.Rows.back();
    f.Integer(1, Int32Min, Int32Max, row[0]);
    f.Integer(2, Int32Min, Int32Max, row[1]);
    if (f.Integer(3, 0, MaxDirections - 1, value)) {
      const long long count = static_cast<long long>(data.Directions.size());
      if (value < count)
        row[2] = value;
      else if (directionsClean)
        f.Error("direction " + std::to_string(value) + " is not in directions.tsv (0.." +
                    std::to_string(count - 1) + ")",
                Origin::CrossFile);
    }
  }
}

void ReadStones(const TsvFile &file, bool rowsClean, DataSet &data,
                std::unordered_map<std::string, int> &stoneByKey) {
  std::unordered_map<std::string, int> lineByKey;
  for (const Record &rec : file.Records) {
    const int index = static_cast<int>(data.Stones.size());
    data.Stones.emplace_back();
    Stone &stone = data.Stones.back();
    FieldReader f(file, rec, StoneHeader);
    if (index == MaxStones)
      f.Error("more than " + Count(MaxStones) + " stones");
    // Even a broken line names its stone, so people on it are not reported as well.
    stone.Key = rec.Fields[0];
    if (!rec.Complete) {
      stoneByKey.emplace(stone.Key, index);
      continue;
    }
    if (f.Text(0, KeyBound.Max, KeyBound.Why, stone.Key)) {
      if (stone.Key.empty())
        f.Error("key is empty; every stone needs a key");
      else if (stone.Key == "-")
        f.Error("key \"-\" is not allowed; people.tsv uses it for an unknown stone");
      else if (const std::optional<int32_t> blank = FindWhiteSpace(stone.Key))
        f.Error("key " + Quote(stone.Key) + " contains a blank (white space " +
                CodePointName(*blank) + ")");
    }
    auto known = lineByKey.emplace(stone.Key, rec.Line);
    if (!known.second)
      f.Error("key " + Quote(stone.Key) + " is already used on line " +
              std::to_string(known.first->second) + "; stone keys must be unique");
    stoneByKey.emplace(stone.Key, index);

    if (f.Integer(1, 0, MaxRows - 1, stone.Row) && rowsClean &&
        stone.Row >= static_cast<long long>(data.Rows.size()))
      f.Error("row " + std::to_string(stone.Row) + " is not in rows.tsv (0.." +
                  std::to_string(data.Rows.size() - 1) + ")",
              Origin::CrossFile);
    bool sizes = f.Integer(2, 0, 255, stone.Width);
    sizes = f.Integer(3, 0, 255, stone.Depth) && sizes;
    if (sizes && (stone.Width == 0) != (stone.Depth == 0))
      f.Error("width " + std::to_string(stone.Width) + " and depth " + std::to_string(stone.Depth) +
              " must be both 0 (an unmarked grave) or both non-zero");
    f.Integer(4, Int32Min, Int32Max, stone.Position);
    const Where where{&file.Path, rec.Line};
    for (int k = 0; k < 3; ++k)
      if (f.Text(5 + k, FamilyBound.Max, FamilyBound.Why, stone.Family[k]))
        data.FamilyNames.Use(stone.Family[k], where);
  }
}

void ReadPeople(const TsvFile &file, bool stonesClean,
                const std::unordered_map<std::string, int> &stoneByKey, DataSet &data,
                std::map<std::string, int> &personFamilies) {
  std::unordered_map<long long, int> lineByNumber;
  std::vector<int> peopleOnStone(data.Stones.size(), 0);
  for (const Record &rec : file.Records) {
    if (!rec.Complete)
      continue;
    FieldReader f(file, rec, PersonHeader);
    if (static_cast<long long>(data.People.size()) == MaxPeople)
      f.Error("more than " + Count(MaxPeople) + " people");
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
    struct TextField {
      std::string Person::*Member;
      Dictionary DataSet::*Dict;
      const TextBound &Bound;
    };
    static const TextField textFields[] = {
        {&Person::Family, &DataSet::FamilyNames, FamilyBound},
        {&Person::Given, &DataSet::GivenNames, GivenBound},
        {&Person::Addition, &DataSet::NameAdditions, AdditionBound},
        {&Person::BirthMonth, &DataSet::MonthTexts, MonthBound},
        {&Person::BirthDay, &DataSet::DayTexts, DayBound},
        {&Person::BirthYear, &DataSet::YearTexts, YearBound},
        {&Person::DeathMonth, &DataSet::MonthTexts, MonthBound},
        {&Person::DeathDay, &DataSet::DayTexts, DayBound},
        {&Person::DeathYear, &DataSet::YearTexts, YearBound},
        {&Person::BurialDate, &DataSet::FullDates, BurialDateBound},
        {&Person::Inscription, &DataSet::Inscriptions, InscriptionBound},
        {&Person::Note, &DataSet::NoteTexts, NoteBound}};
    for (size_t k = 0; k < std::size(textFields); ++k) {
      std::string &text = p.*textFields[k].Member;
      if (f.Text(1 + k, textFields[k].Bound.Max, textFields[k].Bound.Why, text))
        (data.*textFields[k].Dict).Use(text, where);
    }
    personFamilies.emplace(p.Family, rec.Line);

    // Keys are matched in NFC, as stones.tsv's are kept.
    const std::string key = ToNfc(rec.Fields[13]);
    if (key != "-" && stonesClean) {
      auto stone = stoneByKey.find(key);
      if (stone == stoneByKey.end()) {
        f.Error("stone " + Quote(key) +
                    " is not a key in stones.tsv (use \"-\" for an unknown burial place)",
                Origin::CrossFile);
      } else {
        p.StoneIndex = stone->second;
        if (++peopleOnStone[stone->second] == MaxPeopleUnderStone + 1)
          f.Error("more than " + Count(MaxPeopleUnderStone) + " people under stone " + Quote(key),
                  Origin::CrossFile);
      }
    }
  }
}

void ReadLandmarks(const TsvFile &file, DataSet &data) {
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
    if (index != current && lastLine[index] != 0)
      f.Error("the points of landmark " + name +
              " must be on consecutive lines; its earlier points end on line " +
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

// Compares the family names of stones.tsv and people.tsv with each other and with the
// placeholders of cemetery.tsv; all three must be clean.
void CheckFamilies(const DataSet &data, const std::map<std::string, int> &personFamilies) {
  const std::vector<std::string> &placeholders = data.Cemetery.Placeholders;
  for (const auto &entry : data.FamilyNames.FirstUse) {
    const std::string &name = entry.first;
    const bool placeholder =
        std::find(placeholders.begin(), placeholders.end(), name) != placeholders.end();
    if (!placeholder && !personFamilies.count(name))
      Report(*entry.second.Path, entry.second.Line,
             "family name " + Quote(name) +
                 " is held by no person; a family name on a stone must be some person's, "
                 "or a placeholder listed in cemetery.tsv",
             Origin::CrossFile);
  }
}

} // namespace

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
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  if (in)
    buffer << in.rdbuf();
  if (!in || error) {
    loaded.What = FileContent::Kind::Unreadable;
    loaded.Reason = error ? error.message() : std::strerror(errno);
    return loaded;
  }
  loaded.Bytes = buffer.str();
  return loaded;
}

namespace {

// Every check; the reports are left for TakeReports.
void ReadAndCheck(const std::filesystem::path &dir, const FileLoader &load, DataSet &data) {
  ClearReports();
  auto read = [&](int k, const std::vector<const char *> &header) {
    return ReadTsv((dir / RecordFileNames[k]).string(), load(RecordFileNames[k]), header);
  };
  // Each file is checked against the ones before it only when those are clean.
  const TsvFile directions = read(0, DirectionHeader);
  ReadDirections(directions, data);
  const TsvFile rows = read(1, RowHeader);
  ReadRows(rows, directions.Clean(), data);
  const TsvFile stones = read(2, StoneHeader);
  std::unordered_map<std::string, int> stoneByKey;
  ReadStones(stones, rows.Clean(), data, stoneByKey);
  const bool stonesClean = stones.Clean();
  const TsvFile people = read(3, PersonHeader);
  std::map<std::string, int> personFamilies;
  ReadPeople(people, stonesClean, stoneByKey, data, personFamilies);
  const bool peopleClean = people.Clean();
  const TsvFile landmarks = read(4, LandmarkHeader);
  if (landmarks.Usable)
    ReadLandmarks(landmarks, data);
  const TsvFile cemetery = read(5, CemeteryHeader);
  ReadCemetery(cemetery, data);

  if (!data.NameOrder) {
    std::string unused;
    data.NameOrder = Collation::Open("", unused);
  }
  data.FamilyNames.Freeze(*data.NameOrder, data.Cemetery.Placeholders);
  data.FamilyNames.CheckSize();
  for (Dictionary *dict : data.AllDictionaries()) {
    if (dict == &data.FamilyNames)
      continue;
    dict->Freeze(*data.NameOrder);
    dict->CheckSize();
  }
  if (stonesClean && peopleClean && cemetery.Clean())
    CheckFamilies(data, personFamilies);
}

} // namespace

Compilation CompileRecords(const std::filesystem::path &dir, const FileLoader &load) {
  DataSet data;
  ReadAndCheck(dir, load, data);
  Compilation result;
  result.Reports = TakeReports();
  if (result.Reports.empty()) {
    const OwnedTables tables = MakeTables(data);
    result.Header = HeaderText(tables);
    result.Source = SourceText(data, tables);
  }
  return result;
}

ReadResult ReadRecords(const std::filesystem::path &dir, const FileLoader &load) {
  DataSet data;
  ReadAndCheck(dir, load, data);
  ReadResult result;
  result.Reports = TakeReports();
  if (result.Reports.empty())
    result.Tables = std::make_unique<OwnedTables>(MakeTables(data));
  return result;
}

} // namespace dbc
