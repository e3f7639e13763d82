// The rules of each record file and of the files together, and the compile as a whole.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <exception>
#include <optional>
#include <thread>

#include "base/HugePages.h"
#include "records/compiler/CemeteryFile.h"
#include "records/compiler/DataSet.h"
#include "records/compiler/LandmarkFile.h"
#include "records/compiler/OwnedTables.h"
#include "records/compiler/RecordReader.h"
#include "records/compiler/StonesAndPeople.h"

namespace dbc {

// The place of a stem is the number ReadAndCheck gives to Locate, so a change of order here must
// be made in those calls too.
const char *const RecordFileStems[6] = {"directions", "rows",      "stones",
                                        "people",     "landmarks", "cemetery"};

namespace {

constexpr long long Int32Min = INT32_MIN, Int32Max = INT32_MAX;

// In this and the headers below, a column's place is the number the FieldReader calls use.
const std::vector<const char *> DirectionHeader = {"index", "sine", "cosine"};
const std::vector<const char *> RowHeader = {"row", "x0", "y0", "direction"};
const std::vector<const char *> CemeteryHeader = {"key", "value"};

RecordFile ReadDirections(const std::string &path, const FileContent &content, DataSet &data) {
  return ReadRecordFile(
      path, content, DirectionHeader, [&](const RecordFile &file, const Record &rec) {
        // Taken before the record is added, so it is the number this record should bear.
        const long long expected = static_cast<long long>(data.Directions.size());
        // Added before any check, so a faulty record still takes its number. If record 2 is
        // incomplete, the next is still expected to be 3, and one fault does not put all later
        // lines out of order.
        data.Directions.emplace_back("0", "0");
        if (!rec.Complete)
          return;
        FieldReader f(file, rec, DirectionHeader);
        long long index = 0;
        if (f.Integer(0, 0, Int32Max, index) && index != expected)
          f.Error("direction " + std::to_string(index) + " is out of order; expected " +
                  std::to_string(expected) + " (directions are numbered 0, 1, 2, ... in order)");
        // True for one record only, the first past the limit.
        if (expected == MaxDirections)
          f.Error("more than " + CountText(MaxDirections) + " directions");
        // Read on its own line, so that a bad sine does not keep the cosine from being checked.
        const bool sine = f.Decimal(1);
        // Kept as written; DirectionRecs turns the texts into numbers later.
        if (f.Decimal(2) && sine)
          data.Directions.back() = {std::string(f.Raw(1)), std::string(f.Raw(2))};
      });
}

// Reads the rows and checks each one's direction against those already read, so the directions
// must be read first. When that file has faults of its own, a direction beyond its end is passed
// over here.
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
    // Refers into the vector, so it holds only until the next record is added.
    std::array<long long, 3> &row = data.Rows.back();
    f.Integer(1, Int32Min, Int32Max, row[0]);
    f.Integer(2, Int32Min, Int32Max, row[1]);
    if (f.Integer(3, 0, MaxDirections - 1, value)) {
      const long long count = static_cast<long long>(data.Directions.size());
      // With three directions, 0 to 2 are taken. For 3 the row keeps direction 0, and the report
      // says 0..2.
      if (value < count)
        row[2] = value;
      else if (directionsClean)
        f.Error("direction " + std::to_string(value) + " is not in directions.tsv (0.." +
                    std::to_string(count - 1) + ")",
                Origin::CrossFile);
    }
  });
}

// Compares the family names of stones.tsv and people.tsv with each other and with the
// placeholders of cemetery.tsv; all three must be clean, and the names frozen.
void CheckFamilies(const DataSet &data) {
  // Names below this index are the placeholders and index 0, which need no person. The indexes
  // come from Freeze, so this check must run after it.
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

// Looks for the CSV first and falls back to the TSV, so a table with neither is reported under its
// .tsv name.
Located Locate(const std::filesystem::path &dir, const FileLoader &load, int k) {
  const std::string tsv = std::string(RecordFileStems[k]) + ".tsv";
  const std::string csv = std::string(RecordFileStems[k]) + ".csv";
  FileContent asCsv = load(csv.c_str());
  if (asCsv.What == FileContent::Kind::Missing)
    return {(dir / tsv).string(), load(tsv.c_str())};
  // Loaded only to learn whether it is there; if it is, neither content is used.
  if (load(tsv.c_str()).What == FileContent::Kind::Missing)
    return {(dir / csv).string(), std::move(asCsv)};
  FileContent both;
  both.What = FileContent::Kind::BothFormats;
  return {(dir / tsv).string(), std::move(both)};
}

// Every check; the reports are left for TakeReports.
void ReadAndCheck(const std::filesystem::path &dir, const FileLoader &load, DataSet &data,
                  const StonesRead &stonesRead = {}) {
  // Whether the run succeeded is judged by there being no reports, so ones left by an earlier run
  // must go first.
  ClearReports();
  // Each file is checked against the ones before it only when those are clean. Each is let go
  // once read and joined to the others.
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
  // The two large files are loaded and read at once, each on a core of its own, and joined
  // when both are read.
  Located peopleFile;
  // From here to the join these belong to the people's thread; this thread must not look at them
  // before.
  PeopleRead peopleRead;
  std::optional<RecordFile> peopleRecords;
  std::vector<PendingReport> peopleReports;
  std::exception_ptr peopleFailure;
  // Both threads call load and are handed the same data, so load must bear two calls at once and
  // neither reader may touch a member the other changes. What the two files share is brought
  // together by JoinFamilies, after the join.
  std::thread peopleThread([&] {
    // An exception that left the thread's function would end the program, so it is kept and thrown
    // again on the calling thread.
    try {
      peopleFile = Locate(dir, load, 3);
      peopleFile.Content.ReadOnce = true;
      peopleRecords.emplace(ReadPeople(peopleFile.Path, peopleFile.Content, data, peopleRead));
      // The path stays: the dictionaries' first uses point at it.
      std::string().swap(peopleFile.Content.Bytes);
      peopleReports = TakeThreadReports();
    } catch (...) {
      peopleFailure = std::current_exception();
    }
  });
  StoneKeys stoneByKey;
  std::optional<RecordFile> stoneRecords;
  // Declared outside the try block so that its path outlives the reading: CheckFamilies reports
  // through a pointer to the path of a name's first use.
  Located stonesFile;
  try {
    stonesFile = Locate(dir, load, 2);
    stonesFile.Content.ReadOnce = true;
    NoteFile(stonesFile.Path);
    stoneRecords.emplace(
        ReadStones(stonesFile.Path, stonesFile.Content, rows.Clean(), data, stoneByKey));
    // The swap gives the memory back, where clear would keep the capacity.
    std::string().swap(stonesFile.Content.Bytes);
    // Nothing reported yet here (the people's reports wait on their thread): every stone's row
    // and every row's direction is there.
    if (stonesRead && ReportCount() == 0 && !data.Stones.empty()) {
      // These two live only to the end of this block, so stonesRead must not keep the pointers it
      // is given.
      const std::vector<TDirectionRec> directionRecs = DirectionRecs(data);
      const std::vector<TRowRec> rowRecs = RowRecs(data);
      TRecordTables stones{};
      stones.DirectionTable = directionRecs.data();
      stones.DirectionCount = static_cast<int>(directionRecs.size());
      stones.RowTable = rowRecs.data();
      stones.RowCount = static_cast<int>(rowRecs.size());
      stones.StoneTable = data.Stones.data();
      stones.StoneCount = static_cast<int>(data.Stones.size());
      // Called while the people may still be loading and before the later files are read, so
      // reports can still follow. The tables hold only directions, rows and stones, and the
      // stones' family fields are not yet indexes; MakeTables sees to that.
      stonesRead(stones);
    }
  } catch (...) {
    // Destroying a thread that was not joined ends the program, and this one still uses the locals
    // here.
    peopleThread.join();
    throw;
  }
  peopleThread.join();
  if (peopleFailure)
    std::rethrow_exception(peopleFailure);
  // Left until after the join, so the stones' file is noted first whichever thread is done sooner.
  NoteFile(peopleFile.Path);
  AdoptReports(std::move(peopleReports));
  const RecordFile &stones = *stoneRecords;
  const RecordFile &people = *peopleRecords;
  const bool stonesClean = stones.Clean();
  JoinFamilies(data, peopleRead);
  if (stonesClean)
    FindPeoplesStones(peopleFile.Path, peopleRead, stoneByKey, data);
  // Lets go of what was gathered for the joins before the remaining files are loaded.
  peopleRead = PeopleRead();
  const bool peopleClean = people.Clean();
  const RecordFile landmarks = read(4, [&](const std::string &path, Content content) {
    return ReadLandmarks(path, content, data);
  });
  // Must come before the names are frozen, as it supplies the placeholders.
  const RecordFile cemetery = read(5, [&](const std::string &path, Content content) {
    return ReadCemetery(path, content, data);
  });

  // Freeze takes the order by reference, so there has to be one even when none has been set by
  // now.
  if (!data.NameOrder) {
    std::string unused;
    data.NameOrder = Collation::Open("", unused);
  }
  // Frozen apart from the others because only family names take the placeholders; the loop below
  // passes over them so they are not frozen twice.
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
  // MakeTables relies on every check having passed, so with any report the header and source stay
  // empty.
  if (result.Reports.empty()) {
    const OwnedTables tables = MakeTables(data);
    result.Header = HeaderText(tables);
    // By now the dictionaries' entries, the stones and the people have moved out of data, so
    // SourceText has to take those from tables.
    result.Source = SourceText(data, tables);
  }
  return result;
}

ReadResult ReadRecords(const std::filesystem::path &dir, const FileLoader &load,
                       const StonesRead &stonesRead) {
  DataSet data;
  ReadAndCheck(dir, load, data, stonesRead);
  ReadResult result;
  result.Reports = TakeReports();
  // With any report Tables stays null. Otherwise the tables are built in their own allocation, so
  // views taken from them still hold when the result is moved.
  if (result.Reports.empty())
    result.Tables = std::make_unique<OwnedTables>(MakeTables(data));
  return result;
}

} // namespace dbc
