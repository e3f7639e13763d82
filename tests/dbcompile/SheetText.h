#pragma once
// A tab-separated record file taken apart and written again as a spreadsheet would write it:
// CSV with commas or semicolons, quotes where a field needs them (or around every field),
// columns in another order, columns added, CRLF line ends, a byte order mark.

#include <functional>
#include <string>
#include <vector>

namespace dbctest {

struct Sheet {
  struct Line {
    bool Record = false;             // the header or a record; otherwise kept as it stands
    std::string Text;                // a comment or an empty line
    std::vector<std::string> Fields; // of a record
  };
  std::vector<Line> Lines;
  bool EndsWithLineEnd = true;

  // Lines after the first that are empty or start with '#' are not records, as the reader has
  // it. The text has \n line ends.
  static Sheet FromTsv(const std::string &text) {
    Sheet sheet;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos)
        end = text.size();
      Line line;
      line.Text = text.substr(start, end - start);
      line.Record = sheet.Lines.empty() || !(line.Text.empty() || line.Text[0] == '#');
      if (line.Record) {
        size_t from = 0;
        for (size_t tab; (tab = line.Text.find('\t', from)) != std::string::npos; from = tab + 1)
          line.Fields.push_back(line.Text.substr(from, tab - from));
        line.Fields.push_back(line.Text.substr(from));
      }
      sheet.Lines.push_back(std::move(line));
      start = end + 1;
    }
    sheet.EndsWithLineEnd = !text.empty() && text.back() == '\n';
    return sheet;
  }

  // order[k] is the column written as column k; every record has the header's count of fields.
  Sheet &Reorder(const std::vector<size_t> &order) {
    for (Line &line : Lines)
      if (line.Record) {
        std::vector<std::string> fields;
        for (size_t from : order)
          fields.push_back(line.Fields.at(from));
        line.Fields = fields;
      }
    return *this;
  }

  // The columns from last to first.
  Sheet &Reverse() {
    std::vector<size_t> order;
    for (size_t k = Lines.at(0).Fields.size(); k-- > 0;)
      order.push_back(k);
    return Reorder(order);
  }

  // A column put in at column at, with its name in the header and value(k) in record k (from 1).
  Sheet &AddColumn(size_t at, const std::string &name,
                   const std::function<std::string(int)> &value) {
    int record = 0;
    for (Line &line : Lines)
      if (line.Record) {
        line.Fields.insert(line.Fields.begin() + static_cast<long>(at),
                           record == 0 ? name : value(record));
        ++record;
      }
    return *this;
  }

  std::string Tsv(const std::string &lineEnd = "\n") const {
    return Write([](const std::string &field) { return field; }, '\t', lineEnd);
  }

  // RFC 4180: a field with the separator, a quote or a line break (or every field) in quotes,
  // its quotes doubled.
  std::string Csv(char separator, const std::string &lineEnd = "\n", bool quoteAll = false) const {
    return Write(
        [&](const std::string &field) {
          if (!quoteAll &&
              field.find_first_of(std::string("\"\r\n") + separator) == std::string::npos)
            return field;
          std::string quoted = "\"";
          for (char c : field)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
          return quoted + '"';
        },
        separator, lineEnd);
  }

private:
  template <typename Field>
  std::string Write(const Field &field, char separator, const std::string &lineEnd) const {
    std::string out;
    for (size_t k = 0; k < Lines.size(); ++k) {
      const Line &line = Lines[k];
      if (!line.Record) {
        out += line.Text;
      } else {
        for (size_t f = 0; f < line.Fields.size(); ++f)
          out += (f ? std::string(1, separator) : std::string()) + field(line.Fields[f]);
      }
      if (k + 1 < Lines.size() || EndsWithLineEnd)
        out += lineEnd;
    }
    return out;
  }
};

inline const std::string ByteOrderMark = "\xEF\xBB\xBF";

} // namespace dbctest
