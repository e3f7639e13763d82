#pragma once
// An array that starts as zeros and costs nothing until it is used. A large one is mapped
// afresh: the system gives each page when it is first touched, and one that is only read stays
// shared zeros. Filling a vector instead touches all of it at once, which on a virtual machine
// costs a millisecond or more for every few megabytes: a list of two million people, nobody
// listed yet, is made at every open and mostly never looked at.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

template <typename T> class TZeroedArray {
  static_assert(std::is_trivially_copyable_v<T>, "zeros and copies are plain bytes");

public:
  TZeroedArray() = default;
  explicit TZeroedArray(size_t Count) : FCount(Count) { Allocate(); }
  TZeroedArray(const TZeroedArray &Other) : FCount(Other.FCount) {
    Allocate();
    if (FCount > 0)
      std::memcpy(FData, Other.FData, Bytes());
  }
  TZeroedArray(TZeroedArray &&Other) noexcept
      : FData(std::exchange(Other.FData, nullptr)), FCount(std::exchange(Other.FCount, 0)),
        FMapped(Other.FMapped) {}
  TZeroedArray &operator=(TZeroedArray Other) noexcept {
    std::swap(FData, Other.FData);
    std::swap(FCount, Other.FCount);
    std::swap(FMapped, Other.FMapped);
    return *this;
  }
  ~TZeroedArray() { Release(); }

  size_t size() const { return FCount; }
  T *data() { return FData; }
  const T *data() const { return FData; }
  T *begin() { return FData; }
  T *end() { return FData + FCount; }
  T &operator[](size_t i) { return FData[i]; }
  const T &operator[](size_t i) const { return FData[i]; }

private:
  // Below this, the allocator's own zeroed memory.
  static constexpr size_t MapFrom = size_t(1) << 20;

  size_t Bytes() const { return FCount * sizeof(T); }

  void Allocate() {
    if (FCount == 0)
      return;
#if defined(__linux__)
    if (Bytes() >= MapFrom) {
      void *At = mmap(nullptr, Bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (At == MAP_FAILED)
        throw std::bad_alloc();
      FData = static_cast<T *>(At);
      FMapped = true;
      return;
    }
#endif
    FData = static_cast<T *>(std::calloc(FCount, sizeof(T)));
    if (!FData)
      throw std::bad_alloc();
  }

  void Release() {
    if (!FData)
      return;
#if defined(__linux__)
    if (FMapped) {
      munmap(FData, Bytes());
      FData = nullptr;
      return;
    }
#endif
    std::free(FData);
    FData = nullptr;
  }

  T *FData = nullptr;
  size_t FCount = 0;
  bool FMapped = false;
};
