// Runs tarnwick-render as a process: every bad argument is refused by name with its allowed
// range and exit code 2 before a picture is made; good ones write the format the name asks for.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ToolWorkspace.h"

#include <QImage>
#include <QImageReader>

#include "records/DBUnit.h"
#include "tests/support/TestRecords.h"

namespace fs = std::filesystem;

namespace {

using namespace tw_tools;

struct BadArgs {
  const char *Name;
  std::vector<std::string> Args;
  std::string Message; // a phrase of the report
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadArgs. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const BadArgs &c, std::ostream *os) { *os << c.Name; }

// Adds nothing to the base; it gives the parameterized test a suite name, to which the cases are
// bound below.
class RenderToolRefuses : public ::testing::TestWithParam<BadArgs> {};

// Each case gets a fresh workspace, so a picture found at the end can only come from its own run.
TEST_P(RenderToolRefuses, NamesTheArgumentAndItsRangeAndDrawsNothing) {
  const BadArgs &c = GetParam();
  Workspace ws;
  const RunResult run = ws.Run(c.Args);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Errors.find("tarnwick-render: "), std::string::npos) << run.Errors;
  EXPECT_NE(run.Errors.find(c.Message), std::string::npos)
      << "expected: " << c.Message << "\ngot: " << run.Errors;
  EXPECT_EQ(run.Output, "");
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(ws.Pictures().empty()) << ws.Pictures().front();
}

// These three phrases are joined into the table below while it is initialized, so they must stay
// above it in this file. This one stops before the upper limit, which the test therefore leaves
// open.
const std::string Scale = "must be a number above 0 and at most ";
// At these bounds R - L is at most 1073741823 + 1073741824 = 2147483647, which still fits an int.
const std::string View = " must be four whole numbers L,T,R,B from -1073741824 to 1073741823 "
                         "with L <= R and T <= B";
const std::string People = " must be person numbers from 1 to 4294967295 separated by commas";

// Several cases are chosen so that just one rule can refuse them. The view 0,0,19999,19998
// includes both ends, so it is 20000 by 19999: each side is below 32767, but the product,
// 399980000, is above 67108864. A width of 32767 is itself allowed, so the whole map fails by its
// height. In ViewWiderThanInt each number fits an int, but their distance does not.
const BadArgs BadArgCases[] = {
    {"ScaleInfinite", {"a.png", "--scale", "inf"}, "--scale \"inf\" must be a number above 0"},
    {"ScaleHuge", {"a.png", "--scale", "1e300"}, "--scale \"1e300\" " + Scale},
    {"ScaleAboveTheLargest", {"a.png", "--scale", "1e9"}, "--scale \"1e9\" must be a number"},
    {"ScaleNaN", {"a.png", "--scale", "nan"}, "--scale \"nan\" must be a number above 0"},
    {"ScaleZero", {"a.png", "--scale", "0"}, "--scale \"0\" must be a number above 0"},
    {"ScaleNegative", {"a.png", "--scale", "-2"}, "--scale \"-2\" must be a number above 0"},
    {"ViewWiderThanInt",
     {"a.png", "--view", "-2147483648,0,2147483647,1"},
     "--view \"-2147483648,0,2147483647,1\" must be four whole numbers"},
    {"ViewBeyondInt",
     {"a.png", "--view", "99999999999,0,99999999999,1"},
     "--view \"99999999999,0,99999999999,1\" must be four whole numbers"},
    {"ViewThreeNumbers", {"a.png", "--view", "0,0,10"}, "--view \"0,0,10\"" + View},
    {"ViewEmptyPart", {"a.png", "--view", "0,,10,10"}, "--view \"0,,10,10\" must be four"},
    {"ViewReversed", {"a.png", "--view", "10,0,0,10"}, "with L <= R and T <= B"},
    {"PictureTooLarge",
     {"a.png", "--view", "0,0,19999,19998"},
     "the picture would be 20000 by 19999 pixels; at most 32767 a side and 67108864 in all"},
    {"WholeMapTooTall", {"a.png", "--width", "32767"}, "pixels; at most 32767 a side"},
    {"PpiOverflowsTheRadius",
     {"a.png", "--ppi", "2147483647"},
     "--ppi \"2147483647\" must be a whole number from 1 to 9600"},
    {"PpiZero", {"a.png", "--ppi", "0"}, "--ppi \"0\" must be a whole number from 1 to 9600"},
    {"WidthZero",
     {"a.png", "--width", "0"},
     "--width \"0\" must be a whole number from 1 to 32767"},
    {"WidthBeyondInt",
     {"a.png", "--width", "99999999999"},
     "--width \"99999999999\" must be a whole number from 1 to 32767"},
    {"WidthAndScale", {"a.png", "--width", "100", "--scale", "1"}, "cannot be given together"},
    {"GivenTwice", {"a.png", "--ppi", "96", "--ppi", "120"}, "--ppi is given twice"},
    {"MissingValue", {"a.png", "--ppi"}, "--ppi needs a value"},
    {"UnknownOption", {"a.png", "--colour", "red"}, "unknown option \"--colour\""},
    {"EmptyOutputName", {""}, "the output name is empty"},
    {"UnknownFormat", {"a.bmp"}, "the output name \"a.bmp\" must end in .png, .jpg or .jpeg"},
    {"NoSuffix", {"picture"}, "must end in .png, .jpg or .jpeg"},
    {"MissingFolder", {"nowhere/a.png"}, "the folder"},
    {"ListNotANumber", {"a.png", "--list", "12a"}, "--list \"12a\"" + People},
    {"ListZero", {"a.png", "--list", "0"}, "--list \"0\" must be person numbers"},
    {"SelectBeyond32Bits", {"a.png", "--select", "4294967296"}, "--select \"4294967296\""},
};

INSTANTIATE_TEST_SUITE_P(Arguments, RenderToolRefuses, ::testing::ValuesIn(BadArgCases),
                         [](const ::testing::TestParamInfo<BadArgs> &info) {
                           // GoogleTest makes this part of the test's name, so each Name must be
                           // unique and hold only letters, digits or underscores.
                           return std::string(info.param.Name);
                         });

// A person of the records the tool was built with, and a number nobody has.
std::string SomebodysNumber() { return std::to_string(PersonTable[0].PersonNumber); }
// One more than the largest number in the table, found by a full pass, so the table's order does
// not matter.
std::string NobodysNumber() {
  uint32_t Most = 0;
  for (int i = 0; i < PersonCount; ++i)
    Most = std::max(Most, PersonTable[i].PersonNumber);
  // Widened before adding: in 32 bits, 4294967295 + 1 would wrap to 0.
  return std::to_string(uint64_t(Most) + 1);
}

TEST(RenderTool, AListWithANumberOfNobodyIsRefused) {
  Workspace ws;
  const std::string Nobody = NobodysNumber();
  // A valid number comes first, so one known person is not enough for the list to be accepted, and
  // the report must name the other.
  const RunResult run = ws.Run({"a.png", "--list", SomebodysNumber() + "," + Nobody});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Errors.find("--list: no person has the number " + Nobody), std::string::npos)
      << run.Errors;
  EXPECT_TRUE(ws.Pictures().empty()) << ws.Pictures().front();
}

TEST(RenderTool, WritesTheFormatItsNameAsksFor) {
  Workspace ws;
  // Magic is the bytes the file must begin with, so the content is checked apart from the suffix.
  // The third case has its suffix in capitals.
  const struct {
    const char *Name, *Format, *Magic;
  } Cases[] = {{"map.png", "png", "\x89PNG"},
               {"map.jpg", "jpeg", "\xFF\xD8\xFF"},
               {"map.JPEG", "jpeg", "\xFF\xD8\xFF"}};
  for (const auto &c : Cases) {
    SCOPED_TRACE(c.Name);
    const RunResult run = ws.Run({c.Name, "--width", "120", "--select", SomebodysNumber()});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    const fs::path file = ws.Root / c.Name;
    EXPECT_EQ(ReadAll(file).rfind(c.Magic, 0), 0u);
    QImageReader reader(QString::fromStdString(file.string()));
    // Asked before read(): once the image has been read, the reader may no longer report a format.
    EXPECT_EQ(reader.format(), QByteArray(c.Format));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 120);
    // The height follows from the map's shape, so the expected text is built from the decoded
    // picture instead of a fixed number.
    std::ostringstream size;
    size << image.width() << " x " << image.height() << " pixels";
    EXPECT_NE(run.Output.find(size.str()), std::string::npos) << run.Output;
  }
}

TEST(RenderTool, ViewGivesThePictureItsSizeAtTheLimitAndBeyond) {
  Workspace ws;
  // Both ends count: 149 - 100 + 1 = 50 wide and -171 + 200 + 1 = 30 high. The scale of 2 does not
  // double this, as the view is given in pixels of the picture.
  RunResult run = ws.Run({"part.png", "--scale", "2", "--view", "100,-200,149,-171"});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  QImage image(QString::fromStdString((ws.Root / "part.png").string()));
  EXPECT_EQ(image.size(), QSize(50, 30));

  // A side of 32767 in a thin strip is inside the limit; one more pixel is not.
  run = ws.Run({"strip.png", "--view", "0,0,32766,0"});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  // 32768 pixels in all is far below the limit on the whole picture, so only the limit on a side
  // can refuse this.
  run = ws.Run({"wide.png", "--view", "0,0,32767,0"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Errors.find("the picture would be 32768 by 1 pixels"), std::string::npos)
      << run.Errors;
  EXPECT_FALSE(fs::exists(ws.Root / "wide.png"));
}

TEST(RenderTool, FolderOrUnwritableFileIsNamed) {
  Workspace ws;
  // The folder's name ends in .png, so it passes the check of the suffix and is refused for being
  // a folder.
  fs::create_directories(ws.Root / "shots.png");
  RunResult run = ws.Run({"shots.png", "--width", "50"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Errors.find("the output name \"shots.png\" is a folder"), std::string::npos)
      << run.Errors;

  // Nobody, not even root, can make a file in /proc.
  run = ws.Run({"/proc/tw-render.png", "--width", "50"});
  // Status 1, not 2: the arguments are acceptable and it is the writing that fails. The message
  // goes on with a reason after the colon, which is left unchecked.
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Errors.find("cannot write \"/proc/tw-render.png\": "), std::string::npos)
      << run.Errors;
}

} // namespace
