#include "records/NameParts.h"

#include <cstdint>
#include <utility>

namespace {

// The code point at At, stepping At past it; -1 for a byte that does not
// start a well-formed sequence (At steps one byte).
int32_t NextCodePoint(std::string_view Text, size_t &At) {
  const auto Byte = [&](size_t I) { return static_cast<unsigned char>(Text[I]); };
  const unsigned char Lead = Byte(At);
  int Length;
  int32_t C;
  if (Lead < 0x80) {
    ++At;
    return Lead;
  }
  if (Lead >= 0xC2 && Lead <= 0xDF) {
    Length = 2;
    C = Lead & 0x1F;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3;
    C = Lead & 0x0F;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4;
    C = Lead & 0x07;
  } else {
    ++At;
    return -1;
  }
  if (At + size_t(Length) > Text.size()) {
    ++At;
    return -1;
  }
  for (int K = 1; K < Length; ++K) {
    const unsigned char Next = Byte(At + size_t(K));
    if ((Next & 0xC0) != 0x80) {
      ++At;
      return -1;
    }
    C = (C << 6) | (Next & 0x3F);
  }
  At += size_t(Length);
  return C;
}

// The blocks of the right-to-left scripts: their letters are the characters
// of bidirectional class R or AL (with a few marks and digits of the same
// blocks, which set a part apart harmlessly).
bool IsRightToLeft(int32_t C) {
  return (C >= 0x0590 && C <= 0x08FF) || C == 0x200F || (C >= 0xFB1D && C <= 0xFDFF) ||
         (C >= 0xFE70 && C <= 0xFEFE) || (C >= 0x10800 && C <= 0x10FFF) ||
         (C >= 0x1E800 && C <= 0x1EFFF);
}

} // namespace

bool HoldsRightToLeft(std::string_view Text) {
  for (size_t At = 0; At < Text.size();) {
    // Nearly every name is ASCII: its bytes need no decoding.
    if (static_cast<unsigned char>(Text[At]) < 0x80) {
      ++At;
      continue;
    }
    if (IsRightToLeft(NextCodePoint(Text, At)))
      return true;
  }
  return false;
}

void AppendNamePart(std::string &S, std::string_view Part) {
  if (!HoldsRightToLeft(Part)) {
    S += Part;
    return;
  }
  S += FirstStrongIsolate;
  S += Part;
  S += PopDirectionalIsolate;
}

void JoinNameParts(std::string_view A, std::string_view Separator, std::string_view B,
                   std::string &S) {
  // Built apart: a part may be a view of S.
  std::string Joined;
  Joined.reserve(A.size() + Separator.size() + B.size());
  AppendNamePart(Joined, A);
  Joined += Separator;
  AppendNamePart(Joined, B);
  S = std::move(Joined);
}

void RemoveIsolates(std::string &S) {
  for (const std::string_view Mark : {FirstStrongIsolate, PopDirectionalIsolate})
    for (size_t At = S.find(Mark); At != std::string::npos; At = S.find(Mark, At))
      S.erase(At, Mark.size());
}
