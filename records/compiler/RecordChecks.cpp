// The rules of each record file and of the files together, and the compile as a whole.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "base/HugePages.h"
#include "records/compiler/CemeteryFile.h"
#include "records/compiler/DataSet.h"
#include "records/compiler/LandmarkFile.h"
#include "records/compiler/OwnedTables.h"
#include "records/compiler/RecordReader.h"

namespace dbc {

const char *const RecordFileStems[6] = {"directions", "rows",      "stones",
                                        "people",     "landmarks", "cemetery"};

namespace {

constexpr long long Int32Min = INT32_MIN, Int32Max = INT32_MAX;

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
const std::vector<const char *> CemeteryHeader = {"key", "value"};

RecordFile ReadDirections(const std::string &path, const FileContent &content, DataSet &data) {
  return ReadRecordFile(
      path, content, DirectionHeader, [&](const RecordFile &file, const Record &rec) {
        const long long expected = static_cast<long long>(data.Directions.size());
        data.Directions.emplace_back("0", "0");
        if (!rec.Complete)
          return;
        FieldReader f(file, rec, DirectionHeader);
        long long index = 0;
        if (f.Integer(0, 0, Int32Max, index) && index != expected)
          f.Error("direction " + std::to_string(index) + " is out of order; expected " +
                  std::to_string(expected) + " (directions are numbered 0, 1, 2, ... in order)");
        if (expected == MaxDirections)
          f.Error("more than " + CountText(MaxDirections) + " directions");
        const bool sine = f.Decimal(1);
        if (f.Decimal(2) && sine)
          data.Directions.back() = {std::string(f.Raw(1)), std::string(f.Raw(2))};
      });
}

RecordFile ReadRows(const std::string &path, const FileContent &content, bool directionsClean,
                    DataSet &data) {
  return ReadRecordFile(path, content, RowHeader, [&](const RecordFile &file, const Record &rec) {
    const long long expected = static_cast<long long>(data.Rows.size());
    data.Rows.push_back({0, 0, 0});
    if (!rec.Complete)
      return;
    FieldReader f(file, rec, RowHeader);
    long long value = 0;
    if (f.Integer(0, 0, Int32Max, value) && value != expected)
      f.Error("row " + std::to_string(value) + " is out of order; expected " +
              std::to_string(expected) + " (rows are numbered 0, 1, 2, ... in order)");
    if (expected == MaxRows)
      f.Error("more than " + CountText(MaxRows) + " rows");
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
  });
}

// The stones by key: the first stone of each key, and the line each stone's key was checked
// on (0 for a line too broken to check it).
struct StoneKeys {
  TextTable Table; // key -> stone
  std::vector<int> Lines;

  // The key's first stone, and whether this is it.
  std::pair<int, bool> Add(std::string_view key, int stone, int line) {
    Lines.push_back(line);
    const TextTable::Found found = Table.Insert(key, stone);
    return {found.Value, found.Added};
  }
  // The stone, or -1.
  int Find(std::string_view key, uint64_t hash) const { return Table.Find(key, hash); }
};

RecordFile ReadStones(const std::string &path, const FileContent &content, bool rowsClean,
                      DataSet &data, StoneKeys &stoneByKey) {
  // At most a stone a line.
  const size_t lines =
      static_cast<size_t>(std::count(content.Bytes.begin(), content.Bytes.end(), '\n'));
  ReserveOnHugePages(data.Stones, lines);
  ReserveOnHugePages(stoneByKey.Lines, lines);
  stoneByKey.Table.Reserve(lines);
  data.StoneKeys.reserve(8 * lines);
  return ReadRecordFile(path, content, StoneHeader, [&](const RecordFile &file, const Record &rec) {
    const int index = static_cast<int>(data.Stones.size());
    data.Stones.push_back({});
    TStoneRec &stone = data.Stones.back();
    FieldReader f(file, rec, StoneHeader);
    if (index == MaxStones)
      f.Error("more than " + CountText(MaxStones) + " stones");
    // Even a broken line names its stone, so people on it are not reported as well.
    if (!rec.Complete) {
      stoneByKey.Add(rec.Fields[0], index, 0);
      data.StoneKeys.append(1, '\0');
      return;
    }
    std::string_view text;
    std::string key(rec.Fields[0]);
    if (f.Text(0, KeyBound.Max, KeyBound.Why, text)) {
      key = text;
      if (key.empty())
        f.Error("key is empty; every stone needs a key");
      else if (key == "-")
        f.Error("key \"-\" is not allowed; people.tsv uses it for an unknown stone");
      else if (const std::optional<int32_t> blank = FindWhiteSpace(key))
        f.Error("key " + Quote(key) + " contains a blank (white space " + CodePointName(*blank) +
                ")");
    }
    data.StoneKeys.append(key).append(1, '\0');
    const auto known = stoneByKey.Add(key, index, rec.Line);
    int &firstLine = stoneByKey.Lines[static_cast<size_t>(known.first)];
    if (!known.second && firstLine != 0)
      f.Error("key " + Quote(key) + " is already used on line " + std::to_string(firstLine) +
              "; stone keys must be unique");
    else if (!known.second)
      firstLine = rec.Line;

    long long row = 0, width = 0, depth = 0, position = 0;
    if (f.Integer(1, 0, MaxRows - 1, row) && rowsClean &&
        row >= static_cast<long long>(data.Rows.size()))
      f.Error("row " + std::to_string(row) + " is not in rows.tsv (0.." +
                  std::to_string(data.Rows.size() - 1) + ")",
              Origin::CrossFile);
    bool sizes = f.Integer(2, 0, 255, width);
    sizes = f.Integer(3, 0, 255, depth) && sizes;
    if (sizes && (width == 0) != (depth == 0))
      f.Error("width " + std::to_string(width) + " and depth " + std::to_string(depth) +
              " must be both 0 (an unmarked grave) or both non-zero");
    f.Integer(4, Int32Min, Int32Max, position);
    stone.Row = static_cast<int32_t>(row);
    stone.Width = static_cast<uint8_t>(width);
    stone.Depth = static_cast<uint8_t>(depth);
    stone.Position = static_cast<int32_t>(position);
    const Where where{&file.Path, rec.Line};
    int32_t *families[3] = {&stone.FamilyIndex1, &stone.FamilyIndex2, &stone.FamilyIndex3};
    for (int k = 0; k < 3; ++k)
      if (f.Text(5 + k, FamilyBound.Max, FamilyBound.Why, text))
        *families[k] = data.FamilyNames.Use(text, where);
  });
}

RecordFile ReadPeople(const std::string &path, const FileContent &content, bool stonesClean,
                      const StoneKeys &stoneByKey, DataSet &data) {
  // At most a person a line.
  ReserveOnHugePages(
      data.People,
      static_cast<size_t>(std::count(content.Bytes.begin(), content.Bytes.end(), '\n')));
  std::vector<std::pair<uint32_t, int>> numbers; // and their lines; sorted, far smaller than a map
  ReserveOnHugePages(numbers, data.People.capacity());
  std::vector<int> peopleOnStone(data.Stones.size(), 0);
  Dictionary::Id lastIds[12] = {};
  std::string_view lastTexts[12]; // as the dictionaries keep them
  const RecordFile people =
      ReadRecordFile(path, content, PersonHeader, [&](const RecordFile &file, const Record &rec) {
        if (!rec.Complete)
          return;
        FieldReader f(file, rec, PersonHeader);
        if (static_cast<long long>(data.People.size()) == MaxPeople)
          f.Error("more than " + CountText(MaxPeople) + " people");
        long long number = 0;
        if (f.Integer(0, 1, UINT32_MAX, number))
          numbers.emplace_back(static_cast<uint32_t>(number), rec.Line);

        const Where where{&file.Path, rec.Line};
        struct TextField {
          Dictionary DataSet::*Dict;
          const TextBound &Bound;
        };
        static const TextField textFields[] = {{&DataSet::FamilyNames, FamilyBound},
                                               {&DataSet::GivenNames, GivenBound},
                                               {&DataSet::NameAdditions, AdditionBound},
                                               {&DataSet::MonthTexts, MonthBound},
                                               {&DataSet::DayTexts, DayBound},
                                               {&DataSet::YearTexts, YearBound},
                                               {&DataSet::MonthTexts, MonthBound},
                                               {&DataSet::DayTexts, DayBound},
                                               {&DataSet::YearTexts, YearBound},
                                               {&DataSet::FullDates, BurialDateBound},
                                               {&DataSet::Inscriptions, InscriptionBound},
                                               {&DataSet::NoteTexts, NoteBound}};
        // The look-ups of one line are started together: on a large set most of them wait for
        // memory.
        constexpr size_t Fields = std::size(textFields);
        std::string_view texts[Fields];
        bool good[Fields], repeated[Fields];
        uint64_t hashes[Fields] = {};
        for (size_t k = 0; k < Fields; ++k) {
          good[k] = f.Text(1 + k, textFields[k].Bound.Max, textFields[k].Bound.Why, texts[k]);
          // Files grouped by family repeat a text from one line to the next; that needs no look-up.
          const Dictionary &dict = data.*textFields[k].Dict;
          repeated[k] = good[k] && texts[k] == lastTexts[k];
          if (good[k] && !repeated[k]) {
            hashes[k] = TextTable::Hash(texts[k]);
            dict.Prefetch(hashes[k]);
          }
        }
        // Keys are matched in NFC, as stones.tsv's are kept.
        std::string normal;
        std::string_view key = rec.Fields[13];
        if (!IsAscii(key))
          key = normal = ToNfc(std::string(key));
        const bool stoneKnown = key != "-" && stonesClean;
        const uint64_t keyHash = stoneKnown ? TextTable::Hash(key) : 0;
        if (stoneKnown)
          stoneByKey.Table.Prefetch(keyHash);

        Dictionary::Id ids[Fields] = {};
        for (size_t k = 0; k < Fields; ++k) {
          if (!good[k] || repeated[k]) {
            ids[k] = good[k] ? lastIds[k] : 0;
            continue;
          }
          Dictionary &dict = data.*textFields[k].Dict;
          ids[k] = dict.Use(texts[k], where, hashes[k]);
          Dictionary::Entry &entry = dict.Items[static_cast<size_t>(ids[k])];
          entry.OfAPerson = entry.OfAPerson || k == 0;
          lastIds[k] = ids[k];
          lastTexts[k] = entry.Text;
        }
        // Month and day ids fit their 16 bits whenever the dictionaries fit theirs; when not, the
        // size check reports it and no table is made.
        data.People.push_back({static_cast<uint32_t>(number), ids[0], ids[1], ids[2],
                               static_cast<int16_t>(ids[3]), static_cast<int16_t>(ids[4]), ids[5],
                               static_cast<int16_t>(ids[6]), static_cast<int16_t>(ids[7]), ids[8],
                               ids[9], ids[10], ids[11], -1});

        if (stoneKnown) {
          const int stone = stoneByKey.Find(key, keyHash);
          if (stone < 0) {
            f.Error("stone " + Quote(key) +
                        " is not a key in stones.tsv (use \"-\" for an unknown burial place)",
                    Origin::CrossFile);
          } else {
            data.People.back().StoneIndex = stone;
            if (++peopleOnStone[static_cast<size_t>(stone)] == MaxPeopleUnderStone + 1)
              f.Error("more than " + CountText(MaxPeopleUnderStone) + " people under stone " +
                          Quote(key),
                      Origin::CrossFile);
          }
        }
      });
  std::sort(numbers.begin(), numbers.end());
  for (size_t k = 1; k < numbers.size(); ++k)
    if (numbers[k].first == numbers[k - 1].first) {
      size_t first = k - 1;
      while (first > 0 && numbers[first - 1].first == numbers[k].first)
        --first;
      Report(people.Path, numbers[k].second,
             "person number " + std::to_string(numbers[k].first) + " is already used on line " +
                 std::to_string(numbers[first].second) + "; person numbers must be unique");
    }
  return people;
}

// Compares the family names of stones.tsv and people.tsv with each other and with the
// placeholders of cemetery.tsv; all three must be clean, and the names frozen.
void CheckFamilies(const DataSet &data) {
  const int firstPersons = 1 + static_cast<int>(data.Cemetery.Placeholders.size());
  for (const Dictionary::Entry &entry : data.FamilyNames.Items)
    if (entry.Index >= firstPersons && !entry.OfAPerson)
      Report(*entry.First.Path, entry.First.Line,
             "family name " + Quote(entry.Text) +
                 " is held by no person; a family name on a stone must be some person's, "
                 "or a placeholder listed in cemetery.tsv",
             Origin::CrossFile);
}

} // namespace

namespace {

// A table's file: NAME.tsv or NAME.csv, whichever is there, and its path for the reports.
struct Located {
  std::string Path;
  FileContent Content;
};

Located Locate(const std::filesystem::path &dir, const FileLoader &load, int k) {
  const std::string tsv = std::string(RecordFileStems[k]) + ".tsv";
  const std::string csv = std::string(RecordFileStems[k]) + ".csv";
  FileContent asCsv = load(csv.c_str());
  if (asCsv.What == FileContent::Kind::Missing)
    return {(dir / tsv).string(), load(tsv.c_str())};
  if (load(tsv.c_str()).What == FileContent::Kind::Missing)
    return {(dir / csv).string(), std::move(asCsv)};
  FileContent both;
  both.What = FileContent::Kind::BothFormats;
  return {(dir / tsv).string(), std::move(both)};
}

// Every check; the reports are left for TakeReports.
void ReadAndCheck(const std::filesystem::path &dir, const FileLoader &load, DataSet &data) {
  ClearReports();
  // Each file is checked against the ones before it only when those are clean. Each is let go
  // once read: a large set holds one large file at a time. The files are made in place, where
  // the dictionaries' first uses point at their paths.
  auto read = [&](int k, const auto &reader) {
    const Located file = Locate(dir, load, k);
    return reader(file.Path, file.Content);
  };
  using Content = const FileContent &;
  const RecordFile directions = read(0, [&](const std::string &path, Content content) {
    return ReadDirections(path, content, data);
  });
  const RecordFile rows = read(1, [&](const std::string &path, Content content) {
    return ReadRows(path, content, directions.Clean(), data);
  });
  StoneKeys stoneByKey;
  const RecordFile stones = read(2, [&](const std::string &path, Content content) {
    return ReadStones(path, content, rows.Clean(), data, stoneByKey);
  });
  const bool stonesClean = stones.Clean();
  const RecordFile people = read(3, [&](const std::string &path, Content content) {
    return ReadPeople(path, content, stonesClean, stoneByKey, data);
  });
  const bool peopleClean = people.Clean();
  const RecordFile landmarks = read(4, [&](const std::string &path, Content content) {
    return ReadLandmarks(path, content, data);
  });
  const RecordFile cemetery = read(5, [&](const std::string &path, Content content) {
    return ReadCemetery(path, content, data);
  });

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
    CheckFamilies(data);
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
