/*
 * Answers the questions about UTF-8 text that reading and sorting records raise: is it valid, does
 * it hold characters a field may not have, what is its NFC form, how does it look in a message and
 * where does it sort. ICU supplies the character data, the normalising and the collation, and pure
 * ASCII takes short cuts around much of that. Positions in faults count from 1, and a character
 * here is one code point. FindUtf8Fault should come first: several of the others give meaningful
 * answers only for valid UTF-8.
 */
#include "records/compiler/UnicodeText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

namespace dbc {

// ORs all bytes together and looks at the top bits once at the end, which stays clear only if no
// byte is 0x80 or more. Empty text counts as ASCII.
bool IsAscii(std::string_view text) {
  // Eight bytes at a time: asked of every field of a large set.
  const char *at = text.data();
  size_t left = text.size();
  uint64_t seen = 0;
  for (; left >= 8; at += 8, left -= 8) {
    uint64_t word;
    // memcpy, because the text may start at any address and a direct 64-bit read needs an aligned
    // one.
    std::memcpy(&word, at, 8);
    seen |= word;
  }
  for (; left > 0; ++at, --left)
    seen |= static_cast<unsigned char>(*at);
  return (seen & 0x8080808080808080ULL) == 0;
}

namespace {

// Reads the code point at i and moves i past it; negative for a broken sequence.
int32_t NextCodePoint(std::string_view text, int64_t &i) {
  const uint8_t *s = reinterpret_cast<const uint8_t *>(text.data());
  const int64_t length = static_cast<int64_t>(text.size());
  UChar32 c;
  U8_NEXT(s, i, length, c);
  return c;
}

// Null means allowed. A broken sequence's negative value would come out as a control character, so
// callers must rule it out first.
const char *ForbiddenKind(int32_t c) {
  if (c < 0x80)
    return c < 0x20 || c == 0x7F ? "a control character" : nullptr;
  // Tested before the category, which is unassigned for noncharacters too and would give the less
  // exact wording.
  if (U_IS_UNICODE_NONCHAR(c))
    return "a noncharacter";
  // Only a file's very start may hold one; anywhere else it is a file joined to another.
  if (c == 0xFEFF)
    return "a byte order mark";
  switch (u_charType(c)) {
  case U_CONTROL_CHAR:
    return "a control character";
  case U_LINE_SEPARATOR:
    return "a line separator";
  case U_PARAGRAPH_SEPARATOR:
    return "a paragraph separator";
  case U_UNASSIGNED:
    return "an unassigned code point";
  default:
    return nullptr;
  }
}

// False for a negative value, so a broken sequence never counts as white space.
bool IsWhiteSpace(int32_t c) {
  if (c < 0x80)
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out(text.size(), u'\0'); // never more UTF-16 units than UTF-8 bytes
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(reinterpret_cast<UChar *>(out.data()), static_cast<int32_t>(out.size()), &length,
                text.data(), static_cast<int32_t>(text.size()), &status);
  // Invalid UTF-8 makes the conversion fail and gives an empty string. A result that fills the
  // buffer exactly brings only a warning, which U_SUCCESS accepts.
  out.resize(U_SUCCESS(status) ? length : 0);
  return out;
}

std::string ToUtf8(const std::u16string &text) {
  // A surrogate pair is two units but only four bytes, so it fits as well.
  std::string out(text.size() * 3, '\0'); // at most three bytes a UTF-16 unit
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length,
              reinterpret_cast<const UChar *>(text.data()), static_cast<int32_t>(text.size()),
              &status);
  out.resize(U_SUCCESS(status) ? length : 0);
  return out;
}

} // namespace

std::optional<Utf8Fault> FindUtf8Fault(std::string_view text) {
  if (IsAscii(text))
    return std::nullopt;
  size_t characters = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(text.size());) {
    const int64_t start = i;
    // For the bytes 61 C3 A9 FF the first two characters pass, and the fault is byte 4, character
    // 3, value FF.
    if (NextCodePoint(text, i) < 0)
      return Utf8Fault{static_cast<size_t>(start) + 1, characters + 1,
                       static_cast<unsigned char>(text[start])};
    ++characters;
  }
  return std::nullopt;
}

std::optional<CharacterFault> FindForbiddenCharacter(std::string_view text) {
  size_t characters = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(text.size());) {
    const int32_t c = NextCodePoint(text, i);
    ++characters;
    if (const char *what = ForbiddenKind(c))
      return CharacterFault{c, characters, what};
  }
  return std::nullopt;
}

// Tells of one end only, the first if both have white space.
std::optional<int32_t> WhiteSpaceAtEnds(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  int64_t i = 0;
  const int32_t first = NextCodePoint(text, i);
  if (IsWhiteSpace(first))
    return first;
  // The last character starts at the last byte that is not a continuation byte.
  size_t start = text.size() - 1;
  // U+3000 is E3 80 80: from the last byte this steps back twice and stops at E3.
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
    --start;
  i = static_cast<int64_t>(start);
  const int32_t last = NextCodePoint(text, i);
  if (IsWhiteSpace(last))
    return last;
  return std::nullopt;
}

std::optional<int32_t> FindWhiteSpace(std::string_view text) {
  for (int64_t i = 0; i < static_cast<int64_t>(text.size());) {
    const int32_t c = NextCodePoint(text, i);
    // Broken sequences are passed over, and the search goes on behind them.
    if (c >= 0 && IsWhiteSpace(c))
      return c;
  }
  return std::nullopt;
}

std::string ToNfc(const std::string &text) {
  if (IsAscii(text))
    return text;
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2 *nfc = unorm2_getNFCInstance(&status);
  const std::u16string wide = ToUtf16(text);
  const UChar *source = reinterpret_cast<const UChar *>(wide.data());
  const int32_t length = static_cast<int32_t>(wide.size());
  // Text already in NFC is returned as it came, without the way back to UTF-8. Invalid UTF-8 ends
  // here too: its wide form is empty, which counts as normalised.
  if (U_FAILURE(status) || unorm2_isNormalized(nfc, source, length, &status) || U_FAILURE(status))
    return text;
  // NFC seldom lengthens a text, but it can: U+0958 becomes two code points. The 16 spare units
  // cover a few of these without a second call.
  std::u16string normal(wide.size() + 16, u'\0');
  int32_t needed = unorm2_normalize(nfc, source, length, reinterpret_cast<UChar *>(normal.data()),
                                    static_cast<int32_t>(normal.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    // ICU calls do nothing when handed a failed status, so it has to be reset before the second
    // try. needed holds the full length even though the first try did not fit.
    status = U_ZERO_ERROR;
    normal.assign(needed, u'\0');
    needed = unorm2_normalize(nfc, source, length, reinterpret_cast<UChar *>(normal.data()), needed,
                              &status);
  }
  if (U_FAILURE(status))
    return text;
  normal.resize(needed);
  return ToUtf8(normal);
}

// Counts the bytes that start a character, those not of the form 10xxxxxx, which is the number of
// code points if the text is valid UTF-8. A combining accent counts by itself.
size_t CountCharacters(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string CodePointName(int32_t code) {
  char name[16];
  // At least four digits, more where needed: U+00A0, U+1F600.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

// Broken bytes are allowed here, each shown and counted as a character of its own.
std::string EscapedForReport(std::string_view text, size_t maxCharacters, size_t &characters) {
  std::string out;
  characters = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(text.size());) {
    const int64_t start = i;
    const int32_t c = NextCodePoint(text, i);
    if (c < 0)
      i = start + 1; // one byte at a time: the rest of a broken sequence may be a character
    // Goes on counting past the limit instead of stopping, because the caller reports the full
    // number.
    if (++characters > maxCharacters)
      continue;
    char escape[16];
    if (c < 0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[start]));
      out += escape;
    } else if (ForbiddenKind(c) || (IsWhiteSpace(c) && c != ' ') ||
               u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL)) {
      std::snprintf(escape, sizeof escape, c > 0xFFFF ? "\\U%08X" : "\\u%04X",
                    static_cast<unsigned>(c));
      out += escape;
    } else {
      out.append(text.data() + start, static_cast<size_t>(i - start));
    }
  }
  return out;
}

// Returns null with the reason in why, or an object that owns the collator and closes it when
// destroyed.
std::unique_ptr<Collation> Collation::Open(const std::string &locale, std::string &why) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator *collator = ucol_open(locale == "root" ? "" : locale.c_str(), &status);
  if (U_FAILURE(status)) {
    why = std::string("ICU cannot open it (") + u_errorName(status) + ")";
    return nullptr;
  }
  if (status == U_USING_DEFAULT_WARNING || status == U_USING_FALLBACK_WARNING) {
    // A known language without rules of its own (en, de) uses the root order rightly; an
    // unknown one falls back to root as well, and then the valid locale is root.
    UErrorCode asked = U_ZERO_ERROR;
    const char *valid = ucol_getLocaleByType(collator, ULOC_VALID_LOCALE, &asked);
    if (U_FAILURE(asked) || !valid || !*valid || std::strcmp(valid, "root") == 0) {
      // No Collation owns the collator yet, so it has to be closed by hand on this way out.
      ucol_close(collator);
      why = "ICU knows no language of that name";
      return nullptr;
    }
  }
  // Sort keys of text that is NFC but not FCD are right only with normalisation on.
  ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  return std::unique_ptr<Collation>(new Collation(collator));
}

Collation::~Collation() { ucol_close(Collator); }

// Two keys compared byte by byte order as the collation orders their texts.
std::string Collation::SortKey(std::string_view text) const {
  UChar small[128];
  std::u16string large;
  const UChar *source = small;
  int32_t length = 0;
  // Short ASCII is widened on the stack, one unit a byte, which saves an allocation and the
  // conversion.
  if (text.size() <= std::size(small) && IsAscii(text)) {
    for (char c : text)
      small[length++] = static_cast<UChar>(c);
  } else {
    large = ToUtf16(text);
    source = reinterpret_cast<const UChar *>(large.data());
    length = static_cast<int32_t>(large.size());
  }
  // A guess at the size, 36 bytes for a text of 5; ucol_getSortKey returns the size it needs, so a
  // key that did not fit is made again with exactly that.
  std::string key(text.size() * 4 + 16, '\0');
  int32_t needed =
      ucol_getSortKey(Collator, source, length, reinterpret_cast<uint8_t *>(key.data()),
                      static_cast<int32_t>(key.size()));
  if (needed > static_cast<int32_t>(key.size())) {
    key.assign(needed, '\0');
    needed =
        ucol_getSortKey(Collator, source, length, reinterpret_cast<uint8_t *>(key.data()), needed);
  }
  key.resize(needed > 0 ? needed - 1 : 0); // without the closing zero byte
  return key;
}

} // namespace dbc
