#pragma once
// Preconditions are programming errors: in debug builds a failed check reports
// the source file and line through a replaceable handler (default: print and abort).
// Tests install a throwing handler to observe that a check fires.

#include <stdexcept>
#include <string>

namespace tw {

using AssertionHandler = void (*)(const char *file, int line, const char *expr);

// Returns the handler that was installed before.
AssertionHandler SetAssertionHandler(AssertionHandler handler);

[[noreturn]] void AssertionFailed(const char *file, int line, const char *expr);

// Thrown by ThrowingAssertionHandler, for tests.
class AssertionError : public std::logic_error {
public:
  AssertionError(const char *file, int line, const char *expr);
  std::string File;
  int Line;
};

void ThrowingAssertionHandler(const char *file, int line, const char *expr);

} // namespace tw

#ifdef NDEBUG
#define TW_REQUIRE(cond) ((void)0)
#else
#define TW_REQUIRE(cond) ((cond) ? (void)0 : ::tw::AssertionFailed(__FILE__, __LINE__, #cond))
#endif
