/*
 * Holds the list states of a record set and reports their changes. Operations alter FStates and
 * pass the kind of change to Note, which gathers it in FPending; it is sent at once when no batch
 * is open, else when the outermost batch ends. FUndo is a copy of the states from before a removal
 * or clearing, dropped when membership changes in another way.
 */
#include "peoplelist/PeopleList.h"

#include <utility>

#include "base/Assertion.h"
#include "records/SurveyUnit.h"

// FRecords is declared before FStates and so is initialised first; FStates needs the set it points
// to.
TPeopleList::TPeopleList(TRecordSetPtr ARecords, QObject *Parent)
    : QObject(Parent), FRecords(std::move(ARecords)), FStates(*FRecords) {}

void TPeopleList::SetRecords(TRecordSetPtr Other) {
  TW_REQUIRE(Other != nullptr);
  TListStates Kept(*Other);
  for (int i = 0; i < FRecords->PersonCount(); ++i) {
    const uint8_t State = FStates.ListState(i);
    if (State == lsNotListed)
      continue;
    const int Found = Other->PersonNumbered(FRecords->Person(i).PersonNumber);
    if (Found < 0)
      continue;
    const bool Selected = State == lsListedSelected;
    // The grave is looked up in Other, not carried over: a selected person who has no stone there
    // becomes lsListedNoStone.
    Kept.SetListState(Found, Other->Person(Found).StoneIndex < 0 ? lsListedNoStone
                             : Selected                          ? lsListedSelected
                                                                 : lsListed);
  }
  // The old states name people of the old set: both go together.
  FUndo.reset();
  FStates = std::move(Kept);
  // Those that show the old set let go of it in RecordsReplaced.
  const TRecordSetPtr Old = std::exchange(FRecords, std::move(Other));
  emit RecordsReplaced();
  Note(TChanges(NewRecords) | Members);
}

void TPeopleList::Note(TChanges What) {
  FPending |= What;
  if (FBatchDepth == 0)
    EndBatch();
}

void TPeopleList::EndBatch() {
  // Note comes here at depth 0 and passes straight on. A batch closing from 2 to 1 stops here;
  // from 1 to 0 it goes on to send.
  if (FBatchDepth > 0 && --FBatchDepth > 0)
    return;
  const TChanges What = FPending;
  // Emptied before the signal, so a slot that changes the list again starts a fresh set of
  // changes.
  FPending = {};
  if (What)
    emit Changed(What);
}

void TPeopleList::SetListState(int Person, uint8_t Value) {
  const uint8_t Old = FStates.ListState(Person);
  if (Old == Value)
    return;
  const bool JoinsOrLeaves = (Old == lsNotListed) != (Value == lsNotListed);
  if (JoinsOrLeaves)
    FUndo.reset();
  FStates.SetListState(Person, Value);
  Note(JoinsOrLeaves ? Members : Selection);
}

void TPeopleList::ClearListStates() {
  if (!FStates.AnyListed())
    return;
  FUndo = FStates;
  FStates.ClearListStates();
  Note(Members);
}

void TPeopleList::Remove(const std::vector<int> &People) {
  bool Any = false;
  for (int Person : People) {
    TW_REQUIRE(Person >= 0 && Person < FRecords->PersonCount());
    if (FStates.ListState(Person) == lsNotListed)
      continue;
    // The copy is taken once, before the first real removal; a person named twice is passed over
    // the second time.
    if (!Any)
      FUndo = FStates;
    Any = true;
    FStates.SetListState(Person, lsNotListed);
  }
  if (Any)
    Note(Members);
}

void TPeopleList::Undo() {
  if (!FUndo)
    return;
  FStates = std::move(*FUndo);
  FUndo.reset();
  Note(Members);
}

void TPeopleList::DeselectListed() {
  // Only the selected change; a list without them stays as it is.
  bool Any = false;
  for (int i = 0; i < FRecords->PersonCount() && !Any; ++i)
    Any = FStates.ListState(i) == lsListedSelected;
  if (!Any)
    return;
  FStates.DeselectListed();
  Note(Selection);
}

void TPeopleList::ListStonePeople(int Stone) {
  // Changed is sent even for a stone out of range, since the batch always names Selection.
  TBatch Batch(*this, Selection);
  DeselectListed();
  if (Stone < 0 || Stone >= FRecords->StoneCount())
    return;
  for (int Person : FStates.PeopleOfStone(Stone))
    SetListState(Person, lsListedSelected);
}

void TPeopleList::SelectListed(const std::vector<int> &People) {
  TBatch Batch(*this);
  DeselectListed();
  for (int Person : People)
    if (FStates.ListState(Person) == lsListed)
      SetListState(Person, lsListedSelected);
}

bool TPeopleList::FamilyIsComplete(int FamilyIndex) const {
  TFamilyPersonIterator Members(*FRecords, FamilyIndex);
  Members.Reset();
  while (Members.Next())
    if (FStates.ListState(Members.Index) == lsNotListed)
      return false;
  // A family without members counts as complete.
  return true;
}
