// The checks of single fields: numbers, decimals and texts.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "records/compiler/RecordReader.h"
#include "records/compiler/UnicodeText.h"

namespace dbc {

// Takes digits with an optional minus, so 007 reads as 7 and +7 is refused. The value is written
// before the range check, so it counts only when the result is true.
bool FieldReader::Integer(size_t i, long long lo, long long hi, long long &value) const {
  const std::string_view text = Rec.Fields[i];
  const char *const field = Header[i];
  if (text.empty()) {
    Error(std::string(field) + " is empty; a number is required");
    return false;
  }
  size_t pos = text[0] == '-' ? 1 : 0;
  if (pos == text.size() ||
      !std::all_of(text.begin() + pos, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Error(std::string(field) + " " + Quote(text) + " is not a decimal integer");
    return false;
  }
  // Saturate: anything this large is out of every field's range anyway.
  long long magnitude = 0;
  // Clamping after each digit keeps the product at or below 10^12 + 9, so no length of text can
  // overflow.
  for (size_t k = pos; k < text.size(); ++k)
    magnitude = std::min(magnitude * 10 + (text[k] - '0'), 100000000000LL);
  value = pos ? -magnitude : magnitude;
  if (value < lo || value > hi) {
    Error(std::string(field) + " " + (text.size() > 20 ? Quote(text) : std::string(text)) +
          " is out of range (" + std::to_string(lo) + ".." + std::to_string(hi) + ")");
    return false;
  }
  return true;
}

// On success value views either the record's own text or Normal[i], so a caller that keeps the
// text beyond the reader and its record must copy it.
bool FieldReader::Text(size_t i, size_t maxLength, const char *why, std::string_view &value) const {
  // The line is valid UTF-8 by now.
  const std::string_view text = Rec.Fields[i];
  // Most record texts are printable ASCII: already NFC, one byte a character.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }) &&
      (text.empty() || (text.front() != ' ' && text.back() != ' ')) && text.size() <= maxLength) {
    value = text;
    return true;
  }
  if (const std::optional<CharacterFault> bad = FindForbiddenCharacter(text)) {
    Error(std::string(Header[i]) + " holds " + bad->What + " (" + CodePointName(bad->Code) +
          " at character " + std::to_string(bad->Character) +
          "); a text field holds printable characters only");
    return false;
  }
  if (const std::optional<int32_t> space = WhiteSpaceAtEnds(text)) {
    Error(std::string(Header[i]) + " " + Quote(text) + " has leading or trailing white space (" +
          CodePointName(*space) + ")");
    return false;
  }
  std::string &normal = Normal[i];
  normal = ToNfc(std::string(text));
  // Counted after composing, so an e followed by a combining acute accent is one character.
  const size_t length = CountCharacters(normal);
  if (length > maxLength) {
    Error(std::string(Header[i]) + " is " + std::to_string(length) + " characters long; at most " +
          std::to_string(maxLength) + " are allowed (" + why + ")");
    return false;
  }
  value = normal;
  return true;
}

// Checks form and range but hands back no number; the data set keeps sine and cosine as written.
bool FieldReader::Decimal(size_t i) const {
  const std::string_view text = Rec.Fields[i];
  size_t pos = !text.empty() && text[0] == '-' ? 1 : 0;
  auto digitsFrom = [&](size_t from) {
    size_t to = from;
    while (to < text.size() && text[to] >= '0' && text[to] <= '9')
      ++to;
    return to - from;
  };
  size_t intDigits = digitsFrom(pos);
  // A leading zero may only stand alone before the point: 0.5 passes, 00.5 and 01 do not.
  bool ok = intDigits > 0 && !(intDigits > 1 && text[pos] == '0');
  size_t after = pos + intDigits;
  // For 0.97437, after is 1, the point stands there, five digits follow from 2, and 1 + 1 + 5 is
  // the size 7, so nothing trails.
  if (ok && after < text.size())
    ok = text[after] == '.' && digitsFrom(after + 1) > 0 &&
         after + 1 + digitsFrom(after + 1) == text.size();
  if (!ok) {
    Error(std::string(Header[i]) + " " + Quote(text) +
          " is not a decimal number (written like 0.97437, -1 or 0)");
    return false;
  }
  // strtod needs a terminating NUL, which a view does not promise, hence the copy.
  double value = std::strtod(std::string(text).c_str(), nullptr);
  if (value < -1.0 || value > 1.0) {
    Error(std::string(Header[i]) + " " + (text.size() > 20 ? Quote(text) : std::string(text)) +
          " is not between -1 and 1");
    return false;
  }
  return true;
}

} // namespace dbc
