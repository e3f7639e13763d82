// Which characters of some texts no installed font draws: the distinct
// characters of UTF-8 texts, the invisible ones that need no font, a
// character no font has (found on this machine, or the case skips), and the
// packages named for what is missing.
#include <string>
#include <vector>

#include <QFont>
#include <gtest/gtest.h>

#include "FontOracle.h"
#include "platform/FontCoverage.h"

namespace {

std::string Utf8(char32_t C) { return QString::fromUcs4(&C, 1).toStdString(); }

QString Code(char32_t C) {
  return QStringLiteral("U+%1").arg(uint(C), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TEST(FontCoverage, EachCharacterOnceInCodePointOrder) {
  TTextCharacters Seen;
  Seen.AddUtf8(u8"Zoë");
  Seen.AddUtf8(u8"Zoë כהן");
  Seen.Add(u"\U00020000Z");
  const std::vector<char32_t> Expected = {U' ', U'Z', U'o', 0xEB, 0x5D4, 0x5DB, 0x5DF, 0x20000};
  EXPECT_EQ(Seen.Characters(), Expected);
}

TEST(FontCoverage, BytesThatAreNotUtf8GiveNoCharacter) {
  const struct {
    const char *Bytes;
    std::vector<char32_t> Characters;
  } Cases[] = {
      {"a\xFF"
       "b",
       {U'a', U'b'}},
      {"\xC3", {}}, // cut short at the end
      {"\xC3"
       "A",
       {U'A'}}, // a lead byte without its follower
      {"\xF0\x9F\x98"
       "x",
       {U'x'}},                         // cut short before a letter
      {"\xC1\xBF", {}},                 // overlong
      {"\xE0\x80\x80", {}},             // overlong
      {"\xED\xA0\x80", {}},             // a surrogate
      {"\xF4\x90\x80\x80", {}},         // past the last code point
      {"\xF4\x8F\xBF\xBF", {0x10FFFF}}, // the last code point
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Bytes);
    TTextCharacters Seen;
    Seen.AddUtf8(Case.Bytes);
    EXPECT_EQ(Seen.Characters(), Case.Characters);
  }
}

TEST(FontCoverage, LettersWithAFontAndInvisibleCharactersAreNotMissing) {
  // Joiners, direction isolates, a soft hyphen, variation selectors, a
  // combining grapheme joiner and a tab have no glyph; Qt says no font has
  // some of them, which must not count.
  const char *Texts[] = {u8"Müller",        u8"Anna\u200DBerg",
                         u8"O\u200CNeil",   u8"\u2066Zoë\u2069 \u2067x\u2069 \u2068y\u2069",
                         u8"\u200EA\u200F", u8"Sieg\u00ADfried",
                         u8"A\uFE0F",       u8"B\U000E0100",
                         u8"C\u034F\t"};
  TTextCharacters Seen;
  for (const char *T : Texts)
    Seen.AddUtf8(T);
  for (const char32_t C : Seen.Characters()) {
    if (!IsInvisibleCharacter(C)) {
      ASSERT_TRUE(SomeFamilyHas(C)) << Code(C).toStdString() << " has no font on this machine";
    }
  }
  EXPECT_EQ(CharactersWithoutFont(Seen.Characters(), QFont()), std::vector<char32_t>());
}

// A private-use character; Thai; Devanagari, whose script Qt draws with an
// engine of boxes (real glyph numbers) when no font has it.
class CharacterWithoutAnyFont : public ::testing::TestWithParam<char32_t> {};

TEST_P(CharacterWithoutAnyFont, IsFoundAmongCoveredLetters) {
  char32_t C = GetParam();
  if (C == 0xE000)
    C = PrivateUseWithoutFont();
  if (C == 0)
    GTEST_SKIP() << "every private-use character has a font on this machine";
  if (SomeFamilyHas(C))
    GTEST_SKIP() << Code(C).toStdString() << " has a font on this machine";
  TTextCharacters Seen;
  Seen.AddUtf8("Ann " + Utf8(C) + u8"\u200D" + Utf8(C));
  Seen.AddUtf8("Berg");
  EXPECT_EQ(CharactersWithoutFont(Seen.Characters(), QFont()), std::vector<char32_t>{C});
}

INSTANTIATE_TEST_SUITE_P(Scripts, CharacterWithoutAnyFont,
                         ::testing::Values(char32_t(0xE000), char32_t(0x0E01), char32_t(0x0915)));

TEST(FontCoverage, MissingScriptsAreNamedWithTheirPackages) {
  const TMissingFonts M = DescribeMissingCharacters(
      {0x0915, 0x0E01, 0x0E02, 0x3042, 0x4E00, 0xE000, 0xE001, 0xE002, 0xE003, 0xF8FF});
  EXPECT_EQ(M.Scripts, (QStringList{"Devanagari", "Thai", "Hiragana", "Han (Chinese)", "U+E000",
                                    "U+E001", "U+E002", QString(QChar(0x2026))}));
  EXPECT_EQ(M.Packages, (QStringList{"fonts-noto-core", "fonts-noto-cjk", "fonts-noto"}));
  EXPECT_TRUE(DescribeMissingCharacters({}).IsEmpty());
}
