// The record compiler on the fixture data set with one file replaced by the input: the first
// byte chooses the file, the rest is its content. Every answer must be either tables or
// reports that each name a file and a line; anything else, or a sanitizer report, is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/compiler/RecordCompiler.h"

namespace {

constexpr int FileCount = 6;
dbc::FileContent Fixture[FileCount];

bool NamesFileAndLine(const std::string &report) {
  // "fuzz/<name>.tsv:<line>: <rule>"
  if (report.rfind("fuzz/", 0) != 0)
    return false;
  size_t colon = report.find(".tsv:");
  if (colon == std::string::npos)
    return false;
  size_t k = colon + 5, digits = 0;
  while (k < report.size() && report[k] >= '0' && report[k] <= '9')
    ++k, ++digits;
  return digits > 0 && report[k - digits] != '0' && report.compare(k, 2, ": ") == 0 &&
         report.size() > k + 2;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  for (int k = 0; k < FileCount; ++k) {
    Fixture[k] =
        dbc::LoadFile(std::string(TW_DBC_FIXTURE_DIR) + "/" + dbc::RecordFileStems[k] + ".tsv");
    if (Fixture[k].What != dbc::FileContent::Kind::File)
      std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  const int replaced = data[0] % FileCount;
  dbc::FileContent input;
  input.Bytes.assign(reinterpret_cast<const char *>(data) + 1, size - 1);
  const dbc::Compilation result = dbc::CompileRecords("fuzz", [&](const char *name) {
    const std::string asked = name;
    for (int k = 0; k < FileCount; ++k) {
      if (asked == std::string(dbc::RecordFileStems[k]) + ".tsv")
        return k == replaced ? input : Fixture[k];
      if (asked == std::string(dbc::RecordFileStems[k]) + ".csv")
        return dbc::FileContent{dbc::FileContent::Kind::Missing, {}, {}};
    }
    std::abort();
  });
  if (result.Reports.empty() == result.Source.empty() ||
      result.Header.empty() != result.Source.empty())
    __builtin_trap();
  for (const std::string &report : result.Reports)
    if (!NamesFileAndLine(report))
      __builtin_trap();
  return 0;
}
