#include "app/RecordFontCheck.h"

#include <utility>

#include <QCoreApplication>
#include <QFont>
#include <QThread>

#include "app/LastingNotice.h"
#include "records/DBUnit.h"

TFontCheck::TFontCheck(TTexts Texts, QObject *Parent) : QObject(Parent) {
  // The thread makes a font of its own: Qt keeps font engines per thread,
  // and a copy of the application's font would share its private part.
  const QString Family = QFont().family();
  FThread.reset(QThread::create([this, Texts = std::move(Texts), Family] {
    TTextCharacters Characters;
    Texts([&Characters](std::string_view Text) { Characters.AddUtf8(Text); });
    FFound =
        DescribeMissingCharacters(CharactersWithoutFont(Characters.Characters(), QFont(Family)));
  }));
  // Delivered on this object's thread once the checking thread has ended.
  connect(FThread.get(), &QThread::finished, this, [this] {
    FMissing = std::move(FFound);
    FDone = true;
    emit Done();
  });
  FThread->start(QThread::LowPriority);
}

TFontCheck::~TFontCheck() { FThread->wait(); }

namespace {

// "a", "a and b", "a, b and c".
QString ListOf(const QStringList &Items) {
  if (Items.size() < 2)
    return Items.join(QString());
  return QCoreApplication::translate("TFontCheck", "%1 and %2")
      .arg(Items.mid(0, Items.size() - 1).join(QStringLiteral(", ")), Items.last());
}

} // namespace

QString MissingFontsText(const TMissingFonts &Missing) {
  return QCoreApplication::translate("TFontCheck", "Some of the records use characters no "
                                                   "installed font can draw (%1). Install %2 "
                                                   "to see them.")
      .arg(Missing.Scripts.join(QStringLiteral(", ")), ListOf(Missing.Packages));
}

TFontCheck *CheckFonts(QWidget *Pane, TFontCheck::TTexts Texts) {
  auto *Check = new TFontCheck(std::move(Texts), Pane);
  QObject::connect(Check, &TFontCheck::Done, Pane, [Pane, Check] {
    // One notice a pane: a later check tells in its place, or takes it away.
    auto *Notice = Pane->findChild<TLastingNotice *>(QStringLiteral("MissingFontNotice"),
                                                     Qt::FindDirectChildrenOnly);
    if (Check->Missing().IsEmpty()) {
      if (Notice)
        Notice->hide();
      return;
    }
    if (!Notice) {
      Notice = new TLastingNotice(Pane);
      Notice->setObjectName(QStringLiteral("MissingFontNotice"));
    }
    Notice->Show(MissingFontsText(Check->Missing()));
  });
  return Check;
}

void ForEachRecordText(const TRecordTables &T, const std::function<void(std::string_view)> &Add) {
  const std::pair<const char *const *, int> Lists[] = {
      {T.FamilyNames, T.FamilyNameCount},     {T.GivenNames, T.GivenNameCount},
      {T.NameAdditions, T.NameAdditionCount}, {T.MonthTexts, T.MonthTextCount},
      {T.DayTexts, T.DayTextCount},           {T.YearTexts, T.YearTextCount},
      {T.FullDates, T.FullDateCount},         {T.Inscriptions, T.InscriptionCount},
      {T.NoteTexts, T.NoteTextCount},         {T.TitleLines, T.TitleLineCount},
      {T.AboutLines, T.AboutLineCount},       {T.StoneKeys, T.StoneCount}};
  for (const auto &[Texts, Count] : Lists)
    for (int I = 0; Texts && I < Count; ++I)
      if (Texts[I])
        Add(Texts[I]);
  for (const char *Word : {T.Caption, T.Document, T.PdfFile})
    if (Word)
      Add(Word);
}

TFontCheck *CheckRecordFonts(QWidget *Pane, TRecordSetPtr Records) {
  // The check holds the set, whatever the window opens meanwhile.
  return CheckFonts(Pane, [Records](const std::function<void(std::string_view)> &Add) {
    ForEachRecordText(Records->Tables(), Add);
  });
}
