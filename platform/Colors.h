#pragma once
#include <cstdint>

#include <QColor>

// Colour numbers laid out as $00BBGGRR.
using TColor = uint32_t;

constexpr TColor RGBColor(uint8_t R, uint8_t G, uint8_t B) {
  return TColor(R) | (TColor(G) << 8) | (TColor(B) << 16);
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clAqua = RGBColor(0, 255, 255);
constexpr TColor clYellow = RGBColor(255, 255, 0);
// The light yellow of listed people.
constexpr TColor clListedYellow = 0x0066EEEE;
// The face colour of windows and buttons.
constexpr TColor clBtnFace = RGBColor(240, 240, 240);

inline QColor ToQColor(TColor C) { return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }

inline TColor FromQColor(const QColor &C) { return RGBColor(C.red(), C.green(), C.blue()); }
