#pragma once
// The About box: the program's name, which records are open (their caption,
// and their folder when they came from one) and the records' own lines.
#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;
class TRecordSet;

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  TAboutBox(const TRecordSet &Records, QWidget *Parent = nullptr);

  // The records in use now.
  void SetRecords(const TRecordSet &Records);

protected:
  void showEvent(QShowEvent *E) override;

private:
  QVBoxLayout *FLines;
  QPushButton *FOKBtn;
};
