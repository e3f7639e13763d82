/*
 * Reads a person number by trimming both ends, then accumulating decimal digits until one fails or
 * the value passes 32 bits.
 */
#include "app/CommandLine.h"

#include <limits>

std::optional<uint32_t> ReadPersonNumber(const std::string &Argument) {
  size_t First = 0, Last = Argument.size();
  auto Blank = [](char C) { return static_cast<unsigned char>(C) <= ' ' || C == 127; };
  while (First < Last && Blank(Argument[First]))
    ++First;
  while (Last > First && Blank(Argument[Last - 1]))
    --Last;
  uint64_t N = 0;
  for (size_t i = First; i < Last; ++i) {
    const char C = Argument[i];
    if (C < '0' || C > '9')
      return std::nullopt;
    // N is at most 4294967295 here, so this step cannot overflow 64 bits before the check below.
    N = N * 10 + uint64_t(C - '0');
    // Reading on would wrap around to some other person's number.
    if (N > std::numeric_limits<uint32_t>::max())
      return std::nullopt;
  }
  return uint32_t(N);
}
