/*
 * Moves a cursor over the integers Low to High, both included, starting one step outside so that
 * the first Next or Prior lands on an end.
 */
#include "records/IteratorUnit.h"

#include "base/Assertion.h"

TArrayIterator::TArrayIterator(int32_t ALow, int32_t AHigh)
    : Index(ALow - 1), Low(ALow), High(AHigh) {
  // An empty range is not accepted; a single index is the least.
  TW_REQUIRE(ALow <= AHigh);
}

void TArrayIterator::Reset() { Index = Low - 1; }

void TArrayIterator::ResetToEnd() { Index = High + 1; }

bool TArrayIterator::Next() {
  ++Index;
  return IsValid();
}

bool TArrayIterator::Prior() {
  --Index;
  return IsValid();
}

bool TArrayIterator::IsValid() const { return Low <= Index && Index <= High; }

bool TArraySubsetIterator::Next() {
  for (;;) {
    // Stops the index at High + 1, so a Prior after the end begins at High.
    if (Index <= High)
      ++Index;
    if (Index > High)
      return false;
    if (Includes())
      return true;
  }
}

bool TArraySubsetIterator::Prior() {
  for (;;) {
    if (Index >= Low)
      --Index;
    if (Index < Low)
      return false;
    if (Includes())
      return true;
  }
}

bool TArraySubsetIterator::IsValid() const { return Low <= Index && Index <= High && Includes(); }

bool TArraySubsetIterator::Includes() const { return true; }
