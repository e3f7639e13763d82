#pragma once
// Qt's clear button on a line, made when the line first shows: its icon is
// looked up in the desktop's icon theme, which would cost the program's start
// more than the window the line is in.

class QLineEdit;
class QString;

// Name: what a screen reader reads for the button.
void AddClearButtonWhenShown(QLineEdit *Edit, const QString &Name);
