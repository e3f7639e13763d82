/*
 * Takes the large parts out of a checked data set, replaces the entry ids in stones and people by
 * dictionary indexes, sorts the people and lends the result out as plain pointers and counts.
 * MakeTables needs dictionaries that are already frozen, and as it empties the data set it can run
 * only once on it. View refills pointer lists kept in the object itself, although it is const, so
 * two threads must not call it on one object at the same time.
 */
#include "records/compiler/OwnedTables.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <tuple>

#include "records/compiler/DataSet.h"

namespace dbc {

namespace {

double ReadDecimal(const std::string &text) {
  // The checks let through only plain decimals; from_chars reads them as the C++ compiler
  // would read the same literal, whatever the locale.
  double value = 0;
  // Text that held no number would leave value at 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Fills pointers with the addresses of the strings' own characters, so they hold only while texts
// is unchanged and pointers is not refilled. An empty list gives null.
const char *const *PointersOf(const std::vector<std::string> &texts,
                              std::vector<const char *> &pointers) {
  pointers.clear();
  for (const std::string &t : texts)
    pointers.push_back(t.c_str());
  return pointers.empty() ? nullptr : pointers.data();
}

// The dictionaries are in their order by then, so people sort by family, then given name, by
// index; people of one name keep the order of people.tsv. Small keys are sorted and each row
// moved once, in place: a large set is never copied whole.
void SortPeople(std::vector<TPersonRec> &people) {
  // Leaves out the place in the file, so neighbours of one name count as in order.
  auto before = [](const TPersonRec &a, const TPersonRec &b) {
    return a.FamilyIndex != b.FamilyIndex ? a.FamilyIndex < b.FamilyIndex
                                          : a.GivenIndex < b.GivenIndex;
  };
  // A file already in order costs one pass and no memory for keys.
  if (std::is_sorted(people.begin(), people.end(), before))
    return;
  struct Key {
    int32_t Family, Given;
    uint32_t From; // the row's place in the file, which breaks ties
  };
  std::vector<Key> order(people.size());
  for (size_t k = 0; k < people.size(); ++k)
    order[k] = {people[k].FamilyIndex, people[k].GivenIndex, static_cast<uint32_t>(k)};
  // No two keys are equal, because From differs in each, so std::sort gives the same order a
  // stable sort would.
  std::sort(order.begin(), order.end(), [](const Key &a, const Key &b) {
    return std::tie(a.Family, a.Given, a.From) < std::tie(b.Family, b.Given, b.From);
  });
  // Row k takes row order[k].From; follow each cycle of that permutation once.
  constexpr uint32_t Moved = UINT32_MAX;
  // Rows C, A, B give From 1, 2, 0. C is set aside, place 0 takes A from row 1, place 1 takes B
  // from row 2, and place 2, whose source is the start, takes C.
  for (size_t start = 0; start < order.size(); ++start) {
    if (order[start].From == Moved || order[start].From == start)
      continue;
    // Kept aside because the first move of the cycle overwrites it.
    const TPersonRec first = people[start];
    size_t at = start;
    while (order[at].From != start) {
      // Read before the mark below replaces it; it is also the next place to fill.
      const size_t from = order[at].From;
      people[at] = people[from];
      order[at].From = Moved;
      at = from;
    }
    people[at] = first;
    order[at].From = Moved;
  }
}

} // namespace

std::vector<TDirectionRec> DirectionRecs(const DataSet &data) {
  std::vector<TDirectionRec> out;
  out.reserve(data.Directions.size());
  for (const auto &dir : data.Directions)
    out.push_back({ReadDecimal(dir.first), ReadDecimal(dir.second)});
  return out;
}

// ReadRows let through only values within 32 bits, so the casts lose nothing.
std::vector<TRowRec> RowRecs(const DataSet &data) {
  std::vector<TRowRec> out;
  out.reserve(data.Rows.size());
  for (const auto &r : data.Rows)
    out.push_back({int32_t(r[0]), int32_t(r[1]), int32_t(r[2])});
  return out;
}

OwnedTables MakeTables(DataSet &data) {
  OwnedTables t;
  const std::vector<Dictionary *> dicts = data.AllDictionaries();
  // The order of AllDictionaries becomes the order of Texts, which View matches by position.
  // IndexOf is still called below, after the entries have gone, so it must not depend on them.
  for (size_t k = 0; k < dicts.size(); ++k)
    t.Texts[k] = std::move(dicts[k]->Entries);
  t.Directions = DirectionRecs(data);
  t.Rows = RowRecs(data);
  // Ids become indexes in place: a large set is never held twice.
  const Dictionary &family = data.FamilyNames;
  t.Stones = std::move(data.Stones);
  // Until here these fields hold ids; a second pass would take indexes for ids.
  for (TStoneRec &s : t.Stones) {
    s.FamilyIndex1 = family.IndexOf(s.FamilyIndex1);
    s.FamilyIndex2 = family.IndexOf(s.FamilyIndex2);
    s.FamilyIndex3 = family.IndexOf(s.FamilyIndex3);
  }
  t.StoneKeys = std::move(data.StoneKeys);
  t.People = std::move(data.People);
  for (TPersonRec &p : t.People) {
    p.FamilyIndex = family.IndexOf(p.FamilyIndex);
    p.GivenIndex = data.GivenNames.IndexOf(p.GivenIndex);
    p.AdditionIndex = data.NameAdditions.IndexOf(p.AdditionIndex);
    // Month and day indexes are cut to 16 bits, so those dictionaries must not reach past index
    // 32767.
    p.BirthMonthIndex = static_cast<int16_t>(data.MonthTexts.IndexOf(p.BirthMonthIndex));
    p.BirthDayIndex = static_cast<int16_t>(data.DayTexts.IndexOf(p.BirthDayIndex));
    p.BirthYearIndex = data.YearTexts.IndexOf(p.BirthYearIndex);
    p.DeathMonthIndex = static_cast<int16_t>(data.MonthTexts.IndexOf(p.DeathMonthIndex));
    p.DeathDayIndex = static_cast<int16_t>(data.DayTexts.IndexOf(p.DeathDayIndex));
    p.DeathYearIndex = data.YearTexts.IndexOf(p.DeathYearIndex);
    p.BurialDateIndex = data.FullDates.IndexOf(p.BurialDateIndex);
    p.InscriptionIndex = data.Inscriptions.IndexOf(p.InscriptionIndex);
    p.NoteIndex = data.NoteTexts.IndexOf(p.NoteIndex);
  }
  // Must follow the loop above: indexes are in name order, ids are not.
  SortPeople(t.People);
  for (const Landmark &l : data.Landmarks) {
    OwnedLandmark owned{l.Name, l.Kind, l.Fill, {}};
    owned.Points.reserve(l.Points.size());
    for (const Point &p : l.Points)
      owned.Points.push_back({int32_t(p.X), int32_t(p.Y)});
    t.Landmarks.push_back(std::move(owned));
  }
  t.Caption = data.Cemetery.Caption;
  t.Document = data.Cemetery.Document;
  t.PdfFile = data.Cemetery.PdfFile;
  t.TitleLines = data.Cemetery.TitleLines;
  t.AboutLines = data.Cemetery.AboutLines;
  // Index 0 and the placeholders come before the persons' family names: with two placeholders the
  // first such index is 3. CheckFamilies reckons the same way.
  t.FirstPersonFamily = 1 + static_cast<int>(data.Cemetery.Placeholders.size());
  t.Opening = data.Cemetery.Opening;
  t.NorthBearing = data.Cemetery.North;
  t.MetresPerUnit = data.Cemetery.MetresPerUnit;
  return t;
}

TRecordTables OwnedTables::View() const {
  TRecordTables v{};
  // This list, the counts below and Texts are matched by position alone; a dictionary moved in one
  // must be moved in all three.
  const char *const **texts[9] = {&v.FamilyNames, &v.GivenNames,   &v.NameAdditions,
                                  &v.MonthTexts,  &v.DayTexts,     &v.YearTexts,
                                  &v.FullDates,   &v.Inscriptions, &v.NoteTexts};
  int *counts[9] = {&v.FamilyNameCount, &v.GivenNameCount,   &v.NameAdditionCount,
                    &v.MonthTextCount,  &v.DayTextCount,     &v.YearTextCount,
                    &v.FullDateCount,   &v.InscriptionCount, &v.NoteTextCount};
  for (size_t k = 0; k < 9; ++k) {
    *texts[k] = PointersOf(Texts[k], TextPointers[k]);
    *counts[k] = static_cast<int>(Texts[k].size());
  }
  v.DirectionTable = Directions.data();
  v.DirectionCount = static_cast<int>(Directions.size());
  v.RowTable = Rows.data();
  v.RowCount = static_cast<int>(Rows.size());
  v.StoneTable = Stones.data();
  v.StoneCount = static_cast<int>(Stones.size());
  v.PersonTable = People.data();
  v.PersonCount = static_cast<int>(People.size());
  // Without this a second call would list each landmark twice.
  LandmarkRecs.clear();
  for (const OwnedLandmark &l : Landmarks)
    LandmarkRecs.push_back({l.Name.c_str(), l.Kind, l.Fill, l.Points.data(),
                            static_cast<int>(l.Points.size())});
  v.Landmarks = LandmarkRecs.empty() ? nullptr : LandmarkRecs.data();
  v.LandmarkCount = static_cast<int>(LandmarkRecs.size());
  v.Caption = Caption.c_str();
  v.Document = Document.c_str();
  v.PdfFile = PdfFile.c_str();
  v.TitleLines = PointersOf(TitleLines, TitlePointers);
  v.TitleLineCount = static_cast<int>(TitleLines.size());
  v.AboutLines = PointersOf(AboutLines, AboutPointers);
  v.AboutLineCount = static_cast<int>(AboutLines.size());
  v.FirstPersonFamily = FirstPersonFamily;
  for (int k = 0; k < 4; ++k)
    v.Opening[k] = Opening[k];
  StoneKeyPointers.clear();
  StoneKeyPointers.reserve(Stones.size());
  // Steps from the start of one key to the character after its NUL: "A1" and "B2", each with its
  // NUL, start at 0 and 3, and the walk ends at 6. The last key needs its NUL as well, since npos
  // + 1 is 0 and the walk would begin again.
  for (size_t at = 0; at < StoneKeys.size(); at = StoneKeys.find('\0', at) + 1)
    StoneKeyPointers.push_back(StoneKeys.c_str() + at);
  v.StoneKeys = StoneKeyPointers.empty() ? nullptr : StoneKeyPointers.data();
  v.NorthBearing = NorthBearing;
  v.MetresPerUnit = MetresPerUnit;
  return v;
}

} // namespace dbc
