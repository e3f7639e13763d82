// What the exerciser checks of the records in use after every event: every
// window shows the people list's set, a change of records kept whom it could
// find again by person number, and no stone number of other records is left
// in the hover label or the grave cursor.
#include "Exerciser.h"

#include <QAbstractProxyModel>
#include <QLabel>
#include <QListView>

#include "app/MainFormUnit.h"
#include "app/RecordFaultsDialog.h"
#include "app/RecordFolders.h"
#include "mapwindows/DetailMapKeyboard.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "people/PeopleSelectionDlgUnit.h"
#include "peoplelist/PeopleList.h"
#include "printing/PrintFormUnit.h"
#include "tests/support/ViewerSession.h"

namespace {

// Holds the people list, the windows and the labels against the records in use. ListChanged
// compares a new set of records with a snapshot from the previous list change, keyed by person
// number, then takes the snapshot again together with the records' serial. CheckRecordsShown
// starts from that serial, so a swap that never went through ListChanged is caught before the
// windows are compared. ListChanged leaves its finding in FEventBroken; the two checks return
// theirs as text, empty when everything holds.
std::string Number(long N) { return std::to_string(N); }

} // namespace

void TExerciser::ListChanged(int What) {
  const TPeopleList &L = S.People();
  const TRecordSet &R = L.Records();
  FResult.RecordsReplaced += bool(What & TPeopleList::NewRecords);
  // A fault already noted for this event is kept: the comparison is skipped, but the replacement
  // is counted and the snapshot still renewed.
  if ((What & TPeopleList::NewRecords) && FEventBroken.empty()) {
    if (L.CanUndo())
      FEventBroken = "an undo of the records gone is offered";
    // Whoever was listed and has a number in the new records stays listed,
    // selected as before where the grave allows; nobody else is.
    for (int p = 0; p < R.PersonCount() && FEventBroken.empty(); ++p) {
      const TPersonRec &P = R.Person(p);
      const auto Was = FListedByNumber.find(P.PersonNumber);
      // The order of the cases matters: a missing stone outranks an earlier selection. Someone
      // held as lsListedSelected whose new record has StoneIndex -1 is expected as
      // lsListedNoStone, and a number absent from the snapshot as lsNotListed.
      const uint8_t Expected = Was == FListedByNumber.end() ? lsNotListed
                               : P.StoneIndex < 0           ? lsListedNoStone
                               : Was->second == lsListedSelected ? lsListedSelected
                                                                 : lsListed;
      if (L.ListState(p) != Expected)
        FEventBroken = "person number " + Number(P.PersonNumber) + " has list state " +
                       Number(L.ListState(p)) + " in the new records, " + Number(Expected) +
                       " by what was listed before";
    }
  }
  // Only now may the old snapshot go, since the loop above reads it. It is rebuilt on every kind
  // of list change, so the next swap is judged by the latest states.
  FListedByNumber.clear();
  for (int p = 0; p < R.PersonCount(); ++p)
    if (const uint8_t State = L.ListState(p); State != lsNotListed)
      FListedByNumber[R.Person(p).PersonNumber] = State;
  FListedSerial = R.Serial();
}

std::string TExerciser::CheckRecordsShown() {
  const TRecordSet &R = S.People().Records();
  const TRecordTables &T = R.Tables();
  if (FListedSerial != R.Serial())
    return "other records came into use without the list's announcing them";
  if (Folders().IsReading())
    return "a folder is still being read after the event";
  if (Folders().FaultsDialog() && Folders().FaultsDialog()->isVisible())
    return "a faults dialog is left open";
  const struct {
    const char *Name;
    const TMapDisplay *Display;
  } Maps[] = {
      {"the detail map", &S.Detail().MapDisplay()},
      {"the overview", &S.Overview().MapDisplay()},
      {"the print preview", S.Print().Preview() ? &S.Print().Preview()->MapDisplay() : nullptr},
      {"the print dialog's overview",
       S.Print().Overview() ? &S.Print().Overview()->MapDisplay() : nullptr},
  };
  // Addresses are compared, not contents: a map still holding an equal but older set fails. The
  // print maps are null while they do not exist and are then passed over.
  for (const auto &M : Maps)
    if (M.Display && &M.Display->Records() != &R)
      return std::string(M.Name) + " shows other records than the people list holds";
  // The records dialog: every family after the placeholders, and the rows
  // of a family of these records.
  const QAbstractItemModel *Families = FControl.FamilyNameListBox->model();
  // A proxy may hide or reorder rows, so the count is taken from the model beneath it. With 40
  // family names and FirstPersonFamily 3, that model must have 37 rows.
  if (auto *Proxy = qobject_cast<const QAbstractProxyModel *>(Families))
    Families = Proxy->sourceModel();
  if (Families->rowCount() != T.FamilyNameCount - T.FirstPersonFamily)
    return "the records dialog lists " + Number(Families->rowCount()) + " families, the records " +
           Number(T.FamilyNameCount - T.FirstPersonFamily) + " after the placeholders";
  const int Family = S.Records().FamilyIndex();
  if (Family < 0 || Family >= T.FamilyNameCount)
    return "the records dialog has family " + Number(Family) + " of " + Number(T.FamilyNameCount);
  int Members = 0;
  for (int p = 0; p < R.PersonCount(); ++p)
    Members += R.Person(p).FamilyIndex == Family;
  // An empty table is accepted for any family; once it has rows, there must be one for each person
  // of the family.
  if (S.Records().RowCount() != 0 && S.Records().RowCount() != Members)
    return "the records dialog shows " + Number(S.Records().RowCount()) + " rows of family " +
           Number(Family) + ", which has " + Number(Members) + " people";
  if (S.Main().windowTitle() != QString::fromUtf8(T.Caption ? T.Caption : ""))
    return "the window's title is not the records' caption";
  return {};
}

// Both labels are compared with text built afresh from the records in use, so wording left over
// from an earlier set shows up as a difference. Hidden labels are not compared.
std::string TExerciser::CheckStaleStones() {
  const TRecordSet &R = S.People().Records();
  TDetailMapWithPeopleInfoForm &D = S.Detail();
  const int Cursor = D.Keyboard().CursorStone();
  // -1 means no cursor. The upper bound is checked before the number is used to look up a stone:
  // with 50 stones, 49 is the last one accepted.
  if (Cursor < -1 || Cursor >= R.StoneCount())
    return "the grave cursor is on stone " + Number(Cursor) + " of " + Number(R.StoneCount());
  if (const auto *Label = D.viewport()->findChild<QLabel *>(QStringLiteral("GraveCursorLabel"));
      Label && Label->isVisible()) {
    if (Cursor == -1)
      return "the grave cursor's label shows without a cursor";
    const QString Text = TDetailMapWithPeopleInfoForm::FillStoneInfo(R, Cursor);
    // A grave without info text is labelled with the keyboard's own cursor text instead.
    if (Label->text() != (Text.isEmpty() ? D.Keyboard().CursorText() : Text))
      return "the grave cursor's label does not name the grave under the cursor";
  }
  if (FControl.StoneInfoLabel->isVisible()) {
    const int Stone = D.StoneAtHoverPoint();
    // A visible label with no stone under the pointer is a fault in itself, and the test for it
    // comes first so that a negative number is not looked up.
    if (Stone < 0 || FControl.StoneInfoLabel->text() !=
                         TDetailMapWithPeopleInfoForm::FillStoneInfo(R, Stone))
      return "the hover label does not name the grave under the pointer";
  }
  return {};
}
