#pragma once
// The find over everybody in the records: what a visitor types, word by
// word, against each person's names, the sound of their family name, their
// person number and years, the key of their grave, their inscription and
// note; and against the keys of graves where nobody is recorded. No widgets.
//
// Built once from plain per-person records (the built-in tables give theirs
// through RecordPeople), it keeps each kind of text as a dictionary of
// distinct folded texts (FoldForFind) with each person's entry and each
// entry's people. A keystroke tests each distinct text at most once per word
// (a word that extends one seen lately, as the next keystroke does, tests
// only the texts that held the shorter one); then the word found for the
// fewest people picks the candidates (from the entries' people when they are
// few, else by one pass over compact per-person arrays) and every other word
// looks only at those.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QString>

#include "records/RecordSet.h"

// One person as the find reads them; texts as recorded.
struct TFindPerson {
  QString FamilyName;
  QString GivenName;
  // The remark after the given name, "(widow of Joseph Akman)" or ", Jr.".
  QString Addition;
  // Four digits, or as recorded ("18??"), or empty.
  QString BirthYear;
  QString DeathYear;
  QString Inscription;
  QString Note;
  uint32_t Number = 0;
  bool HasGrave = false;
  // The key of the grave's stone, "R21-030"; empty when not known.
  QString GraveKey;
};

// The result groups, in the order they are shown. A person is in the first
// group that holds every typed word for them.
enum TFindGroup : int {
  // Every word is in the family name, the given name or the addition.
  fgNames,
  // ... or, a word without digits, the family name sounds like it (SoundKey).
  fgSoundsLike,
  // ... or it is the person's number.
  fgNumber,
  // ... or, four digits, the year of birth or death.
  fgYear,
  // ... or it is in the key of the grave (GraveKeyForm).
  fgGrave,
  // ... or it is in the inscription or the note.
  fgText,
  fgCount
};

// A grave where nobody is recorded, found by its key alone.
struct TFindGrave {
  QString Key;
  // The owner's name for the grave (the stone's index); the find only hands it back.
  int Stone = -1;
};

struct TFindResults {
  // The folded words that were looked for.
  std::vector<std::string> Words;
  // Per group, the people shown, in index order: at most the cap given to Find.
  std::array<std::vector<int>, fgCount> Shown;
  // Per group, how many people it holds in all.
  std::array<int, fgCount> Counts{};
  // The graves with nobody recorded whose key holds every word, in the order
  // given to the index (at most the cap), and how many they are in all;
  // they belong to fgGrave.
  std::vector<int> Graves;
  int GraveCount = 0;

  int Total() const;
  // The first person shown, in group order; -1 for none.
  int First() const;
};

class TFindDictionary;

class TFindIndex {
public:
  // People: in the order results are listed; a person is named by its
  // position here. Graves: those with nobody recorded, each named by its
  // position here.
  explicit TFindIndex(const std::vector<TFindPerson> &People,
                      const std::vector<TFindGrave> &Graves = {});
  ~TFindIndex();
  TFindIndex(const TFindIndex &) = delete;
  TFindIndex &operator=(const TFindIndex &) = delete;

  // Everybody in the records, in person-table order (a person's
  // position is its person-table index).
  static std::vector<TFindPerson> RecordPeople(const TRecordSet &Records);
  // The stones of the records under which nobody is recorded, in
  // stone order.
  static std::vector<TFindGrave> RecordEmptyGraves(const TRecordSet &Records);

  // The shortest word (in bytes of its folded text) that is looked for by
  // its sound and in inscriptions and notes: shorter ones would hold nearly
  // everybody.
  static constexpr size_t LeastSoundOrTextWord = 3;
  // A group shows at most this many people unless told otherwise.
  static constexpr int DefaultShownPerGroup = 200;

  int PersonCount() const { return int(FNumber.size()); }

  // The people for whom every word of Typed is found (FindWords), by group.
  // Not const: recent words are kept for the next keystroke.
  TFindResults Find(const QString &Typed, int ShownPerGroup = DefaultShownPerGroup);

  // What a result shows of a person: "Young, Patience (widow of Joseph)",
  // "1779–1858" (or "b. 1779", "d. 1858", empty), and whether the grave is known.
  QString Name(int Person) const;
  QString Years(int Person) const;
  bool HasGrave(int Person) const { return FHasGrave[size_t(Person)] != 0; }
  // The key of the person's grave; empty when the grave or its key is unknown.
  QString GraveKey(int Person) const;
  // A grave with nobody recorded (a position in Graves): its key and stone.
  QString EmptyGraveKey(int Grave) const;
  int EmptyGraveStone(int Grave) const { return FEmptyGraveStone[size_t(Grave)]; }
  uint32_t Number(int Person) const { return FNumber[size_t(Person)]; }
  QString FamilyName(int Person) const;

private:
  struct TWordMatch;
  // The kinds of text with a dictionary each, in the order of FText.
  enum TText { txFamily, txGiven, txAddition, txInscription, txNote, txGrave, txCount };

  // Open: the word is the one still being typed (GraveKeyForm).
  TWordMatch Match(const std::string &Word, bool Open, uint64_t Clock);
  // The graves with nobody recorded whose key holds every word.
  std::vector<int32_t> EmptyGravesHolding(const std::vector<std::string> &Words,
                                          const std::string &Open, uint64_t Clock);
  // Per dictionary entry, the best group the word reaches through it.
  void RankEntries(const TWordMatch &M);
  // The people a word is found for, from the people of the entries that
  // hold it (a word found for few).
  void GatherCandidates(const TWordMatch &M);

  std::array<std::unique_ptr<TFindDictionary>, txCount> FText;
  // The texts of years as recorded, for showing them.
  std::unique_ptr<TFindDictionary> FYears;
  // The keys of the graves with nobody recorded (distinct: the grave at
  // position k is entry k + 1), and each one's stone by position.
  std::unique_ptr<TFindDictionary> FEmptyGraves;
  std::vector<int> FEmptyGraveStone;
  // A clock for the dictionaries' recent words.
  uint64_t FClock = 0;
  // Per kind of text, per person: the person's entry.
  std::array<std::vector<int32_t>, txCount> FEntryOf;
  // Per person: the years as numbers, -1 where not four plain digits.
  std::vector<int16_t> FBirthYear, FDeathYear;
  std::vector<int32_t> FBirthYearEntry, FDeathYearEntry;
  std::vector<uint32_t> FNumber;
  std::vector<uint8_t> FHasGrave;
  std::unordered_map<uint32_t, int> FByNumber;
  // The people born or died in a year, in order.
  std::unordered_map<int, std::vector<int32_t>> FByYear;
  // Families by the sound of their name.
  std::unordered_map<std::string, std::vector<int32_t>> FBySound;

  // Per kind of text, per entry: the best group the word at hand reaches
  // through it, or none.
  std::array<std::vector<uint8_t>, txCount> FRank;
  // Per person: the group a gathered word places them in, or none.
  std::vector<uint8_t> FMark;
  // The people every word so far is found for, in order, and their groups.
  std::vector<int32_t> FCandidates;
  std::vector<uint8_t> FCandidateGroup;
  // The second half's, when a large set is looked through on two cores.
  std::vector<int32_t> FLaterCandidates;
  std::vector<uint8_t> FLaterCandidateGroup;
};
