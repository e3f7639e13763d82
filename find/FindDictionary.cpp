#include "find/FindDictionary.h"

#include <algorithm>
#include <string_view>

void TFindDictionary::Seal(const std::vector<int32_t> &Of) {
  FEntries.clear();
  size_t Size = 0;
  for (const std::string &F : Folded)
    Size += F.size() + 1;
  FJoined.reserve(Size);
  FStarts.reserve(Folded.size() + 1);
  for (const std::string &F : Folded) {
    FStarts.push_back(uint32_t(FJoined.size()));
    FJoined += F;
    FJoined += '\0';
    for (const char C : F)
      FHasByte[static_cast<unsigned char>(C)] = true;
  }
  FStarts.push_back(uint32_t(FJoined.size()));
  FPeopleStart.assign(Folded.size() + 1, 0);
  for (const int32_t E : Of)
    ++FPeopleStart[size_t(E) + 1];
  for (size_t E = 1; E < FPeopleStart.size(); ++E)
    FPeopleStart[E] += FPeopleStart[E - 1];
  FPeople.resize(Of.size());
  std::vector<int32_t> Next(FPeopleStart.begin(), FPeopleStart.end() - 1);
  for (size_t P = 0; P < Of.size(); ++P)
    FPeople[size_t(Next[size_t(Of[P])]++)] = int32_t(P);
}

const std::vector<int32_t> &TFindDictionary::Holders(const std::string &Word, uint64_t Clock) {
  // A byte that no text has: nothing to scan for (the grave keys, letters
  // of a name typed; a script the texts lack).
  static const std::vector<int32_t> Nobody;
  for (const char C : Word)
    if (!FHasByte[static_cast<unsigned char>(C)])
      return Nobody;
  // The word itself, or the narrowest recent word inside it.
  TRecent *Narrowest = nullptr;
  for (TRecent &R : FRecent) {
    if (R.Word == Word) {
      R.Used = Clock;
      return R.Holders;
    }
    if (Word.find(R.Word) != std::string::npos &&
        (!Narrowest || R.Holders.size() < Narrowest->Holders.size()))
      Narrowest = &R;
  }
  std::vector<int32_t> Found;
  if (Narrowest) {
    for (const int32_t E : Narrowest->Holders)
      if (std::string_view(Folded[size_t(E)]).find(Word) != std::string_view::npos)
        Found.push_back(E);
  } else {
    const std::string_view All(FJoined);
    // A grave key's word starts with the mark that starts every token of
    // every key: looked for without it, a scan stops only where the word's
    // first letter or digit is, and then checks the mark.
    const bool Marked = !Word.empty() && Word[0] == GraveMark;
    const std::string_view Sought = std::string_view(Word).substr(Marked ? 1 : 0);
    size_t From = Marked ? 1 : 0;
    for (size_t At; (At = All.find(Sought, From)) != std::string_view::npos;) {
      if (Marked && All[At - 1] != GraveMark) {
        From = At + 1;
        continue;
      }
      const int32_t E = int32_t(std::upper_bound(FStarts.begin(), FStarts.end(), uint32_t(At)) -
                                FStarts.begin() - 1);
      Found.push_back(E);
      From = FStarts[size_t(E) + 1] + (Marked ? 1 : 0);
    }
  }
  TRecent *Slot;
  if (FRecent.size() < RecentWords) {
    Slot = &FRecent.emplace_back();
  } else {
    Slot = &*std::min_element(FRecent.begin(), FRecent.end(),
                              [](const TRecent &A, const TRecent &B) { return A.Used < B.Used; });
  }
  Slot->Word = Word;
  Slot->Holders = std::move(Found);
  Slot->Used = Clock;
  return Slot->Holders;
}
