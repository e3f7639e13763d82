#pragma once
// Sorts pairs by their 32-bit first member, keeping the order of pairs with
// the same first: for the person numbers of a large record set, where a
// comparison sort of half a million pairs costs ten times as much.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename Second>
void RadixSortByFirst(std::vector<std::pair<uint32_t, Second>> &Items) {
  const size_t Count = Items.size();
  if (Count < 2)
    return;
  // Two passes of 16 bits, both counted in one sweep.
  std::vector<size_t> Low(size_t(1) << 16, 0), High(size_t(1) << 16, 0);
  for (const auto &Item : Items) {
    ++Low[Item.first & 0xFFFF];
    ++High[Item.first >> 16];
  }
  auto Starts = [](std::vector<size_t> &Counts) {
    size_t Sum = 0;
    for (size_t &C : Counts)
      Sum += std::exchange(C, Sum);
  };
  Starts(Low);
  Starts(High);
  std::vector<std::pair<uint32_t, Second>> Spare(Count);
  for (const auto &Item : Items)
    Spare[Low[Item.first & 0xFFFF]++] = Item;
  for (const auto &Item : Spare)
    Items[High[Item.first >> 16]++] = Item;
}
