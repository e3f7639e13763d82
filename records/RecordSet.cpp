/*
 * Holds one set of record tables, checks a few of their rules when it is made, and answers lookups
 * in them. Three lookup structures are made late: the stone index, the people grouped by stone,
 * and the person numbers in order. Each has its own once_flag, so the const methods can fill the
 * mutable fields from several threads. Prepare starts all this early, partly on a second thread
 * for large sets.
 */
#include "records/RecordSet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "base/Assertion.h"
#include "base/RadixSort.h"
#include "records/StoneIndex.h"

// Defined, with constant initialisation, by the generated tables.
extern const TRecordTables BuiltInRecordTables;

std::shared_ptr<const TRecordSet> TRecordSet::BuiltIn() {
  static const std::shared_ptr<const TRecordSet> Set =
      std::make_shared<const TRecordSet>(BuiltInRecordTables, nullptr, std::string());
  return Set;
}

TRecordSet::TRecordSet(const TRecordTables &Tables, std::shared_ptr<const void> Owner,
                       std::string Folder)
    : FTables(Tables), FOwner(std::move(Owner)), FFolder(std::move(Folder)) {
  // One counter serves all sets. It is raised before it is read, so the first set gets 1.
  static std::atomic<uint64_t> Made{0};
  FSerial = ++Made;
  // FirstPersonFamily may equal FamilyNameCount, so it need not be a valid index into FamilyNames.
  TW_REQUIRE(Tables.FamilyNameCount >= 1 && Tables.FirstPersonFamily >= 1 &&
             Tables.FirstPersonFamily <= Tables.FamilyNameCount);
  TW_REQUIRE(Tables.StoneCount == 0 || Tables.StoneKeys != nullptr);
  double Far = 0;
  auto Include = [&Far](double X, double Y) { Far = std::max({Far, std::abs(X), std::abs(Y)}); };
  for (int i = 0; i < Tables.StoneCount; ++i) {
    const TStoneRec &S = Tables.StoneTable[i];
    const TRowRec &R = Tables.RowTable[S.Row];
    const TDirectionRec &D = Tables.DirectionTable[R.Direction];
    // A centre lies on its row's line, Position units from the row's start. With start (100, 0),
    // Cosine 0.6, Sine 0.8 and Position 50 it is (130, 40), which raises Far to 130.
    Include(R.X0 + double(S.Position) * D.Cosine, R.Y0 + double(S.Position) * D.Sine);
  }
  for (int k = 0; k < Tables.LandmarkCount; ++k)
    for (int p = 0; p < Tables.Landmarks[k].PointCount; ++p)
      Include(Tables.Landmarks[k].Points[p].X, Tables.Landmarks[k].Points[p].Y);
  // A stone of 255 by 255: corners 181 from its centre, a circle of twice
  // that, a label as far as its depth; 512 covers all of them.
  FReach = Far + 512;
}

TRecordSet::TRecordSet(const TRecordTables &Tables, std::shared_ptr<const void> Owner,
                       std::string Folder, std::unique_ptr<TStoneIndex> Index)
    : TRecordSet(Tables, std::move(Owner), std::move(Folder)) {
  // Compares addresses, not contents: an index made from an equal copy of the stone table is
  // refused. A null index is accepted, and StoneIndex then makes one.
  TW_REQUIRE(!Index || Index->Stones() == Tables.StoneTable);
  FIndex = std::move(Index);
}

// Defined here because unique_ptr needs the whole TStoneIndex to delete it, and the header only
// declares that class.
TRecordSet::~TRecordSet() = default;

const TStoneRec &TRecordSet::Stone(int Index) const {
  TW_REQUIRE(Index >= 0 && Index < FTables.StoneCount);
  return FTables.StoneTable[Index];
}

const TPersonRec &TRecordSet::Person(int Index) const {
  TW_REQUIRE(Index >= 0 && Index < FTables.PersonCount);
  return FTables.PersonTable[Index];
}

const char *TRecordSet::FamilyName(int Index) const {
  TW_REQUIRE(Index >= 0 && Index < FTables.FamilyNameCount);
  return FTables.FamilyNames[Index];
}

const char *TRecordSet::StoneKey(int Stone) const {
  TW_REQUIRE(Stone >= 0 && Stone < FTables.StoneCount);
  return FTables.StoneKeys[Stone];
}

int TRecordSet::PersonNumbered(uint32_t Number) const {
  std::call_once(FNumbersOnce, [this] {
    FNumbers.reserve(size_t(FTables.PersonCount));
    for (int i = 0; i < FTables.PersonCount; ++i)
      FNumbers.emplace_back(FTables.PersonTable[i].PersonNumber, i);
    RadixSortByFirst(FNumbers);
  });
  // Index 0 puts the searched pair at or before any entry of that number. Numbers 7, 3, 9 are kept
  // as (3,1), (7,0), (9,2): asking for 7 gives 0, while 8 lands on 9 and gives -1.
  const auto It = std::lower_bound(FNumbers.begin(), FNumbers.end(), std::make_pair(Number, 0));
  return It != FNumbers.end() && It->first == Number ? It->second : -1;
}

const TStoneIndex &TRecordSet::StoneIndex() const {
  std::call_once(FIndexOnce, [this] {
    if (!FIndex)
      FIndex = std::make_unique<TStoneIndex>(FTables);
  });
  return *FIndex;
}

TPeopleOnStone TRecordSet::PeopleUnderStone(int Stone) const {
  TW_REQUIRE(Stone >= 0 && Stone < FTables.StoneCount);
  std::call_once(FPeopleOnce, [this] {
    // Counted, then placed: two arrays, however many stones.
    FPeopleStart.assign(size_t(FTables.StoneCount) + 1, 0);
    // Counts go one slot up, so that the running sum turns slot S into the start of stone S.
    // People on stones 1, 0, 1 give 0, 1, 2, then starts 0, 1, 3. People with a negative
    // StoneIndex are left out.
    for (int i = 0; i < FTables.PersonCount; ++i)
      if (FTables.PersonTable[i].StoneIndex >= 0)
        ++FPeopleStart[size_t(FTables.PersonTable[i].StoneIndex) + 1];
    for (size_t S = 1; S < FPeopleStart.size(); ++S)
      FPeopleStart[S] += FPeopleStart[S - 1];
    FPeopleOnStones.resize(size_t(FPeopleStart.back()));
    // A copy moves forward as people are placed; FPeopleStart has to keep the starts for later
    // calls.
    std::vector<int> Next(FPeopleStart.begin(), FPeopleStart.end() - 1);
    for (int i = 0; i < FTables.PersonCount; ++i)
      if (FTables.PersonTable[i].StoneIndex >= 0)
        FPeopleOnStones[size_t(Next[size_t(FTables.PersonTable[i].StoneIndex)]++)] = i;
  });
  const int *All = FPeopleOnStones.data();
  return {All + FPeopleStart[size_t(Stone)], All + FPeopleStart[size_t(Stone) + 1]};
}

double TRecordSet::SurveyReach() const { return FReach; }

void TRecordSet::Prepare() const {
  // A large set uses both cores: the stone index, unless the reading made
  // it already, else the person numbers on one; the people's stones on the
  // other.
  std::thread Second;
  if (StoneCount() > 20000)
    Second = FIndex ? std::thread([this] { PersonNumbered(0); })
                    : std::thread([this] { StoneIndex(); });
  else
    StoneIndex();
  // The arguments here only set off the work. Stone 0 must exist to be asked for, hence the test.
  if (StoneCount() > 0)
    PeopleUnderStone(0);
  // If the second thread is already sorting the numbers, call_once waits for it here.
  PersonNumbered(0);
  if (Second.joinable())
    Second.join();
}
