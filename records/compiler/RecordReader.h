#pragma once
// Reading one record file (tab-separated, or CSV), checking its fields, and gathering the
// reports.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/compiler/RecordCompiler.h"

namespace dbc {

// A fault of the file itself, or one found by comparing it with another file. The file's
// own faults are reported first; a comparison with a file that has faults of its own is
// not made at all, since it would only repeat them.
enum class Origin { Own, CrossFile };

void Report(const std::string &path, int line, const std::string &rule,
            Origin origin = Origin::Own);
void ClearReports();
// How many reports this thread has made since they were last cleared or taken.
size_t ReportCount();
size_t OwnFaultsIn(const std::string &path);
// All reports in order; clears them.
std::vector<std::string> TakeReports();

// Reports are kept per thread. A file read on a thread of its own hands its reports to the
// thread that reads the others, which puts them in their place by file and line.
struct PendingReport {
  std::string Path;
  int Line;
  std::string Rule;
  Origin From;
};
std::vector<PendingReport> TakeThreadReports();
void AdoptReports(std::vector<PendingReport> &&reports);
// Gives the file its place in the order of the reports before any report names it.
void NoteFile(const std::string &path);

// A count as a report gives it: "4,000,000".
std::string CountText(long long n);

// A text as it may be echoed in a report: quoted, cut short when long, printable characters
// of any script as they are, and an escape for a broken byte or a character that prints
// nothing or acts on a terminal.
std::string Quote(std::string_view text);

struct Record {
  int Line = 0; // where the record starts
  // In the order of the columns asked for, whatever the file's order; valid while the record is
  // handed on.
  std::vector<std::string_view> Fields;
  bool Complete = false; // well formed, valid UTF-8, and the field count matched the header
};

struct RecordFile {
  std::string Path;
  bool Usable = false; // read, and its header names every column it must
  int LastLine = 0;
  size_t RecordCount = 0;
  std::vector<bool> Has; // of each column asked for: whether the header names it
  bool HasColumn(size_t i) const { return i < Has.size() && Has[i]; }
  // Usable and without a fault of its own so far: other files may be checked against it.
  bool Clean() const { return Usable && OwnFaultsIn(Path) == 0; }
};

// Reads the file record by record and hands each record to each as it is read; a large file is
// never held as records. A path ending in ".csv" is read as CSV, any other as tab-separated.
// The columns are found by their names in the file's header.
using RecordHandler = std::function<void(const RecordFile &, const Record &)>;
// What a file may leave out: the columns asked for at Optional (a record of a file whose header
// does not name one has it empty), and any record at all.
struct Leeway {
  std::vector<size_t> Optional;
  bool MayHoldNoRecords = false;
  bool IsOptional(size_t column) const {
    return std::find(Optional.begin(), Optional.end(), column) != Optional.end();
  }
};
RecordFile ReadRecordFile(const std::string &path, const FileContent &content,
                          const std::vector<const char *> &header, const RecordHandler &each,
                          const Leeway &leeway = {});

// Field checks of one record; each reports its own errors and says whether the field is good.
class FieldReader {
public:
  FieldReader(const RecordFile &file, const Record &record, const std::vector<const char *> &header)
      : File(file), Rec(record), Header(header) {}

  void Error(const std::string &rule, Origin origin = Origin::Own) const {
    Report(File.Path, Rec.Line, rule, origin);
  }
  std::string_view Raw(size_t i) const { return Rec.Fields[i]; }

  bool Integer(size_t i, long long lo, long long hi, long long &value) const;
  // Printable Unicode (no controls, line or paragraph separators, unassigned code points or
  // noncharacters), no white space at either end, at most maxLength characters (code points
  // after NFC); why says what the bound is for. value becomes the text in NFC, valid while the
  // reader lives.
  bool Text(size_t i, size_t maxLength, const char *why, std::string_view &value) const;
  // Doubles are copied into the program as written, so the text must be a C++ literal
  // with the value it reads as: no octal-looking leading zeros, no exponent.
  bool Decimal(size_t i) const;

private:
  const RecordFile &File;
  const Record &Rec;
  const std::vector<const char *> &Header;
  // Each field's text in NFC when that is not the field as written; no header has more than
  // 16 fields.
  mutable std::string Normal[16];
};

} // namespace dbc
