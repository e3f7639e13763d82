#include "app/RecordFaultsDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

TRecordFaultsDialog::TFault TRecordFaultsDialog::Split(const QString &Report, const QString &Folder) {
  // The path may hold colons itself: the line number is the last ":N: ".
  static const QRegularExpression Shape(QStringLiteral("^(.*):(\\d+): (.*)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
  const auto M = Shape.match(Report);
  if (!M.hasMatch())
    return {QString(), 0, Report.startsWith(Folder + QStringLiteral(": "))
                              ? Report.mid(Folder.size() + 2)
                              : Report};
  const QString Path = M.captured(1), Within = QDir(Folder).relativeFilePath(Path);
  return {Within.startsWith(QStringLiteral("..")) ? Path : Within, M.captured(2).toInt(),
          M.captured(3)};
}

TRecordFaultsDialog::TRecordFaultsDialog(const QString &Folder, const QStringList &Faults,
                                         QWidget *Parent)
    : QDialog(Parent), FFolder(Folder), FFaults(Faults) {
  setWindowTitle(tr("Records Not Opened"));
  setObjectName(QStringLiteral("RecordFaultsDialog"));
  auto *Intro = new QLabel(
      tr("The records in %1 break %n rule(s) and were not opened; the records in use stay "
         "open. Correct the files and open the folder again.",
         nullptr, int(Faults.size()))
          .arg(QDir::toNativeSeparators(Folder)),
      this);
  Intro->setObjectName(QStringLiteral("FaultsIntro"));
  Intro->setWordWrap(true);
  Intro->setTextFormat(Qt::PlainText);

  auto *List = new QTreeWidget(this);
  List->setObjectName(QStringLiteral("FaultList"));
  List->setAccessibleName(tr("Faults"));
  List->setRootIsDecorated(false);
  List->setHeaderLabels({tr("File"), tr("Line"), tr("Rule")});
  List->setWordWrap(true);
  for (const QString &Report : Faults) {
    const TFault F = Split(Report, Folder);
    auto *Row = new QTreeWidgetItem(
        List, {F.File, F.Line > 0 ? QString::number(F.Line) : QString(), F.Rule});
    Row->setToolTip(2, F.Rule);
  }
  List->header()->setStretchLastSection(true);
  List->resizeColumnToContents(0);
  List->resizeColumnToContents(1);
  List->setMinimumSize(560, 200);

  auto *Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton *Copy = Buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
  Copy->setObjectName(QStringLiteral("CopyButton"));
  QPushButton *Open = Buttons->addButton(tr("&Open Folder"), QDialogButtonBox::ActionRole);
  Open->setObjectName(QStringLiteral("OpenFolderButton"));
  Buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CloseButton"));
  Buttons->button(QDialogButtonBox::Close)->setDefault(true);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Copied as the reader wrote them: "file:line: rule", one a line.
  connect(Copy, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(FFaults.join(QLatin1Char('\n')) + '\n'); });
  connect(Open, &QPushButton::clicked, this,
          [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(FFolder)); });

  auto *Whole = new QVBoxLayout(this);
  Whole->addWidget(Intro);
  Whole->addWidget(List, 1);
  Whole->addWidget(Buttons);
}
