/*
 * Gives the controls of the people list and of the records dialog the names and descriptions a
 * screen reader speaks. Each window has one table of control, name and description, handed whole
 * to SetAccessibleTexts.
 */
#include "people/PeopleAccessibility.h"

#include <QCoreApplication>

#include "mapwindows/AccessibleTexts.h"

namespace {
// Both tables look their texts up under the one context TPeopleListForm, the records dialog's too,
// so translations must be filed there. A text without a translation comes back as it stands here.
QString Tr(const char *Text) { return QCoreApplication::translate("TPeopleListForm", Text); }
} // namespace

// The first string of an entry is the control's object name, as TPeopleListForm's constructor sets
// it for SearchButton: change both together. The keys spoken of here, such as Delete and Ctrl+Z,
// must likewise follow the shortcuts set in BuildRemoval.
void NamePeopleListControls(QWidget *PeopleListForm) {
  SetAccessibleTexts(
      PeopleListForm,
      {{"SearchButton", Tr("Search Cemetery Records"),
        Tr("Choose families and people from the records to add to the people list")},
       {"FindButton", Tr("Find"), Tr("Find a person by name, year or number (Ctrl+F)")},
       {"PeopleListView", Tr("People list"),
        Tr("The listed people, their graves circled on both maps; choosing one brings the "
           "grave to the middle of the detail map. Delete takes them off, Ctrl+Z brings "
           "them back")},
       {"PrintButton", Tr("Print List and Maps"), Tr("Print the maps and the people's information")},
       {"RemoveAllButton", Tr("Clear List"), Tr("Take everybody off the people list")},
       {"FindResults", Tr("People found"),
        Tr("Down and Up choose, Enter goes to the grave, Escape closes")},
       {"FindStatus", Tr("Find status"), {}},
       {"FindField", Tr("Find"), {}}});
}

void NameRecordsDialogControls(QWidget *RecordsDialog) {
  SetAccessibleTexts(
      RecordsDialog,
      {{"FamilyFilterEdit", Tr("Filter family names"),
        Tr("Shows only the families whose name holds the typed text, in any case and with or "
           "without accents; Down goes to the families")},
       {"FamilyNameListBox", Tr("Family Name"),
        Tr("Type the first letters of a name to go to it; families already listed are grey")},
       {"RestOfNameListBox", Tr("People of the family"),
        Tr("Choose one or more; people already listed are grey")},
       {"AddToListBtn", {}, Tr("Add the chosen people to the people list")},
       {"HintLabel", Tr("Hint"), {}}});
}
