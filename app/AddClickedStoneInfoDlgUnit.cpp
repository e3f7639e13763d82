#include "app/AddClickedStoneInfoDlgUnit.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QScreen>

TAddClickedStoneInfoDlg::TAddClickedStoneInfoDlg(QWidget *Parent) : QDialog(Parent) {
  setWindowTitle(tr("People Information"));
  resize(313, 214);
  PeopleInfoLabel = new QLabel(this);
  PeopleInfoLabel->setTextFormat(Qt::PlainText);
  PeopleInfoLabel->move(16, 16);
  OKBtn = new QPushButton(tr("Add To List"), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(tr("Ignore"), this);
  // The design's width, or both as wide as the desktop's font needs.
  const int ButtonWidth = std::max({74, OKBtn->sizeHint().width(), CancelBtn->sizeHint().width()});
  OKBtn->setGeometry(15, 180, ButtonWidth, 25);
  CancelBtn->setGeometry(OKBtn->geometry().right() + 15, 180, ButtonWidth, 25);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  // Escape and the close box reject as "Ignore" does.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TAddClickedStoneInfoDlg::showEvent(QShowEvent *E) {
  // Centred at its design size, then grown or shrunk from the top left.
  resize(313, 214);
  if (const QScreen *S = screen())
    move(S->availableGeometry().center() - rect().center());
  FormActivate();
  QDialog::showEvent(E);
}

void TAddClickedStoneInfoDlg::FormActivate() {
  PeopleInfoLabel->adjustSize();
  const int A = CancelBtn->x() + CancelBtn->width() - OKBtn->x();
  const int W = PeopleInfoLabel->width();
  int ClientWidth;
  if (A < W) {
    PeopleInfoLabel->move(20, PeopleInfoLabel->y());
    ClientWidth = W + 40;
    resize(ClientWidth, height());
    const int OuterWidth = frameGeometry().width() - width() + ClientWidth;
    OKBtn->move((OuterWidth - A) / 2, OKBtn->y());
  } else {
    PeopleInfoLabel->move((A - W) / 2 + 20, PeopleInfoLabel->y());
    ClientWidth = A + 40;
    OKBtn->move(20, OKBtn->y());
  }
  CancelBtn->move(OKBtn->x() + A - CancelBtn->width(), CancelBtn->y());
  PeopleInfoLabel->move(PeopleInfoLabel->x(), 20);
  OKBtn->move(OKBtn->x(), PeopleInfoLabel->y() + PeopleInfoLabel->height() + 20);
  CancelBtn->move(CancelBtn->x(), OKBtn->y());
  resize(ClientWidth, OKBtn->y() + OKBtn->height() + 20);
}
