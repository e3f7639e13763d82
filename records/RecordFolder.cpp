#include "records/RecordFolder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "records/DBUnit.h"
#include "records/compiler/OwnedTables.h"
#include "records/compiler/RecordCompiler.h"

namespace fs = std::filesystem;

namespace {

// The set read at start: the tables in use point into it until the program ends.
std::unique_ptr<dbc::OwnedTables> &OpenedSet() {
  static std::unique_ptr<dbc::OwnedTables> Set;
  return Set;
}

// What is wrong with the folder as a whole, or nothing.
std::string FolderFault(const fs::path &Dir) {
  std::error_code Error;
  const fs::file_status Status = fs::status(Dir, Error);
  if (Status.type() == fs::file_type::not_found)
    return "no such folder";
  if (Error)
    return "cannot be read: " + Error.message();
  if (Status.type() != fs::file_type::directory)
    return "is not a folder";
  fs::directory_iterator Entries(Dir, Error);
  if (Error)
    return "cannot be read: " + Error.message();
  for (const char *Stem : dbc::RecordFileStems)
    for (const char *Extension : {".tsv", ".csv"})
      if (fs::exists(Dir / (std::string(Stem) + Extension), Error))
        return {};
  std::string Names;
  for (const char *Stem : dbc::RecordFileStems)
    Names += (Names.empty() ? "" : ", ") + std::string(Stem) + ".tsv";
  return "holds none of the record files (" + Names + ", or the same names ending in .csv)";
}

std::string &OpenedFolder() {
  static std::string Folder;
  return Folder;
}

dbc::ReadResult ReadFolder(const std::string &Dir) {
  const fs::path Folder(Dir);
  const std::string Fault = FolderFault(Folder);
  if (!Fault.empty())
    return {{Dir + ": " + Fault}, nullptr};
  return dbc::ReadRecords(Folder, [&](const char *Name) { return dbc::LoadFile(Folder / Name); });
}

} // namespace

std::vector<std::string> CheckRecordFolder(const std::string &Dir) {
  std::vector<std::string> Faults = ReadFolder(Dir).Reports;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  return Faults;
}

const std::string &OpenedRecordFolder() { return OpenedFolder(); }

std::vector<std::string> OpenRecordFolder(const std::string &Dir) {
  dbc::ReadResult Read = ReadFolder(Dir);
  if (!Read.Reports.empty())
    return Read.Reports;
  OpenedSet() = std::move(Read.Tables);
  UseRecordTables(OpenedSet()->View());
  std::error_code Error;
  fs::path Absolute = fs::absolute(Dir, Error).lexically_normal();
  if (!Absolute.has_filename() && Absolute.has_parent_path())
    Absolute = Absolute.parent_path(); // "DIR/" names DIR
  OpenedFolder() = Error ? Dir : Absolute.string();
#if defined(__GLIBC__)
  // Reading a large set takes many times the tables' own size, all freed
  // by now: give it back rather than keep it for the rest of the run.
  malloc_trim(0);
#endif
  return {};
}

int OpenRecordsOption(int &argc, char **argv, const char *Program) {
  const char *Option = "--records";
  const size_t Length = std::strlen(Option);
  for (int i = 1; i < argc; ++i) {
    const char *Arg = argv[i];
    if (std::strcmp(Arg, "--") == 0)
      break;
    int Taken = 0;
    const char *Dir = nullptr;
    if (std::strcmp(Arg, Option) == 0) {
      Taken = 2;
      Dir = i + 1 < argc ? argv[i + 1] : nullptr;
    } else if (std::strncmp(Arg, Option, Length) == 0 && Arg[Length] == '=') {
      Taken = 1;
      Dir = Arg + Length + 1;
    } else {
      continue;
    }
    if (!Dir || !*Dir) {
      std::fprintf(stderr, "%s: --records needs a folder of record files\n", Program);
      return 2;
    }
    const std::vector<std::string> Faults = OpenRecordFolder(Dir);
    if (!Faults.empty()) {
      for (const std::string &Fault : Faults)
        std::fprintf(stderr, "%s\n", Fault.c_str());
      std::fprintf(stderr, "%s: %zu fault%s in the records of %s; nothing opened\n", Program,
                   Faults.size(), Faults.size() == 1 ? "" : "s", Dir);
      return 2;
    }
    for (int k = i; k + Taken <= argc; ++k)
      argv[k] = argv[k + Taken];
    argc -= Taken;
    return 0;
  }
  return 0;
}
