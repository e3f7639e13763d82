#include "app/AboutBoxUnit.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "records/DBUnit.h"

TAboutBox::TAboutBox(QWidget *Parent) : QDialog(Parent) {
  setWindowTitle(tr("Tarnwick Upper Cemetery Map"));
  // Laid out, not placed: the box is its design size or, where the desktop's
  // font or scale needs more room for the text, larger.
  auto *Bevel = new QFrame(this);
  Bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel->setMinimumSize(273, 81);
  auto *Lines = new QVBoxLayout(Bevel);
  Lines->setContentsMargins(16, 10, 16, 10);
  Lines->setSpacing(4);
  const TRecordTables &Records = RecordTables();
  for (int k = 0; k < Records.AboutLineCount; ++k) {
    auto *Label = new QLabel(QString::fromUtf8(Records.AboutLines[k]), Bevel);
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignCenter);
    Lines->addWidget(Label);
  }
  FOKBtn = new QPushButton(tr("OK"), this);
  FOKBtn->setObjectName(QStringLiteral("OKBtn"));
  FOKBtn->setMinimumSize(75, 25);
  FOKBtn->setDefault(true);
  connect(FOKBtn, &QPushButton::clicked, this, &QDialog::accept);

  auto *Whole = new QHBoxLayout(this);
  Whole->setSizeConstraint(QLayout::SetFixedSize);
  Whole->setContentsMargins(8, 8, 12, 8);
  Whole->setSpacing(6);
  Whole->addWidget(Bevel);
  Whole->addWidget(FOKBtn, 0, Qt::AlignTop);
}

void TAboutBox::showEvent(QShowEvent *E) {
  QDialog::showEvent(E);
  if (const QScreen *S = screen())
    move(S->availableGeometry().center() - rect().center());
}
