#include "find/FindIndex.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <thread>
#include <type_traits>

#include "base/Assertion.h"
#include "find/FindDictionary.h"
#include "find/FindText.h"
#include "records/NameParts.h"
#include "records/SurveyUnit.h"

namespace {

constexpr uint8_t NotFound = 255;

// A four-digit year as a number; -1 for anything else ("18??", empty).
int16_t YearNumber(const QString &Text) {
  if (Text.size() != 4)
    return -1;
  int Value = 0;
  for (const QChar C : Text) {
    if (C < u'0' || C > u'9')
      return -1;
    Value = Value * 10 + (C.unicode() - u'0');
  }
  return int16_t(Value);
}

bool AllDigits(const std::string &Word) {
  return !Word.empty() &&
         std::all_of(Word.begin(), Word.end(), [](char C) { return C >= '0' && C <= '9'; });
}

} // namespace

int TFindResults::Total() const {
  int N = 0;
  for (const int C : Counts)
    N += C;
  return N;
}

int TFindResults::First() const {
  for (const std::vector<int> &G : Shown)
    if (!G.empty())
      return G.front();
  return -1;
}

namespace {
std::string WholeGraveKeyForm(const QString &Key) { return GraveKeyForm(Key, true); }
} // namespace

TFindIndex::TFindIndex(const std::vector<TFindPerson> &People,
                       const std::vector<TFindGrave> &Graves)
    : FYears(std::make_unique<TFindDictionary>()),
      FEmptyGraves(std::make_unique<TFindDictionary>(WholeGraveKeyForm)) {
  for (int T = 0; T < txCount; ++T)
    FText[size_t(T)] =
        std::make_unique<TFindDictionary>(T == txGrave ? WholeGraveKeyForm : FoldForFind);
  const size_t N = People.size();
  for (auto &Of : FEntryOf)
    Of.reserve(N);
  FBirthYear.reserve(N);
  FDeathYear.reserve(N);
  FNumber.reserve(N);
  FHasGrave.reserve(N);
  for (size_t i = 0; i < N; ++i) {
    const TFindPerson &P = People[i];
    FEntryOf[txFamily].push_back(FText[txFamily]->Add(P.FamilyName));
    FEntryOf[txGiven].push_back(FText[txGiven]->Add(P.GivenName));
    FEntryOf[txAddition].push_back(FText[txAddition]->Add(P.Addition));
    FEntryOf[txInscription].push_back(FText[txInscription]->Add(P.Inscription));
    FEntryOf[txNote].push_back(FText[txNote]->Add(P.Note));
    FBirthYear.push_back(YearNumber(P.BirthYear));
    FDeathYear.push_back(YearNumber(P.DeathYear));
    FBirthYearEntry.push_back(FYears->Add(P.BirthYear));
    FDeathYearEntry.push_back(FYears->Add(P.DeathYear));
    FNumber.push_back(P.Number);
    FHasGrave.push_back(P.HasGrave ? 1 : 0);
    FEntryOf[txGrave].push_back(FText[txGrave]->Add(P.GraveKey));
    // The first person of a number is the one found by it.
    FByNumber.emplace(P.Number, int(i));
    for (const int Year : {int(FBirthYear.back()), int(FDeathYear.back())}) {
      std::vector<int32_t> &Of = FByYear[Year];
      if (Year >= 0 && (Of.empty() || Of.back() != int32_t(i)))
        Of.push_back(int32_t(i));
    }
  }
  FByYear.erase(-1);
  for (int T = 0; T < txCount; ++T) {
    FText[size_t(T)]->Seal(FEntryOf[size_t(T)]);
    FRank[size_t(T)].resize(size_t(FText[size_t(T)]->Size()));
  }
  for (int32_t F = 1; F < FText[txFamily]->Size(); ++F) {
    const std::string Key = SoundKey(FText[txFamily]->Folded[size_t(F)]);
    if (!Key.empty())
      FBySound[Key].push_back(F);
  }
  FMark.assign(N, NotFound);
  for (size_t k = 0; k < Graves.size(); ++k) {
    [[maybe_unused]] const int32_t Entry = FEmptyGraves->Add(Graves[k].Key);
    TW_REQUIRE(Entry == int32_t(k + 1));
    FEmptyGraveStone.push_back(Graves[k].Stone);
  }
  FEmptyGraves->Seal({});
}

TFindIndex::~TFindIndex() = default;

std::vector<TFindGrave> TFindIndex::RecordEmptyGraves(const TRecordSet &Records) {
  const TRecordTables &T = Records.Tables();
  std::vector<uint8_t> Held(size_t(T.StoneCount), 0);
  for (int i = 0; i < T.PersonCount; ++i)
    if (T.PersonTable[i].StoneIndex != -1)
      Held[size_t(T.PersonTable[i].StoneIndex)] = 1;
  std::vector<TFindGrave> Graves;
  for (int k = 0; k < T.StoneCount; ++k)
    if (!Held[size_t(k)])
      Graves.push_back({RecordText(Records.StoneKey(k)), k});
  return Graves;
}

std::vector<TFindPerson> TFindIndex::RecordPeople(const TRecordSet &Records) {
  const TRecordTables &T = Records.Tables();
  std::vector<TFindPerson> People;
  People.reserve(size_t(T.PersonCount));
  for (int i = 0; i < T.PersonCount; ++i) {
    const TPersonRec &R = T.PersonTable[i];
    TFindPerson P;
    P.FamilyName = RecordText(T.FamilyNames[R.FamilyIndex]);
    P.GivenName = RecordText(T.GivenNames[R.GivenIndex]);
    P.Addition = RecordText(T.NameAdditions[R.AdditionIndex]);
    P.BirthYear = RecordText(T.YearTexts[R.BirthYearIndex]);
    P.DeathYear = RecordText(T.YearTexts[R.DeathYearIndex]);
    P.Inscription = RecordText(T.Inscriptions[R.InscriptionIndex]);
    P.Note = RecordText(T.NoteTexts[R.NoteIndex]);
    P.Number = R.PersonNumber;
    P.HasGrave = R.StoneIndex != -1;
    if (P.HasGrave)
      P.GraveKey = RecordText(Records.StoneKey(R.StoneIndex));
    People.push_back(std::move(P));
  }
  return People;
}

// What one word finds: per kind of text the entries that hold it, the
// families whose name sounds like it, the person of that number, the year;
// and about how many people all that comes to.
struct TFindIndex::TWordMatch {
  std::array<std::vector<int32_t>, txCount> Entries;
  const std::vector<int32_t> *Alike = nullptr;
  int NumberPerson = -1;
  int Year = -1;
  size_t Estimate = 0;
};

namespace {

// The group a word reaches through each kind of text.
constexpr uint8_t GroupOfText[] = {fgNames, fgNames, fgNames, fgText, fgText, fgGrave};

// One word's look at people: per kind of text each person's entry and each
// entry's group for the word (in TFindIndex's text order: family, given,
// addition, inscription, note, grave), the years, the number's person.
struct TScan {
  std::array<const int32_t *, 6> Of;
  std::array<const uint8_t *, 6> Rank;
  const int16_t *Born, *Died;
  int Year, NumberPerson;

  // The best group of the word for a person; NotFound when it is not there.
  template <bool Texts, bool Years, bool Graves> uint8_t RankOf(int32_t P) const {
    uint8_t R = std::min(std::min(Rank[0][Of[0][P]], Rank[1][Of[1][P]]), Rank[2][Of[2][P]]);
    if (Texts)
      R = std::min(R, std::min(Rank[3][Of[3][P]], Rank[4][Of[4][P]]));
    if (Graves)
      R = std::min(R, Rank[5][Of[5][P]]);
    if (Years && (Born[P] == Year || Died[P] == Year))
      R = std::min(R, uint8_t(fgYear));
    if (P == NumberPerson)
      R = std::min(R, uint8_t(fgNumber));
    return R;
  }

  // Everybody from From up to To the word is found for, in order, with
  // their groups, after those People holds.
  template <bool Texts, bool Years, bool Graves>
  void All(int32_t From, int32_t To, std::vector<int32_t> &People,
           std::vector<uint8_t> &Groups) const {
    for (int32_t P = From; P < To; ++P) {
      const uint8_t R = RankOf<Texts, Years, Graves>(P);
      if (R != NotFound) {
        People.push_back(P);
        Groups.push_back(R);
      }
    }
  }

  // Of People, those the word is found for, each in the weaker of its group
  // and the word's.
  template <bool Texts, bool Years, bool Graves>
  void Keep(std::vector<int32_t> &People, std::vector<uint8_t> &Groups) const {
    size_t Kept = 0;
    for (size_t i = 0; i < People.size(); ++i) {
      const uint8_t R = RankOf<Texts, Years, Graves>(People[i]);
      if (R == NotFound)
        continue;
      People[Kept] = People[i];
      Groups[Kept] = std::max(Groups[i], R);
      ++Kept;
    }
    People.resize(Kept);
    Groups.resize(Kept);
  }
};

// Everybody the word is found for: a large set's second half on a core of
// its own, its people put after the first half's.
template <bool Texts, bool Years, bool Graves>
void ScanEverybody(const TScan &Scan, int32_t N, std::vector<int32_t> &People,
                   std::vector<uint8_t> &Groups, std::vector<int32_t> &LaterPeople,
                   std::vector<uint8_t> &LaterGroups) {
  constexpr int32_t Halved = 1 << 18;
  if (N < Halved) {
    Scan.All<Texts, Years, Graves>(0, N, People, Groups);
    return;
  }
  const int32_t Half = N / 2;
  LaterPeople.clear();
  LaterGroups.clear();
  std::thread Later(
      [&] { Scan.All<Texts, Years, Graves>(Half, N, LaterPeople, LaterGroups); });
  Scan.All<Texts, Years, Graves>(0, Half, People, Groups);
  Later.join();
  People.insert(People.end(), LaterPeople.begin(), LaterPeople.end());
  Groups.insert(Groups.end(), LaterGroups.begin(), LaterGroups.end());
}

} // namespace

TFindIndex::TWordMatch TFindIndex::Match(const std::string &Word, bool Open, uint64_t Clock) {
  TWordMatch M;
  const bool Long = Word.size() >= LeastSoundOrTextWord;
  for (int T = 0; T < txCount; ++T) {
    if (GroupOfText[T] == fgText && !Long)
      continue;
    // A key is looked at token by token: "r21" finds R21-030, not R210-5.
    const std::string Sought =
        T == txGrave ? GraveKeyForm(QString::fromStdString(Word), !Open) : Word;
    if (Sought.empty())
      continue;
    TFindDictionary &D = *FText[size_t(T)];
    M.Entries[size_t(T)] = D.Holders(Sought, Clock);
    for (const int32_t E : M.Entries[size_t(T)])
      M.Estimate += size_t(D.PeopleCount(E));
  }
  // A word with a digit is no name to sound like: "r21-030" is a grave's key,
  // not a spelling of Rowe.
  if (Long && std::none_of(Word.begin(), Word.end(), [](char C) { return C >= '0' && C <= '9'; })) {
    const auto Alike = FBySound.find(SoundKey(Word));
    if (Alike != FBySound.end()) {
      M.Alike = &Alike->second;
      for (const int32_t F : Alike->second)
        M.Estimate += size_t(FText[txFamily]->PeopleCount(F));
    }
  }
  if (AllDigits(Word) && Word.size() <= 9) {
    const auto Holder = FByNumber.find(uint32_t(std::stoul(Word)));
    if (Holder != FByNumber.end()) {
      M.NumberPerson = Holder->second;
      ++M.Estimate;
    }
    if (Word.size() == 4) {
      M.Year = std::stoi(Word);
      const auto Born = FByYear.find(M.Year);
      if (Born != FByYear.end())
        M.Estimate += Born->second.size();
    }
  }
  return M;
}

void TFindIndex::RankEntries(const TWordMatch &M) {
  for (int T = 0; T < txCount; ++T) {
    std::vector<uint8_t> &Rank = FRank[size_t(T)];
    std::fill(Rank.begin(), Rank.end(), NotFound);
    for (const int32_t E : M.Entries[size_t(T)])
      Rank[size_t(E)] = GroupOfText[T];
  }
  if (M.Alike)
    for (const int32_t F : *M.Alike)
      FRank[txFamily][size_t(F)] = std::min(FRank[txFamily][size_t(F)], uint8_t(fgSoundsLike));
}

void TFindIndex::GatherCandidates(const TWordMatch &M) {
  FCandidates.clear();
  const auto Touch = [this](int32_t P, uint8_t Group) {
    if (FMark[size_t(P)] == NotFound)
      FCandidates.push_back(P);
    FMark[size_t(P)] = std::min(FMark[size_t(P)], Group);
  };
  for (int T = 0; T < txCount; ++T) {
    const TFindDictionary &D = *FText[size_t(T)];
    for (const int32_t E : M.Entries[size_t(T)]) {
      const int32_t *People = D.PeopleOf(E);
      for (int32_t i = 0, n = D.PeopleCount(E); i < n; ++i)
        Touch(People[i], GroupOfText[T]);
    }
  }
  if (M.Alike)
    for (const int32_t F : *M.Alike) {
      const int32_t *People = FText[txFamily]->PeopleOf(F);
      for (int32_t i = 0, n = FText[txFamily]->PeopleCount(F); i < n; ++i)
        Touch(People[i], fgSoundsLike);
    }
  if (M.NumberPerson >= 0)
    Touch(M.NumberPerson, fgNumber);
  if (M.Year >= 0) {
    const auto Born = FByYear.find(M.Year);
    if (Born != FByYear.end())
      for (const int32_t P : Born->second)
        Touch(P, fgYear);
  }
  std::sort(FCandidates.begin(), FCandidates.end());
  FCandidateGroup.resize(FCandidates.size());
  for (size_t i = 0; i < FCandidates.size(); ++i) {
    uint8_t &Mark = FMark[size_t(FCandidates[i])];
    FCandidateGroup[i] = Mark;
    Mark = NotFound;
  }
}

TFindResults TFindIndex::Find(const QString &Typed, int ShownPerGroup) {
  TFindResults Results;
  bool LastOpen = false;
  Results.Words = FindWords(Typed, &LastOpen);
  std::vector<std::string> &Words = Results.Words;
  // The word still being typed may end in a token only begun, unless it is
  // a number alone: "r21-3" holds R21-030 on the way, "3" only 3 (a number
  // begun would hold a third of all keys).
  const std::string Open =
      LastOpen && !AllDigits(Words.back()) ? Words.back() : std::string();
  // A word typed twice asks nothing more.
  std::sort(Words.begin(), Words.end());
  Words.erase(std::unique(Words.begin(), Words.end()), Words.end());
  if (Words.empty())
    return Results;

  // Each word's entries first; then the word found for the fewest picks the
  // candidates and the others keep those they are found for.
  const uint64_t Clock = ++FClock;
  std::vector<TWordMatch> Matches;
  Matches.reserve(Words.size());
  for (const std::string &Word : Words)
    Matches.push_back(Match(Word, Word == Open, Clock));
  std::stable_sort(Matches.begin(), Matches.end(), [](const TWordMatch &A, const TWordMatch &B) {
    return A.Estimate < B.Estimate;
  });

  const std::array<const int32_t *, txCount> Of = {
      FEntryOf[txFamily].data(),      FEntryOf[txGiven].data(), FEntryOf[txAddition].data(),
      FEntryOf[txInscription].data(), FEntryOf[txNote].data(),  FEntryOf[txGrave].data()};
  const std::array<const uint8_t *, txCount> Rank = {
      FRank[txFamily].data(),      FRank[txGiven].data(), FRank[txAddition].data(),
      FRank[txInscription].data(), FRank[txNote].data(),  FRank[txGrave].data()};
  const int32_t N = int32_t(FNumber.size());
  FCandidates.clear();
  FCandidateGroup.clear();
  for (size_t w = 0; w < Matches.size(); ++w) {
    const TWordMatch &M = Matches[w];
    if (M.Estimate == 0) {
      FCandidates.clear();
      break;
    }
    // A word found for few gathers its people from the entries' people.
    if (w == 0 && M.Estimate * 8 <= size_t(N)) {
      GatherCandidates(M);
      continue;
    }
    RankEntries(M);
    const TScan Scan{Of, Rank, FBirthYear.data(), FDeathYear.data(), M.Year, M.NumberPerson};
    // Texts hold no word shorter than three letters, years no word but four
    // digits: those looks are left out where they can find nothing.
    const bool Texts = !M.Entries[txInscription].empty() || !M.Entries[txNote].empty();
    const bool Years = M.Year >= 0;
    const bool Graves = !M.Entries[txGrave].empty();
    // The first word looks at everybody; each further one keeps those it is
    // found for, in their weakest group.
    const auto Look = [&](auto WithTexts, auto WithYears, auto WithGraves) {
      constexpr bool T = decltype(WithTexts)::value, Y = decltype(WithYears)::value,
                     G = decltype(WithGraves)::value;
      if (w == 0)
        ScanEverybody<T, Y, G>(Scan, N, FCandidates, FCandidateGroup, FLaterCandidates,
                               FLaterCandidateGroup);
      else
        Scan.Keep<T, Y, G>(FCandidates, FCandidateGroup);
    };
    const auto LookGraves = [&](auto WithTexts, auto WithYears) {
      Graves ? Look(WithTexts, WithYears, std::true_type())
             : Look(WithTexts, WithYears, std::false_type());
    };
    const auto LookYears = [&](auto WithTexts) {
      Years ? LookGraves(WithTexts, std::true_type()) : LookGraves(WithTexts, std::false_type());
    };
    Texts ? LookYears(std::true_type()) : LookYears(std::false_type());
    if (FCandidates.empty())
      break;
  }

  for (size_t i = 0; i < FCandidates.size(); ++i) {
    const int G = FCandidateGroup[i];
    ++Results.Counts[size_t(G)];
    if (int(Results.Shown[size_t(G)].size()) < ShownPerGroup)
      Results.Shown[size_t(G)].push_back(FCandidates[i]);
  }
  FCandidates.clear();
  FCandidateGroup.clear();

  const std::vector<int32_t> Graves = EmptyGravesHolding(Words, Open, Clock);
  Results.GraveCount = int(Graves.size());
  for (size_t i = 0; i < Graves.size() && int(i) < ShownPerGroup; ++i)
    Results.Graves.push_back(Graves[i] - 1);
  return Results;
}

std::vector<int32_t> TFindIndex::EmptyGravesHolding(const std::vector<std::string> &Words,
                                                    const std::string &Open, uint64_t Clock) {
  std::vector<int32_t> Held;
  if (FEmptyGraveStone.empty())
    return Held;
  for (size_t w = 0; w < Words.size(); ++w) {
    const std::string Sought = GraveKeyForm(QString::fromStdString(Words[w]), Words[w] != Open);
    if (Sought.empty())
      return {};
    const std::vector<int32_t> &Holders = FEmptyGraves->Holders(Sought, Clock);
    if (w == 0) {
      Held = Holders;
    } else {
      std::vector<int32_t> Both;
      std::set_intersection(Held.begin(), Held.end(), Holders.begin(), Holders.end(),
                            std::back_inserter(Both));
      Held.swap(Both);
    }
    if (Held.empty())
      break;
  }
  return Held;
}

QString TFindIndex::FamilyName(int Person) const {
  return FText[txFamily]->Shown[size_t(FEntryOf[txFamily][size_t(Person)])];
}

QString TFindIndex::Name(int Person) const {
  // As the people list writes it: "Family, Given Addition"; ", Jr." follows
  // the given name directly; a right-to-left part between isolates.
  std::string Given =
      FText[txGiven]->Shown[size_t(FEntryOf[txGiven][size_t(Person)])].toStdString();
  const QString &Addition =
      FText[txAddition]->Shown[size_t(FEntryOf[txAddition][size_t(Person)])];
  if (!Addition.isEmpty()) {
    if (Given.empty()) {
      Given = Addition.toStdString();
    } else {
      const std::string Part = std::move(Given);
      JoinNameParts(Part, Addition.startsWith(u',') ? "" : " ", Addition.toStdString(), Given);
    }
  }
  const QString Family = FamilyName(Person);
  if (Given.empty())
    return Family;
  std::string Name;
  JoinNameParts(Family.toStdString(), ", ", Given, Name);
  return QString::fromStdString(Name);
}

QString TFindIndex::GraveKey(int Person) const {
  return FText[txGrave]->Shown[size_t(FEntryOf[txGrave][size_t(Person)])];
}

QString TFindIndex::EmptyGraveKey(int Grave) const {
  return FEmptyGraves->Shown[size_t(Grave) + 1];
}

QString TFindIndex::Years(int Person) const {
  const QString &Born = FYears->Shown[size_t(FBirthYearEntry[size_t(Person)])];
  const QString &Died = FYears->Shown[size_t(FDeathYearEntry[size_t(Person)])];
  return LifeYears(Born, Died);
}
