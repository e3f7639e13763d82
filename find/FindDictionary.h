#pragma once
// The distinct texts of one kind of the find (family names, inscriptions,
// grave keys, ...), each folded for comparing: which entries hold a typed
// word, with the words looked for lately, and each entry's people. No
// widgets.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QHash>
#include <QString>

#include "find/FindText.h"

// Distinct texts of one kind, folded, with the recent words and the entries
// that hold them.
class TFindDictionary {
public:
  // How a text is folded for comparing: FoldForFind, or a grave key's form.
  using TFold = std::string (*)(const QString &);
  explicit TFindDictionary(TFold Fold = FoldForFind) : FFold(Fold) { Add(QString()); }

  int32_t Add(const QString &Text) {
    const auto Known = FEntries.constFind(Text);
    if (Known != FEntries.constEnd())
      return *Known;
    const int32_t Entry = int32_t(Shown.size());
    FEntries.insert(Text, Entry);
    Shown.push_back(Text);
    Folded.push_back(FFold(Text));
    return Entry;
  }

  // Once every text is in (Of: each person's entry): the folded texts one
  // after another, each ended by a zero byte that no word holds, for one
  // scan of them all; and each entry's people, in order.
  void Seal(const std::vector<int32_t> &Of);

  // The people of an entry, in order, and how many they are.
  const int32_t *PeopleOf(int32_t E) const { return FPeople.data() + FPeopleStart[size_t(E)]; }
  int32_t PeopleCount(int32_t E) const {
    return FPeopleStart[size_t(E) + 1] - FPeopleStart[size_t(E)];
  }

  int Size() const { return int(Shown.size()); }

  std::vector<QString> Shown;
  std::vector<std::string> Folded;

  // The entries that hold Word, in order; a word in a grave key's form only
  // where a token starts. The reference holds until the next call.
  const std::vector<int32_t> &Holders(const std::string &Word, uint64_t Clock);

private:
  struct TRecent {
    std::string Word;
    std::vector<int32_t> Holders;
    uint64_t Used = 0;
  };
  static constexpr size_t RecentWords = 24;
  // What GraveKeyForm puts before each token.
  static constexpr char GraveMark = '\1';

  TFold FFold;
  QHash<QString, int32_t> FEntries;
  std::string FJoined;
  std::vector<uint32_t> FStarts;
  std::vector<TRecent> FRecent;
  std::vector<int32_t> FPeopleStart, FPeople;
  // The bytes the folded texts hold.
  std::array<bool, 256> FHasByte{};
};
