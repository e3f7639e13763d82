#pragma once
// A compiled form of a record folder, kept in a cache directory of the
// user's and mapped into memory in place of reading the files again. It is
// used only while the record files' names, sizes and times are those it was
// made from, and is checked whole before use: the files always win.

#include <string>

#include "records/RecordSet.h"

// What the record files of Folder are now: each one's name, size, times
// and file number. Two equal stamps mean the same files, unchanged.
std::string RecordFilesStamp(const std::string &Folder);

// Where Folder's compiled form is kept in CacheDir.
std::string RecordCachePath(const std::string &CacheDir, const std::string &Folder);

// The set kept for Folder (absolute) with that stamp; null when there is
// none, it was made from other files, or it is damaged in any way.
TRecordSetPtr LoadRecordCache(const std::string &CacheDir, const std::string &Folder,
                              const std::string &Stamp);

// Keeps Set's tables for Folder (absolute) as read with that stamp,
// replacing any kept before. False when it could not be written; nothing
// half written is ever left under the cache's name.
bool SaveRecordCache(const std::string &CacheDir, const std::string &Folder,
                     const std::string &Stamp, const TRecordTables &Tables);
