#pragma once
#include "base/Assertion.h"
#include "support/RecordSet.h"

// Makes failed preconditions throw tw::AssertionError for the guard's lifetime.
class ThrowOnAssertion {
public:
  ThrowOnAssertion() : Old(tw::SetAssertionHandler(tw::ThrowingAssertionHandler)) {}
  ~ThrowOnAssertion() { tw::SetAssertionHandler(Old); }
  ThrowOnAssertion(const ThrowOnAssertion &) = delete;
  ThrowOnAssertion &operator=(const ThrowOnAssertion &) = delete;

private:
  tw::AssertionHandler Old;
};

#ifdef NDEBUG
// Release builds compile the checks away: what a precondition guards is not
// run there, and the rest of such a test is left to the debug build.
#define EXPECT_PRECONDITION_FAILS(stmt)                                                            \
  GTEST_SKIP() << "precondition checks exist in debug builds only"
#else
#define EXPECT_PRECONDITION_FAILS(stmt)                                                            \
  do {                                                                                             \
    ThrowOnAssertion guard_;                                                                       \
    EXPECT_THROW(stmt, tw::AssertionError);                                                        \
  } while (0)
#endif

// For a test of the sample's own figures (data/): on other records it has
// nothing to check, and says so.
#define SKIP_UNLESS_SAMPLE_RECORDS(Why)                                                            \
  do {                                                                                             \
    if (!recordset::AreTheSample())                                                                \
      GTEST_SKIP() << "about the sample records only: " << Why;                                    \
  } while (0)
