#include "peoplelist/PeopleList.h"

#include "base/Assertion.h"
#include "records/SurveyUnit.h"

TPeopleList::TPeopleList(QObject *Parent) : QObject(Parent) {}

void TPeopleList::Note(TChanges What) {
  FPending |= What;
  if (FBatchDepth == 0)
    EndBatch();
}

void TPeopleList::EndBatch() {
  if (FBatchDepth > 0 && --FBatchDepth > 0)
    return;
  const TChanges What = FPending;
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
    TW_REQUIRE(Person >= 0 && Person < PersonCount);
    if (FStates.ListState(Person) == lsNotListed)
      continue;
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
  for (int i = 0; i < PersonCount && !Any; ++i)
    Any = FStates.ListState(i) == lsListedSelected;
  if (!Any)
    return;
  FStates.DeselectListed();
  Note(Selection);
}

void TPeopleList::ListStonePeople(int Stone) {
  TBatch Batch(*this, Selection);
  DeselectListed();
  if (Stone < 0 || Stone >= StoneCount)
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
  TFamilyPersonIterator Members(FamilyIndex);
  Members.Reset();
  while (Members.Next())
    if (FStates.ListState(Members.Index) == lsNotListed)
      return false;
  return true;
}
