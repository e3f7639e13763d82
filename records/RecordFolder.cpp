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
#include "records/RecordCache.h"
#include "records/StoneIndex.h"
#include "records/compiler/OwnedTables.h"
#include "records/compiler/RecordCompiler.h"

namespace fs = std::filesystem;

namespace {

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

dbc::ReadResult ReadFolder(const std::string &Dir, const dbc::StonesRead &StonesRead) {
  const fs::path Folder(Dir);
  const std::string Fault = FolderFault(Folder);
  if (!Fault.empty())
    return {{Dir + ": " + Fault}, nullptr};
  return dbc::ReadRecords(
      Folder, [&](const char *Name) { return dbc::LoadFile(Folder / Name); }, StonesRead);
}

} // namespace

TRecordSetPtr ReadRecordFolder(const std::string &Dir, std::vector<std::string> &Faults,
                               const std::string &CacheDir, bool *FromCache,
                               std::function<void()> *Keep) {
  if (FromCache)
    *FromCache = false;
  if (Keep)
    *Keep = nullptr;
  Faults.clear();
  std::error_code Error;
  fs::path Absolute = fs::absolute(Dir, Error).lexically_normal();
  if (!Absolute.has_filename() && Absolute.has_parent_path())
    Absolute = Absolute.parent_path(); // "DIR/" names DIR
  const std::string Folder = Error ? Dir : Absolute.string();
  // Taken before the files are read: one changed meanwhile makes the kept
  // form out of date at once.
  const bool Cached = !CacheDir.empty() && !Error;
  const std::string Stamp = Cached ? RecordFilesStamp(Folder) : std::string();
  if (Cached) {
    if (TRecordSetPtr Kept = LoadRecordCache(CacheDir, Folder, Stamp)) {
      if (FromCache)
        *FromCache = true;
      return Kept;
    }
  }
  // The stone index is made while the people are still being read, on the
  // core that read the stones: the other is busy.
  std::unique_ptr<TStoneIndex> Index;
  dbc::ReadResult Read = ReadFolder(Dir, [&Index](const TRecordTables &Stones) {
    Index = std::make_unique<TStoneIndex>(Stones, true);
  });
  Faults = std::move(Read.Reports);
  TRecordSetPtr Set;
  if (Faults.empty()) {
    // The view points into the owned tables, which the set keeps alive and
    // nobody moves.
    std::shared_ptr<const dbc::OwnedTables> Owned(std::move(Read.Tables));
    Set = std::make_shared<const TRecordSet>(Owned->View(), Owned, Folder, std::move(Index));
    if (Cached) {
      // Not when a file changed since it was read: the form would stand for
      // files it was not made from.
      std::function<void()> KeepForm = [CacheDir, Folder, Stamp, Set] {
        if (RecordFilesStamp(Folder) == Stamp)
          SaveRecordCache(CacheDir, Folder, Stamp, Set->Tables());
      };
      if (Keep)
        *Keep = std::move(KeepForm);
      else
        KeepForm();
    }
  }
#if defined(__GLIBC__)
  // Reading a large set takes many times the tables' own size, all freed
  // by now: give it back rather than keep it for the rest of the run.
  malloc_trim(0);
#endif
  return Set;
}

int TakeRecordsOption(int &argc, char **argv, const char *Program, std::string &Dir) {
  const char *Option = "--records";
  const size_t Length = std::strlen(Option);
  Dir.clear();
  for (int i = 1; i < argc; ++i) {
    const char *Arg = argv[i];
    if (std::strcmp(Arg, "--") == 0)
      break;
    int Taken = 0;
    const char *Given = nullptr;
    if (std::strcmp(Arg, Option) == 0) {
      Taken = 2;
      Given = i + 1 < argc ? argv[i + 1] : nullptr;
    } else if (std::strncmp(Arg, Option, Length) == 0 && Arg[Length] == '=') {
      Taken = 1;
      Given = Arg + Length + 1;
    } else {
      continue;
    }
    if (!Given || !*Given) {
      std::fprintf(stderr, "%s: --records needs a folder of record files\n", Program);
      return 2;
    }
    Dir = Given;
    for (int k = i; k + Taken <= argc; ++k)
      argv[k] = argv[k + Taken];
    argc -= Taken;
    return 0;
  }
  return 0;
}

int OpenRecordsOption(int &argc, char **argv, const char *Program, TRecordSetPtr &Set) {
  std::string Dir;
  if (const int Status = TakeRecordsOption(argc, argv, Program, Dir))
    return Status;
  if (Dir.empty())
    return 0;
  std::vector<std::string> Faults;
  Set = ReadRecordFolder(Dir, Faults);
  if (!Faults.empty()) {
    for (const std::string &Fault : Faults)
      std::fprintf(stderr, "%s\n", Fault.c_str());
    std::fprintf(stderr, "%s: %zu fault%s in the records of %s; nothing opened\n", Program,
                 Faults.size(), Faults.size() == 1 ? "" : "s", Dir.c_str());
    return 2;
  }
  return 0;
}
