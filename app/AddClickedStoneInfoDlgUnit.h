#pragma once
// "People Information": the people of a clicked stone, with "Add To List"
// and "Ignore". It lays itself out around its text each time it opens.

#include <QDialog>

class QLabel;
class QPushButton;

class TAddClickedStoneInfoDlg : public QDialog {
  Q_OBJECT
public:
  explicit TAddClickedStoneInfoDlg(QWidget *Parent = nullptr);

  // Shows the people's lines; true when the user chose "Add To List".
  bool Confirm(const QString &PeopleText);
  void SetPeopleText(const QString &PeopleText);
  QString PeopleText() const;

protected:
  void showEvent(QShowEvent *E) override;

private:
  void FormActivate();

  QLabel *FPeopleInfoLabel;
  QPushButton *FOKBtn;
  QPushButton *FCancelBtn;
};
