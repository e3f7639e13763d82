// Record files as spreadsheets and editors write them: CRLF line ends, a byte order mark, CSV
// with commas or semicolons and quoted fields, columns in any order and columns the records do
// not use. Each is read to the very tables of the tab-separated fixture, or reported at its
// file, line and rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbcWorkspace.h"
#include "RuleCases.h"
#include "SheetText.h"
#include "records/compiler/RecordCompiler.h"

using namespace dbctest;

namespace {

using TextChange = std::function<std::string(const std::string &)>;

TextChange AsCsv(char separator, const std::string &lineEnd = "\n", bool quoteAll = false) {
  return [=](const std::string &t) { return Sheet::FromTsv(t).Csv(separator, lineEnd, quoteAll); };
}

// CSV with field f (from 0) of line n (from 1) holding text.
TextChange CsvWith(int n, size_t f, const std::string &text, char separator = ',') {
  return [=](const std::string &t) {
    Sheet sheet = Sheet::FromTsv(t);
    sheet.Lines.at(static_cast<size_t>(n - 1)).Fields.at(f) = text;
    return sheet.Csv(separator);
  };
}

TextChange Then(TextChange first, TextChange second) {
  return [=](const std::string &t) { return second(first(t)); };
}

// Not the fixture's own texts: these only show which record a field came from.
std::string Remark(int record) { return "seen " + std::to_string(1990 + record); }

// Read as the fixture is, to the same tables.
struct SameTablesCase {
  const char *Name;
  const char *File;
  TextChange Change;
  SavedAs Saved = SavedAs::Same;
};

void PrintTo(const SameTablesCase &c, std::ostream *os) { *os << c.Name; }

const SameTablesCase SameTablesCases[] = {
    {"CrlfLineEnds", StonesFile, [](auto t) { return EveryLineEnd(t, "\r\n"); }},
    {"CrlfWithoutALastLineEnd", "rows.tsv",
     [](auto t) {
       const std::string crlf = EveryLineEnd(t, "\r\n");
       return crlf.substr(0, crlf.size() - 2);
     }},
    {"ByteOrderMark", PeopleFile, [](auto t) { return ByteOrderMark + t; }},
    {"ByteOrderMarkAndCrlf", "cemetery.tsv",
     [](auto t) { return ByteOrderMark + EveryLineEnd(t, "\r\n"); }},
    // people.tsv holds ", Jr." and an inscription with quotes: both are quoted.
    {"CsvWithQuotedCommasAndQuotes", PeopleFile, AsCsv(','), SavedAs::Csv},
    {"CsvEveryFieldQuoted", PeopleFile, AsCsv(',', "\n", true), SavedAs::Csv},
    // stones.tsv has an empty line, kept as an empty CRLF line.
    {"CsvSemicolonsAndCrlf", StonesFile, AsCsv(';', "\r\n"), SavedAs::Csv},
    // A comma in a text needs no quotes where semicolons separate.
    {"CsvSemicolonsEveryFieldQuoted", "cemetery.tsv", AsCsv(';', "\r\n", true), SavedAs::Csv},
    {"CsvCrlfAndByteOrderMark", "landmarks.tsv",
     [](auto t) { return ByteOrderMark + AsCsv(',', "\r\n")(t); }, SavedAs::Csv},
    // A comment is skipped as it stands, a quote in it opening nothing.
    {"CsvCommentWithAQuoteAndCommas", "rows.tsv",
     Then(LineBecomes(4, "# the \"north field, surveyed 1902, "), AsCsv(',')), SavedAs::Csv},
    {"ReorderedColumns", PeopleFile, [](auto t) { return Sheet::FromTsv(t).Reverse().Tsv(); }},
    {"ReorderedColumnsCsv", StonesFile,
     [](auto t) {
       return Sheet::FromTsv(t).Reorder({5, 0, 7, 1, 6, 2, 4, 3}).Csv(',');
     },
     SavedAs::Csv},
    {"ExtraColumns", PeopleFile,
     [](auto t) {
       return Sheet::FromTsv(t).AddColumn(0, "remark", Remark).AddColumn(15, "", Remark).Tsv();
     }},
    // Columns the records do not use may be named alike, and hold what they like: line breaks
    // in quotes, bytes that are not UTF-8.
    {"ExtraColumnsNamedAlike", "landmarks.tsv",
     [](auto t) {
       return Sheet::FromTsv(t).AddColumn(1, "note", Remark).AddColumn(4, "note", Remark).Tsv();
     }},
    {"ExtraColumnWithLineBreaksCsv", PeopleFile,
     [](auto t) {
       return Sheet::FromTsv(t)
           .AddColumn(3, "remark",
                      [](int k) { return "line " + std::to_string(k) + ",\n\"more\""; })
           .Csv(';', "\r\n");
     },
     SavedAs::Csv},
    {"ExtraColumnNotUtf8", "rows.tsv",
     [](auto t) {
       return Sheet::FromTsv(t).AddColumn(2, "old", [](int) { return "\xFF\xFE"; }).Tsv();
     }},
};

class SpreadsheetFile : public ::testing::TestWithParam<SameTablesCase> {};

TEST_P(SpreadsheetFile, ReadsToTheFixturesTables) {
  static const dbc::Compilation fixture = Compile(TW_DBC_FIXTURE_DIR);
  ASSERT_TRUE(fixture.Reports.empty()) << Joined(fixture.Reports);
  const SameTablesCase &c = GetParam();
  Workspace ws;
  const std::string original = ReadAll(ws.Data() / c.File);
  Rewrite(ws, c.File, c.Change, c.Saved);
  ASSERT_NE(ReadAll(ws.Data() / (c.Saved == SavedAs::Same ? c.File : CsvName(c.File))), original);
  const dbc::Compilation read = Compile(ws.Data());
  EXPECT_TRUE(read.Reports.empty()) << Joined(read.Reports);
  EXPECT_EQ(read.Header, fixture.Header);
  EXPECT_TRUE(read.Source == fixture.Source) << "the tables differ from the fixture's";
}

INSTANTIATE_TEST_SUITE_P(Spreadsheet, SpreadsheetFile, ::testing::ValuesIn(SameTablesCases),
                         [](const ::testing::TestParamInfo<SameTablesCase> &info) {
                           return std::string(info.param.Name);
                         });

// Fixture lines as in DbCompileTest.cpp: people.tsv 6 Abbott Hannah (the quoted inscription),
// 9 Baker Mary, 10 Zeller Ruth ("Rest"), 11 Zeller Zed; rows.tsv 4 a comment.
const FaultCase SpreadsheetFaults[] = {
    {"BothTsvAndCsv", "rows.tsv", AsCsv(','), 1,
     "both rows.tsv and rows.csv are in the folder; keep one of them", SavedAs::CsvBeside},
    {"CsvQuotedTab", PeopleFile, CsvWith(9, 2, "Ma\try"), 9,
     "given holds a control character (U+0009 at character 3)", SavedAs::Csv},
    {"CsvQuotedDecimalComma", "directions.tsv", CsvWith(3, 1, "0,22495"), 3,
     "sine \"0,22495\" is not a decimal number", SavedAs::Csv},
    {"CsvQuotedSemicolon", StonesFile, CsvWith(4, 1, "1;2", ';'), 4,
     "row \"1;2\" is not a decimal integer", SavedAs::Csv},
    {"CsvQuotedLineBreak", PeopleFile, CsvWith(10, 11, "Rest\nin peace"), 10,
     "inscription holds a line break inside its quotes (the record runs on to line 11); a field "
     "is one line of text",
     SavedAs::Csv},
    {"CsvQuotedCrlfInAKey", StonesFile, CsvWith(7, 0, "C\r\n1"), 7,
     "key holds a line break inside its quotes", SavedAs::Csv},
    // Two line breaks in the first record's remark: Baker Mary's line 9 is now line 11.
    {"CsvLinesCountedPastLineBreaks", PeopleFile,
     [](auto t) {
       Sheet sheet = Sheet::FromTsv(t);
       sheet.Lines.at(8).Fields.at(0) = "9a";
       return sheet.AddColumn(14, "remark", [](int k) { return k == 1 ? "a\nb\nc" : ""; }).Csv(',');
     },
     11, "number \"9a\" is not a decimal integer", SavedAs::Csv},
    {"CsvUndoubledQuote", PeopleFile,
     Then(AsCsv(','), [](auto t) { return ReplaceIn(t, "\"\"Be still\"\"", "\"Be still\""); }), 6,
     "inscription has a quote (\") inside its quotes that is not doubled", SavedAs::Csv},
    {"CsvUnclosedQuote", "rows.tsv",
     Then(AsCsv(','), [](auto t) { return ReplaceIn(t, "2,2628,", "2,\"2628,"); }), 5,
     "the quote (\") that opens x0 is never closed; the field runs to the end of the file (line 6)",
     SavedAs::Csv},
    {"CsvLoneCarriageReturn", "landmarks.tsv",
     Then(AsCsv(','),
          [](auto t) { return ReplaceIn(t, "Garage,2688,2208", "Garage,2688\r,2208"); }),
     6, "a carriage return (\\r) stands alone in the line", SavedAs::Csv},
    {"CarriageReturnEndsNoLine", "rows.tsv",
     [](auto t) { return t.substr(0, t.size() - 1) + "\r"; }, 6,
     "a carriage return (\\r) stands alone in the line"},
    {"CsvFieldMissing", "landmarks.tsv",
     Then(AsCsv(','), [](auto t) { return ReplaceIn(t, "Garage,2688,2208", "Garage,2688"); }), 6,
     "expected 3 fields separated by commas (landmark,x,y), found 2", SavedAs::Csv},
    {"CsvSemicolonFieldMissing", StonesFile,
     Then(AsCsv(';'), [](auto t) { return ReplaceIn(t, "B1;1;60;37;2844;???;;", "B1;1;60;37"); }),
     4, "expected 8 fields separated by semicolons", SavedAs::Csv},
    {"CsvHeaderNoSeparatorKnown", "directions.tsv",
     Then(AsCsv(','), LineBecomes(1, "index|sine|cosine")), 1,
     "the header has no columns \"index\", \"sine\" and \"cosine\"; the header must name the "
     "columns index, sine, cosine, separated by commas or semicolons, in any order",
     SavedAs::Csv},
    {"CsvMissingColumn", "landmarks.tsv", Then(AsCsv(';'), LineBecomes(1, "landmark;x")), 1,
     "the header has no column \"y\"", SavedAs::Csv},
    {"CsvLineBreakInTheHeader", "cemetery.tsv",
     Then(AsCsv(','), LineBecomes(1, "\"key\nx\",value")), 1,
     "column 1 of the header holds a line break inside its quotes", SavedAs::Csv},
    {"MissingColumns", "directions.tsv", LineBecomes(1, "cosine\tindex"), 1,
     "the header has no column \"sine\""},
    {"ColumnNamedTwice", "rows.tsv", LineBecomes(1, "row\tx0\ty0\tdirection\trow"), 1,
     "the header names the column \"row\" more than once (columns 1 and 5); each column is named "
     "once"},
    {"ColumnNamedTwiceCsv", "landmarks.tsv", Then(AsCsv(','), LineBecomes(1, "x,landmark,x,y")), 1,
     "the header names the column \"x\" more than once (columns 1 and 3)", SavedAs::Csv},
    // With the columns reversed a fault still names its own column.
    {"ReorderedColumnsNameTheirField", PeopleFile,
     Then(LineBecomes(11, PersonLine("4294967296", "Zeller", "Zed", "-")),
          [](auto t) { return Sheet::FromTsv(t).Reverse().Tsv(); }),
     11, "number 4294967296 is out of range (1..4294967295)"},
    // Found by fuzzing: a line too short to reach the key's column still names its stone.
    {"ReorderedColumnsLineTooShortForTheKey", StonesFile,
     Then([](auto t) { return Sheet::FromTsv(t).Reverse().Tsv(); },
          [](auto t) { return ReplaceIn(t, "\t\t???\t2844\t37\t60\t1\tB1", "\t\t???"); }),
     4, "expected 8 fields separated by single tabs (as many as the header names), found 3"},
    {"ExtraColumnFieldMissing", StonesFile,
     Then([](auto t) { return Sheet::FromTsv(t).AddColumn(8, "remark", Remark).Tsv(); },
          [](auto t) { return ReplaceIn(t, "B1\t1\t60\t37\t2844\t???\t\t\t", "B1\t1\t60\t37"); }),
     4, "expected 9 fields separated by single tabs (as many as the header names), found 4"},
    {"EmptyCsv", "rows.tsv", [](auto) { return std::string(); }, 1,
     "the file is empty; the first line must be the header \"row,x0,y0,direction\"", SavedAs::Csv},
    // Byte order marks elsewhere than at the file's start, and files of another encoding.
    {"SecondByteOrderMark", PeopleFile, [](auto t) { return ByteOrderMark + ByteOrderMark + t; }, 1,
     "the header has no column \"number\" (it starts with a second byte order mark)"},
    {"ByteOrderMarkOnALine", StonesFile, LineBecomes(7, ByteOrderMark + "C1\t3\t0\t0\t0\t\t\t"), 7,
     "key holds a byte order mark (U+FEFF at character 1)"},
    {"ByteOrderMarkInAText", PeopleFile,
     [](auto t) { return ReplaceIn(t, "\tMary\t", "\tMa" + ByteOrderMark + "ry\t"); }, 9,
     "given holds a byte order mark (U+FEFF at character 3)"},
    {"Utf16", "directions.tsv", [](auto) { return std::string("\xFF\xFEi\0n\0", 6); }, 1,
     "the file is UTF-16 (it starts with a UTF-16 byte order mark); save it as UTF-8"},
    {"Utf16Csv", "directions.tsv", [](auto) { return std::string("\xFE\xFF\0i\0n", 6); }, 1,
     "the file is UTF-16", SavedAs::Csv},
};

INSTANTIATE_TEST_SUITE_P(SpreadsheetFault, DbCompileFault, ::testing::ValuesIn(SpreadsheetFaults),
                         CaseName);

// A whole record set saved from a spreadsheet: every file CSV with a byte order mark and CRLF
// line ends, commas in some files and semicolons in others, the columns reversed and a remark
// column put in (one remark on two lines). Its tables are those of the tab-separated files.
TEST(SpreadsheetFiles, AWholeSetAsCsvReadsToTheTablesOfItsTsvFiles) {
  for (const char *source : {TW_DBC_MULTISCRIPT_DIR, TW_DBC_REAL_DATA_DIR}) {
    SCOPED_TRACE(source);
    const dbc::Compilation asTsv = Compile(source);
    ASSERT_TRUE(asTsv.Reports.empty()) << Joined(asTsv.Reports);
    Workspace ws(source);
    int converted = 0;
    for (const char *stem : dbc::RecordFileStems) {
      const fs::path tsv = ws.Data() / (std::string(stem) + ".tsv");
      Sheet sheet = Sheet::FromTsv(ReadAll(tsv));
      sheet.Reverse().AddColumn(1, "remark", [](int k) {
        return k == 2 ? "two lines,\n\"quoted\"" : "seen; " + std::to_string(k);
      });
      WriteAll(fs::path(tsv).replace_extension(".csv"),
               ByteOrderMark + sheet.Csv(converted++ % 2 ? ';' : ',', "\r\n"));
      fs::remove(tsv);
    }
    const dbc::Compilation asCsv = Compile(ws.Data());
    EXPECT_TRUE(asCsv.Reports.empty()) << Joined(asCsv.Reports);
    EXPECT_EQ(asCsv.Header, asTsv.Header);
    EXPECT_TRUE(asCsv.Source == asTsv.Source) << "the tables differ from the TSV files'";
    EXPECT_FALSE(asCsv.Source.empty());
  }
}

} // namespace
