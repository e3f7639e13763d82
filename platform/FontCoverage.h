#pragma once
// Which characters of some texts no installed font draws: Qt would show each
// as a box. The texts come as plain UTF-8 or QStrings, from anywhere; each
// distinct character is looked at once, so a million texts cost one pass over
// their bytes and a few thousand font look-ups. Everything here may run off
// the GUI thread.

#include <cstdint>
#include <string_view>
#include <vector>

#include <QChar>
#include <QStringList>
#include <QStringView>

class QFont;

// The distinct characters of the texts added, in code point order.
class TTextCharacters {
public:
  TTextCharacters();
  // Bytes that are not UTF-8 are passed over.
  void AddUtf8(std::string_view Text);
  void Add(QStringView Text);
  std::vector<char32_t> Characters() const;

private:
  void Insert(char32_t C) { FSeen[C >> 6] |= uint64_t(1) << (C & 63); }

  std::vector<uint64_t> FSeen;
};

// Characters that show no glyph of their own, so no font has to draw them:
// controls, format characters (joiners, direction marks and isolates), spaces
// and variation selectors.
bool IsInvisibleCharacter(char32_t C);

// The characters among Characters that neither Font nor any font Qt falls back
// to draws. Font must belong to the calling thread (not a copy of one that
// another thread uses).
std::vector<char32_t> CharactersWithoutFont(const std::vector<char32_t> &Characters,
                                            const QFont &Font);

// The Debian package that adds fonts for Script; "fonts-noto", which brings
// every Noto family, for a script not known here.
const char *FontPackageFor(QChar::Script Script);

// Characters without a font, told as a person reads it.
struct TMissingFonts {
  // The scripts' names, each once; a character of no script named here
  // (private use, say) by its code, as "U+E000".
  QStringList Scripts;
  // The packages that add them, each once.
  QStringList Packages;
  bool IsEmpty() const { return Scripts.isEmpty(); }
};

TMissingFonts DescribeMissingCharacters(const std::vector<char32_t> &Missing);
