#pragma once
#include <cmath>
#include <cstdint>

// Nearest integer, halves to the even neighbour (the default rounding mode).
// Converting a double outside int32 to int32 is undefined, so values beyond
// the range saturate at its ends and NaN gives 0.
inline int32_t Round(double X) {
  const double R = std::nearbyint(X);
  if (R >= 2147483647.0)
    return INT32_MAX;
  if (R <= -2147483648.0)
    return INT32_MIN;
  if (R != R)
    return 0;
  return static_cast<int32_t>(R);
}
