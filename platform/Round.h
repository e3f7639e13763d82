#pragma once
#include <cmath>
#include <cstdint>

// Nearest integer, halves to the even neighbour (the default rounding mode).
inline int32_t Round(double X) { return static_cast<int32_t>(std::nearbyint(X)); }
