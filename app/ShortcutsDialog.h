#pragma once
// The keys of the viewer, where each works and what it does; the menu's
// keys are read from its actions, as the desktop shows them.

#include <QDialog>

class TMainMenu;

class TShortcutsDialog : public QDialog {
  Q_OBJECT
public:
  explicit TShortcutsDialog(const TMainMenu &Menu, QWidget *Parent = nullptr);
};
