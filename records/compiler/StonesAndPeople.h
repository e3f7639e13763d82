#pragma once
// The two large record files, stones.tsv and people.tsv: each read on a thread of its own, then
// joined, the people's family names to the stones' and each person to their stone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/compiler/DataSet.h"
#include "records/compiler/RecordReader.h"
#include "records/compiler/StoneKeyTable.h"

namespace dbc {

// The stones by key: where each stone's key stands in DataSet::StoneKeys, the line each was
// checked on (0 for a line too broken to check it), and the table of them once all are read.
struct StoneKeys {
  std::vector<size_t> At; // and the end of the last
  std::vector<int> Lines;
  std::unique_ptr<StoneKeyTable> Table;
};

// What people.tsv gives that waits for stones.tsv: read at the same time, the people keep
// their family names apart and their stones by key.
struct PeopleRead {
  Dictionary Families{"family names", "FamilyNameCount", MaxEntries, Dictionary::Order::Names};
  struct StoneRef {
    uint64_t Hash;
    size_t At;       // of the key in Keys
    uint32_t Length; // a field is far shorter
    int32_t Person;
    int32_t Line;
  };
  std::vector<StoneRef> Stones; // of the people who name one, in file order
  std::string Keys;             // their keys in NFC; far smaller than the file, which goes
  std::string_view Key(const StoneRef &ref) const {
    return std::string_view(Keys).substr(ref.At, ref.Length);
  }
};

// path names the file for the dictionaries' first uses, and lives as long as they do.
RecordFile ReadStones(const std::string &path, const FileContent &content, bool rowsClean,
                      DataSet &data, StoneKeys &stoneByKey);
// path as ReadStones's. People's families are ids of read.Families and their stones are -1.
RecordFile ReadPeople(const std::string &path, const FileContent &content, DataSet &data,
                      PeopleRead &read);
// The people's family names into the stones': the order of first use is that of reading
// stones.tsv before people.tsv.
void JoinFamilies(DataSet &data, const PeopleRead &read);
// Each person's stone by key, once stones.tsv is read without a fault of its own.
void FindPeoplesStones(const std::string &path, const PeopleRead &read,
                       const StoneKeys &stoneByKey, DataSet &data);

} // namespace dbc
