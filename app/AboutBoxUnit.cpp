#include "app/AboutBoxUnit.h"

#include <QBoxLayout>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "records/DBUnit.h"

TAboutBox::TAboutBox(QWidget *Parent) : QDialog(Parent) {
  // The program's own name: the records may be any cemetery's.
  setWindowTitle(tr("Tarnwick Map"));
  // Laid out, not placed: the box is its design size or, where the desktop's
  // font or scale needs more room for the text, larger.
  auto *Bevel = new QFrame(this);
  Bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel->setMinimumSize(273, 81);
  auto *Lines = new QVBoxLayout(Bevel);
  Lines->setContentsMargins(16, 10, 16, 10);
  Lines->setSpacing(4);
  const auto Line = [&](const QString &Text, const char *Name = nullptr) {
    auto *Label = new QLabel(Text, Bevel);
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignCenter);
    if (Name)
      Label->setObjectName(QString::fromLatin1(Name));
    Lines->addWidget(Label);
    return Label;
  };
  const TRecordTables &Records = RecordTables();
  Line(tr("Records: %1").arg(QString::fromUtf8(Records.Caption)), "RecordsLabel");
  FFolderLabel = Line(QString(), "FolderLabel");
  SetRecordFolder(QString());
  for (int k = 0; k < Records.AboutLineCount; ++k)
    Line(QString::fromUtf8(Records.AboutLines[k]));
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

void TAboutBox::SetRecordFolder(const QString &Folder) {
  FFolderLabel->setText(Folder.isEmpty()
                            ? tr("Built into the program")
                            : tr("Folder: %1").arg(QDir::toNativeSeparators(Folder)));
}

void TAboutBox::showEvent(QShowEvent *E) {
  QDialog::showEvent(E);
  if (const QScreen *S = screen())
    move(S->availableGeometry().center() - rect().center());
}
