#pragma once
// Cursors over fixed integer ranges. Every walk over the records is
// Reset, then `while (Next())` read the record under the cursor.

#include <cstdint>

class TIterator {
public:
  virtual ~TIterator() = default;
  virtual void Reset() = 0;
  virtual void ResetToEnd() = 0;
  virtual bool Next() = 0;
  virtual bool Prior() = 0;
  virtual bool IsValid() const = 0;
};

class TArrayIterator : public TIterator {
public:
  TArrayIterator(int32_t ALow, int32_t AHigh);

  void Reset() override;
  void ResetToEnd() override;
  bool Next() override;
  bool Prior() override;
  bool IsValid() const override;

  // The size of the range, whatever a subset iterator would skip.
  int32_t Count() const { return High - Low + 1; }

  int32_t Index;
  int32_t Low;
  int32_t High;
};

// Skips the indexes that fail Includes; never moves further than one step
// outside its range, so Next after the end keeps failing without moving.
class TArraySubsetIterator : public TArrayIterator {
public:
  using TArrayIterator::TArrayIterator;

  bool Next() override;
  bool Prior() override;
  bool IsValid() const override;
  virtual bool Includes() const;
};
