#pragma once
// The record compiler without its program: reads the six record files through a loader,
// checks every rule, and gives the reports and the generated tables. The tool and the fuzz
// targets both link this.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TRecordTables;

namespace dbc {

// What a loader found under a record file's name.
struct FileContent {
  // BothFormats: NAME.tsv and NAME.csv are both there, and neither is read.
  enum class Kind { File, Missing, Folder, NotAFile, Unreadable, BothFormats } What = Kind::File;
  std::string Bytes;
  std::string Reason; // for Unreadable
  // Of no use once read: reading may give its memory back as it goes, leaving zeros.
  bool ReadOnce = false;
};

// Called for each file once or twice; for two files at once, from two threads.
using FileLoader = std::function<FileContent(const char *name)>;

// The six record files by their names without extension, in the order they are read and
// reported. Each is NAME.tsv (tab-separated) or NAME.csv; the loader is asked for both.
extern const char *const RecordFileStems[6];

// Reads a file from disk; a folder, a device or a missing file is said to be one.
FileContent LoadFile(const std::filesystem::path &path);

struct Compilation {
  // "<file>:<line>: <rule>", every file's own faults first (file by file, line by line),
  // then the faults found by comparing files.
  std::vector<std::string> Reports;
  // The tables; empty when there are reports.
  std::string Header, Source;
};

// dir prefixes the file names in the reports.
Compilation CompileRecords(const std::filesystem::path &dir, const FileLoader &load);

struct OwnedTables;

// Told, on the reading thread, once the directions, rows and stones are read without a fault
// while the people are still being read: tables with those three filled and nothing else.
// The stone table is the one the result's tables hold, at the same address; the directions and
// rows last as long as the call; the stones' family indexes are not yet the tables'.
using StonesRead = std::function<void(const TRecordTables &stones)>;

struct ReadResult {
  std::vector<std::string> Reports; // as Compilation::Reports
  // The record set; null when there are reports.
  std::unique_ptr<OwnedTables> Tables;
};

// The same reading and checks as CompileRecords, kept in memory.
ReadResult ReadRecords(const std::filesystem::path &dir, const FileLoader &load,
                       const StonesRead &stonesRead = {});

} // namespace dbc
