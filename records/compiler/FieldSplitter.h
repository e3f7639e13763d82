#pragma once
// Cuts a record file's bytes into records and their fields: tab-separated lines as they stand,
// or CSV (RFC 4180) whose quoted fields may hold separators, quotes written twice and line
// breaks. Nothing here knows the columns or reports; the reader judges what it is given.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dbc {

struct SplitRecord {
  int Line = 0;          // where the record starts, from 1
  int LastLine = 0;      // where it ends: further on when a quoted field holds line breaks
  std::string_view Text; // the record's bytes, without its line end
  // Valid until the next record is read.
  std::vector<std::string_view> Fields;

  // The first fault of the record's form, and the field (from 0) where it is.
  enum class Fault {
    None,
    LoneCarriageReturn, // a \r that does not end a line
    UndoubledQuote,     // a quoted field goes on after a quote
    UnclosedQuote,      // a quoted field runs to the end of the file
  };
  Fault Problem = Fault::None;
  size_t ProblemField = 0;
  // The fields whose quotes hold a line break (\n, \r\n or \r), in order.
  std::vector<size_t> FieldsWithLineBreaks;
};

class FieldSplitter {
public:
  // A tab reads lines as they stand; a comma or a semicolon reads CSV. The content starts at
  // the first line, after any byte order mark.
  FieldSplitter(std::string_view content, char separator)
      : Content(content), Separator(separator) {}

  // The next record, or false at the end. After the first record (the header), lines that are
  // empty or start with '#' are skipped as they stand, quotes and all.
  bool Next(SplitRecord &record);
  // The lines passed so far: at the end, the file's last line.
  int Lines() const { return Line; }
  // Where the next record starts; nothing before it is looked at again.
  size_t Position() const { return Pos; }

private:
  bool NextLine(SplitRecord &record);
  bool NextCsv(SplitRecord &record);
  void SkipIgnoredLines();
  bool AtLineEnd(size_t at) const;

  std::string_view Content;
  char Separator;
  size_t Pos = 0;
  int Line = 0;
  bool First = true;
  // The texts of quoted fields with doubled quotes, written once; a field is a span of the
  // content or of these until the record is whole, since they may move as they grow.
  std::string Unquoted;
  struct Span {
    bool InUnquoted;
    size_t From, Size;
  };
  std::vector<Span> Spans;
};

} // namespace dbc
