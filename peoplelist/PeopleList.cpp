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
  FStates.SetListState(Person, Value);
  Note((Old == lsNotListed) != (Value == lsNotListed) ? Members : Selection);
}

void TPeopleList::ClearListStates() {
  if (!FStates.AnyListed())
    return;
  FStates.ClearListStates();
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
