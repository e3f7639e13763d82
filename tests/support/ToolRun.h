#pragma once
// One of the command-line programs run as a process in a temporary folder of its own, with
// its output, errors and exit status: what the tools' tests share.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace tw_test {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

inline std::string ShellQuoted(const std::string &text) {
  std::string out = "'";
  for (char c : text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct RunResult {
  int ExitCode = -1;
  std::string Output, Errors;
};

// A new folder under the system's temp folder, removed with this object.
class TempFolder {
public:
  explicit TempFolder(const std::string &prefix) {
    static int serial = 0;
    Root = fs::temp_directory_path() /
           (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(Root);
    fs::create_directories(Root);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;

  // The tool run in this folder (its relative output names land here), its standard output
  // and error caught in stdout.txt and stderr.txt beside them.
  RunResult RunTool(const std::string &tool, const std::vector<std::string> &args) const {
    std::string command = "cd " + ShellQuoted(Root.string()) + " && " + ShellQuoted(tool);
    for (const std::string &arg : args)
      command += " " + ShellQuoted(arg);
    command += " >" + ShellQuoted((Root / "stdout.txt").string()) + " 2>" +
               ShellQuoted((Root / "stderr.txt").string());
    const int status = std::system(command.c_str());
    RunResult result;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Output = ReadAll(Root / "stdout.txt");
    result.Errors = ReadAll(Root / "stderr.txt");
    return result;
  }

  fs::path Root;
};

} // namespace tw_test
