#pragma once
// Stone keys to stones, for the millions of look-ups of a large record set: one array of
// eight-byte slots at most half full, each holding a stone and more bits of its key's hash,
// so that a look-up reads one cache line and then, on a match, the key. The keys themselves
// stay where the stones keep them, written once.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/HugePages.h"
#include "records/compiler/TextTable.h"

namespace dbc {

class StoneKeyTable {
public:
  static uint64_t Hash(std::string_view key) { return TextTable::Hash(key); }

  // Stone k's key is keys from at[k] up to at[k + 1] less one byte (its NUL). Both must stay
  // as they are while the table is used, and hold every stone added.
  StoneKeyTable(const std::string &keys, const std::vector<size_t> &at) : Keys(keys), At(at) {}

  // Room for count stones; before the first Add.
  void Reserve(size_t count) {
    size_t slots = 64;
    while (slots < 2 * count)
      slots *= 2;
    // All zero bytes is a free slot: the system's zero pages cost nothing until used.
    Slots.reset(static_cast<Slot *>(std::calloc(slots, sizeof(Slot))));
    if (!Slots)
      throw std::bad_alloc();
    PreferHugePages(Slots.get(), slots * sizeof(Slot));
    Mask = slots - 1;
  }
  void Prefetch(uint64_t hash) const { __builtin_prefetch(&Slots[hash & Mask]); }
  // Starts loading the key of the stone the slot of hash first names, when it may be the one.
  void PrefetchKey(uint64_t hash) const {
    const Slot &slot = Slots[hash & Mask];
    if (slot.Stone != 0 && slot.Check == Check(hash))
      __builtin_prefetch(Keys.data() + At[slot.Stone - 1]);
  }

  // Adds stone with its key's hash: the first stone of that key, which is stone when the key
  // is new. At most the count reserved.
  int Add(int stone, uint64_t hash) {
    const std::string_view key = KeyOf(stone);
    for (size_t k = hash & Mask;; k = (k + 1) & Mask) {
      Slot &slot = Slots[k];
      if (slot.Stone == 0) {
        slot = {Check(hash), stone + 1};
        return stone;
      }
      if (slot.Check == Check(hash) && KeyOf(slot.Stone - 1) == key)
        return slot.Stone - 1;
    }
  }
  // The first stone of key, or -1.
  int Find(std::string_view key, uint64_t hash) const {
    for (size_t k = hash & Mask;; k = (k + 1) & Mask) {
      const Slot &slot = Slots[k];
      if (slot.Stone == 0)
        return -1;
      if (slot.Check == Check(hash) && KeyOf(slot.Stone - 1) == key)
        return slot.Stone - 1;
    }
  }
  std::string_view KeyOf(int stone) const {
    const size_t from = At[static_cast<size_t>(stone)];
    return std::string_view(Keys).substr(from, At[static_cast<size_t>(stone) + 1] - from - 1);
  }

private:
  struct Slot {
    uint32_t Check; // the hash's high bits; the low ones chose the slot
    int32_t Stone;  // plus one; 0 is free
  };
  struct Free {
    void operator()(Slot *slots) const { std::free(slots); }
  };
  static uint32_t Check(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

  const std::string &Keys;
  const std::vector<size_t> &At;
  std::unique_ptr<Slot[], Free> Slots;
  size_t Mask = 0;
};

} // namespace dbc
