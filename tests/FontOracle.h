#pragma once
// Whether any installed font family has a glyph for a character, asked of
// each family's own font file, without Qt's fallback: what the font check
// must agree with.

#include <vector>

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QString>

inline bool SomeFamilyHas(char32_t C) {
  static const std::vector<QRawFont> Fonts = [] {
    std::vector<QRawFont> All;
    for (const QString &Family : QFontDatabase::families())
      All.push_back(QRawFont::fromFont(QFont(Family)));
    return All;
  }();
  for (const QRawFont &F : Fonts)
    if (F.isValid() && F.supportsCharacter(uint(C)))
      return true;
  return false;
}

// The first private-use character that no installed font has; 0 for none.
inline char32_t PrivateUseWithoutFont() {
  for (char32_t C = 0xE000; C <= 0xF8FF; ++C)
    if (!SomeFamilyHas(C))
      return C;
  return 0;
}
