#include "app/AboutBoxUnit.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TAboutBox::TAboutBox(QWidget *Parent) : QDialog(Parent) {
  setWindowTitle(tr("Tarnwick Upper Cemetery Map"));
  setFixedSize(374, 97);
  auto *Bevel = new QFrame(this);
  Bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel->setGeometry(8, 8, 273, 81);
  struct {
    int X, Y;
    const char *Text;
  } Lines[] = {{24 - 8, 20 - 8, "Data Collection: Tarnwick Historical Commission"},
               {40 - 8, 39 - 8, "Programming: the Tarnwick Map developers"},
               {86 - 8, 58 - 8, "Revision: July 10, 2008"}};
  for (const auto &L : Lines) {
    auto *Label = new QLabel(tr(L.Text), Bevel);
    Label->setTextFormat(Qt::PlainText);
    Label->move(L.X, L.Y);
  }
  OKBtn = new QPushButton(tr("OK"), this);
  OKBtn->setGeometry(287, 8, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent *E) {
  QDialog::showEvent(E);
  if (const QScreen *S = screen())
    move(S->availableGeometry().center() - rect().center());
}
