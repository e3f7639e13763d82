// The dictionaries' order and size.

#include <algorithm>

#include "records/compiler/DataSet.h"
#include "records/compiler/RecordReader.h"

namespace dbc {

// Must run once, after the last Use: a text counts as unplaced while its Index is 0, so a second
// run would leave out those already placed. With b and a read in that order and nothing in first,
// byte order makes Entries empty, a, b and IndexById 0, 2, 1.
void Dictionary::Freeze(const Collation &names, const std::vector<std::string> &first) {
  Entries.assign(1, std::string());
  // These texts must be distinct and not empty, as ReadCemetery keeps the placeholders: a repeat
  // would take two entries, and an empty text would move Id 0 off index 0. One that no record used
  // is added here, without a first line.
  for (const std::string &text : first) {
    Items[static_cast<size_t>(Use(text, Where{}))].Index = static_cast<int>(Entries.size());
    Entries.push_back(text);
  }
  std::vector<Entry *> rest;
  rest.reserve(Items.size());
  for (size_t id = 1; id < Items.size(); ++id)
    if (Items[id].Index == 0)
      rest.push_back(&Items[id]);
  if (Sorted == Order::Bytes) {
    std::sort(rest.begin(), rest.end(),
              [](const Entry *a, const Entry *b) { return a->Text < b->Text; });
  } else {
    std::vector<std::pair<std::string, Entry *>> keyed;
    keyed.reserve(rest.size());
    for (Entry *entry : rest)
      keyed.emplace_back(names.SortKey(entry->Text), entry);
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
      const int byKey = a.first.compare(b.first);
      return byKey != 0 ? byKey < 0 : a.second->Text < b.second->Text;
    });
    for (size_t k = 0; k < keyed.size(); ++k)
      rest[k] = keyed[k].second;
  }
  Entries.reserve(Entries.size() + rest.size());
  for (Entry *entry : rest) {
    entry->Index = static_cast<int>(Entries.size());
    Entries.emplace_back(entry->Text);
  }
  IndexById.resize(Items.size());
  for (size_t id = 0; id < Items.size(); ++id)
    IndexById[id] = Items[id].Index;
}

void Dictionary::CheckSize() const {
  if (static_cast<int>(Entries.size()) <= MaxEntries)
    return;
  // Indexes that fit run from 0 to MaxEntries - 1, so the text at index MaxEntries is the first
  // one too many, and the line that first used it is the one to name.
  for (const Entry &entry : Items) {
    // Placeholders come first and are far fewer than any bound, so the entry is used.
    if (entry.Index != MaxEntries || !entry.First.Path)
      continue;
    Report(*entry.First.Path, entry.First.Line,
           "too many distinct " + Plural + ": " + std::to_string(Entries.size()) +
               " entries with the empty one, at most " + std::to_string(MaxEntries) + " fit; " +
               Quote(entry.Text) + " would be entry " + std::to_string(MaxEntries));
  }
}

} // namespace dbc
