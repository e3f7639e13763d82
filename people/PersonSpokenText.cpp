/*
 * Joins a person's name, years and grave status with commas into one text. The string S is the
 * buffer for the name and then for each year, so every value is turned into a QString before the
 * next call uses S again.
 */
#include "people/PersonSpokenText.h"

#include <string>

#include <QCoreApplication>

#include "base/Assertion.h"
#include "records/NameParts.h"
#include "records/SurveyUnit.h"

namespace {
QString Tr(const char *Text) { return QCoreApplication::translate("TPeopleListModel", Text); }

QString FromUtf8(const std::string &S) {
  // Trimming leaves a year of blanks empty, so SpokenYears takes it as unknown.
  return QString::fromUtf8(S.data(), qsizetype(S.size())).trimmed();
}
} // namespace

QString SpokenYears(const QString &Born, const QString &Died) {
  // Words rather than a dash, which some readers say as "minus".
  if (!Born.isEmpty() && !Died.isEmpty())
    return Tr("%1 to %2").arg(Born, Died);
  if (!Born.isEmpty())
    return Tr("born %1").arg(Born);
  if (!Died.isEmpty())
    return Tr("died %1").arg(Died);
  // With neither year known, the empty result makes PersonSpokenText leave out the comma too.
  return {};
}

QString PersonSpokenText(const TRecordSet &Records, int PersonIndex) {
  TW_REQUIRE(PersonIndex >= 0 && PersonIndex < Records.PersonCount());
  TPersonIterator It(Records);
  It.Index = PersonIndex;
  std::string Name, S;
  It.FullName(Name);
  // The name is one part of the line, a right-to-left one set apart.
  AppendNamePart(S, Name);
  QString Text = FromUtf8(S);
  It.BirthYear(S);
  const QString Born = FromUtf8(S);
  It.DeathYear(S);
  const QString Died = FromUtf8(S);
  if (const QString Years = SpokenYears(Born, Died); !Years.isEmpty())
    Text += QStringLiteral(", ") + Years;
  Text += QStringLiteral(", ") +
          (It.StoneIndex() != -1 ? Tr("grave on the map") : Tr("grave unknown"));
  return Text;
}
