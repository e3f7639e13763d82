#pragma once
// The texts of the find: record text into Qt's strings, the folded form that
// the find compares (no case, no accents), and a phonetic key for English
// family names. No widgets.

#include <string>
#include <string_view>
#include <vector>

#include <QString>

// The one place where a record's bytes become a QString. The records are
// 8-bit (Latin-1) today; when they move to UTF-8 this is what changes.
QString RecordText(std::string_view Bytes);

// Text as the find compares it, in UTF-8: decomposed (NFKD), without
// combining marks, case-folded, with a few letters that do not decompose
// spelt out (ß ss, æ ae, œ oe, ø o, ł l, đ ð d, þ th, ı i) and the
// typographic apostrophe as the plain one, and without the marks of
// writing direction (isolates, embeddings, LRM, RLM). "Zoë Ångström" ->
// "zoe angstrom".
std::string FoldForFind(const QString &Text);

// A person's years as a reader tells two namesakes apart: "1801–1870",
// "b. 1801" or "d. 1870" when only one is known, empty for neither.
QString LifeYears(const QString &Born, const QString &Died);

// The words of a typed text, folded: split at blanks (and control
// characters), commas and semicolons,
// so that "Young, Patience" as the list shows it is two words.
std::vector<std::string> FindWords(const QString &Typed);

// The sound of a family name, for "sounds like": American Soundex, without
// its cut to four characters, of the name's letters after a few English
// spelling rules:
//   at the start  kn gn pn -> n, wr -> r, wh -> w, ps -> s, q -> k,
//                 c -> s before e i y, else k (Clark and Klark, Cyr and Syr)
//   anywhere      ph -> f (Phillips, Fillips), tch -> ch (Thatcher, Thacher),
//                 mps mpt -> ms mt (Thompson, Thomson; Simpson, Simson)
//   at the end    mb -> m (Lamb, Lam)
// Folded: the input is FoldForFind's; letters other than a-z are skipped.
// Empty when the text has no letter.
std::string SoundKey(std::string_view Folded);
