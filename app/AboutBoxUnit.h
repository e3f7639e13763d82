#pragma once
#include <QDialog>

class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget *Parent = nullptr);
  QPushButton *OKBtn;

protected:
  void showEvent(QShowEvent *E) override;
};
