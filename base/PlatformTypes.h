/*
 * Plain integer values that start at zero and compare field by field; nothing here orders a
 * rectangle's edges, so Left may be greater than Right.
 */
#pragma once
#include <cstdint>

// The platform's integer point and rectangle (32-bit signed fields).
struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

inline bool operator==(const TPoint &a, const TPoint &b) { return a.X == b.X && a.Y == b.Y; }
inline bool operator!=(const TPoint &a, const TPoint &b) { return !(a == b); }

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

inline bool operator==(const TRect &a, const TRect &b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
