// tarnwick-print run as a process: arguments it cannot use stop it with exit status 2 and
// a reason, and write nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolWorkspace.h"

namespace {

using namespace tw_tools;

TEST(PrintTool, ArgumentsItCannotUseStopItAndWriteNothing) {
  const struct {
    std::vector<std::string> Args;
    const char *Says;
  } Cases[] = {
      {{}, "usage:"},
      {{"--help"}, "usage:"}, // an option where the file name belongs, not a file named so
      {{"--grey", "out.pdf"}, "usage:"},
      {{"out.pdf", "--area", "0.5,0.5"}, "--area 0.5,0.5:"},
      {{"out.pdf", "--area", "left,top,wide"}, "--area left,top,wide:"},
      {{"out.pdf", "--area", "0.5,0.5,0"}, "--area 0.5,0.5,0:"},
      {{"out.pdf", "--area", "0.5,1.5,0.2"}, "--area 0.5,1.5,0.2:"},
      {{"out.pdf", "--paper", "legal"}, "--paper legal:"},
      {{"out.pdf", "--list"}, "option --list needs a value"},
      {{"out.pdf", "--colour", "red"}, "unknown option --colour"},
  };
  for (const auto &c : Cases) {
    std::string Shown;
    for (const std::string &a : c.Args)
      Shown += a + " ";
    SCOPED_TRACE(Shown);
    Workspace ws;
    const RunResult run = ws.RunTool(TW_PRINT_TOOL, c.Args);
    EXPECT_EQ(run.ExitCode, 2) << run.Errors;
    EXPECT_NE(run.Errors.find(c.Says), std::string::npos) << run.Errors;
    EXPECT_TRUE(ws.Pictures().empty()) << "wrote " << ws.Pictures().front();
  }
}

TEST(PrintTool, AGoodAreaAndPaperPrint) {
  Workspace ws;
  const RunResult run = ws.RunTool(
      TW_PRINT_TOOL, {"out.pdf", "--area", "0.5, 0.5, 0.2", "--paper", "a4", "--pages", "map"});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  const std::string Pdf = ReadAll(ws.Root / "out.pdf");
  EXPECT_EQ(Pdf.rfind("%PDF", 0), 0u);
}

} // namespace
