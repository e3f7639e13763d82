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
