/*
 * Passes a failed precondition to one handler shared by the whole program, which prints and aborts
 * until another is set.
 */
#include "base/Assertion.h"

#include <cstdio>
#include <cstdlib>

namespace tw {
namespace {

void DefaultHandler(const char *file, int line, const char *expr) {
  std::fprintf(stderr, "%s:%d: precondition failed: %s\n", file, line, expr);
  std::fflush(stderr);
  std::abort();
}

AssertionHandler CurrentHandler = DefaultHandler;

} // namespace

AssertionHandler SetAssertionHandler(AssertionHandler handler) {
  AssertionHandler old = CurrentHandler;
  // Null brings the default back, so AssertionFailed can call CurrentHandler without a check.
  CurrentHandler = handler ? handler : DefaultHandler;
  return old;
}

void AssertionFailed(const char *file, int line, const char *expr) {
  CurrentHandler(file, line, expr);
  // A handler that returns would let the caller go on with a broken precondition.
  std::abort();
}

AssertionError::AssertionError(const char *file, int line, const char *expr)
    : std::logic_error(std::string(file) + ":" + std::to_string(line) +
                       ": precondition failed: " + expr),
      File(file), Line(line) {}

// The exception leaves AssertionFailed before its abort is reached, so a test can catch it.
void ThrowingAssertionHandler(const char *file, int line, const char *expr) {
  throw AssertionError(file, line, expr);
}

} // namespace tw
