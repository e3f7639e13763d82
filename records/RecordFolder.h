#pragma once
// A folder of record files read through the same reading and checks the
// build uses, as a record set of its own.

#include <functional>
#include <string>
#include <vector>

#include "records/RecordSet.h"

// Reads and checks the six record files of Dir. With no fault, the set (its
// folder made absolute) and no faults; otherwise null and the faults, each
// "file:line: rule" (or "folder: what is wrong"). Safe on any thread.
//
// With a CacheDir, the folder's compiled form kept there is used instead
// while the files are those it was made from (FromCache then set), and a
// clean reading of the files is kept there for next time: before this
// returns, or, given Keep, by running what it is set to whenever the caller
// likes (on any thread; it keeps nothing if a file changed meanwhile).
TRecordSetPtr ReadRecordFolder(const std::string &Dir, std::vector<std::string> &Faults,
                               const std::string &CacheDir = std::string(),
                               bool *FromCache = nullptr, std::function<void()> *Keep = nullptr);

// Takes "--records DIR" (or "--records=DIR") out of the program's arguments,
// DIR into Dir (left empty without the option). Returns 0, or 2 (the exit
// status) with a message on standard error when DIR is missing.
int TakeRecordsOption(int &argc, char **argv, const char *Program, std::string &Dir);

// Takes the option as TakeRecordsOption does and reads DIR into Set. Returns 0 when the option is absent (Set left
// null) or the folder read cleanly; otherwise writes every fault to
// standard error, each on a line of its own, and returns 2, the exit status.
int OpenRecordsOption(int &argc, char **argv, const char *Program, TRecordSetPtr &Set);
