#pragma once
// The About box: the program's name, which records are open (their caption,
// and their folder when they came from one) and the records' own lines.
#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget *Parent = nullptr);

  // The folder the records in use came from; empty for the built-in records.
  void SetRecordFolder(const QString &Folder);

protected:
  void showEvent(QShowEvent *E) override;

private:
  QLabel *FFolderLabel;
  QPushButton *FOKBtn;
};
