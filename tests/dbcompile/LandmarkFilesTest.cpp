// landmarks.tsv with outlines of the cemetery's own: named, of a kind, with or without a fill
// and an outline label, none at all; read to the outlines it describes, or reported at its
// line and rule. The older layout of eleven fixed landmarks reads as those eleven outlines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbcWorkspace.h"
#include "RuleCases.h"
#include "SheetText.h"
#include "records/DBUnit.h"
#include "records/compiler/OwnedTables.h"
#include "records/compiler/RecordCompiler.h"

using namespace dbctest;

namespace {

using TextChange = std::function<std::string(const std::string &)>;

// Lines 2-4 Kirk, 5-6 Dyke (its kind in capitals), 7-8 a driveway, 9 the burn, one point,
// 10-11 another driveway.
const std::string Outlines = "landmark\tkind\tx\ty\n"
                             "Kirk\tbuilding\t100\t100\n"
                             "Kirk\tbuilding\t200\t100\n"
                             "Kirk\tbuilding\t200\t180\n"
                             "Dyke\tWALL\t0\t0\n"
                             "Dyke\twall\t10\t0\n"
                             "Driveway\troad\t0\t0\n"
                             "Driveway\troad\t-1800\t10\n"
                             "Burn\twater\t5\t5\n"
                             "Driveway\troad\t6\t6\n"
                             "Driveway\troad\t7\t7\n";

// Lines 2-4 outline 1, a path with its fill on line 3; 5-6 outline 2, a path with none; 7 the
// lych gate, filled on its one line; 8 a hedge of two points, the fill on both.
const std::string Labelled = "landmark\tkind\tx\ty\tfill\toutline\n"
                             "Path\tpath\t0\t0\t\t1\n"
                             "Path\tpath\t10\t0\t#a0522D\t1\n"
                             "Path\tpath\t10\t10\t\t1\n"
                             "Path\tpath\t20\t20\t\t2\n"
                             "Path\tpath\t30\t20\t\t2\n"
                             "Lych gate\tgate\t5\t5\t#00FF00\t3\n"
                             "Hedge\thedge\t1\t1\t#102030\tH\n"
                             "Hedge\thedge\t2\t2\t#102030\tH\n";

// Drops the text it is handed and gives its own instead, so a case can start from Outlines or
// Labelled rather than from the fixture's file that Rewrite reads. The text is captured by value
// because the change is run long after this call has returned.
TextChange Is(const std::string &text) {
  return [text](const std::string &) { return text; };
}

// Runs first, then hands its result to second; the order matters wherever second expects what
// first produced. Both are copied into the closure, so a result can itself be an argument of
// another Then.
TextChange Then(TextChange first, TextChange second) {
  return [=](const std::string &t) { return second(first(t)); };
}

// An owning copy of one landmark record, in types that compare by value: the record holds a
// pointer and a count, which would not compare by their points. Fill is 0xRRGGBB, or -1 where the
// file gives none.
struct Outline {
  std::string Name;
  TLandmarkKind Kind;
  int32_t Fill;
  std::vector<TPoint> Points;
};

// Flattens the tables into Outline values in table order, so the tests check the order as well as
// the content. With a LandmarkCount of 0 the loop never touches Landmarks, which is null then.
std::vector<Outline> OutlinesOf(const TRecordTables &t) {
  std::vector<Outline> out;
  for (int k = 0; k < t.LandmarkCount; ++k) {
    const TLandmarkRec &l = t.Landmarks[k];
    // The two pointers are the begin and end of the record's points, so the vector copies exactly
    // PointCount of them.
    out.push_back({l.Name, l.Kind, l.Fill, {l.Points, l.Points + l.PointCount}});
  }
  return out;
}

// The sizes must be asserted before the loop, since it indexes want by got's length. ASSERT_EQ
// returns from this helper alone; the calling test carries on after it.
void ExpectOutlines(const std::vector<Outline> &got, const std::vector<Outline> &want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) {
    // Puts the outline's index and expected name into each failure below, as several outlines may
    // share a name.
    SCOPED_TRACE("outline " + std::to_string(k) + " " + want[k].Name);
    EXPECT_EQ(got[k].Name, want[k].Name);
    EXPECT_EQ(got[k].Kind, want[k].Kind);
    EXPECT_EQ(got[k].Fill, want[k].Fill);
    EXPECT_EQ(got[k].Points, want[k].Points);
  }
}

using K = TLandmarkKind;

TEST(LandmarkFiles, OutlinesAreRunsOfOneNameAndKindInFileOrder) {
  Workspace ws;
  WriteAll(ws.Data() / "landmarks.tsv", Outlines);
  const dbc::ReadResult read = Read(ws.Data());
  // Tables must be checked before View() is reached through it; when the read fails, the reports
  // say why.
  ASSERT_TRUE(read.Tables) << Joined(read.Reports);
  ExpectOutlines(OutlinesOf(read.Tables->View()),
                 {{"Kirk", K::Building, -1, {{100, 100}, {200, 100}, {200, 180}}},
                  {"Dyke", K::Wall, -1, {{0, 0}, {10, 0}}},
                  {"Driveway", K::Road, -1, {{0, 0}, {-1800, 10}}},
                  {"Burn", K::Water, -1, {{5, 5}}},
                  {"Driveway", K::Road, -1, {{6, 6}, {7, 7}}}});
}

TEST(LandmarkFiles, OutlineLabelsKeepNeighboursOfOneNameApartAndFillsAreTheirOwn) {
  Workspace ws;
  WriteAll(ws.Data() / "landmarks.tsv", Labelled);
  const dbc::ReadResult read = Read(ws.Data());
  ASSERT_TRUE(read.Tables) << Joined(read.Reports);
  ExpectOutlines(OutlinesOf(read.Tables->View()),
                 {{"Path", K::Path, 0xA0522D, {{0, 0}, {10, 0}, {10, 10}}},
                  {"Path", K::Path, -1, {{20, 20}, {30, 20}}},
                  {"Lych gate", K::Gate, 0x00FF00, {{5, 5}}},
                  {"Hedge", K::Hedge, 0x102030, {{1, 1}, {2, 2}}}});
}

// A name in NFC, however it was written, as every record text is.
TEST(LandmarkFiles, NamesAreKeptInNfc) {
  Workspace ws;
  // The name is written as u followed by the combining diaeresis U+0308 (bytes CC 88). The literal
  // is broken after \x88 because a hex escape takes in every hex digit that follows, and the c of
  // "cke" is one.
  WriteAll(ws.Data() / "landmarks.tsv",
           "landmark\tkind\tx\ty\nKirkyard Bru\xCC\x88"
           "cke\tother\t0\t0\n");
  const dbc::ReadResult read = Read(ws.Data());
  ASSERT_TRUE(read.Tables) << Joined(read.Reports);
  ASSERT_EQ(read.Tables->View().LandmarkCount, 1);
  // The two characters have become the single U+00FC, bytes C3 BC. This literal is broken before
  // "cke" for the same reason as the one above.
  EXPECT_STREQ(read.Tables->View().Landmarks[0].Name, "Kirkyard Br\xC3\xBC"
                                                      "cke");
}

// A cemetery may have no landmarks: its tables hold none, and the generated source compiles
// them as none (a null table, a count of 0).
TEST(LandmarkFiles, AHeaderWithAKindColumnAndNoOutlinesIsNoLandmarks) {
  // Three ways to have no outlines: a header alone, a header and a comment line, and a CSV header
  // with CRLF and its columns in another order. The kind column is what makes an empty list
  // acceptable; the case OlderLayoutHeaderOnly below shows a header without it being reported.
  for (const char *text : {"landmark\tkind\tx\ty\n", "landmark\tkind\tx\ty\n# none yet\n",
                           "x,y,kind,landmark\r\n"}) {
    SCOPED_TRACE(text);
    Workspace ws;
    // Only the third text has a comma, which decides the name it is saved under. The workspace's
    // own landmarks.tsv has to go first, so that the CSV is the one landmarks file there.
    const bool csv = std::string(text).find(',') != std::string::npos;
    if (csv)
      fs::remove(ws.Data() / "landmarks.tsv");
    WriteAll(ws.Data() / (csv ? "landmarks.csv" : "landmarks.tsv"), text);
    const dbc::ReadResult read = Read(ws.Data());
    ASSERT_TRUE(read.Tables) << Joined(read.Reports);
    EXPECT_EQ(read.Tables->View().LandmarkCount, 0);
    EXPECT_EQ(read.Tables->View().Landmarks, nullptr);
    // The checks so far read the tables in this process; this runs the tool on the same data to
    // see what it writes into the output folder.
    const RunResult run = ws.Run();
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    // The count is looked for in the header and the null pointer in the source, as the two must
    // agree: a null table is only sound beside a count of 0.
    EXPECT_NE(ReadAll(ws.Out() / "DBData.h").find("constexpr int LandmarkCount = 0;"),
              std::string::npos);
    EXPECT_NE(ReadAll(ws.Out() / "DBData.cpp").find("    nullptr, BuiltInRecords::LandmarkCount,"),
              std::string::npos);
  }
}

// The eleven landmarks of the older layout are eleven named outlines: the same outlines written
// in the layout with a kind column give the very same tables.
TEST(LandmarkFiles, TheElevenLandmarksReadAsTheirNamedOutlines) {
  // Id is the landmark's name in the older layout and serves as the outline label in the new one;
  // Name, Kind and Fill are what the older layout leaves unsaid.
  struct Fixed {
    const char *Id, *Name, *Kind, *Fill;
  };
  // In drawing order: the picket fence before the iron fence.
  const Fixed Eleven[] = {{"MeetingHouse", "Meeting house", "building", ""},
                          {"Garage", "Garage", "building", "#00ffff"},
                          {"StoneWall", "Stone wall", "wall", ""},
                          {"PicketFence", "Picket fence", "fence", ""},
                          {"IronFence", "Iron fence", "fence", "#000000"},
                          {"Driveway1", "Driveway", "road", ""},
                          {"Driveway2", "Driveway", "road", ""},
                          {"Driveway3", "Driveway", "road", ""},
                          {"Driveway4", "Driveway", "road", ""},
                          {"Driveway5", "Driveway", "road", ""},
                          {"Driveway6", "Driveway", "road", ""}};
  for (const char *source : {TW_DBC_FIXTURE_DIR, TW_DBC_REAL_DATA_DIR}) {
    SCOPED_TRACE(source);
    const dbc::Compilation older = Compile(source);
    // The older file must compile without a report, or the comparison at the end would be between
    // two failures.
    ASSERT_TRUE(older.Reports.empty()) << Joined(older.Reports);
    Workspace ws(source);
    const Sheet sheet = Sheet::FromTsv(ReadAll(ws.Data() / "landmarks.tsv"));
    // The header tells the layouts apart. The skip returns from the whole test, not just from this
    // turn of the loop, so a source that comes after it is not tried either.
    if (sheet.Lines.at(0).Fields != std::vector<std::string>{"landmark", "x", "y"})
      GTEST_SKIP() << "the records' landmarks are not in the older layout";
    // The outline column is needed here: the six driveways share a name and kind and follow one
    // another, so without labels they would merge into one outline.
    std::string text = "outline\tlandmark\tkind\tfill\tx\ty\n";
    int written = 0;
    // The outer loop goes over Eleven, so the points come out grouped in drawing order whatever
    // order the older file has its landmarks in; within a landmark they keep their file order. The
    // header is a Record too, but its first field, landmark, equals no Id.
    for (const Fixed &f : Eleven)
      for (const Sheet::Line &line : sheet.Lines)
        if (line.Record && line.Fields.at(0) == f.Id) {
          text += std::string(f.Id) + "\t" + f.Name + "\t" + f.Kind + "\t" + f.Fill + "\t" +
                  line.Fields.at(1) + "\t" + line.Fields.at(2) + "\n";
          ++written;
        }
    // More lines than landmarks means at least one outline has several points. It also stops the
    // test if the Ids matched next to nothing.
    ASSERT_GT(written, 11);
    WriteAll(ws.Data() / "landmarks.tsv", text);
    const dbc::Compilation named = Compile(ws.Data());
    EXPECT_TRUE(named.Reports.empty()) << Joined(named.Reports);
    EXPECT_EQ(named.Header, older.Header);
    // EXPECT_TRUE on the comparison, rather than EXPECT_EQ, keeps a failure from printing two
    // whole generated sources.
    EXPECT_TRUE(named.Source == older.Source) << "the tables differ from the older layout's";
  }
}

// As a spreadsheet saves it: CSV with semicolons, CRLF, a byte order mark, the columns in
// another order and one more; the same outlines as the tab-separated file.
TEST(LandmarkFiles, OutlinesSavedAsASpreadsheetReadToTheSameTables) {
  for (const std::string &text : {Outlines, Labelled}) {
    Workspace ws;
    WriteAll(ws.Data() / "landmarks.tsv", text);
    const dbc::Compilation asTsv = Compile(ws.Data());
    ASSERT_TRUE(asTsv.Reports.empty()) << Joined(asTsv.Reports);
    Sheet sheet = Sheet::FromTsv(text);
    // Outlines becomes y, x, remark, kind, landmark. The remark of record 1 is "seen; 1": it holds
    // the separator, so Csv must put it in quotes, and a reader that split inside quotes would
    // find a field too many.
    sheet.Reverse().AddColumn(2, "remark", [](int k) { return "seen; " + std::to_string(k); });
    fs::remove(ws.Data() / "landmarks.tsv");
    // The mark goes before the header's first column name, so the reader has to drop it to
    // recognise that column.
    WriteAll(ws.Data() / "landmarks.csv", ByteOrderMark + sheet.Csv(';', "\r\n"));
    const dbc::Compilation asCsv = Compile(ws.Data());
    EXPECT_TRUE(asCsv.Reports.empty()) << Joined(asCsv.Reports);
    EXPECT_TRUE(asCsv.Source == asTsv.Source) << "the tables differ from the TSV file's";
  }
}

TEST(LandmarkFiles, TheOutlinesHaveALimit) {
  Workspace ws;
  std::string text = "landmark\tkind\tx\ty\n";
  // Names that change from line to line: each line an outline of its own.
  for (int k = 0; k <= 100000; ++k)
    text += (k % 2 ? "Lair\tother\t" : "Cairn\tother\t") + std::to_string(k) + "\t0\n";
  WriteAll(ws.Data() / "landmarks.tsv", text);
  const RunResult run = ws.Run();
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(
      HasReport(run, ws.Where("landmarks.tsv", 100002), "more than 100,000 landmark outlines"))
      << run.Errors.substr(0, 2000);
  // The line that just reaches the limit must not be reported, which pins the bound from below.
  EXPECT_EQ(run.Errors.find(ws.Where("landmarks.tsv", 100001)), std::string::npos);
}

// A line in the four columns of Outlines; the coordinates default to 0 for cases whose fault lies
// elsewhere.
std::string Line(const std::string &name, const std::string &kind, const std::string &x = "0",
                 const std::string &y = "0") {
  return name + "\t" + kind + "\t" + x + "\t" + y;
}

// Lines of Labelled: name, kind, x, y, fill, outline.
std::string LabelledLine(const std::string &name, const std::string &kind,
                         const std::string &fill, const std::string &outline) {
  // An empty fill or outline still leaves its tab, so the line keeps six fields and the fault
  // reported is the one intended, not a wrong field count.
  return name + "\t" + kind + "\t0\t0\t" + fill + "\t" + outline;
}

const FaultCase LandmarkFaults[] = {
    {"UnknownKind", "landmarks.tsv", Then(Is(Outlines), LineBecomes(5, Line("Dyke", "dyke"))), 5,
     "unknown kind \"dyke\"; expected one of building, wall, fence, hedge, road, path, water, "
     "gate, other"},
    {"EmptyKind", "landmarks.tsv", Then(Is(Outlines), LineBecomes(9, Line("Burn", ""))), 9,
     "kind is empty; each line gives its landmark's kind"},
    {"LineWithoutAName", "landmarks.tsv", Then(Is(Outlines), LineBecomes(3, Line("", "building"))),
     3, "landmark is empty; each line names the landmark its point belongs to"},
    {"NameTooLong", "landmarks.tsv",
     Then(Is(Outlines), LineBecomes(9, Line(std::string(41, 'B'), "water"))), 9,
     "landmark is 41 characters long; at most 40 are allowed (a landmark's name is a line of the "
     "printed map's key)"},
    {"NameWithATrailingBlank", "landmarks.tsv",
     Then(Is(Outlines), LineBecomes(9, Line("Burn ", "water"))), 9,
     "landmark \"Burn \" has leading or trailing white space (U+0020)"},
    {"NameWithAControl", "landmarks.tsv",
     Then(Is(Outlines), LineBecomes(9, Line("Bu\x1B[2Jrn", "water"))), 9,
     "landmark holds a control character (U+001B at character 3)"},
    {"CoordinateNotANumber", "landmarks.tsv",
     Then(Is(Outlines), LineBecomes(7, Line("Driveway", "road", "0", "north"))), 7,
     "y \"north\" is not a decimal integer"},
    {"HugeCoordinate", "landmarks.tsv",
     Then(Is(Outlines), LineBecomes(4, Line("Kirk", "building", "2147483648"))), 4,
     "x 2147483648 is out of range (-2147483648..2147483647)"},
    {"FillWithoutItsHash", "landmarks.tsv",
     Then(Is(Labelled), LineBecomes(3, LabelledLine("Path", "path", "A0522D", "1"))), 3,
     "fill \"A0522D\" is not a colour written #RRGGBB, such as #A0522D; leave it empty for the "
     "kind's own"},
    {"FillNotHexadecimal", "landmarks.tsv",
     Then(Is(Labelled), LineBecomes(7, LabelledLine("Lych gate", "gate", "#00GG00", "3"))), 7,
     "fill \"#00GG00\" is not a colour written #RRGGBB"},
    {"FillByName", "landmarks.tsv",
     Then(Is(Labelled), LineBecomes(7, LabelledLine("Lych gate", "gate", "green", "3"))), 7,
     "fill \"green\" is not a colour written #RRGGBB"},
    {"TwoFillsOfOneOutline", "landmarks.tsv",
     Then(Is(Labelled), LineBecomes(4, LabelledLine("Path", "path", "#00FF00", "1"))), 4,
     "fill #00FF00 differs from #A0522D on line 3; an outline has one fill"},
    {"OutlineLabelAgainLater", "landmarks.tsv",
     Then(Is(Labelled), LineBecomes(6, LabelledLine("Path", "path", "", "1"))), 6,
     "the points of outline \"1\" must be on consecutive lines; its earlier points end on line 4"},
    {"OutlineChangesItsName", "landmarks.tsv",
     Then(Is(Labelled), LineBecomes(3, LabelledLine("Paths", "path", "", "1"))), 3,
     "outline \"1\" is landmark \"Path\" of kind path from line 2; every line of an outline names "
     "the same landmark and kind"},
    {"OutlineChangesItsKind", "landmarks.tsv",
     Then(Is(Labelled), LineBecomes(6, LabelledLine("Path", "road", "", "2"))), 6,
     "outline \"2\" is landmark \"Path\" of kind path from line 5"},
    {"OutlineLabelEmpty", "landmarks.tsv",
     Then(Is(Labelled), LineBecomes(8, LabelledLine("Hedge", "hedge", "", ""))), 8,
     "outline is empty; with an outline column each line names its outline"},
    {"FillWithoutKind", "landmarks.tsv",
     [](auto t) { return Sheet::FromTsv(t).AddColumn(3, "fill", [](int) { return ""; }).Tsv(); },
     1, "the header names fill but no kind; fill and outline belong to the layout whose header "
        "names the columns landmark, kind, x and y"},
    {"OlderLayoutHeaderOnly", "landmarks.tsv", Is("landmark\tx\ty\n"), 1,
     "the file holds no records; without a kind column it must give the eleven landmarks "
     "MeetingHouse, Garage"},
    {"KindColumnWithoutX", "landmarks.tsv",
     [](auto) { return std::string("landmark\tkind\ty\nKirk\tbuilding\t0\n"); }, 1,
     "the header has no column \"x\"; the header must name the columns landmark, x, y (and may "
     "name kind, fill, outline), separated by tabs, in any order"},
    {"FieldMissing", "landmarks.tsv",
     Then(Is(Outlines), LineBecomes(6, "Dyke\twall\t10")), 6,
     "expected 4 fields separated by single tabs (landmark<TAB>kind<TAB>x<TAB>y), found 3"},
    {"UnknownKindInCsvWithSemicolons", "landmarks.tsv",
     Then(Is(Outlines),
          Then(LineBecomes(10, Line("Driveway", "lane", "6", "6")),
               [](auto t) { return Sheet::FromTsv(t).Reverse().Csv(';', "\r\n"); })),
     10, "unknown kind \"lane\"", SavedAs::Csv},
};

// CaseName makes each Name part of a test's name, so a new case needs a Name that is unique in
// this table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(LandmarkFault, DbCompileFault, ::testing::ValuesIn(LandmarkFaults),
                         CaseName);

} // namespace
