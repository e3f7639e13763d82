/*
 * Asks whether a stone's people should be added and returns the answer as a bool. Confirm sets the
 * text and runs the dialog; each showing passes through showEvent, which restores the starting
 * size, centres the dialog and has FormActivate arrange label and buttons around the text. No
 * QLayout is involved, so text set while the dialog is open is not fitted until the next showing.
 */
#include "app/AddClickedStoneInfoDlgUnit.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "mapwindows/ReadingOrder.h"

TAddClickedStoneInfoDlg::TAddClickedStoneInfoDlg(QWidget *Parent) : QDialog(Parent) {
  setWindowTitle(tr("People Information"));
  resize(313, 214);
  FPeopleInfoLabel = new TLeftToRightLabel(this);
  FPeopleInfoLabel->setObjectName(QStringLiteral("PeopleInfoLabel"));
  FPeopleInfoLabel->setTextFormat(Qt::PlainText);
  FPeopleInfoLabel->move(16, 16);
  FOKBtn = new QPushButton(tr("Add To List"), this);
  FOKBtn->setObjectName(QStringLiteral("OKBtn"));
  FOKBtn->setDefault(true);
  FCancelBtn = new QPushButton(tr("Ignore"), this);
  FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // The design's width, or both as wide as the desktop's font needs.
  const int ButtonWidth =
      std::max({74, FOKBtn->sizeHint().width(), FCancelBtn->sizeHint().width()});
  FOKBtn->setGeometry(15, 180, ButtonWidth, 25);
  // right() is x + width - 1, so the gap is 14: with buttons 74 wide, Cancel starts at 88 + 15 =
  // 103.
  FCancelBtn->setGeometry(FOKBtn->geometry().right() + 15, 180, ButtonWidth, 25);
  connect(FOKBtn, &QPushButton::clicked, this, &QDialog::accept);
  // Escape and the close box reject as "Ignore" does.
  connect(FCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TAddClickedStoneInfoDlg::Confirm(const QString &PeopleText) {
  SetPeopleText(PeopleText);
  return exec() == QDialog::Accepted;
}

void TAddClickedStoneInfoDlg::SetPeopleText(const QString &PeopleText) {
  FPeopleInfoLabel->setText(PeopleText);
  // Read when the dialog opens, before the buttons.
  setAccessibleDescription(PeopleText);
}

QString TAddClickedStoneInfoDlg::PeopleText() const { return FPeopleInfoLabel->text(); }

void TAddClickedStoneInfoDlg::showEvent(QShowEvent *E) {
  // Centred at its design size, then grown or shrunk from the top left.
  resize(313, 214);
  if (const QScreen *S = screen())
    move(S->availableGeometry().center() - rect().center());
  FormActivate();
  QDialog::showEvent(E);
}

void TAddClickedStoneInfoDlg::FormActivate() {
  FPeopleInfoLabel->adjustSize();
  // The span of both buttons and their gap: 103 + 74 - 15 = 162 at the smallest button width.
  const int A = FCancelBtn->x() + FCancelBtn->width() - FOKBtn->x();
  const int W = FPeopleInfoLabel->width();
  int ClientWidth;
  if (A < W) {
    FPeopleInfoLabel->move(20, FPeopleInfoLabel->y());
    ClientWidth = W + 40;
    resize(ClientWidth, height());
    const int OuterWidth = frameGeometry().width() - width() + ClientWidth;
    FOKBtn->move((OuterWidth - A) / 2, FOKBtn->y());
  } else {
    // Centres narrow text over the buttons: W = 100 puts the label at 31 + 20 = 51 in a client
    // width of 202.
    FPeopleInfoLabel->move((A - W) / 2 + 20, FPeopleInfoLabel->y());
    ClientWidth = A + 40;
    FOKBtn->move(20, FOKBtn->y());
  }
  // Ends Cancel exactly A past OK's left edge, so the next showing measures the same span.
  FCancelBtn->move(FOKBtn->x() + A - FCancelBtn->width(), FCancelBtn->y());
  FPeopleInfoLabel->move(FPeopleInfoLabel->x(), 20);
  FOKBtn->move(FOKBtn->x(), FPeopleInfoLabel->y() + FPeopleInfoLabel->height() + 20);
  FCancelBtn->move(FCancelBtn->x(), FOKBtn->y());
  resize(ClientWidth, FOKBtn->y() + FOKBtn->height() + 20);
}
