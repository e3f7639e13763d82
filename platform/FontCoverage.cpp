/*
 * Gathers the distinct characters of many texts, finds those that no available font draws, and
 * turns them into script names and package names to show a person. TTextCharacters keeps one bit
 * for each code point, so repeated characters cost no extra memory and come out once, in ascending
 * order. That list goes to CharactersWithoutFont, which drops the invisible characters and asks
 * the font about the rest. DescribeMissingCharacters then groups what is left by script through
 * the ScriptFonts table. A script absent from the table is still reported, by code and with a
 * general package.
 */
#include "platform/FontCoverage.h"

#include <QFont>
#include <QFontMetrics>

namespace {

// One past the last Unicode code point, U+10FFFF, so a valid character is strictly below it.
constexpr char32_t CodePointCount = 0x110000;

struct TScriptFonts {
  QChar::Script Script;
  const char *Name;
  const char *Package;
};

// Debian 12: fonts-noto-core has a family for every script but the four of
// China, Japan and Korea, which fonts-noto-cjk holds.
constexpr const char *Core = "fonts-noto-core";
constexpr const char *Cjk = "fonts-noto-cjk";
constexpr TScriptFonts ScriptFonts[] = {
    {QChar::Script_Latin, "Latin", Core},
    {QChar::Script_Greek, "Greek", Core},
    {QChar::Script_Cyrillic, "Cyrillic", Core},
    {QChar::Script_Armenian, "Armenian", Core},
    {QChar::Script_Hebrew, "Hebrew", Core},
    {QChar::Script_Arabic, "Arabic", Core},
    {QChar::Script_Syriac, "Syriac", Core},
    {QChar::Script_Thaana, "Thaana", Core},
    {QChar::Script_Devanagari, "Devanagari", Core},
    {QChar::Script_Bengali, "Bengali", Core},
    {QChar::Script_Gurmukhi, "Gurmukhi", Core},
    {QChar::Script_Gujarati, "Gujarati", Core},
    {QChar::Script_Oriya, "Oriya", Core},
    {QChar::Script_Tamil, "Tamil", Core},
    {QChar::Script_Telugu, "Telugu", Core},
    {QChar::Script_Kannada, "Kannada", Core},
    {QChar::Script_Malayalam, "Malayalam", Core},
    {QChar::Script_Sinhala, "Sinhala", Core},
    {QChar::Script_Thai, "Thai", Core},
    {QChar::Script_Lao, "Lao", Core},
    {QChar::Script_Tibetan, "Tibetan", Core},
    {QChar::Script_Myanmar, "Myanmar", Core},
    {QChar::Script_Georgian, "Georgian", Core},
    {QChar::Script_Ethiopic, "Ethiopic", Core},
    {QChar::Script_Cherokee, "Cherokee", Core},
    {QChar::Script_CanadianAboriginal, "Canadian Syllabics", Core},
    {QChar::Script_Ogham, "Ogham", Core},
    {QChar::Script_Runic, "Runic", Core},
    {QChar::Script_Khmer, "Khmer", Core},
    {QChar::Script_Mongolian, "Mongolian", Core},
    {QChar::Script_Yi, "Yi", Core},
    {QChar::Script_Tagalog, "Tagalog", Core},
    {QChar::Script_Coptic, "Coptic", Core},
    {QChar::Script_Tifinagh, "Tifinagh", Core},
    {QChar::Script_Nko, "N'Ko", Core},
    {QChar::Script_Balinese, "Balinese", Core},
    {QChar::Script_Javanese, "Javanese", Core},
    {QChar::Script_Sundanese, "Sundanese", Core},
    {QChar::Script_OlChiki, "Ol Chiki", Core},
    {QChar::Script_Vai, "Vai", Core},
    {QChar::Script_Bamum, "Bamum", Core},
    {QChar::Script_Adlam, "Adlam", Core},
    {QChar::Script_Cham, "Cham", Core},
    {QChar::Script_TaiLe, "Tai Le", Core},
    {QChar::Script_NewTaiLue, "New Tai Lue", Core},
    {QChar::Script_TaiTham, "Tai Tham", Core},
    {QChar::Script_TaiViet, "Tai Viet", Core},
    {QChar::Script_Lisu, "Lisu", Core},
    {QChar::Script_MeeteiMayek, "Meetei Mayek", Core},
    {QChar::Script_Chakma, "Chakma", Core},
    {QChar::Script_Han, "Han (Chinese)", Cjk},
    {QChar::Script_Hiragana, "Hiragana", Cjk},
    {QChar::Script_Katakana, "Katakana", Cjk},
    {QChar::Script_Hangul, "Hangul", Cjk},
    {QChar::Script_Bopomofo, "Bopomofo", Cjk},
};

// Null means the script is not in the table; both callers have a fallback for that.
const TScriptFonts *FindScript(QChar::Script Script) {
  for (const TScriptFonts &S : ScriptFonts)
    if (S.Script == Script)
      return &S;
  return nullptr;
}

// A character of no named script is told by its code; a few are enough.
constexpr int MostCodesNamed = 3;

} // namespace

// 0x110000 / 64 is 17408 words, all zero at first, about 136 KB whatever the amount of text.
// Insert does not check its index, so both adding methods must refuse codes from CodePointCount
// up.
TTextCharacters::TTextCharacters() : FSeen(CodePointCount / 64) {}

void TTextCharacters::AddUtf8(std::string_view Text) {
  const auto *P = reinterpret_cast<const unsigned char *>(Text.data());
  const auto *End = P + Text.size();
  while (P < End) {
    const unsigned char Lead = *P;
    if (Lead < 0x80) {
      Insert(Lead);
      ++P;
      continue;
    }
    int More;
    char32_t C;
    // The smallest code that needs a sequence of this length. The bytes C0 80 decode to 0, which
    // is below 0x80, so they are refused as overlong.
    char32_t Least;
    if ((Lead & 0xE0) == 0xC0) {
      More = 1, C = Lead & 0x1F, Least = 0x80;
    } else if ((Lead & 0xF0) == 0xE0) {
      More = 2, C = Lead & 0x0F, Least = 0x800;
    } else if ((Lead & 0xF8) == 0xF0) {
      More = 3, C = Lead & 0x07, Least = 0x10000;
    } else {
      ++P;
      continue;
    }
    // Counts the lead byte too, so a whole sequence ends with Taken at More + 1. The bytes E2 82
    // AC start with C = 2, become 0x82 and then 0x20AC, with Taken at 3. The end of the text is
    // tested before each byte is read, so a sequence cut off there stops short and is refused.
    int Taken = 1;
    while (Taken <= More && P + Taken < End && (P[Taken] & 0xC0) == 0x80)
      C = (C << 6) | (P[Taken++] & 0x3F);
    // A short, overlong or out-of-range sequence gives no character; its
    // lead byte alone is passed over and reading goes on after it.
    if (Taken != More + 1 || C < Least || C >= CodePointCount || (C >= 0xD800 && C < 0xE000)) {
      ++P;
      continue;
    }
    Insert(C);
    P += Taken;
  }
}

void TTextCharacters::Add(QStringView Text) {
  // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is entered as one code and not as
  // two halves.
  for (const char32_t C : Text.toUcs4())
    if (C < CodePointCount)
      Insert(C);
}

std::vector<char32_t> TTextCharacters::Characters() const {
  std::vector<char32_t> Out;
  // Each round takes the lowest set bit, then Bits & (Bits - 1) clears it, so the work follows the
  // number of characters found. Bit 1 of word 1 gives 65, the letter A. The loop ends at zero, for
  // which __builtin_ctzll is undefined.
  for (size_t W = 0; W < FSeen.size(); ++W)
    for (uint64_t Bits = FSeen[W]; Bits != 0; Bits &= Bits - 1)
      Out.push_back(char32_t(W * 64 + size_t(__builtin_ctzll(Bits))));
  return Out;
}

bool IsInvisibleCharacter(char32_t C) {
  // Private use and unassigned characters are not among these categories, so unless listed below
  // they count as visible and are looked up in the font.
  switch (QChar::category(C)) {
  case QChar::Other_Control:
  case QChar::Other_Format:
  case QChar::Other_Surrogate:
  case QChar::Separator_Space:
  case QChar::Separator_Line:
  case QChar::Separator_Paragraph:
    return true;
  default:
    break;
  }
  // Unicode's other default-ignorable characters: the combining grapheme
  // joiner, Hangul fillers, Khmer inherent vowels, variation selectors and
  // the reserved ignorable ranges.
  return C == 0x034F || C == 0x115F || C == 0x1160 || C == 0x17B4 || C == 0x17B5 ||
         (C >= 0x180B && C <= 0x180F) || C == 0x3164 || (C >= 0xFE00 && C <= 0xFE0F) ||
         C == 0xFFA0 || (C >= 0xFFF0 && C <= 0xFFF8) || (C >= 0xE0000 && C <= 0xE0FFF);
}

std::vector<char32_t> CharactersWithoutFont(const std::vector<char32_t> &Characters,
                                            const QFont &Font) {
  // inFontUcs4 asks the font engine Qt draws the character's script with,
  // fallbacks included, and says no for the engine that draws only boxes
  // (Qt's choice for a script no installed font has); the glyphs of a laid
  // out text would not tell that box from a real glyph.
  const QFontMetrics Metrics(Font);
  std::vector<char32_t> Missing;
  for (const char32_t C : Characters)
    if (!IsInvisibleCharacter(C) && !Metrics.inFontUcs4(C))
      Missing.push_back(C);
  return Missing;
}

const char *FontPackageFor(QChar::Script Script) {
  const TScriptFonts *S = FindScript(Script);
  return S ? S->Package : "fonts-noto";
}

// Names and packages keep the order in which they are first met in Missing. Codes counts
// characters without a table entry, not distinct names, so the input should hold each character
// once.
TMissingFonts DescribeMissingCharacters(const std::vector<char32_t> &Missing) {
  TMissingFonts Out;
  int Codes = 0;
  for (const char32_t C : Missing) {
    const QChar::Script Script = QChar::script(C);
    const TScriptFonts *S = FindScript(Script);
    QString Name;
    if (S) {
      Name = QString::fromUtf8(S->Name);
    } else if (++Codes <= MostCodesNamed) {
      // At least four hexadecimal digits, padded with zeros: 0xE000 gives U+E000 and 0x1F600 gives
      // U+1F600.
      Name = QStringLiteral("U+%1").arg(uint(C), 4, 16, QLatin1Char('0')).toUpper();
    } else if (Codes == MostCodesNamed + 1) {
      // Only the fourth such character adds the ellipsis. With U+E000 to U+E005 missing, the list
      // reads U+E000, U+E001, U+E002 and an ellipsis; the last two leave Name empty and add
      // nothing.
      Name = QString(QChar(0x2026));
    }
    if (!Name.isEmpty() && !Out.Scripts.contains(Name))
      Out.Scripts << Name;
    // Done even when Name is empty, so the package is listed for characters past the naming limit
    // too.
    const QString Package = QString::fromUtf8(FontPackageFor(Script));
    if (!Out.Packages.contains(Package))
      Out.Packages << Package;
  }
  return Out;
}
