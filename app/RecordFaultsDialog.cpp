/*
 * Turns the reader's report strings into a table of file, line, rule and the text of the line at
 * fault. The constructor works in two passes: it splits the reports and gathers the line numbers
 * wanted from each file, then reads each of those files once and fills the rows. The text shown is
 * what the files held when the dialog was made. The reports are also kept as given for Copy, and
 * the folder for Open Folder.
 */
#include "app/RecordFaultsDialog.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

// With Folder "/r", "/r/a.tsv:12: Bad: x" gives "a.tsv", 12 and "Bad: x", while "/r: Not found"
// has no line number and gives an empty file, 0 and "Not found".
TRecordFaultsDialog::TFault TRecordFaultsDialog::Split(const QString &Report, const QString &Folder) {
  // The path may hold colons itself: the line number is the last ":N: ".
  static const QRegularExpression Shape(QStringLiteral("^(.*):(\\d+): (.*)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
  const auto M = Shape.match(Report);
  // A report of neither shape is kept whole as the rule, so its wording still reaches the list.
  if (!M.hasMatch())
    return {QString(), 0, Report.startsWith(Folder + QStringLiteral(": "))
                              ? Report.mid(Folder.size() + 2)
                              : Report};
  const QString Path = M.captured(1), Within = QDir(Folder).relativeFilePath(Path);
  // A path outside Folder starts with ".." once made relative, and is given in full instead.
  return {Within.startsWith(QStringLiteral("..")) ? Path : Within, M.captured(2).toInt(),
          M.captured(3)};
}

namespace {

// The lines of a file that faults name, as the file holds them (without
// its line end or a byte-order mark), cut short where they run long.
QHash<int, QString> LinesOf(const QString &Path, const QSet<int> &Wanted) {
  QHash<int, QString> Found;
  QFile File(Path);
  // A file that can't be opened gives no lines; its faults are still listed, with the last column
  // empty.
  if (Wanted.isEmpty() || !File.open(QIODevice::ReadOnly))
    return Found;
  // Reading stops at the last line wanted, so a fault near the top of a long file costs little. A
  // number past the end is left out of the result.
  const int Last = *std::max_element(Wanted.begin(), Wanted.end());
  for (int Number = 1; Number <= Last && !File.atEnd(); ++Number) {
    QByteArray Line = File.readLine();
    if (!Wanted.contains(Number))
      continue;
    if (Number == 1 && Line.startsWith("\xEF\xBB\xBF"))
      Line.remove(0, 3);
    // Takes off "\r\n" as well as either one alone.
    while (Line.endsWith('\n') || Line.endsWith('\r'))
      Line.chop(1);
    QString Text = QString::fromUtf8(Line);
    Text.replace(QLatin1Char('\t'), QStringLiteral("  "));
    if (Text.size() > 200)
      Text = Text.left(200) + QChar(0x2026);
    Found.insert(Number, Text);
  }
  return Found;
}

} // namespace

TRecordFaultsDialog::TRecordFaultsDialog(const QString &Folder, const QStringList &Faults,
                                         QWidget *Parent)
    : QDialog(Parent), FFolder(Folder), FFaults(Faults) {
  setWindowTitle(tr("Records Not Opened"));
  setObjectName(QStringLiteral("RecordFaultsDialog"));
  auto *Intro = new QLabel(
      tr("The records in %1 break %n rule(s) and were not opened; the records in use stay "
         "open. Correct the files: the folder is read again as soon as they are saved.",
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
  List->setHeaderLabels({tr("File"), tr("Line"), tr("Rule"), tr("Text")});
  List->setWordWrap(true);
  std::vector<TFault> Split_;
  QHash<QString, QSet<int>> Wanted;
  for (const QString &Report : Faults) {
    Split_.push_back(Split(Report, Folder));
    if (Split_.back().Line > 0)
      Wanted[Split_.back().File] << Split_.back().Line;
  }
  QHash<QString, QHash<int, QString>> Texts;
  // filePath returns an absolute key as it is, so files outside Folder, which Split names in full,
  // are found too.
  for (auto It = Wanted.cbegin(); It != Wanted.cend(); ++It)
    Texts.insert(It.key(), LinesOf(QDir(Folder).filePath(It.key()), It.value()));
  for (const TFault &F : Split_) {
    auto *Row = new QTreeWidgetItem(List, {F.File, F.Line > 0 ? QString::number(F.Line) : QString(),
                                           F.Rule, Texts.value(F.File).value(F.Line)});
    Row->setToolTip(2, F.Rule);
    Row->setToolTip(3, Row->text(3));
  }
  List->header()->setStretchLastSection(true);
  List->resizeColumnToContents(0);
  List->resizeColumnToContents(1);
  List->setColumnWidth(2, 380);
  List->setMinimumSize(760, 200);

  auto *Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton *Copy = Buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
  Copy->setObjectName(QStringLiteral("CopyButton"));
  QPushButton *Open = Buttons->addButton(tr("&Open Folder"), QDialogButtonBox::ActionRole);
  Open->setObjectName(QStringLiteral("OpenFolderButton"));
  Buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CloseButton"));
  Buttons->button(QDialogButtonBox::Close)->setDefault(true);
  // The Close button has the reject role, so pressing it arrives here as rejected.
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
