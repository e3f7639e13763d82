#pragma once
#include <QDialog>

class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget *Parent = nullptr);

protected:
  void showEvent(QShowEvent *E) override;

private:
  QPushButton *FOKBtn;
};
