#pragma once
// The layout of a kept compiled form, shared by its reading and its writing:
// a header, then the body the header's size and hash cover.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "records/DBUnit.h"

namespace recordcache {

constexpr char Magic[8] = {'T', 'W', 'R', 'E', 'C', 'S', '\r', '\n'};
// Raised whenever the tables' layout or what reading the files makes of them
// changes: a form made by another build is then never taken.
constexpr uint32_t FormatVersion = 1;

struct THeader {
  char Magic[8];
  uint32_t Version;
  // The record layouts' sizes, so that a build with other ones refuses it.
  uint32_t Sizes[6];
  uint64_t BodySize;
  uint64_t BodyHash;
};

inline void LayoutSizes(uint32_t (&Sizes)[6]) {
  const uint32_t Own[6] = {sizeof(TDirectionRec), sizeof(TRowRec),  sizeof(TStoneRec),
                           sizeof(TPersonRec),    sizeof(TPoint), sizeof(void *)};
  std::memcpy(Sizes, Own, sizeof Own);
}

// Catches a damaged or cut file, not a forged one: whoever can write the
// user's cache can change the user's programs too. Bounds are checked anyway.
// Takes the bytes in pieces cut anywhere: a large form is never held whole.
class THasher {
public:
  explicit THasher(uint64_t Total) : FHash(0x9E3779B97F4A7C15ull ^ Total) {}
  void Add(const char *P, size_t N) {
    if (FHeld > 0) {
      const size_t Take = std::min(8 - FHeld, N);
      std::memcpy(FPart + FHeld, P, Take);
      FHeld += Take;
      P += Take;
      N -= Take;
      if (FHeld < 8)
        return;
      Word(FPart);
      FHeld = 0;
    }
    for (; N >= 8; P += 8, N -= 8)
      Word(P);
    std::memcpy(FPart, P, N);
    FHeld = N;
  }
  uint64_t Finish() const {
    uint64_t H = FHash;
    for (size_t i = 0; i < FHeld; ++i)
      H = (H ^ uint8_t(FPart[i])) * 0x100000001B3ull;
    return H ^ (H >> 29);
  }

private:
  void Word(const char *P) {
    uint64_t W;
    std::memcpy(&W, P, 8);
    FHash = (FHash ^ W) * 0xFF51AFD7ED558CCDull;
    FHash ^= FHash >> 32;
  }
  uint64_t FHash;
  char FPart[8];
  size_t FHeld = 0;
};

inline uint64_t Hash(const char *P, size_t N) {
  THasher H(N);
  H.Add(P, N);
  return H.Finish();
}

// The nine dictionaries of a table set and their counts, in their order there.
template <class Tables> auto DictionariesOf(Tables &T) {
  return std::make_pair(
      std::array<decltype(&T.FamilyNames), 9>{&T.FamilyNames, &T.GivenNames, &T.NameAdditions,
                                              &T.MonthTexts, &T.DayTexts, &T.YearTexts,
                                              &T.FullDates, &T.Inscriptions, &T.NoteTexts},
      std::array<decltype(&T.FamilyNameCount), 9>{
          &T.FamilyNameCount, &T.GivenNameCount, &T.NameAdditionCount, &T.MonthTextCount,
          &T.DayTextCount, &T.YearTextCount, &T.FullDateCount, &T.InscriptionCount,
          &T.NoteTextCount});
}

} // namespace recordcache
