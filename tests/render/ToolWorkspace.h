#pragma once
// A temporary folder to run one of the programs in, with its output and exit status.

#include <string>
#include <vector>

#include "tests/support/ToolRun.h"

namespace tw_tools {

namespace fs = std::filesystem;
using tw_test::ReadAll;
using tw_test::RunResult;

class Workspace : public tw_test::TempFolder {
public:
  Workspace() : TempFolder("tw-render") {}

  RunResult Run(const std::vector<std::string> &args) const {
    return RunTool(TW_RENDER_TOOL, args);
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
};

} // namespace tw_tools
