#pragma once
// The faults that kept a records folder from opening, each with its file,
// line and rule, for a person who has no terminal to read them on: Copy puts
// them on the clipboard as the reader wrote them, Open Folder shows the
// folder in the desktop's file manager.

#include <QDialog>
#include <QStringList>

class QTreeWidget;

class TRecordFaultsDialog : public QDialog {
  Q_OBJECT
public:
  // Faults: as the reader reports them, "file:line: rule" or "folder: what".
  TRecordFaultsDialog(const QString &Folder, const QStringList &Faults, QWidget *Parent = nullptr);

  struct TFault {
    QString File;
    int Line = 0; // 0: the folder as a whole
    QString Rule;
  };
  // A report split into its parts; the file is named within Folder.
  static TFault Split(const QString &Report, const QString &Folder);

private:
  QString FFolder;
  QStringList FFaults;
};
