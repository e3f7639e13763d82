// Reading stones.tsv and people.tsv, and joining them.

#include "records/compiler/StonesAndPeople.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>

#include "base/HugePages.h"
#include "base/RadixSort.h"
#include "records/compiler/UnicodeText.h"

namespace dbc {

namespace {

// Turns the records of stones.tsv and people.tsv into the tables of a DataSet and links each
// person to a family name and a stone. ReadStones fills the stones, their keys and the key table.
// ReadPeople fills the people but keeps their families and stone keys aside in PeopleRead. The two
// readers write to different members of the DataSet. Once both are done, JoinFamilies renumbers
// the people's families into the shared names, and FindPeoplesStones looks the kept keys up in the
// key table.
constexpr long long Int32Min = INT32_MIN, Int32Max = INT32_MAX;

// The longest text each field may hold, and what the bound is for.
struct TextBound {
  // In code points after NFC, as FieldReader::Text counts them, not in bytes.
  size_t Max;
  const char *Why;
};
const TextBound KeyBound{16, "a stone key is a short name such as R05-019"};
const TextBound FamilyBound{24, "a family name is a line of a stone's label and must fit the "
                                "label room at the closest zoom"};
const TextBound GivenBound{32, "a given name shares its row of the people list with the family"};
const TextBound AdditionBound{40, "an addition follows the given name on the same row"};
const TextBound MonthBound{12, "a month is a word such as September or a short form"};
const TextBound DayBound{8, "a day is a number or a short form such as 22nd"};
const TextBound YearBound{8, "a year is four digits, perhaps with marks such as 18??"};
const TextBound BurialDateBound{32, "a burial date is one date as it was written"};
const TextBound InscriptionBound{400, "an inscription is the few lines cut in a stone"};
const TextBound NoteBound{200, "a note is a short remark"};

// The reading below asks for columns by their place in this list (0 is the key, 5 to 7 the
// families), so a change of order here must be made there too.
const std::vector<const char *> StoneHeader = {"key",      "row",     "width",   "depth",
                                               "position", "family1", "family2", "family3"};
// Columns 1 to 12 are the text fields and must stay in the order of dicts and bounds in
// ReadPeople; 0 is the number and 13 the stone. FieldReader has room for 16 columns.
const std::vector<const char *> PersonHeader = {
    "number",      "family",      "given",       "addition",  "birth_month",
    "birth_day",   "birth_year",  "death_month", "death_day", "death_year",
    "burial_date", "inscription", "note",        "stone"};

// Look-ups of a large table each wait for memory; this many are started ahead of their use.
constexpr size_t LookAhead = 16;

// Makes the table of the keys, and reports a key used twice. Done once all are read, with the
// look-ups in flight together.
void AddStoneKeys(const std::string &path, const std::string &keys, StoneKeys &stoneByKey) {
  const size_t count = stoneByKey.Lines.size();
  stoneByKey.Table = std::make_unique<StoneKeyTable>(keys, stoneByKey.At);
  StoneKeyTable &table = *stoneByKey.Table;
  table.Reserve(count);
  auto hashOf = [&](size_t k) { return StoneKeyTable::Hash(table.KeyOf(static_cast<int>(k))); };
  // A ring of the hashes already worked out. Step k takes its own from place k % 16, then puts the
  // hash of stone k + 16 there: step 3 uses place 3 and leaves stone 19's hash in it.
  uint64_t ahead[LookAhead];
  for (size_t k = 0; k < std::min(count, LookAhead); ++k)
    table.Prefetch(ahead[k] = hashOf(k));
  for (size_t k = 0; k < count; ++k) {
    const uint64_t hash = ahead[k % LookAhead];
    if (k + LookAhead < count)
      table.Prefetch(ahead[k % LookAhead] = hashOf(k + LookAhead));
    const int first = table.Add(static_cast<int>(k), hash);
    // 0 marks a broken line. Its key is in the table, but it is neither reported as a repeat nor
    // named as the earlier use.
    const int line = stoneByKey.Lines[k];
    // Even a broken line names its stone, so people on it are not reported as well.
    if (first == static_cast<int>(k) || line == 0)
      continue;
    int &firstLine = stoneByKey.Lines[static_cast<size_t>(first)];
    if (firstLine != 0)
      Report(path, line,
             "key " + Quote(table.KeyOf(static_cast<int>(k))) + " is already used on line " +
                 std::to_string(firstLine) + "; stone keys must be unique");
    else
      firstLine = line;
  }
}

} // namespace

// Each record, broken or not, adds one entry to Stones, At and Lines, so a stone's index means the
// same in all three. The key table is made even when no record was read, so that FindPeoplesStones
// has one to search.
RecordFile ReadStones(const std::string &path, const FileContent &content, bool rowsClean,
                      DataSet &data, StoneKeys &stoneByKey) {
  // At most a stone a line.
  const size_t lines =
      static_cast<size_t>(std::count(content.Bytes.begin(), content.Bytes.end(), '\n'));
  ReserveOnHugePages(data.Stones, lines);
  ReserveOnHugePages(stoneByKey.Lines, lines);
  std::vector<size_t> &keyAt = stoneByKey.At;
  ReserveOnHugePages(keyAt, lines + 1);
  // Only an estimate: R05-019 takes 7 bytes and its NUL. Longer keys may make the text grow and
  // move, which does no harm as At holds offsets, not pointers.
  data.StoneKeys.reserve(8 * lines);
  RecordFile file =
      ReadRecordFile(path, content, StoneHeader, [&](const RecordFile &file, const Record &rec) {
        const int index = static_cast<int>(data.Stones.size());
        data.Stones.push_back({});
        // Taken before the key is appended, so it is where this key starts.
        keyAt.push_back(data.StoneKeys.size());
        TStoneRec &stone = data.Stones.back();
        FieldReader f(file, rec, StoneHeader);
        // Equality, not "at least", so the excess is reported once and not again for every further
        // stone.
        if (index == MaxStones)
          f.Error("more than " + CountText(MaxStones) + " stones");
        // A broken line's key is kept as written; with the fault, no table is made of it.
        if (!rec.Complete) {
          data.StoneKeys.append(rec.Fields[0]).append(1, '\0');
          stoneByKey.Lines.push_back(0);
          return;
        }
        std::string_view text;
        // Starts as the text written, so a key that fails its check still has an entry; a good one
        // is replaced by its NFC form.
        std::string key(rec.Fields[0]);
        if (f.Text(0, KeyBound.Max, KeyBound.Why, text)) {
          key = text;
          if (key.empty())
            f.Error("key is empty; every stone needs a key");
          else if (key == "-")
            f.Error("key \"-\" is not allowed; people.tsv uses it for an unknown stone");
          else if (const std::optional<int32_t> blank = FindWhiteSpace(key))
            f.Error("key " + Quote(key) + " contains a blank (white space " +
                    CodePointName(*blank) + ")");
        }
        data.StoneKeys.append(key).append(1, '\0');
        stoneByKey.Lines.push_back(rec.Line);

        long long row = 0, width = 0, depth = 0, position = 0;
        // The number is checked in any case, but compared with the rows only when rows.tsv was
        // clean; otherwise the count of rows may itself be wrong.
        if (f.Integer(1, 0, MaxRows - 1, row) && rowsClean &&
            row >= static_cast<long long>(data.Rows.size()))
          f.Error("row " + std::to_string(row) + " is not in rows.tsv (0.." +
                      std::to_string(data.Rows.size() - 1) + ")",
                  Origin::CrossFile);
        bool sizes = f.Integer(2, 0, 255, width);
        // Integer stands before sizes so that a bad depth is reported even when the width was bad
        // too.
        sizes = f.Integer(3, 0, 255, depth) && sizes;
        // 0 with 0 passes, and so does 20 with 30; 0 with 30 is reported.
        if (sizes && (width == 0) != (depth == 0))
          f.Error("width " + std::to_string(width) + " and depth " + std::to_string(depth) +
                  " must be both 0 (an unmarked grave) or both non-zero");
        f.Integer(4, Int32Min, Int32Max, position);
        stone.Row = static_cast<int32_t>(row);
        stone.Width = static_cast<uint8_t>(width);
        stone.Depth = static_cast<uint8_t>(depth);
        stone.Position = static_cast<int32_t>(position);
        // Carries the address of path, not a copy, so the string must outlive whatever keeps this
        // place.
        const Where where{&path, rec.Line};
        int32_t *families[3] = {&stone.FamilyIndex1, &stone.FamilyIndex2, &stone.FamilyIndex3};
        for (int k = 0; k < 3; ++k)
          if (f.Text(5 + k, FamilyBound.Max, FamilyBound.Why, text))
            *families[k] = data.FamilyNames.Use(text, where);
      });
  // One more offset, where a next key would start, because KeyOf measures a key by the offset
  // after it. Keys A1 and B20 give 0, 3, 7, and the second is 7 - 3 - 1 = 3 bytes long. It must be
  // in place before the table is made.
  keyAt.push_back(data.StoneKeys.size());
  AddStoneKeys(file.Path, data.StoneKeys, stoneByKey);
  return file;
}


RecordFile ReadPeople(const std::string &path, const FileContent &content, DataSet &data,
                      PeopleRead &read) {
  // At most a person a line.
  const size_t lines =
      static_cast<size_t>(std::count(content.Bytes.begin(), content.Bytes.end(), '\n'));
  ReserveOnHugePages(data.People, lines);
  ReserveOnHugePages(read.Stones, lines);
  read.Keys.reserve(12 * lines);
  std::vector<std::pair<uint32_t, int>> numbers; // and their lines; sorted, far smaller than a map
  ReserveOnHugePages(numbers, lines);
  // One dictionary for each of columns 1 to 12. Birth and death share those of months, days and
  // years, so the same text has the same id in both.
  Dictionary *const dicts[] = {&read.Families,    &data.GivenNames, &data.NameAdditions,
                               &data.MonthTexts,  &data.DayTexts,   &data.YearTexts,
                               &data.MonthTexts,  &data.DayTexts,   &data.YearTexts,
                               &data.FullDates,   &data.Inscriptions, &data.NoteTexts};
  static const TextBound *const bounds[] = {
      &FamilyBound, &GivenBound, &AdditionBound, &MonthBound,      &DayBound,         &YearBound,
      &MonthBound,  &DayBound,   &YearBound,     &BurialDateBound, &InscriptionBound, &NoteBound};
  constexpr size_t Fields = std::size(dicts);
  static_assert(std::size(bounds) == Fields, "a bound for each text field");
  // Id 0 stands for the empty text. With these starting values, an empty field on the first line
  // counts as a repeat and gets 0 without a look-up.
  Dictionary::Id lastIds[Fields] = {};
  std::string_view lastTexts[Fields]; // as the dictionaries keep them
  const RecordFile people =
      ReadRecordFile(path, content, PersonHeader, [&](const RecordFile &file, const Record &rec) {
        // A broken line adds no person, so a person's index is not the record's number.
        if (!rec.Complete)
          return;
        FieldReader f(file, rec, PersonHeader);
        if (static_cast<long long>(data.People.size()) == MaxPeople)
          f.Error("more than " + CountText(MaxPeople) + " people");
        long long number = 0;
        // Only a good number is listed, so a bad one is not reported as a repeat as well.
        if (f.Integer(0, 1, UINT32_MAX, number))
          numbers.emplace_back(static_cast<uint32_t>(number), rec.Line);

        const Where where{&path, rec.Line};
        // The look-ups of one line are started together: on a large set most of them wait for
        // memory.
        std::string_view texts[Fields];
        bool good[Fields], repeated[Fields];
        uint64_t hashes[Fields] = {};
        for (size_t k = 0; k < Fields; ++k) {
          good[k] = f.Text(1 + k, bounds[k]->Max, bounds[k]->Why, texts[k]);
          // Files grouped by family repeat a text from one line to the next; that needs no look-up.
          repeated[k] = good[k] && texts[k] == lastTexts[k];
          if (good[k] && !repeated[k]) {
            hashes[k] = TextTable::Hash(texts[k]);
            dicts[k]->Prefetch(hashes[k]);
          }
        }
        Dictionary::Id ids[Fields] = {};
        for (size_t k = 0; k < Fields; ++k) {
          if (!good[k] || repeated[k]) {
            // A bad field gets 0 but leaves the last good text and id as they were, so the next
            // line can still repeat them.
            ids[k] = good[k] ? lastIds[k] : 0;
            continue;
          }
          ids[k] = dicts[k]->Use(texts[k], where, hashes[k]);
          lastIds[k] = ids[k];
          // The dictionary's own copy, since texts[k] points into the record or its reader, and
          // both are gone by the next line.
          lastTexts[k] = dicts[k]->Items[static_cast<size_t>(ids[k])].Text;
        }
        // Month and day ids fit their 16 bits whenever the dictionaries fit theirs; when not, the
        // size check reports it and no table is made.
        data.People.push_back({static_cast<uint32_t>(number), ids[0], ids[1], ids[2],
                               static_cast<int16_t>(ids[3]), static_cast<int16_t>(ids[4]), ids[5],
                               static_cast<int16_t>(ids[6]), static_cast<int16_t>(ids[7]), ids[8],
                               ids[9], ids[10], ids[11], -1});
        // Keys are matched in NFC, as stones.tsv's are kept.
        std::string_view key = rec.Fields[13];
        // The person keeps the -1 just given. An empty field is not "-" and is looked up like any
        // other key.
        if (key == "-")
          return;
        // Declared outside the if because key may point into it until it is appended below.
        std::string normal;
        if (!IsAscii(key))
          key = normal = ToNfc(std::string(key));
        // The offset is taken before the key is appended. The stone is looked up later, by
        // FindPeoplesStones.
        read.Stones.push_back({StoneKeyTable::Hash(key), read.Keys.size(),
                               static_cast<uint32_t>(key.size()),
                               static_cast<int32_t>(data.People.size() - 1), rec.Line});
        read.Keys.append(key);
      });
  // Read in file order, so a number's first line comes first.
  RadixSortByFirst(numbers);
  for (size_t k = 1; k < numbers.size(); ++k)
    if (numbers[k].first == numbers[k - 1].first) {
      size_t first = k - 1;
      while (first > 0 && numbers[first - 1].first == numbers[k].first)
        --first;
      Report(people.Path, numbers[k].second,
             "person number " + std::to_string(numbers[k].first) + " is already used on line " +
                 std::to_string(numbers[first].second) + "; person numbers must be unique");
    }
  return people;
}

// Looks up each different family once, then renumbers the people through joined: if Hill is 1 in
// read.Families and 7 in FamilyNames, each 1 becomes 7. Run it once only, since a second run would
// take the new ids for old ones, and not while ReadStones is still adding to FamilyNames.
void JoinFamilies(DataSet &data, const PeopleRead &read) {
  std::vector<Dictionary::Id> joined(read.Families.Items.size(), 0);
  // Starts at 1, as 0 is the empty text and stays 0.
  for (size_t id = 1; id < joined.size(); ++id) {
    const Dictionary::Entry &entry = read.Families.Items[id];
    joined[id] = data.FamilyNames.Use(entry.Text, entry.First);
    data.FamilyNames.Items[static_cast<size_t>(joined[id])].OfAPerson = true;
  }
  for (TPersonRec &person : data.People)
    person.FamilyIndex = joined[static_cast<size_t>(person.FamilyIndex)];
}

// Needs the table ReadStones made, with the stones' keys and offsets unchanged since, because the
// table only refers to them.
void FindPeoplesStones(const std::string &path, const PeopleRead &read,
                       const StoneKeys &stoneByKey, DataSet &data) {
  std::vector<int> peopleOnStone(data.Stones.size(), 0);
  const std::vector<PeopleRead::StoneRef> &refs = read.Stones;
  const StoneKeyTable &table = *stoneByKey.Table;
  // Each look-up reads a slot, then a key: the slots are asked for well ahead, the keys half
  // as far.
  constexpr size_t KeyAhead = LookAhead / 2;
  for (size_t k = 0; k < std::min(refs.size(), LookAhead); ++k)
    table.Prefetch(refs[k].Hash);
  // Comes after the slots were asked for, since PrefetchKey reads the slot to learn which key to
  // load.
  for (size_t k = 0; k < std::min(refs.size(), KeyAhead); ++k)
    table.PrefetchKey(refs[k].Hash);
  for (size_t k = 0; k < refs.size(); ++k) {
    if (k + LookAhead < refs.size())
      table.Prefetch(refs[k + LookAhead].Hash);
    // This slot was asked for 8 steps ago, so it has had time to arrive.
    if (k + KeyAhead < refs.size())
      table.PrefetchKey(refs[k + KeyAhead].Hash);
    const PeopleRead::StoneRef &ref = refs[k];
    const int stone = table.Find(read.Key(ref), ref.Hash);
    if (stone < 0) {
      Report(path, ref.Line,
             "stone " + Quote(read.Key(ref)) +
                 " is not a key in stones.tsv (use \"-\" for an unknown burial place)",
             Origin::CrossFile);
      // The person's StoneIndex stays -1.
      continue;
    }
    data.People[static_cast<size_t>(ref.Person)].StoneIndex = stone;
    // True once for each stone, at the first person over the limit; those after are still joined
    // but not reported.
    if (++peopleOnStone[static_cast<size_t>(stone)] == MaxPeopleUnderStone + 1)
      Report(path, ref.Line,
             "more than " + CountText(MaxPeopleUnderStone) + " people under stone " +
                 Quote(read.Key(ref)),
             Origin::CrossFile);
  }
}

} // namespace dbc
