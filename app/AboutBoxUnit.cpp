/*
 * Shows a dialog of centred text lines beside an OK button and centres it on the screen whenever
 * it is shown. The constructor builds the framed panel and its layout before filling it through
 * SetRecords, which can run again later to replace the lines. The text is copied into labels, so
 * no reference to the records is kept.
 */
#include "app/AboutBoxUnit.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "records/RecordSet.h"

TAboutBox::TAboutBox(const TRecordSet &Records, QWidget *Parent) : QDialog(Parent) {
  // The program's own name: the records may be any cemetery's.
  setWindowTitle(tr("Tarnwick Map"));
  // Laid out, not placed: the box is its design size or, where the desktop's
  // font or scale needs more room for the text, larger.
  auto *Bevel = new QFrame(this);
  Bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel->setMinimumSize(273, 81);
  FLines = new QVBoxLayout(Bevel);
  FLines->setContentsMargins(16, 10, 16, 10);
  FLines->setSpacing(4);
  SetRecords(Records);
  FOKBtn = new QPushButton(tr("OK"), this);
  FOKBtn->setObjectName(QStringLiteral("OKBtn"));
  FOKBtn->setMinimumSize(75, 25);
  FOKBtn->setDefault(true);
  connect(FOKBtn, &QPushButton::clicked, this, &QDialog::accept);

  auto *Whole = new QHBoxLayout(this);
  // Holds the dialog at its size hint, so it resizes itself when SetRecords puts in longer or
  // fewer lines.
  Whole->setSizeConstraint(QLayout::SetFixedSize);
  Whole->setContentsMargins(8, 8, 12, 8);
  Whole->setSpacing(6);
  Whole->addWidget(Bevel);
  Whole->addWidget(FOKBtn, 0, Qt::AlignTop);
}

void TAboutBox::SetRecords(const TRecordSet &Records) {
  while (QLayoutItem *Item = FLines->takeAt(0)) {
    // Deleting a layout item leaves its widget alive, so the label is deleted too; otherwise old
    // lines would stay on the panel.
    delete Item->widget();
    delete Item;
  }
  QWidget *Bevel = FLines->parentWidget();
  const auto Line = [&](const QString &Text, const char *Name = nullptr) {
    auto *Label = new QLabel(Text, Bevel);
    // Keeps markup characters in a caption or folder name from being rendered as formatting.
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignCenter);
    if (Name)
      Label->setObjectName(QString::fromLatin1(Name));
    FLines->addWidget(Label);
  };
  const TRecordTables &T = Records.Tables();
  Line(tr("Records: %1").arg(QString::fromUtf8(T.Caption)), "RecordsLabel");
  const QString Folder = QFile::decodeName(Records.Folder().c_str());
  Line(Folder.isEmpty() ? tr("Built into the program")
                        : tr("Folder: %1").arg(QDir::toNativeSeparators(Folder)),
       "FolderLabel");
  for (int k = 0; k < T.AboutLineCount; ++k)
    Line(QString::fromUtf8(T.AboutLines[k]));
}

void TAboutBox::showEvent(QShowEvent *E) {
  QDialog::showEvent(E);
  if (const QScreen *S = screen())
    move(S->availableGeometry().center() - rect().center());
}
