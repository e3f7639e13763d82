#pragma once
// The data set the record files describe, as the checks build it and the tables are
// generated from it.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dbc {

struct Where {
  const std::string *Path = nullptr;
  int Line = 0;
};

class Dictionary {
public:
  Dictionary(const char *plural, const char *countName, int maxEntries)
      : Plural(plural), CountName(countName), MaxEntries(maxEntries) {}

  void Use(const std::string &text, const Where &where) {
    if (!text.empty())
      FirstUse.emplace(text, where);
  }
  // Sorted in byte order behind the empty entry; std::string compares as unsigned bytes.
  void Freeze();
  void CheckSize() const;
  int IndexOf(const std::string &text) const { return text.empty() ? 0 : Index.at(text); }

  std::string Plural;
  std::string CountName;
  int MaxEntries;
  std::map<std::string, Where> FirstUse;
  std::vector<std::string> Entries;
  std::unordered_map<std::string, int> Index;
};

struct Stone {
  std::string Key;
  long long Row = 0, Width = 0, Depth = 0, Position = 0;
  std::string Family[3];
};

struct Person {
  int Line = 0;
  long long Number = 0;
  std::string Family, Given, Addition;
  std::string BirthMonth, BirthDay, BirthYear, DeathMonth, DeathDay, DeathYear;
  std::string BurialDate, Inscription, Note;
  int StoneIndex = -1;
};

struct Point {
  long long X = 0, Y = 0;
};

extern const std::array<const char *, 11> LandmarkNames;

struct DataSet {
  std::vector<std::pair<std::string, std::string>> Directions; // sine, cosine as written
  std::vector<std::array<long long, 3>> Rows;                  // x0, y0, direction
  std::vector<Stone> Stones;
  std::vector<Person> People;
  std::array<std::vector<Point>, 11> Landmarks;

  Dictionary FamilyNames{"family names", "FamilyNameCount", 32767};
  Dictionary GivenNames{"given names", "GivenNameCount", 32767};
  Dictionary NameAdditions{"name additions", "NameAdditionCount", 32767};
  Dictionary MonthTexts{"month texts", "MonthTextCount", 127};
  Dictionary DayTexts{"day texts", "DayTextCount", 127};
  Dictionary YearTexts{"year texts", "YearTextCount", 255};
  Dictionary FullDates{"burial dates", "FullDateCount", 32767};
  Dictionary Inscriptions{"inscriptions", "InscriptionCount", 32767};
  Dictionary NoteTexts{"notes", "NoteTextCount", 32767};

  std::vector<Dictionary *> AllDictionaries() {
    return {&FamilyNames, &GivenNames, &NameAdditions, &MonthTexts, &DayTexts,
            &YearTexts,   &FullDates,  &Inscriptions,  &NoteTexts};
  }
};

// The generated DBData.h and DBData.cpp.
std::string HeaderText(DataSet &data);
std::string SourceText(DataSet &data);

} // namespace dbc
