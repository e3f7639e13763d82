#pragma once
// Texts to small numbers, for the hundreds of thousands of look-ups a large record set makes:
// open addressing over one array at most three quarters full (a large table's memory costs
// more than its longer probes), each slot holding the hash and the first bytes of its text,
// so that a look-up of a short text costs one cache miss. The texts are kept by the table, in
// large blocks.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "base/HugePages.h"

namespace dbc {

class TextTable {
public:
  static uint64_t Hash(std::string_view text) { return std::hash<std::string_view>()(text); }
  // Starts loading the slot of a text that will be looked up soon, so that the look-ups of one
  // record wait for memory together rather than one after another.
  void Prefetch(uint64_t hash) const {
    if (Slots)
      __builtin_prefetch(&Slots[hash & Mask]);
  }

  // The value of text, or -1.
  int32_t Find(std::string_view text) const { return Find(text, Hash(text)); }
  int32_t Find(std::string_view text, uint64_t hash) const {
    if (!Slots)
      return -1;
    for (size_t k = hash & Mask;; k = (k + 1) & Mask) {
      const Slot &slot = Slots[k];
      if (!slot.Text)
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
  Found Insert(std::string_view text, int32_t value) { return Insert(text, value, Hash(text)); }
  Found Insert(std::string_view text, int32_t value, uint64_t hash) {
    if (4 * (Count + 1) > 3 * SlotCount)
      Grow();
    for (size_t k = hash & Mask;; k = (k + 1) & Mask) {
      Slot &slot = Slots[k];
      if (!slot.Text) {
        slot = {hash, Keep(text), static_cast<int32_t>(text.size()), value, {}};
        std::memcpy(slot.Head, text.data(), std::min(text.size(), HeadSize));
        ++Count;
        return {value, true, {slot.Text, text.size()}};
      }
      if (slot.Hash == hash && Same(slot, text))
        return {slot.Value, false, {slot.Text, text.size()}};
    }
  }
  size_t Size() const { return Count; }
  // Room for count texts without growing.
  void Reserve(size_t count) {
    while (4 * count > 3 * SlotCount)
      Grow();
  }

private:
  static constexpr size_t HeadSize = 16;
  struct Slot {
    uint64_t Hash;
    const char *Text; // null: free
    int32_t Length;
    int32_t Value;
    char Head[HeadSize]; // the text's first bytes
  };
  // All zero bytes is a free slot, so a new array is calloc's: the system's zero pages cost
  // nothing until a slot on them is used.
  struct Free {
    void operator()(Slot *slots) const { std::free(slots); }
  };

  static bool Same(const Slot &slot, std::string_view text) {
    const size_t head = std::min(text.size(), HeadSize);
    return static_cast<size_t>(slot.Length) == text.size() &&
           std::memcmp(slot.Head, text.data(), head) == 0 &&
           (text.size() <= HeadSize ||
            std::memcmp(slot.Text + head, text.data() + head, text.size() - head) == 0);
  }

  const char *Keep(std::string_view text) {
    // Blocks grow from small, for the many small tables of a small set, to a size that makes
    // their number no matter.
    if (Blocks.empty() || BlockUsed + text.size() > BlockCapacity) {
      const size_t next = Blocks.empty() ? 4096 : std::min<size_t>(1 << 20, 2 * BlockCapacity);
      BlockCapacity = std::max(next, text.size());
      Blocks.emplace_back(new char[BlockCapacity]);
      BlockUsed = 0;
    }
    char *at = Blocks.back().get() + BlockUsed;
    std::memcpy(at, text.data(), text.size());
    BlockUsed += text.size();
    return at;
  }

  void Grow() {
    const size_t oldCount = SlotCount;
    std::unique_ptr<Slot[], Free> old(std::move(Slots));
    SlotCount = oldCount ? oldCount * 2 : 64;
    Slots.reset(static_cast<Slot *>(std::calloc(SlotCount, sizeof(Slot))));
    if (!Slots)
      throw std::bad_alloc();
    PreferHugePages(Slots.get(), SlotCount * sizeof(Slot));
    Mask = SlotCount - 1;
    for (size_t k = 0; k < oldCount; ++k) {
      const Slot &slot = old[k];
      if (!slot.Text)
        continue;
      size_t at = slot.Hash & Mask;
      while (Slots[at].Text)
        at = (at + 1) & Mask;
      Slots[at] = slot;
    }
  }

  std::unique_ptr<Slot[], Free> Slots;
  size_t SlotCount = 0;
  size_t Mask = 0, Count = 0;
  std::vector<std::unique_ptr<char[]>> Blocks;
  size_t BlockUsed = 0, BlockCapacity = 0;
};

} // namespace dbc
