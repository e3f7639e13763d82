#pragma once
// Texts to small numbers, for the hundreds of thousands of look-ups a large record set makes:
// open addressing over one array, so that a look-up costs about one cache miss for its slot
// and one for the text it compares. The texts are kept by the table, in large blocks.

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace dbc {

class TextTable {
public:
  // The value of text, or -1.
  int32_t Find(std::string_view text) const {
    if (Slots.empty())
      return -1;
    const uint64_t hash = Hash(text);
    for (size_t k = hash & Mask;; k = (k + 1) & Mask) {
      const Slot &slot = Slots[k];
      if (slot.Length < 0)
        return -1;
      if (slot.Hash == hash && Same(slot, text))
        return slot.Value;
    }
  }

  struct Found {
    int32_t Value;
    bool Added;
    std::string_view Text; // as the table keeps it, as long as the table lives
  };
  // The value of text, which becomes value when the text is new.
  Found Insert(std::string_view text, int32_t value) {
    if (2 * (Count + 1) > Slots.size())
      Grow();
    const uint64_t hash = Hash(text);
    for (size_t k = hash & Mask;; k = (k + 1) & Mask) {
      Slot &slot = Slots[k];
      if (slot.Length < 0) {
        slot = {hash, Keep(text), static_cast<int32_t>(text.size()), value};
        ++Count;
        return {value, true, {slot.Text, text.size()}};
      }
      if (slot.Hash == hash && Same(slot, text))
        return {slot.Value, false, {slot.Text, text.size()}};
    }
  }
  size_t Size() const { return Count; }

private:
  struct Slot {
    uint64_t Hash;
    const char *Text;
    int32_t Length; // -1: free
    int32_t Value;
  };

  static uint64_t Hash(std::string_view text) { return std::hash<std::string_view>()(text); }
  static bool Same(const Slot &slot, std::string_view text) {
    return static_cast<size_t>(slot.Length) == text.size() &&
           std::memcmp(slot.Text, text.data(), text.size()) == 0;
  }

  const char *Keep(std::string_view text) {
    constexpr size_t BlockSize = 1 << 20;
    if (Blocks.empty() || BlockUsed + text.size() > BlockCapacity) {
      BlockCapacity = std::max(BlockSize, text.size());
      Blocks.emplace_back(new char[BlockCapacity]);
      BlockUsed = 0;
    }
    char *at = Blocks.back().get() + BlockUsed;
    std::memcpy(at, text.data(), text.size());
    BlockUsed += text.size();
    return at;
  }

  void Grow() {
    std::vector<Slot> old(Slots.empty() ? 64 : Slots.size() * 2, Slot{0, nullptr, -1, 0});
    old.swap(Slots);
    Mask = Slots.size() - 1;
    for (const Slot &slot : old) {
      if (slot.Length < 0)
        continue;
      size_t k = slot.Hash & Mask;
      while (Slots[k].Length >= 0)
        k = (k + 1) & Mask;
      Slots[k] = slot;
    }
  }

  std::vector<Slot> Slots;
  size_t Mask = 0, Count = 0;
  std::vector<std::unique_ptr<char[]>> Blocks;
  size_t BlockUsed = 0, BlockCapacity = 0;
};

} // namespace dbc
