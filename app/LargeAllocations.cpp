// The program's own blocks of a few megabytes and more are asked to lie on huge pages. On a
// virtual machine each 4 KB page costs some 10 us the first time it is touched, about
// 3 ms a megabyte; on 2 MB pages the same memory comes many times cheaper. A large record set
// fills tables of tens of megabytes at every open (the people under each stone, the numbers,
// the index, the find's lists): most of what is left of an open's time is their first touch.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "base/HugePages.h"

namespace {

constexpr std::size_t HugeFrom = std::size_t(4) << 20;

void *Allocate(std::size_t Size) {
  if (Size == 0)
    Size = 1;
  for (;;) {
    if (void *Block = std::malloc(Size)) {
      if (Size >= HugeFrom)
        PreferHugePages(Block, Size);
      return Block;
    }
    const std::new_handler Handler = std::get_new_handler();
    if (!Handler)
      throw std::bad_alloc();
    Handler();
  }
}

} // namespace

void *operator new(std::size_t Size) { return Allocate(Size); }
void *operator new[](std::size_t Size) { return Allocate(Size); }
void *operator new(std::size_t Size, const std::nothrow_t &) noexcept {
  try {
    return Allocate(Size);
  } catch (...) {
    return nullptr;
  }
}
void *operator new[](std::size_t Size, const std::nothrow_t &Tag) noexcept {
  return operator new(Size, Tag);
}
// Given back as they were taken, whatever else may replace these (a sanitizer's run time).
void operator delete(void *Block) noexcept { std::free(Block); }
void operator delete[](void *Block) noexcept { std::free(Block); }
void operator delete(void *Block, std::size_t) noexcept { std::free(Block); }
void operator delete[](void *Block, std::size_t) noexcept { std::free(Block); }
void operator delete(void *Block, const std::nothrow_t &) noexcept { std::free(Block); }
void operator delete[](void *Block, const std::nothrow_t &) noexcept { std::free(Block); }
