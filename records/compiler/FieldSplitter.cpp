/*
 * Cuts a file's content into records and their fields, one record per call of Next. A tab as
 * separator takes the line path, where quotes are plain text; another separator takes the path
 * where a quoted field may hold separators, doubled quotes and line breaks. Both paths move the
 * same Pos and Line forward, and First keeps comment and empty lines from being skipped until one
 * record has been taken. A fault does not stop the splitting: the first one in a record is noted
 * in it with its field's index.
 */
#include "records/compiler/FieldSplitter.h"

namespace dbc {

namespace {
using Fault = SplitRecord::Fault;
constexpr size_t None = std::string_view::npos;
} // namespace

bool FieldSplitter::Next(SplitRecord &record) {
  record.Fields.clear();
  record.Problem = Fault::None;
  record.ProblemField = 0;
  record.FieldsWithLineBreaks.clear();
  return Separator == '\t' ? NextLine(record) : NextCsv(record);
}

bool FieldSplitter::NextLine(SplitRecord &record) {
  while (Pos < Content.size()) {
    size_t end = Content.find('\n', Pos);
    const bool ended = end != None;
    if (!ended)
      end = Content.size();
    std::string_view line = Content.substr(Pos, end - Pos);
    Pos = end + 1;
    ++Line;
    // Only a CR before a newline belongs to the line end; one at the end of an unended last line
    // is left for the walk below to flag.
    if (ended && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (!First && (line.empty() || line[0] == '#'))
      continue;
    First = false;
    record.Line = record.LastLine = Line;
    record.Text = line;
    // Fields are short: a plain walk costs less than a search call for each.
    const char *const data = line.data();
    size_t start = 0;
    for (size_t k = 0; k < line.size(); ++k) {
      if (data[k] == '\t') {
        record.Fields.emplace_back(data + start, k - start);
        start = k + 1;
      } else if (data[k] == '\r' && record.Problem == Fault::None) {
        record.Problem = Fault::LoneCarriageReturn;
        // The field being walked is not stored yet, so the count of stored fields is its index.
        record.ProblemField = record.Fields.size();
      }
    }
    // What follows the last tab is a field even when empty, so a line ending in a tab has an empty
    // last field.
    record.Fields.emplace_back(data + start, line.size() - start);
    return true;
  }
  return false;
}

bool FieldSplitter::AtLineEnd(size_t at) const {
  return at >= Content.size() || Content[at] == '\n' ||
         (Content[at] == '\r' && at + 1 < Content.size() && Content[at + 1] == '\n');
}

void FieldSplitter::SkipIgnoredLines() {
  // A comment is passed over as it stands: a quote in it opens nothing.
  while (!First && Pos < Content.size() && (Content[Pos] == '#' || AtLineEnd(Pos))) {
    const size_t end = Content.find('\n', Pos);
    Pos = end == None ? Content.size() : end + 1;
    ++Line;
  }
}

bool FieldSplitter::NextCsv(SplitRecord &record) {
  SkipIgnoredLines();
  if (Pos >= Content.size())
    return false;
  First = false;
  record.Line = ++Line;
  Unquoted.clear();
  // Spans hold offsets until the record is done, since appending to Unquoted may move its buffer.
  Spans.clear();
  const char *const data = Content.data();
  const size_t size = Content.size(), start = Pos;
  auto fault = [&](Fault what, size_t field) {
    if (record.Problem == Fault::None) {
      record.Problem = what;
      record.ProblemField = field;
    }
  };
  size_t end = size;
  for (;;) {
    const size_t field = Spans.size();
    if (Pos < size && data[Pos] == '"') {
      // While copied is None no doubled quote has been met, and the field can be taken straight
      // from Content.
      size_t from = ++Pos, textEnd = size, copied = None;
      bool lineBreak = false;
      for (;;) {
        const size_t quote = Content.find('"', Pos);
        for (size_t k = Pos; k < (quote == None ? size : quote); ++k)
          if (data[k] == '\n' || data[k] == '\r') {
            lineBreak = true;
            // The file's last line end starts no line.
            Line += data[k] == '\n' && k + 1 < size;
          }
        if (quote == None) {
          // textEnd is still size, so this field takes in the rest of the content and the next
          // call finds no record.
          fault(Fault::UnclosedQuote, field);
          Pos = size;
          break;
        }
        if (quote + 1 < size && data[quote + 1] == '"') {
          if (copied == None)
            copied = Unquoted.size();
          // Keeps the first quote of the pair and steps past the second. For "a""b" this appends a
          // and one quote; the b is appended once the closing quote is found, giving three
          // characters.
          Unquoted.append(data + from, quote + 1 - from);
          Pos = from = quote + 2;
          continue;
        }
        textEnd = quote;
        Pos = quote + 1;
        break;
      }
      if (copied == None) {
        Spans.push_back({false, from, textEnd - from});
      } else {
        Unquoted.append(data + from, textEnd - from);
        Spans.push_back({true, copied, Unquoted.size() - copied});
      }
      if (lineBreak)
        record.FieldsWithLineBreaks.push_back(field);
      if (!AtLineEnd(Pos) && data[Pos] != Separator) {
        // Most likely a quote meant as text; the rest of the field is passed over, and the
        // record is not read.
        fault(Fault::UndoubledQuote, field);
        while (!AtLineEnd(Pos) && data[Pos] != Separator)
          ++Pos;
      }
    } else {
      const size_t from = Pos;
      for (; !AtLineEnd(Pos) && data[Pos] != Separator; ++Pos)
        if (data[Pos] == '\r')
          fault(Fault::LoneCarriageReturn, field);
      Spans.push_back({false, from, Pos - from});
    }
    if (Pos < size && data[Pos] == Separator) {
      ++Pos;
      continue;
    }
    // Taken before stepping over the line end, so record.Text leaves the line end out.
    end = Pos;
    if (Pos < size)
      Pos += data[Pos] == '\r' ? 2 : 1;
    break;
  }
  record.LastLine = Line;
  record.Text = Content.substr(start, end - start);
  for (const Span &span : Spans)
    record.Fields.emplace_back((span.InUnquoted ? Unquoted.data() : data) + span.From, span.Size);
  return true;
}

} // namespace dbc
