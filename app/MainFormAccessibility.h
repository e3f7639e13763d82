#pragma once
// What a screen reader reads for the main window's own controls and the
// zoom bar.

class QWidget;

void NameMainWindowControls(QWidget *MainForm);
