#pragma once
// A folder of record files read at start, through the same reading and checks
// the build uses, instead of the built-in records.

#include <string>
#include <vector>

// Reads and checks the six record files of Dir. With no fault the set is put
// in use for the rest of the run and the result is empty; otherwise the
// faults, each "file:line: rule" (or "folder: what is wrong"), and the
// built-in set stays in use. Call before anything reads the records.
std::vector<std::string> OpenRecordFolder(const std::string &Dir);

// Reads and checks the six record files of Dir as OpenRecordFolder does,
// and keeps nothing: the faults, or nothing when the folder would open.
std::vector<std::string> CheckRecordFolder(const std::string &Dir);

// The folder whose records are in use, made absolute; empty while the
// built-in records are.
const std::string &OpenedRecordFolder();

// Takes "--records DIR" (or "--records=DIR") out of the program's arguments
// and opens DIR. Returns 0 when the option is absent or the folder opened;
// otherwise writes every fault to standard error, each on a line of its own
// and returns 2, the exit status, before the program has done anything else.
int OpenRecordsOption(int &argc, char **argv, const char *Program);
