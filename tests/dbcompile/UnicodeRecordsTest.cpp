// Record texts in any script: kept in NFC, measured in characters, names in collation order
// and people put in order by the compiler. Read in memory through dbc::ReadRecords, the
// reader the build and the folder read at start share.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DbcWorkspace.h"
#include "records/compiler/OwnedTables.h"
#include "records/compiler/RecordCompiler.h"

using namespace dbctest;

namespace {

using Strings = std::vector<std::string>;

enum Dict { Family, Given, Addition };

dbc::ReadResult Read(const Workspace &ws) {
  const fs::path dir = ws.Data();
  return dbc::ReadRecords(dir, [&](const char *name) { return dbc::LoadFile(dir / name); });
}

std::string Reports(const dbc::ReadResult &read) {
  std::string all;
  for (const std::string &r : read.Reports)
    all += r + '\n';
  return all;
}

// A dictionary without the empty entry and the first skip entries.
Strings Entries(const dbc::OwnedTables &t, Dict dict, size_t skip = 0) {
  const std::vector<std::string> &texts = t.Texts[dict];
  return Strings(texts.begin() + 1 + std::min(skip, texts.size() - 1), texts.end());
}

std::vector<uint32_t> Numbers(const dbc::OwnedTables &t) {
  std::vector<uint32_t> numbers;
  for (const TPersonRec &p : t.People)
    numbers.push_back(p.PersonNumber);
  return numbers;
}

std::vector<std::string> FamiliesOfPeople(const dbc::OwnedTables &t) {
  std::vector<std::string> names;
  for (const TPersonRec &p : t.People)
    names.push_back(t.Texts[Family][p.FamilyIndex]);
  return names;
}

// One person of the given family for each name, numbered from 100.
std::vector<std::string> PeopleOf(const std::vector<std::string> &families) {
  std::vector<std::string> lines;
  for (size_t k = 0; k < families.size(); ++k)
    lines.push_back(PersonLine(std::to_string(100 + k), families[k], "", "-"));
  return lines;
}

constexpr int Placeholders = 3; // in the fixture's cemetery.tsv

TEST(UnicodeRecords, CanonicallyEquivalentSpellingsBecomeOneComposedEntry) {
  Workspace ws;
  // Zoë written decomposed on the stone and for Ruth, composed for Zed; the Hangul syllable
  // 가 as jamo and as one character; a stone key decomposed in stones.tsv, composed in
  // people.tsv.
  ws.ReplaceLine(StonesFile, 6, "B2\t2\t10\t5\t-1464\tZoe\xCC\x88\t\t(illegible)");
  ws.ReplaceLine(StonesFile, 7,
                 "O\xCC\x88"
                 "1\t3\t0\t0\t0\t\t\t");
  ws.ReplaceLine(PeopleFile, 10, PersonLine("10", "Zoe\xCC\x88", "\xE1\x84\x80\xE1\x85\xA1", "B2"));
  ws.ReplaceLine(PeopleFile, 11,
                 PersonLine("4294967295", "Zo\xC3\xAB", "\xEA\xB0\x80",
                            "\xC3\x96"
                            "1"));
  const dbc::ReadResult read = Read(ws);
  ASSERT_TRUE(read.Tables) << Reports(read);
  const dbc::OwnedTables &t = *read.Tables;

  const Strings families = Entries(t, Family, Placeholders);
  EXPECT_EQ(std::count(families.begin(), families.end(), "Zo\xC3\xAB"), 1);
  EXPECT_EQ(std::count(families.begin(), families.end(), "Zoe\xCC\x88"), 0);
  EXPECT_EQ(std::count(families.begin(), families.end(), "Zeller"), 0);
  const Strings given = Entries(t, Given);
  EXPECT_EQ(std::count(given.begin(), given.end(), "\xEA\xB0\x80"), 1);
  EXPECT_EQ(std::count(given.begin(), given.end(), "\xE1\x84\x80\xE1\x85\xA1"), 0);

  const TPersonRec &ruth = t.People[t.People.size() - 2], &zed = t.People.back();
  ASSERT_EQ(ruth.PersonNumber, 10u);
  ASSERT_EQ(zed.PersonNumber, 4294967295u);
  EXPECT_EQ(ruth.FamilyIndex, zed.FamilyIndex);
  EXPECT_EQ(ruth.GivenIndex, zed.GivenIndex);
  EXPECT_EQ(t.Stones[3].FamilyIndex1, zed.FamilyIndex);
  EXPECT_EQ(zed.StoneIndex, 4) << "Ö1 matches O\xCC\x88"
                                  "1";
  EXPECT_STREQ(t.View().StoneKeys[4], "\xC3\x96"
                                      "1")
      << "the key is kept composed";
}

// Texts the checks must let through, and how they are kept.
TEST(UnicodeRecords, PrintableTextOfAnyScriptIsKept) {
  struct Case {
    const char *Name;
    std::string Written, Kept;
  };
  const Case cases[] = {
      // Joiners shape Devanagari and Persian words; they are format characters, not controls.
      {"ZeroWidthJoiner", "\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8D\xE0\xA4\xB7",
       "\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8D\xE0\xA4\xB7"},
      {"ZeroWidthNonJoiner", "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xAE\xD9\x88\xD8\xA7\xD9\x87\xD9\x85",
       "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xAE\xD9\x88\xD8\xA7\xD9\x87\xD9\x85"},
      {"InnerNoBreakSpace",
       "van\xC2\xA0"
       "Doren",
       "van\xC2\xA0"
       "Doren"},
      {"BeyondTheBasicPlane", "\xF0\xA0\xAE\xB7\xE9\x87\x8E", "\xF0\xA0\xAE\xB7\xE9\x87\x8E"},
      {"GreekWithBreathing",
       "\xE1\xBC\x88\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB1\xCE\xBD\xCE\xB4\xCF\x81"
       "\xCE\xBF\xCF\x82",
       "\xE1\xBC\x88\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB1\xCE\xBD\xCE\xB4\xCF\x81\xCE\xBF\xCF\x82"},
      // NFC: decomposed e + acute becomes é; a singleton (the Ångström sign) becomes Å.
      {"Decomposed", "Rene\xCC\x81", "Ren\xC3\xA9"},
      {"Singleton",
       "\xE2\x84\xAB"
       "ngstr\xC3\xB6m",
       "\xC3\x85ngstr\xC3\xB6m"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    Workspace ws;
    ws.ReplaceLine(PeopleFile, 11, PersonLine("42", c.Written, c.Written, "-"));
    const dbc::ReadResult read = Read(ws);
    ASSERT_TRUE(read.Tables) << Reports(read);
    const Strings families = Entries(*read.Tables, Family, Placeholders);
    EXPECT_NE(std::find(families.begin(), families.end(), c.Kept), families.end());
    const Strings given = Entries(*read.Tables, Given);
    EXPECT_NE(std::find(given.begin(), given.end(), c.Kept), given.end());
  }
}

TEST(UnicodeRecords, LengthBoundsCountCharactersNotBytes) {
  auto times = [](const std::string &piece, int n) {
    std::string out;
    for (int k = 0; k < n; ++k)
      out += piece;
    return out;
  };
  struct Case {
    const char *Name;
    std::string Family;
    int Characters; // after NFC; family names take 24
  };
  const Case cases[] = {
      {"24 CJK (72 bytes)", times("\xE5\xB1\xB1", 24), 24},
      {"25 CJK", times("\xE5\xB1\xB1", 25), 25},
      {"24 two-byte letters", "\xC3\x98" + times("vreb\xC3\xB8", 4) + "\xC3\xB8\xC3\xB8\xC3\xB8",
       24},
      {"24 beyond the basic plane (96 bytes, 48 UTF-16 units)", times("\xF0\xA0\xAE\xB7", 24), 24},
      {"24 after NFC, 48 code points written", times("e\xCC\x81", 24), 24},
      {"25 after NFC", times("e\xCC\x81", 25), 25},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    Workspace ws;
    ws.ReplaceLine(PeopleFile, 11, PersonLine("42", c.Family, "Zed", "-"));
    const dbc::ReadResult read = Read(ws);
    if (c.Characters <= 24) {
      EXPECT_TRUE(read.Tables) << Reports(read);
    } else {
      ASSERT_EQ(read.Reports.size(), 1u) << Reports(read);
      EXPECT_NE(read.Reports[0].find("people.tsv:11: family is " + std::to_string(c.Characters) +
                                     " characters long; at most 24 are allowed"),
                std::string::npos)
          << read.Reports[0];
    }
  }
}

TEST(UnicodeRecords, NamesFollowTheRootCollation) {
  Workspace ws;
  // Shuffled; the fixture adds Abbott, Baker, Ó Briain and Zeller.
  ws.AppendLines(PeopleFile,
                 PeopleOf({"\xE5\xB1\xB1\xE7\x94\xB0", "Zoe", "M\xC3\xBCller", "Oakes", "Owen",
                           "\xE1\xBC\x88\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB1\xCE\xBD\xCE\xB4\xCF\x81"
                           "\xCE\xBF\xCF\x82",
                           "Zola", "Nash", "O'Neil", "\xC3\x98vreb\xC3\xB8", "Mann", "Zo\xC3\xAB",
                           "Nakamura", "Murphy", "\xC3\x96stberg"}));
  const dbc::ReadResult read = Read(ws);
  ASSERT_TRUE(read.Tables) << Reports(read);
  // Accents, strokes and case only break ties between letters (Müller among the M's, Ó and Ø
  // among the O's, Zoë after Zoe); a blank sorts before an apostrophe and both before letters;
  // Latin before Greek before Han. Checked against ICU 72's root collation.
  const Strings expected = {"Abbott",
                            "Baker",
                            "Mann",
                            "M\xC3\xBCller",
                            "Murphy",
                            "Nakamura",
                            "Nash",
                            "\xC3\x93 Briain",
                            "O'Neil",
                            "Oakes",
                            "\xC3\x96stberg",
                            "\xC3\x98vreb\xC3\xB8",
                            "Owen",
                            "Zeller",
                            "Zoe",
                            "Zo\xC3\xAB",
                            "Zola",
                            "\xE1\xBC\x88\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB1\xCE\xBD\xCE\xB4\xCF\x81"
                            "\xCE\xBF\xCF\x82",
                            "\xE5\xB1\xB1\xE7\x94\xB0"};
  EXPECT_EQ(Entries(*read.Tables, Family, Placeholders), expected);
  // The placeholders keep cemetery.tsv's order in front, and the people follow the families.
  EXPECT_EQ(std::vector<std::string>(read.Tables->Texts[Family].begin() + 1,
                                     read.Tables->Texts[Family].begin() + 1 + Placeholders),
            (Strings{"(date only)", "(illegible)", "???"}));
  const std::vector<std::string> families = FamiliesOfPeople(*read.Tables);
  std::vector<std::string> named(families.begin() + 1 + Placeholders, families.end());
  named.erase(std::unique(named.begin(), named.end()), named.end());
  EXPECT_EQ(named, expected);
}

TEST(UnicodeRecords, SwedishCollationPutsODiaeresisAndOStrokeAfterZ) {
  const std::vector<std::string> added = {"Zola", "\xC3\x96stberg", "Oakes",
                                          "\xC3\x98vreb\xC3\xB8"};
  {
    SCOPED_TRACE("root");
    Workspace ws;
    ws.AppendLines(PeopleFile, PeopleOf(added));
    const dbc::ReadResult read = Read(ws);
    ASSERT_TRUE(read.Tables) << Reports(read);
    EXPECT_EQ(Entries(*read.Tables, Family, Placeholders),
              (Strings{"Abbott", "Baker", "\xC3\x93 Briain", "Oakes", "\xC3\x96stberg",
                       "\xC3\x98vreb\xC3\xB8", "Zeller", "Zola"}));
  }
  {
    SCOPED_TRACE("sv");
    Workspace ws;
    ws.AppendLines(PeopleFile, PeopleOf(added));
    ws.AppendLines("cemetery.tsv", {"collation\tsv"});
    const dbc::ReadResult read = Read(ws);
    ASSERT_TRUE(read.Tables) << Reports(read);
    EXPECT_EQ(Entries(*read.Tables, Family, Placeholders),
              (Strings{"Abbott", "Baker", "\xC3\x93 Briain", "Oakes", "Zeller", "Zola",
                       "\xC3\x96stberg", "\xC3\x98vreb\xC3\xB8"}));
    const std::vector<std::string> families = FamiliesOfPeople(*read.Tables);
    EXPECT_EQ(families.back(), "\xC3\x98vreb\xC3\xB8");
    EXPECT_EQ(families[families.size() - 2], "\xC3\x96stberg");
  }
}

// people.tsv may come in any order: the compiler sorts by family, then given name, and people
// of one name keep their order in the file.
TEST(UnicodeRecords, PeopleAreSortedByTheCompiler) {
  Workspace ws;
  std::vector<std::string> lines = ReadLines(ws.Data() / PeopleFile);
  // Three more Abbotts; byte order would put Émile after Eve.
  lines.push_back(PersonLine("20", "Abbott", "Eve", "-"));
  lines.push_back(PersonLine("21", "Abbott", "Emma", "-"));
  lines.push_back(PersonLine("22", "Abbott", "\xC3\x89mile", "-"));
  std::reverse(lines.begin() + 1, lines.end());
  WriteLines(ws.Data() / PeopleFile, lines);
  const dbc::ReadResult read = Read(ws);
  ASSERT_TRUE(read.Tables) << Reports(read);
  // 7 has no name, 3, 12 and 2 the placeholders; John Abbott 4 and 5 (", Jr.") keep the
  // reversed file's order.
  EXPECT_EQ(Numbers(*read.Tables),
            (std::vector<uint32_t>{7, 3, 12, 2, 22, 21, 20, 1, 4, 5, 9, 6, 10, 4294967295u}));
  EXPECT_EQ(Entries(*read.Tables, Given, 2),
            (Strings{"\xC3\x89mile", "Emma", "Eve", "Hannah", "John", "Mary", "Ruth", "Zed"}));
}

} // namespace
