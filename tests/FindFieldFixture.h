#pragma once
// The find field on the viewer's own windows, and the people its tests look
// for, taken from the records.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "find/FindIndex.h"
#include "find/FindText.h"
#include "people/FindField.h"

namespace findfield {

inline QString Text(const char *S) { return QString::fromUtf8(S); }

// Everybody whose family name, given name or addition holds every typed word,
// capitals and accents aside.
inline std::vector<int> NamesHolding(const QString &Typed) {
  const std::vector<std::string> Words = FindWords(Typed);
  std::vector<int> Out;
  for (int P = 0; P < PersonCount; ++P) {
    const TPersonRec &R = PersonTable[P];
    const std::string Parts[] = {FoldForFind(Text(FamilyNames[R.FamilyIndex])),
                                 FoldForFind(Text(GivenNames[R.GivenIndex])),
                                 FoldForFind(Text(NameAdditions[R.AdditionIndex]))};
    const bool All = std::all_of(Words.begin(), Words.end(), [&](const std::string &W) {
      return std::any_of(std::begin(Parts), std::end(Parts), [&](const std::string &Part) {
        return Part.find(W) != std::string::npos;
      });
    });
    if (!Words.empty() && All)
      Out.push_back(P);
  }
  return Out;
}

using recordset::PersonNumbered;

// A person's "family given" as a visitor types it, and whether it finds that
// person alone.
inline QString FullNameTyped(int P) {
  return Text(FamilyNames[PersonTable[P].FamilyIndex]) + ' ' +
         Text(GivenNames[PersonTable[P].GivenIndex]);
}
inline bool NameIsUnique(int P) { return NamesHolding(FullNameTyped(P)) == std::vector<int>{P}; }

// The first person of a real family with a given name, a grave as asked, and
// a name that nobody else holds.
inline int UniquelyNamed(bool WithGrave) {
  for (int P = 0; P < PersonCount; ++P) {
    const TPersonRec &R = PersonTable[P];
    if (R.FamilyIndex >= RecordTables().FirstPersonFamily && R.GivenIndex > 0 &&
        R.AdditionIndex <= 0 && R.BirthYearIndex > 0 && R.DeathYearIndex > 0 &&
        (R.StoneIndex >= 0) == WithGrave && NameIsUnique(P))
      return P;
  }
  return -1;
}

// The given name that the most people share, of those few enough that the
// names group shows them all.
inline QString CommonestGiven() {
  std::vector<int> Holders(size_t(GivenNameCount), 0);
  for (int P = 0; P < PersonCount; ++P)
    ++Holders[size_t(PersonTable[P].GivenIndex)];
  int Best = 1;
  for (int G = 1; G < GivenNameCount; ++G)
    if (Holders[size_t(G)] <= 40 && Holders[size_t(G)] > Holders[size_t(Best)])
      Best = G;
  return Text(GivenNames[Best]);
}

// What the result list shows: the people of each group, in order.
using TShown = std::map<int, std::vector<int>>;

class FindFieldTest : public ::testing::Test {
public:
  void SetUp() override {
    V = std::make_unique<TViewer>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&V->Main()));
  }

  TFindField &Field() { return *V->List().FindField(); }
  QLineEdit *Edit() { return Named<QLineEdit>(&V->List(), "FindEdit"); }
  QListView *Results() { return Named<QListView>(&V->List(), "FindResults"); }
  QString Status() { return Named<QLabel>(&V->List(), "FindStatus")->text(); }
  TDetailMapForm &Detail() { return V->Detail(); }
  QPoint Place() { return {Detail().HPos(), Detail().VPos()}; }

  // Ctrl+F in the main window, then the text as keys.
  void Find(const QString &Typed) {
    QTest::keyClick(V->ListView(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Field().isVisible());
    ASSERT_TRUE(Edit()->hasFocus());
    TypeText(Edit(), Typed);
  }

  TShown Shown() {
    TShown Out;
    const TFindResultsModel &M = Field().Model();
    for (int R = 0; R < M.rowCount(); ++R)
      if (M.Row(R).Kind == TFindResultsModel::rkPerson)
        Out[M.Row(R).Group].push_back(M.Row(R).Value);
    return Out;
  }

  QString Caption(int Group) {
    const TFindResultsModel &M = Field().Model();
    for (int R = 0; R < M.rowCount(); ++R)
      if (M.Row(R).Kind == TFindResultsModel::rkCaption && M.Row(R).Group == Group)
        return M.index(R).data().toString();
    return {};
  }

  void DoubleClickRow(int Row) {
    const QModelIndex I = Field().Model().index(Row);
    Results()->scrollTo(I);
    const QPoint At = Results()->visualRect(I).center();
    // A double-click as the platform sends it: press, release, then a
    // double-click press and its release.
    QTest::mouseClick(Results()->viewport(), Qt::LeftButton, {}, At);
    QTest::mouseDClick(Results()->viewport(), Qt::LeftButton, {}, At);
  }

  bool AnyoneListed() { return V->People().AnyListed(); }

  std::unique_ptr<TViewer> V;
};

} // namespace findfield
