#pragma once
// Names joined from parts ("family, given", "given (addition)") read in the
// order of the line that shows them, whatever script a part is in. A line of
// this program reads from left to right; a part in a right-to-left script is
// set apart in Unicode's directional isolates (U+2068 ... U+2069), so that the
// comma stays after the family name and the given name after the comma,
// instead of the bidirectional algorithm pulling the neutral punctuation
// into the right-to-left run. Parts without a right-to-left character are
// joined as they are, byte for byte. UTF-8 throughout; no Qt.

#include <string>
#include <string_view>

// U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, in UTF-8.
inline constexpr std::string_view FirstStrongIsolate = "\xE2\x81\xA8";
inline constexpr std::string_view PopDirectionalIsolate = "\xE2\x81\xA9";

// Whether Text holds a character of a right-to-left script (Hebrew, Arabic,
// Syriac, Thaana, N'Ko and the other scripts Unicode writes from right to
// left) or the right-to-left mark. Bytes that are not UTF-8 hold none.
bool HoldsRightToLeft(std::string_view Text);

// Appends Part to S, inside a pair of isolates when it holds a right-to-left
// character.
void AppendNamePart(std::string &S, std::string_view Part);

// S := A + Separator + B, each part appended by AppendNamePart.
void JoinNameParts(std::string_view A, std::string_view Separator, std::string_view B,
                   std::string &S);

// Takes the isolates out of S: what was joined, as typed (a search by the
// first letters compares this).
void RemoveIsolates(std::string &S);
