// tarnwick-dbc: compiles the record files of data/ into the constant tables that
// records/DBUnit.h declares.
//
//   tarnwick-dbc <data-dir> <out-dir>
//
// writes <out-dir>/DBData.h and <out-dir>/DBData.cpp. Every broken rule is reported as
// "<file>:<line>: <rule>" on stderr; then nothing is written and the exit code is 1.
// The program trusts its tables at run time, so everything it relies on is checked here.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "records/compiler/RecordCompiler.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t MaxReported = 50;

// An unchanged file keeps its time stamp, so an unchanged data set rebuilds nothing.
bool WriteIfChanged(const fs::path &path, const std::string &content) {
  {
    std::ifstream old(path, std::ios::binary);
    if (old) {
      std::stringstream buffer;
      buffer << old.rdbuf();
      if (buffer.str() == content)
        return true;
    }
  }
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << content;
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
    fs::remove(temp, error);
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: tarnwick-dbc <data-dir> <out-dir>\n";
    return 2;
  }
  const fs::path dataDir = argv[1], outDir = argv[2];
  const dbc::Compilation result =
      dbc::CompileRecords(dataDir, [&](const char *name) { return dbc::LoadFile(dataDir / name); });
  const size_t count = result.Reports.size();
  if (count > 0) {
    for (size_t i = 0; i < count && i < MaxReported; ++i)
      std::cerr << result.Reports[i] << '\n';
    if (count > MaxReported)
      std::cerr << "tarnwick-dbc: " << count - MaxReported << " more errors not shown\n";
    std::cerr << "tarnwick-dbc: " << count << (count == 1 ? " error" : " errors")
              << "; no tables written\n";
    return 1;
  }
  std::error_code error;
  fs::create_directories(outDir, error);
  if (!WriteIfChanged(outDir / "DBData.h", result.Header) ||
      !WriteIfChanged(outDir / "DBData.cpp", result.Source))
    return 1;
  return 0;
}
