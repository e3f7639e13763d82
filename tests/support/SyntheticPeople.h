#pragma once
// Invented people for the find at sizes beyond the sample: names drawn from
// the sample's dictionaries and new family names made from pieces of them,
// years, additions, and inscriptions mostly of their own (the find's worst
// case: few texts shared), and keys of their graves. Seeded and made with
// its own generator, so the same count gives the same people everywhere. In the records' order:
// family name, then given name.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "find/FindIndex.h"
#include "find/FindText.h"
#include "records/DBUnit.h"
#include "tests/support/TestRecords.h"

namespace synthetic {

// xorshift64*: small, the same on every platform.
class TRandom {
public:
  explicit TRandom(uint64_t Seed) : FState(Seed ? Seed : 1) {}
  uint64_t Next() {
    FState ^= FState >> 12;
    FState ^= FState << 25;
    FState ^= FState >> 27;
    return FState * 2685821657736338717ULL;
  }
  // 0 .. N-1.
  int Below(int N) { return int(Next() % uint64_t(N)); }
  bool Chance(int Percent) { return Below(100) < Percent; }

private:
  uint64_t FState;
};

inline std::vector<TFindPerson> People(int Count, uint64_t Seed = 20240607) {
  TRandom R(Seed);
  // The entries before FirstPersonFamily are the empty name and placeholders.
  QStringList Families;
  for (int i = RecordTables().FirstPersonFamily; i < FamilyNameCount; ++i)
    Families << RecordText(FamilyNames[i]);
  // One family per twelve people, most of them new: the front of one sample
  // name and the back of another ("Speak" + "ington").
  const int Wanted = std::max(int(Families.size()), Count / 12);
  const int Sample = int(Families.size());
  while (Families.size() < Wanted) {
    const QString A = Families[R.Below(Sample)], B = Families[R.Below(Sample)];
    Families << A.left(std::max<qsizetype>(2, A.size() / 2)) +
                    B.mid(std::max<qsizetype>(1, B.size() / 2));
  }
  QStringList Givens;
  for (int i = 1; i < GivenNameCount; ++i)
    Givens << RecordText(GivenNames[i]);
  QStringList Additions;
  for (int i = 1; i < NameAdditionCount; ++i)
    Additions << RecordText(NameAdditions[i]);
  QStringList Sayings;
  for (int i = 1; i < InscriptionCount; ++i)
    Sayings << RecordText(Inscriptions[i]);
  QStringList Notes;
  for (int i = 1; i < NoteTextCount; ++i)
    Notes << RecordText(NoteTexts[i]);
  static const char *const Months[] = {"January", "February", "March",     "April",
                                       "May",     "June",     "July",      "August",
                                       "September", "October", "November", "December"};
  static const char *const Places[] = {"Ohio", "Indiana", "Canada", "Philadelphia", "Iowa",
                                       "Kansas", "New York", "Baltimore"};

  std::vector<TFindPerson> Out;
  Out.reserve(size_t(Count));
  int Graves = 0;
  for (int i = 0; i < Count; ++i) {
    TFindPerson P;
    P.FamilyName = Families[R.Below(int(Families.size()))];
    P.GivenName = Givens[R.Below(int(Givens.size()))];
    if (R.Chance(10))
      P.GivenName += QStringLiteral(" %1.").arg(QChar(u'A' + R.Below(26)));
    if (R.Chance(20))
      P.Addition = Additions[R.Below(int(Additions.size()))];
    const int Born = 1690 + R.Below(260);
    const int Died = Born + R.Below(96);
    P.BirthYear = R.Chance(85) ? QString::number(Born) : QString();
    P.DeathYear = R.Chance(5) ? QString::number(Died).left(2) + QStringLiteral("??")
                              : QString::number(Died);
    // Records without inscriptions or notes lend none (the draws of those
    // that have them stay as they were).
    if (!Sayings.empty() && R.Chance(15)) {
      P.Inscription = Sayings[R.Below(int(Sayings.size()))];
    } else if (R.Chance(40)) {
      P.Inscription = QStringLiteral("In memory of %1 %2 who died %3 %4, %5 aged %6 years")
                          .arg(P.GivenName, P.FamilyName, QLatin1String(Months[R.Below(12)]))
                          .arg(1 + R.Below(28))
                          .arg(Died)
                          .arg(Died - Born);
    }
    if (!Notes.empty() && R.Chance(4))
      P.Note = Notes[R.Below(int(Notes.size()))];
    else if (R.Chance(3))
      P.Note = QStringLiteral("Removed to %1 %2").arg(QLatin1String(Places[R.Below(8)])).arg(Died - 3);
    P.Number = uint32_t(i + 1);
    P.HasGrave = R.Chance(85);
    // Keys as the sample writes them, 50 stones a row, seven people on five
    // stones; made without the generator, so the people are as they were.
    if (P.HasGrave) {
      const int Stone = Graves++ * 5 / 7;
      P.GraveKey = QStringLiteral("R%1-%2")
                       .arg(Stone / 50, 2, 10, QLatin1Char('0'))
                       .arg(Stone % 50 + 1, 3, 10, QLatin1Char('0'));
    }
    Out.push_back(std::move(P));
  }
  std::stable_sort(Out.begin(), Out.end(), [](const TFindPerson &A, const TFindPerson &B) {
    const int F = QString::compare(A.FamilyName, B.FamilyName);
    return F != 0 ? F < 0 : QString::compare(A.GivenName, B.GivenName) < 0;
  });
  return Out;
}

} // namespace synthetic
