#pragma once
// The data set the record files describe, as the checks build it and the tables are
// generated from it.

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/DBUnit.h"
#include "records/compiler/TextTable.h"
#include "records/compiler/UnicodeText.h"

namespace dbc {

// The largest record set the tables take; data/FORMAT.md states them.
constexpr long long MaxDirections = 100000;
constexpr long long MaxRows = 1000000;
constexpr long long MaxStones = 4000000;
constexpr long long MaxPeople = 4000000;
constexpr long long MaxPeopleUnderStone = 65535;
constexpr int MaxEntries = 4000000;   // each dictionary, the empty entry included
constexpr int MaxDateEntries = 32767; // month and day texts
constexpr long long MaxLandmarks = 100000;        // outlines
constexpr long long MaxLandmarkPoints = 4000000; // all outlines' points together

struct Where {
  const std::string *Path = nullptr;
  int Line = 0;
};

class Dictionary {
public:
  // Names are collated; the other texts keep byte order.
  enum class Order { Bytes, Names };
  Dictionary(const char *plural, const char *countName, int maxEntries, Order order)
      : Plural(plural), CountName(countName), MaxEntries(maxEntries), Sorted(order) {
    Items.emplace_back();
  }

  // A text as first read; the tables hold Index, once frozen.
  using Id = int32_t; // 0 is the empty text
  struct Entry {
    std::string_view Text; // kept by Ids
    Where First;           // the first line that uses the text
    int Index = 0;
    bool OfAPerson = false; // a family name some person holds
  };

  Id Use(std::string_view text, const Where &where) {
    return text.empty() ? 0 : Use(text, where, TextTable::Hash(text));
  }
  // With the text's TextTable::Hash, which may have been used to Prefetch.
  void Prefetch(uint64_t hash) const { Ids.Prefetch(hash); }
  Id Use(std::string_view text, const Where &where, uint64_t hash) {
    if (text.empty())
      return 0;
    const TextTable::Found found = Ids.Insert(text, static_cast<Id>(Items.size()), hash);
    if (found.Added)
      Items.push_back({found.Text, where});
    return found.Value;
  }
  // Once frozen.
  int IndexOf(Id id) const { return IndexById[static_cast<size_t>(id)]; }
  // Sorted behind the empty entry and the texts of first, which keep their own order: names
  // by names' collation, ties (texts it takes as equal) and other texts in byte order, so the
  // order is total. std::string compares as unsigned bytes.
  void Freeze(const Collation &names, const std::vector<std::string> &first = {});
  void CheckSize() const;

  std::string Plural;
  std::string CountName;
  int MaxEntries;
  Order Sorted;
  std::deque<Entry> Items;          // by Id; a deque grows without copying
  std::vector<std::string> Entries; // by Index, once frozen
  std::vector<int32_t> IndexById;   // Items' Index, packed for the many look-ups of the tables

private:
  TextTable Ids; // keeps the texts
};

struct Point {
  long long X = 0, Y = 0;
};

// One outline of landmarks.tsv.
struct Landmark {
  std::string Name;
  TLandmarkKind Kind = TLandmarkKind::Other;
  int32_t Fill = -1; // as TLandmarkRec
  std::vector<Point> Points;
};

// The cemetery's own words (cemetery.tsv).
struct CemeteryWords {
  std::string Caption;
  std::string Document; // the printed document's title
  std::string PdfFile;  // the offered PDF file name, without ".pdf"
  std::vector<std::string> TitleLines, AboutLines, Placeholders;
  std::string CollationLocale;     // an ICU locale; empty for the root order
  std::array<double, 4> Opening{}; // the opening view's area; width 0 when not given
  double North = std::numeric_limits<double>::quiet_NaN(); // the plan's up bearing, degrees
  double MetresPerUnit = 0;                                // 0 when not given
};

struct DataSet {
  std::vector<std::pair<std::string, std::string>> Directions; // sine, cosine as written
  std::vector<std::array<long long, 3>> Rows;                  // x0, y0, direction
  // As the tables hold them, with dictionary ids for indexes until MakeTables.
  std::vector<TStoneRec> Stones;
  std::string StoneKeys; // each stone's key in NFC and a NUL, in stone order
  std::vector<TPersonRec> People;
  std::vector<Landmark> Landmarks; // in drawing order
  CemeteryWords Cemetery;
  // The order of family names, given names and name additions (cemetery.tsv's collation).
  std::unique_ptr<Collation> NameOrder;

  using Order = Dictionary::Order;
  Dictionary FamilyNames{"family names", "FamilyNameCount", MaxEntries, Order::Names};
  Dictionary GivenNames{"given names", "GivenNameCount", MaxEntries, Order::Names};
  Dictionary NameAdditions{"name additions", "NameAdditionCount", MaxEntries, Order::Names};
  Dictionary MonthTexts{"month texts", "MonthTextCount", MaxDateEntries, Order::Bytes};
  Dictionary DayTexts{"day texts", "DayTextCount", MaxDateEntries, Order::Bytes};
  Dictionary YearTexts{"year texts", "YearTextCount", MaxEntries, Order::Bytes};
  Dictionary FullDates{"burial dates", "FullDateCount", MaxEntries, Order::Bytes};
  Dictionary Inscriptions{"inscriptions", "InscriptionCount", MaxEntries, Order::Bytes};
  Dictionary NoteTexts{"notes", "NoteTextCount", MaxEntries, Order::Bytes};

  std::vector<Dictionary *> AllDictionaries() {
    return {&FamilyNames, &GivenNames, &NameAdditions, &MonthTexts, &DayTexts,
            &YearTexts,   &FullDates,  &Inscriptions,  &NoteTexts};
  }
};

struct OwnedTables;

// The generated DBData.h and DBData.cpp.
std::string HeaderText(const OwnedTables &tables);
std::string SourceText(const DataSet &data, const OwnedTables &tables);

} // namespace dbc
