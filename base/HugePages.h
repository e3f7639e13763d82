#pragma once
// A large record set fills a few large buffers once, front to back. Each 4 KB page of them
// costs a fault, which on a virtual machine is most of the reading's system time; asked for
// transparent huge pages, the kernel faults 2 MB at a time. Only advice: where the system
// has none, or says no, nothing changes.

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// The whole huge pages inside [data, data + bytes): the advice must not reach memory of others.
inline bool WholeHugePages(const void *data, size_t bytes, void *&begin, size_t &length) {
  constexpr uintptr_t Huge = uintptr_t(2) << 20;
  const uintptr_t from = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (from + Huge - 1) & ~(Huge - 1);
  const uintptr_t end = (from + bytes) & ~(Huge - 1);
  begin = reinterpret_cast<void *>(first);
  length = end > first ? end - first : 0;
  return length > 0;
}

inline void PreferHugePages(const void *data, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  void *begin;
  size_t length;
  if (WholeHugePages(data, bytes, begin, length))
    madvise(begin, length, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

// reserve, then the advice for what was reserved.
template <typename Vector> void ReserveOnHugePages(Vector &v, size_t count) {
  v.reserve(count);
  PreferHugePages(v.data(), v.capacity() * sizeof(*v.data()));
}

template <typename Vector> void ResizeOnHugePages(Vector &v, size_t count) {
  ReserveOnHugePages(v, count);
  v.resize(count);
}

// Gives the whole huge pages inside [data, data + bytes) back to the system: a large buffer read
// once, front to back, need not stay in memory behind the reading. The pages read as zeros
// afterwards. Only advice, as above.
inline void GiveBackPages(const void *data, size_t bytes) {
#if defined(__linux__) && defined(MADV_DONTNEED)
  void *begin;
  size_t length;
  if (WholeHugePages(data, bytes, begin, length))
    madvise(begin, length, MADV_DONTNEED);
#else
  (void)data;
  (void)bytes;
#endif
}
