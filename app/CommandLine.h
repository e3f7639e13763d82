#pragma once
// The person number a command-line argument gives: blanks and control
// characters trimmed, then nothing but the digits 0 to 9. Anything else, or
// a number too large to be any person's, names nobody.

#include <cstdint>
#include <optional>
#include <string>

std::optional<uint32_t> ReadPersonNumber(const std::string &Argument);
