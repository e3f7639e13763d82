#pragma once
// Sorts pairs by their unsigned first member, 16 bits a pass, keeping the
// order of pairs with the same first: for the person numbers and the map
// keys of a large record set, where a comparison sort of a million pairs
// costs several times as much.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/HugePages.h"

template <typename Key, typename Second>
void RadixSortByFirst(std::vector<std::pair<Key, Second>> &Items) {
  static_assert(std::is_unsigned<Key>::value && sizeof(Key) % 2 == 0, "16-bit digits");
  constexpr int Digits = int(sizeof(Key) / 2);
  const size_t Count = Items.size();
  if (Count < 2)
    return;
  // Every digit counted in one sweep.
  std::vector<size_t> Starts(size_t(Digits) << 16, 0);
  for (const auto &Item : Items)
    for (int D = 0; D < Digits; ++D)
      ++Starts[(size_t(D) << 16) + ((Item.first >> (16 * D)) & 0xFFFF)];
  std::vector<std::pair<Key, Second>> Spare;
  for (int D = 0; D < Digits; ++D) {
    size_t *const Start = Starts.data() + (size_t(D) << 16);
    // A digit all keys share orders nothing: the high bits of nearby
    // coordinates mostly do.
    if (std::find(Start, Start + 65536, Count) != Start + 65536)
      continue;
    size_t Sum = 0;
    for (size_t V = 0; V < 65536; ++V)
      Sum += std::exchange(Start[V], Sum);
    if (Spare.empty())
      ResizeOnHugePages(Spare, Count);
    const int Shift = 16 * D;
    for (const auto &Item : Items)
      Spare[Start[(Item.first >> Shift) & 0xFFFF]++] = Item;
    Items.swap(Spare);
  }
}
