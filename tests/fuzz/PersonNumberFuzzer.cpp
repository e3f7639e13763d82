// ReadPersonNumber against a plain restatement of its rule: blanks and control characters
// trimmed at both ends, then only digits, and a value that fits 32 bits.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/CommandLine.h"

namespace {

bool Blank(unsigned char c) { return c <= ' ' || c == 127; }

std::optional<uint32_t> Expected(const std::string &text) {
  size_t first = 0, last = text.size();
  while (first < last && Blank(text[first]))
    ++first;
  while (last > first && Blank(text[last - 1]))
    --last;
  std::string digits = text.substr(first, last - first);
  for (char c : digits)
    if (c < '0' || c > '9')
      return std::nullopt;
  const size_t nonZero = digits.find_first_not_of('0');
  digits = nonZero == std::string::npos ? "0" : digits.substr(nonZero);
  if (digits.size() > 10 || (digits.size() == 10 && digits > "4294967295"))
    return std::nullopt;
  return uint32_t(std::stoull(digits));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  if (ReadPersonNumber(text) != Expected(text))
    __builtin_trap();
  return 0;
}
