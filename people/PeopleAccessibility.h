#pragma once
// What a screen reader reads for the people windows' controls.

class QWidget;

void NamePeopleListControls(QWidget *PeopleListForm);
void NameRecordsDialogControls(QWidget *RecordsDialog);
