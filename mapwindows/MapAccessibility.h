#pragma once
// What assistive technology reads of the detail map: its name, what it
// shows in words as its description, and the grave under the keyboard
// cursor as a child that takes the focus.

class QWidget;
class TDetailMapKeyboard;

// Installs the map's accessible interfaces with Qt, once.
void InstallMapAccessibility();
// The cursor came to another grave, or left the graves.
void TellGraveCursorMoved(TDetailMapKeyboard *Cursor, QWidget *Map);
// What the map shows has changed.
void TellMapSummaryChanged(QWidget *Map);
