#pragma once
// A temporary folder to run one of the programs in, with its output and exit status.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tw_tools {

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

// A temp folder to run in; the tool's relative output names land there.
class Workspace {
public:
  Workspace() {
    static int serial = 0;
    Root = fs::temp_directory_path() /
           ("tw-render-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(Root);
    fs::create_directories(Root);
  }
  ~Workspace() {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  Workspace(const Workspace &) = delete;
  Workspace &operator=(const Workspace &) = delete;

  RunResult Run(const std::vector<std::string> &args) const {
    return RunTool(TW_RENDER_TOOL, args);
  }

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

  // Every file the tool wrote, apart from the captured streams.
  std::vector<std::string> Pictures() const {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(Root)) {
      const std::string name = entry.path().filename().string();
      if (name != "stdout.txt" && name != "stderr.txt")
        names.push_back(name);
    }
    return names;
  }

  fs::path Root;
};

} // namespace tw_tools
