// cemetery.tsv: the cemetery's own words, and the family names that stand for no family.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

#include "records/compiler/CemeteryFile.h"

namespace dbc {

namespace {

// Field 0 is the key and field 1 the value; ReadCemetery reaches them by these positions, and
// FieldReader takes the field names for its error messages from here.
const std::vector<const char *> CemeteryHeader = {"key", "value"};

// What one key allows. ReadCemetery finds the rule by exact match on Key, so a key written in
// capitals is unknown.
struct KeyRule {
  const char *Key;
  // Counted in characters after normalization to NFC by FieldReader::Text, which puts Why in its
  // message when the value is longer.
  size_t MaxLength;
  const char *Why;
  int Least, Most; // how many lines the key takes
  // True lets an empty value through as a line of its own, which is how a title can leave some of
  // its four lines blank.
  bool MayBeEmpty;
};

// A rule's position here is also its position in ReadCemetery's counts, and sets the order in
// which known keys are listed and missing lines reported. A key added here also needs a branch
// there, or its values end up among the placeholders.
const KeyRule Rules[] = {
    {"caption", 80, "the caption is the main window's title", 1, 1, false},
    {"document", 80, "the document name titles printed and PDF pages", 1, 1, false},
    {"pdf_file", 60, "the PDF file name is offered in a file dialog", 1, 1, false},
    {"title", 48, "a title line must fit the printed title box", 4, 4, true},
    {"about", 80, "an About line must fit the About box", 0, 12, true},
    {"placeholder", 24, "a placeholder stands on a stone's label in place of a family name", 0, 100,
     false},
    {"collation", 40, "a collation is an ICU locale such as sv or de-u-co-phonebk", 0, 1, false},
    {"opening", 60, "the opening view is four fractions of the map", 0, 1, false},
    {"north", 24, "north is a bearing in degrees such as 12.5", 0, 1, false},
    {"unit", 24, "unit is metres per survey unit such as 0.0254", 0, 1, false},
};

// A plain decimal such as 12.5 or -90: no exponent, no blank, no sign but a leading minus,
// so that what the file says is what the map draws, read alike in every locale.
bool ReadDecimal(const std::string &value, double &number) {
  const char *at = value.c_str(), *end = at + value.size();
  const char *digits = at + (at != end && *at == '-');
  const char *point = std::find(digits, end, '.');
  auto allDigits = [](const char *from, const char *to) {
    return from != to && std::all_of(from, to, [](char c) { return c >= '0' && c <= '9'; });
  };
  // Digits are required on both sides of a point, so 12.5 passes while .5, 5. and a lone minus do
  // not. The check comes first because from_chars would also take forms such as 1e3 or inf.
  if (!allDigits(digits, point) || (point != end && !allDigits(point + 1, end)))
    return false;
  const std::from_chars_result read = std::from_chars(at, end, number);
  return read.ec == std::errc() && read.ptr == end && std::isfinite(number);
}

// Degrees from -360 to 360, both excluded, as a bearing in [0, 360).
bool ReadBearing(const std::string &value, double &bearing) {
  double v = 0;
  if (!ReadDecimal(value, v) || !(v > -360 && v < 360))
    return false;
  // Moves negatives up one turn: -90 becomes 270.
  if (v < 0)
    v += 360;
  bearing = v >= 360 ? 0 : v + 0.0; // a tiny negative may round up to 360; -0 becomes 0
  return true;
}

// "CX CY W H": the middle of the area as fractions of the map's width and
// height from its top left, and the area's width and height as fractions.
bool ReadOpening(const std::string &value, std::array<double, 4> &area) {
  std::istringstream in(value);
  in.imbue(std::locale::classic());
  for (double &v : area)
    if (!(in >> v) || !(v >= 0 && v <= 1))
      return false;
  in >> std::ws;
  // Only blanks may follow the fourth number, so a fifth is refused. A width of 0 is refused too,
  // as that is how CemeteryWords marks an opening that was not given.
  return in.eof() && area[2] > 0 && area[3] > 0;
}

// A name offered in the file dialog must stay one plain name in the folder it is offered in.
bool SafeFileName(const std::string &name) {
  // The name must not be empty, since front() needs a first character; ReadCemetery has refused an
  // empty value before it gets here.
  return name.find_first_of("/\\:*?\"<>|") == std::string::npos && name.front() != '.';
}

} // namespace

// Each line is checked against its key's rule and stored at once. Whether a key has too few lines
// is known only after the last one, so that check follows the reading.
RecordFile ReadCemetery(const std::string &path, const FileContent &content, DataSet &data) {
  CemeteryWords &words = data.Cemetery;
  int counts[std::size(Rules)] = {};
  const RecordFile file =
      ReadRecordFile(path, content, CemeteryHeader, [&](const RecordFile &file, const Record &rec) {
        if (!rec.Complete)
          return;
        FieldReader f(file, rec, CemeteryHeader);
        const std::string key(rec.Fields[0]);
        const KeyRule *rule = std::find_if(std::begin(Rules), std::end(Rules),
                                           [&](const KeyRule &r) { return key == r.Key; });
        if (rule == std::end(Rules)) {
          std::string known;
          for (const KeyRule &r : Rules)
            known += (known.empty() ? "" : ", ") + std::string(r.Key);
          f.Error("unknown key " + Quote(key) + "; expected one of " + known);
          return;
        }
        // Counted before the value is checked, so a line with a bad value is not reported as
        // missing as well.
        const int n = ++counts[rule - Rules];
        if (n > rule->Most) {
          f.Error(rule->Most == 1
                      ? "a second " + key + " line; there is one"
                      : "more than " + std::to_string(rule->Most) + " " + key + " lines");
          return;
        }
        std::string_view text;
        if (!f.Text(1, rule->MaxLength, rule->Why, text))
          return;
        const std::string value(text);
        if (value.empty() && !rule->MayBeEmpty) {
          f.Error(key + " is empty");
          return;
        }
        if (key == "caption")
          words.Caption = value;
        else if (key == "document")
          words.Document = value;
        else if (key == "pdf_file") {
          if (!SafeFileName(value))
            f.Error("pdf_file " + Quote(value) +
                    " is not a plain file name (no / \\ : * ? \" < > |, no leading dot)");
          words.PdfFile = value;
        } else if (key == "title")
          words.TitleLines.push_back(value);
        else if (key == "about")
          words.AboutLines.push_back(value);
        else if (key == "collation") {
          std::string why;
          // The result replaces NameOrder even when it is null; CollationLocale is set only when
          // there is an order to go with it.
          data.NameOrder = Collation::Open(value, why);
          if (data.NameOrder)
            words.CollationLocale = value;
          else
            f.Error("collation " + Quote(value) + " is not a locale ICU can sort by (" + why +
                    "); name one such as sv, de or en, or leave the line out for the root order");
        } else if (key == "opening") {
          if (!ReadOpening(value, words.Opening))
            f.Error("opening " + Quote(value) +
                    " must be four numbers from 0 to 1 separated by blanks: the middle's x and "
                    "y and the width and height, as fractions of the map (width and height "
                    "above 0)");
        } else if (key == "north") {
          if (!ReadBearing(value, words.North))
            f.Error("north " + Quote(value) +
                    " must be a decimal number of degrees above -360 and below 360, such as "
                    "12.5: the compass bearing of the plan's up direction, clockwise from north");
        } else if (key == "unit") {
          // Read into a local first, so that MetresPerUnit keeps its 0, meaning not given, when
          // the value is refused.
          double metres = 0;
          if (ReadDecimal(value, metres) && metres > 0)
            words.MetresPerUnit = metres;
          else
            f.Error("unit " + Quote(value) +
                    " must be a decimal number above 0, such as 0.0254: the metres one survey "
                    "unit measures");
        } else if (std::find(words.Placeholders.begin(), words.Placeholders.end(), value) !=
                   words.Placeholders.end())
          f.Error("placeholder " + Quote(value) + " is listed twice");
        else
          words.Placeholders.push_back(value);
      });
  if (!file.Usable)
    return file;
  // Three title lines give "3 title lines; exactly 4 needed", reported at the file's last line
  // since no single line is at fault.
  for (size_t k = 0; k < std::size(Rules); ++k)
    if (counts[k] < Rules[k].Least)
      Report(file.Path, file.LastLine,
             std::to_string(counts[k]) + " " + Rules[k].Key + " line" +
                 (counts[k] == 1 ? "" : "s") + "; " +
                 (Rules[k].Least == Rules[k].Most ? "exactly " : "at least ") +
                 std::to_string(Rules[k].Least) + " needed");
  return file;
}

} // namespace dbc
