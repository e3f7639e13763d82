// The find field on the viewer's own windows, typed into with key events:
// what it finds for each kind of text, and what Enter, Escape, the arrows
// and a double-click do to the people list and the map.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "find/FindIndex.h"
#include "find/FindText.h"
#include "people/FindField.h"

namespace {

QString Text(const char *S) { return QString::fromLatin1(S); }

// Everybody whose family name, given name or addition holds every word, as a
// visitor reads them (the sample's records are plain ASCII).
std::vector<int> NamesHolding(const QStringList &Words) {
  std::vector<int> Out;
  for (int P = 0; P < PersonCount; ++P) {
    const TPersonRec &R = PersonTable[P];
    const QString Parts[] = {Text(FamilyNames[R.FamilyIndex]), Text(GivenNames[R.GivenIndex]),
                             Text(NameAdditions[R.AdditionIndex])};
    const bool All = std::all_of(Words.begin(), Words.end(), [&](const QString &W) {
      return std::any_of(std::begin(Parts), std::end(Parts),
                         [&](const QString &Part) { return Part.contains(W, Qt::CaseInsensitive); });
    });
    if (All)
      Out.push_back(P);
  }
  return Out;
}

int PersonNumbered(uint32_t Number) {
  for (int P = 0; P < PersonCount; ++P)
    if (PersonTable[P].PersonNumber == Number)
      return P;
  return -1;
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
    QTest::keyClicks(Edit(), Typed);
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

struct TFindCase {
  const char *What;
  QString Typed;
  // Checks what the field shows.
  std::function<void(FindFieldTest &, const TShown &)> Check;
};

} // namespace

TEST_F(FindFieldTest, FindsEachKindOfText) {
  const std::vector<int> Patience = NamesHolding({"patience"});
  const std::vector<TFindCase> Cases = {
      {"part of a family name", "akman",
       [](FindFieldTest &, const TShown &S) {
         const std::vector<int> Expected = NamesHolding({"akman"});
         ASSERT_FALSE(Expected.empty());
         EXPECT_EQ(S, (TShown{{fgNames, Expected}}));
         for (int P : Expected)
           EXPECT_TRUE(Text(FamilyNames[PersonTable[P].FamilyIndex]).contains("akman"));
       }},
      {"a given name", "Patience",
       [&](FindFieldTest &T, const TShown &S) {
         ASSERT_EQ(Patience.size(), 10u);
         EXPECT_EQ(S, (TShown{{fgNames, Patience}}));
         EXPECT_EQ(T.Caption(fgNames), "Names");
         EXPECT_EQ(T.Status(), "10 people: Down, Up and Enter choose");
       }},
      {"the addition after a given name", "widow",
       [](FindFieldTest &, const TShown &S) {
         const std::vector<int> Expected = NamesHolding({"widow"});
         ASSERT_GE(Expected.size(), 5u);
         EXPECT_EQ(S.at(fgNames), Expected);
         for (int P : Expected)
           EXPECT_TRUE(Text(NameAdditions[PersonTable[P].AdditionIndex]).contains("widow"));
       }},
      {"accents and capitals", QString::fromUtf8("PATIÉNCE"),
       [&](FindFieldTest &, const TShown &S) { EXPECT_EQ(S, (TShown{{fgNames, Patience}})); }},
      {"a spelling that sounds alike", "Thomson",
       [](FindFieldTest &T, const TShown &S) {
         EXPECT_EQ(S.count(fgNames), 0u);
         ASSERT_EQ(S.count(fgSoundsLike), 1u);
         const std::vector<int> &Alike = S.at(fgSoundsLike);
         EXPECT_TRUE(std::any_of(Alike.begin(), Alike.end(), [](int P) {
           return Text(FamilyNames[PersonTable[P].FamilyIndex]) == "Thompson";
         }));
         for (int P : Alike)
           EXPECT_EQ(SoundKey(FoldForFind(Text(FamilyNames[PersonTable[P].FamilyIndex]))), "T525");
         EXPECT_EQ(T.Caption(fgSoundsLike), "Sounds like");
       }},
      {"a person's number", "452",
       [](FindFieldTest &T, const TShown &S) {
         const int Young = PersonNumbered(452);
         ASSERT_GE(Young, 0);
         EXPECT_EQ(S.at(fgNumber), std::vector<int>{Young});
         EXPECT_EQ(T.Caption(fgNumber), "Number 452");
       }},
      {"a year of birth or death", "1858",
       [](FindFieldTest &T, const TShown &S) {
         std::vector<int> Expected;
         for (int P = 0; P < PersonCount; ++P)
           if (PersonTable[P].PersonNumber != 1858 &&
               (Text(YearTexts[PersonTable[P].BirthYearIndex]) == "1858" ||
                Text(YearTexts[PersonTable[P].DeathYearIndex]) == "1858"))
             Expected.push_back(P);
         ASSERT_GE(Expected.size(), 10u);
         EXPECT_EQ(S.at(fgYear), Expected);
         EXPECT_EQ(T.Caption(fgYear), "Born or died in 1858");
         // Number 1858 is somebody too, shown before the years.
         EXPECT_EQ(S.at(fgNumber), std::vector<int>{PersonNumbered(1858)});
       }},
      {"two words, each somewhere in the names", "patience young",
       [](FindFieldTest &T, const TShown &S) {
         EXPECT_EQ(S, (TShown{{fgNames, {PersonNumbered(452)}}}));
         EXPECT_EQ(T.Status(), "1 person: Enter goes to the grave");
       }},
      {"words of an inscription", "mizpah",
       [](FindFieldTest &, const TShown &S) {
         ASSERT_EQ(S.count(fgText), 1u);
         for (int P : S.at(fgText))
           EXPECT_TRUE(Text(Inscriptions[PersonTable[P].InscriptionIndex])
                           .contains("mizpah", Qt::CaseInsensitive));
       }},
      {"nobody", "zzqx",
       [](FindFieldTest &T, const TShown &S) {
         EXPECT_TRUE(S.empty());
         EXPECT_EQ(T.Results()->model()->rowCount(), 0);
         EXPECT_EQ(T.Status(), "No one found");
       }},
  };
  for (const TFindCase &C : Cases) {
    SCOPED_TRACE(C.What);
    Find(C.Typed);
    EXPECT_EQ(Edit()->text(), C.Typed) << "the field shows what was typed";
    C.Check(*this, Shown());
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_FALSE(Field().isVisible());
  }
  EXPECT_FALSE(AnyoneListed());
}

TEST_F(FindFieldTest, ResultRowsShowYearsAndWhetherTheGraveIsKnown) {
  // Hannah Pitfield, number 1858, has no known grave.
  const int Hannah = PersonNumbered(1858);
  ASSERT_GE(Hannah, 0);
  ASSERT_EQ(PersonTable[Hannah].StoneIndex, -1);
  Find("1858");
  const int Row = Field().RowOfPerson(Hannah);
  ASSERT_GE(Row, 0);
  EXPECT_EQ(Field().Model().index(Row).data().toString(),
            QString::fromUtf8("Pitfield, Hannah, 1833–1895, grave unknown"));
  const int Young = PersonNumbered(452);
  QTest::keyClick(Edit(), Qt::Key_Escape);
  Find("452");
  EXPECT_EQ(Field().Model().index(Field().RowOfPerson(Young)).data().toString(),
            QString::fromUtf8("Young, Patience, 1746–1812"));
  // The row paints both lines: darker pixels in its upper and lower half.
  const QRect R = Results()->visualRect(Field().Model().index(Field().RowOfPerson(Young)));
  const QImage Image = Results()->viewport()->grab().toImage();
  for (const QRect Half : {R.adjusted(0, 0, 0, -R.height() / 2), R.adjusted(0, R.height() / 2, 0, 0)}) {
    int Darkest = 255;
    for (int y = Half.top(); y <= Half.bottom(); ++y)
      for (int x = Half.left(); x <= Half.right(); ++x)
        Darkest = std::min(Darkest, qGray(Image.pixel(x, y)));
    EXPECT_LT(Darkest, 128);
  }
}

TEST_F(FindFieldTest, EnterTakesTheOnePersonAndBringsTheGraveToTheMiddle) {
  const int Young = PersonNumbered(452);
  const int Stone = PersonTable[Young].StoneIndex;
  ASSERT_NE(Stone, -1);
  Find("patience YOUNG");
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_FALSE(Field().isVisible());
  EXPECT_EQ(Edit()->text(), "");
  EXPECT_EQ(V->People().ListState(Young), lsListedSelected);
  ASSERT_EQ(V->List().RowCount(), 1);
  EXPECT_TRUE(V->List().RowSelected(0));
  // The opening view shows labels already: the scale stays, the grave is centred.
  EXPECT_TRUE(Detail().MapDisplay().LabelsFit());
  const QPoint After = Place();
  Detail().CenterOnStone(Stone);
  EXPECT_EQ(Place(), After);
}

TEST_F(FindFieldTest, EnterWithNothingHighlightedTakesTheFirst) {
  Find("patience");
  const int First = Field().Results().First();
  QTest::keyClick(Edit(), Qt::Key_Enter);
  EXPECT_EQ(V->People().ListState(First),
            PersonTable[First].StoneIndex == -1 ? lsListedNoStone : lsListedSelected);
  EXPECT_EQ(V->List().RowCount(), 1);
}

TEST_F(FindFieldTest, EnterFindingNobodyDoesNothing) {
  const QPoint Before = Place();
  Find("zzqx");
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_TRUE(Field().isVisible());
  EXPECT_FALSE(AnyoneListed());
  EXPECT_EQ(Place(), Before);
}

TEST_F(FindFieldTest, EscapeClosesAndChangesNothing) {
  // Somebody listed and selected, from the list's own click.
  const int Listed = PersonNumbered(452);
  V->People().SetListState(Listed, lsListedSelected);
  const QPoint Before = Place();
  const double Scale = Detail().MapDisplay().Scale();
  Find("patience");
  QTest::keyClick(Edit(), Qt::Key_Down);
  QTest::keyClick(Edit(), Qt::Key_Down);
  QTest::keyClick(Edit(), Qt::Key_Escape);
  EXPECT_FALSE(Field().isVisible());
  EXPECT_EQ(V->People().ListState(Listed), lsListedSelected);
  for (int P = 0; P < PersonCount; ++P) {
    if (P != Listed) {
      ASSERT_EQ(V->People().ListState(P), lsNotListed) << P;
    }
  }
  EXPECT_EQ(Place(), Before);
  EXPECT_EQ(Detail().MapDisplay().Scale(), Scale);
  // Opened again, the field is empty.
  Find("");
  EXPECT_EQ(Edit()->text(), "");
  EXPECT_EQ(Status(), "Type a name, a year or a number");
}

TEST_F(FindFieldTest, DownAndUpMoveThroughPeopleNotCaptions) {
  Find("1858");
  const TShown S = Shown();
  // The first person is the number's, under its caption; then the years.
  const int First = S.at(fgNumber)[0], Second = S.at(fgYear)[0], Third = S.at(fgYear)[1];
  EXPECT_EQ(Field().HighlightedPerson(), -1);
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(Field().HighlightedPerson(), First);
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(Field().HighlightedPerson(), Second);
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(Field().HighlightedPerson(), Third);
  QTest::keyClick(Edit(), Qt::Key_Up);
  EXPECT_EQ(Field().HighlightedPerson(), Second);
  QTest::keyClick(Edit(), Qt::Key_Up);
  QTest::keyClick(Edit(), Qt::Key_Up);
  EXPECT_EQ(Field().HighlightedPerson(), First) << "Up stops at the first";
  QTest::keyClick(Edit(), Qt::Key_Down);
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(V->People().ListState(Second),
            PersonTable[Second].StoneIndex == -1 ? lsListedNoStone : lsListedSelected);
  EXPECT_EQ(V->People().ListState(First), lsNotListed);
  // Typing again starts with nobody highlighted.
  Find("18");
  EXPECT_EQ(Field().HighlightedPerson(), -1);
}

TEST_F(FindFieldTest, DoubleClickTakesTheClickedPerson) {
  Find("patience");
  const std::vector<int> People = Shown().at(fgNames);
  const int Third = People[2];
  DoubleClickRow(Field().RowOfPerson(Third));
  EXPECT_FALSE(Field().isVisible());
  EXPECT_EQ(V->People().ListState(Third),
            PersonTable[Third].StoneIndex == -1 ? lsListedNoStone : lsListedSelected);
  for (int P : People) {
    if (P != Third) {
      EXPECT_EQ(V->People().ListState(P), lsNotListed);
    }
  }
  // A click on a caption takes nobody and highlights nothing.
  Find("patience");
  QTest::mouseClick(Results()->viewport(), Qt::LeftButton, {},
                    Results()->visualRect(Field().Model().index(0)).center());
  EXPECT_EQ(Field().HighlightedPerson(), -1);
  EXPECT_TRUE(Field().isVisible());
}

TEST_F(FindFieldTest, APersonWithoutAGraveIsListedAndTheMapStays) {
  const int Hannah = PersonNumbered(1858);
  ASSERT_EQ(PersonTable[Hannah].StoneIndex, -1);
  const QPoint Before = Place();
  Find("pitfield hannah");
  ASSERT_EQ(Field().Results().First(), Hannah);
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(V->People().ListState(Hannah), lsListedNoStone);
  EXPECT_EQ(V->List().RowCount(), 1);
  EXPECT_EQ(Place(), Before);
}

TEST_F(FindFieldTest, TakingSomebodyListedSelectsThemAlone) {
  const int Young = PersonNumbered(452);
  const int Other = NamesHolding({"akman"})[0];
  {
    TPeopleList::TBatch Batch(V->People());
    V->People().SetListState(Young, lsListed);
    V->People().SetListState(Other, lsListedSelected);
  }
  Find("patience young");
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(V->People().ListState(Young), lsListedSelected);
  EXPECT_EQ(V->People().ListState(Other), lsListed);
  EXPECT_EQ(V->List().RowCount(), 2);
}

TEST_F(FindFieldTest, TheFindButtonOpensTheFieldAndTheCrossClosesIt) {
  auto *Button = Named<QToolButton>(&V->List(), "FindButton");
  ASSERT_NE(Button, nullptr);
  EXPECT_TRUE(Button->isVisible());
  QTest::mouseClick(Button, Qt::LeftButton);
  EXPECT_TRUE(Field().isVisible());
  EXPECT_TRUE(Edit()->hasFocus());
  // The field lies over the list, below its caption.
  EXPECT_TRUE(Field().geometry().contains(V->ListView()->geometry().center()));
  QTest::keyClicks(Edit(), "akman");
  QTest::mouseClick(Named<QToolButton>(&V->List(), "FindCloseButton"), Qt::LeftButton);
  EXPECT_FALSE(Field().isVisible());
  EXPECT_FALSE(AnyoneListed());
}

TEST_F(FindFieldTest, TakingAGraveZoomsInToTheLeastScaleWithLabels) {
  QSlider *Bar = V->ZoomBar();
  // The whole cemetery: no labels.
  Bar->setValue(Bar->maximum());
  ASSERT_FALSE(Detail().MapDisplay().LabelsFit());
  const int Young = PersonNumbered(452);
  Find("patience young");
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_TRUE(Detail().MapDisplay().LabelsFit());
  const int Position = Bar->value();
  EXPECT_GT(Position, 0);
  EXPECT_LT(Position, Bar->maximum());
  // The grave is in the middle at that scale.
  const QPoint After = Place();
  Detail().CenterOnStone(PersonTable[Young].StoneIndex);
  EXPECT_EQ(Place(), After);
  // The bar's next position out has no labels: this is the least scale.
  const double Scale = Detail().MapDisplay().Scale();
  Bar->setValue(Position + 1);
  EXPECT_FALSE(Detail().MapDisplay().LabelsFit());
  Bar->setValue(Position);
  EXPECT_EQ(Detail().MapDisplay().Scale(), Scale);

  // Closer already: the scale stays.
  Bar->setValue(Position / 2);
  const double Closer = Detail().MapDisplay().Scale();
  Find("patience young");
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(Detail().MapDisplay().Scale(), Closer);
  EXPECT_EQ(Bar->value(), Position / 2);
}
