#pragma once
// The people list that every window shows: the list states with the
// operations that change them. Each change ends with one Changed signal that
// says what changed; the windows repaint or rebuild because they hear it,
// never because a writer calls them. Owned by the main window and handed to
// the other windows by reference.

#include <optional>
#include <vector>

#include <QObject>

#include "records/ListStates.h"

class TPeopleList : public QObject {
  Q_OBJECT
public:
  enum TChange {
    // Somebody joined or left the list: its rows must be built again.
    Members = 1,
    // Only the selection among the listed people moved.
    Selection = 2,
    // Other records took the place of those shown (RecordsReplaced came
    // first); always with Members.
    NewRecords = 4,
  };
  Q_DECLARE_FLAGS(TChanges, TChange)

  // The records the list names people of; nobody listed.
  explicit TPeopleList(TRecordSetPtr ARecords, QObject *Parent = nullptr);

  const TRecordSet &Records() const { return *FRecords; }
  const TRecordSetPtr &RecordsPtr() const { return FRecords; }
  // Puts Other in place of the records. Whoever the list held and Other
  // has under the same person number stays listed, the selection too; the
  // undo is forgotten. RecordsReplaced goes out first, so that every window
  // has its own picture of Other before Changed (NewRecords | Members) asks it
  // to show the list.
  void SetRecords(TRecordSetPtr Other);

  const TListStates &States() const { return FStates; }
  uint8_t ListState(int Person) const { return FStates.ListState(Person); }
  bool AnyListed() const { return FStates.AnyListed(); }

  void SetListState(int Person, uint8_t Value);
  // Empties the list; Undo brings it back.
  void ClearListStates();
  void DeselectListed();

  // Takes People off the list (those not in it are passed over); Undo brings
  // them back. With nobody to take off nothing changes, an earlier undo too.
  void Remove(const std::vector<int> &People);
  // One level: the list as it stood before the last removal or clearing,
  // its selection too. Anybody else joining or leaving the list forgets it,
  // so an undo never brings back a list older than a later addition; a move
  // of the selection keeps it. CanUndo changes only with a Members change,
  // so the windows learn of it from Changed.
  bool CanUndo() const { return FUndo.has_value(); }
  void Undo();

  // Everybody under the stone becomes the selection, as the stone dialog's
  // "Add To List" asks; the rest of the list stays, deselected.
  void ListStonePeople(int Stone);
  // The listed people among People become the selection; those without a
  // grave keep their state.
  void SelectListed(const std::vector<int> &People);
  // Family members in the list (any state), and in it all.
  bool FamilyIsComplete(int FamilyIndex) const;

  // Several operations that end with one Changed signal: it is sent when the
  // outermost batch ends, if anything changed or Always names something.
  // Always suits a user's "Add To List": even when nobody new came, the
  // windows take the list's selection from the states again.
  class TBatch {
  public:
    explicit TBatch(TPeopleList &List, TChanges Always = {}) : FList(List) {
      ++FList.FBatchDepth;
      FList.FPending |= Always;
    }
    ~TBatch() { FList.EndBatch(); }
    TBatch(const TBatch &) = delete;
    TBatch &operator=(const TBatch &) = delete;

  private:
    TPeopleList &FList;
  };

signals:
  void Changed(TPeopleList::TChanges What);
  // Only for rebuilding what shows the records: the list's own windows must
  // not read each other here.
  void RecordsReplaced();

private:
  void Note(TChanges What);
  void EndBatch();

  TRecordSetPtr FRecords;
  TListStates FStates;
  std::optional<TListStates> FUndo;
  int FBatchDepth = 0;
  TChanges FPending;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TPeopleList::TChanges)
