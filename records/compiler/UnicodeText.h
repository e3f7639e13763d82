#pragma once
// The record files' text as Unicode: UTF-8 checks, the characters a text field may hold,
// NFC, and the collation that orders names. ICU stays behind this header.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct UCollator;

namespace dbc {

bool IsAscii(std::string_view text);

// Where bytes stop being UTF-8, counted from 1.
struct Utf8Fault {
  size_t Byte;      // the first byte of the broken sequence
  size_t Character; // the character it would have been
  unsigned char Value;
};
std::optional<Utf8Fault> FindUtf8Fault(std::string_view text);

// A character a text field may not hold, counted from 1; the text must be valid UTF-8.
struct CharacterFault {
  int32_t Code;
  size_t Character;
  const char *What; // "a control character", "an unassigned code point", ...
};
std::optional<CharacterFault> FindForbiddenCharacter(std::string_view text);

// The first or last character when it is Unicode white space, or nothing.
std::optional<int32_t> WhiteSpaceAtEnds(std::string_view text);

// The first white space character anywhere, or nothing.
std::optional<int32_t> FindWhiteSpace(std::string_view text);

// Canonical composition; the text must be valid UTF-8.
std::string ToNfc(const std::string &text);

// Code points in valid UTF-8.
size_t CountCharacters(std::string_view text);

// "U+00A0"
std::string CodePointName(int32_t code);

// The first maxCharacters of a text as they may be echoed in a report: printable characters
// as they are; broken bytes, controls, white space other than the blank and bidi controls
// (which a terminal would act on, or which show as nothing) as escapes. characters counts
// the whole text, a broken byte as one.
std::string EscapedForReport(std::string_view text, size_t maxCharacters, size_t &characters);

// A collation of names: one ICU collator and the keys it sorts by.
class Collation {
public:
  // Null with why set when ICU does not know the locale's language; "" and "root" are the
  // root order.
  static std::unique_ptr<Collation> Open(const std::string &locale, std::string &why);
  ~Collation();
  Collation(const Collation &) = delete;
  Collation &operator=(const Collation &) = delete;

  // Compared as unsigned bytes, keys give the collation order; text must be valid UTF-8.
  std::string SortKey(std::string_view text) const;

private:
  explicit Collation(UCollator *collator) : Collator(collator) {}
  UCollator *Collator;
};

} // namespace dbc
