#pragma once
// The record compiler without its program: reads the five record files through a loader,
// checks every rule, and gives the reports and the generated tables. The tool and the fuzz
// targets both link this.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dbc {

// What a loader found under a record file's name.
struct FileContent {
  enum class Kind { File, Missing, Folder, NotAFile, Unreadable } What = Kind::File;
  std::string Bytes;
  std::string Reason; // for Unreadable
};

using FileLoader = std::function<FileContent(const char *name)>;

// The five record files, in the order they are read and reported.
extern const char *const RecordFileNames[5];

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

} // namespace dbc
