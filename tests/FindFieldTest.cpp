// The find field on the viewer's own windows, typed into with key events:
// what it finds for each kind of text, and what Enter, Escape, the arrows
// and a double-click do to the people list and the map.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "FindFieldFixture.h"

using namespace findfield;

namespace {

// A piece of a family name that the search must find inside the name: the
// name of the largest family without its first and last letters.
QString PieceOfAFamilyName() {
  // A later family must be strictly larger to replace the current one, so ties keep the earlier
  // family.
  int Largest = recordset::FamilyOfAtLeast(1);
  for (int F = Largest; F < FamilyNameCount; ++F)
    if (recordset::FamilySize(F) > recordset::FamilySize(Largest))
      Largest = F;
  const QString Name = Text(FamilyNames[Largest]);
  // "Baker" gives "ake". A name under four letters is used whole, since cutting both ends would
  // leave one letter or none.
  return Name.size() >= 4 ? Name.mid(1, Name.size() - 2) : Name;
}

// The longest word (three letters or more) of the first parenthesised
// addition that finds people, but few enough that the group shows them all.
QString WordOfAnAddition() {
  for (int A = 1; A < NameAdditionCount; ++A) {
    if (NameAdditions[A][0] != '(')
      continue;
    // Splitting at non-word characters drops the parentheses and leaves empty pieces, which the
    // length check discards. QRegularExpression's \w covers only ASCII by default, so an accented
    // letter also ends a word: "Müller" leaves "ller", which is still a piece that the search can
    // find. Of equally long words the first stays.
    QString Best;
    for (const QString &W : Text(NameAdditions[A]).split(QRegularExpression("[^\\w]+")))
      if (W.size() >= 3 && W.size() > Best.size())
        Best = W;
    // The count takes in people who hold the word in a family or given name too, not just in the
    // addition. A word that is too common sends the search on to the next addition.
    if (!Best.isEmpty() && NamesHolding(Best).size() <= 100)
      return Best;
  }
  return {};
}

// The family name with the given letters and one vowel after the first changed:
// spelt apart, it sounds alike (Soundex keeps no vowel after the first letter).
// Empty when no plain Latin family name of four letters or more has such a
// spelling that is nobody's name.
QString ASoundAlike(QString *Family) {
  for (int F = RecordTables().FirstPersonFamily; F < FamilyNameCount; ++F) {
    const QString Name = Text(FamilyNames[F]);
    if (Name.size() < 4 || !QRegularExpression("^[A-Za-z]+$").match(Name).hasMatch())
      continue;
    // Starts at 1 because the first letter is part of the sound key. Only small vowels are looked
    // for, so a name all in capitals is passed over.
    for (int k = 1; k < Name.size(); ++k) {
      if (!QStringLiteral("aeiou").contains(Name[k]))
        continue;
      // "Baker" tries "a" first, which gives the name back and is skipped, then "Beker". If
      // somebody's name holds that, "Biker" is next.
      for (QChar Vowel : QStringLiteral("aeiou")) {
        QString Other = Name;
        Other[k] = Vowel;
        // A spelling found in any name would fill the names group, and the test expects that group
        // to be absent. Family is written only here, so the caller's string stays as it was when
        // nothing is found.
        if (Other != Name && NamesHolding(Other).empty()) {
          *Family = Name;
          return Other;
        }
      }
    }
  }
  return {};
}

// A year that is also somebody's number and that others were born or died in,
// as many as may be.
QString AYearThatIsANumber() {
  QString Best;
  int Most = 0;
  for (int Y = 1; Y < YearTextCount; ++Y) {
    const QString Year = Text(YearTexts[Y]);
    // The pattern comes first so that only four plain digits reach toUInt; a text such as "1850?"
    // is dropped.
    if (!QRegularExpression("^[0-9]{4}$").match(Year).hasMatch() ||
        PersonNumbered(Year.toUInt()) < 0)
      continue;
    int N = 0;
    // Each comparison adds 0 or 1, and the "or" counts somebody born and deceased in the same year
    // once.
    for (int P = 0; P < PersonCount; ++P)
      N += PersonTable[P].BirthYearIndex == Y || PersonTable[P].DeathYearIndex == Y;
    // Most starts at 0, so a year in which nobody was born or died is not chosen; of equal counts
    // the earlier entry stays.
    if (N > Most) {
      Most = N;
      Best = Year;
    }
  }
  return Best;
}

// The longest word of the first inscription with a word of three letters or more.
QString WordOfAnInscription() {
  // There is no limit on how many people the word finds, unlike for an addition, because the test
  // checks each person shown and does not compare with a full list.
  for (int I = 1; I < InscriptionCount; ++I) {
    QString Best;
    for (const QString &W : Text(Inscriptions[I]).split(QRegularExpression("[^\\w]+")))
      if (W.size() >= 3 && W.size() > Best.size())
        Best = W;
    if (!Best.isEmpty())
      return Best;
  }
  return {};
}

// One text to type and the check of its result. What is also the key into the test's table of
// kinds the records may lack, so both spellings must match exactly; a case without an entry there
// is always run.
struct TFindCase {
  const char *What;
  QString Typed;
  // Checks what the field shows.
  std::function<void(FindFieldTest &, const TShown &)> Check;
};

} // namespace

// Accents and capitals as a visitor might type them: upper case, with an
// accent on the first plain Latin vowel.
QString Shouted(const QString &Name) {
  // "Baker" becomes "BÁKER". The loop runs over the upper-case text and not the name, since the
  // two can differ in length: "ß" becomes "SS".
  QString Out = Name.toUpper();
  const QString Plain = QStringLiteral("AEIOU"), Accented = QString::fromUtf8("ÁÉÍÓÚ");
  for (int k = 0; k < Out.size(); ++k)
    if (Plain.contains(Out[k])) {
      // Plain and Accented run in parallel, so a vowel's place in one is the place of its accented
      // form in the other.
      Out[k] = Accented[Plain.indexOf(Out[k])];
      break;
    }
  return Out;
}

// Picks its texts from the loaded records, then for each case opens the field, types, checks the
// groups shown and closes with Escape. Because no case presses Enter, the people list must still
// be empty at the end.
TEST_F(FindFieldTest, FindsEachKindOfText) {
  const QString Piece = PieceOfAFamilyName();
  const QString Given = CommonestGiven();
  // NamesHolding walks the whole person table with a plain substring search, so the expected
  // people come from the records and not from what the field shows.
  const std::vector<int> Givens = NamesHolding(Given);
  const QString Addition = WordOfAnAddition();
  QString AlikeFamily;
  const QString Alike = ASoundAlike(&AlikeFamily);
  const int Numbered = UniquelyNamed(true);
  const QString Year = AYearThatIsANumber();
  const QString Inscribed = WordOfAnInscription();
  // Each kind of text the records hold is tried; those they lack are named
  // when the test skips at the end.
  const std::map<std::string, const char *> Lacking = {
      {"a given name", Givens.size() < 3 ? "a given name of three people" : nullptr},
      {"accents and capitals", Givens.size() < 3 ? "a given name of three people" : nullptr},
      {"the addition after a given name",
       Addition.isEmpty() ? "an addition in parentheses" : nullptr},
      {"a spelling that sounds alike",
       Alike.isEmpty() ? "a Latin family name to misspell" : nullptr},
      {"a person's number",
       Numbered < 0 ? "somebody with a grave and a name of their own" : nullptr},
      {"two words, each somewhere in the names",
       Numbered < 0 ? "somebody with a grave and a name of their own" : nullptr},
      {"a year of birth or death",
       Year.isEmpty() ? "a year that is also somebody's number" : nullptr},
      {"words of an inscription", Inscribed.isEmpty() ? "an inscription with a word" : nullptr}};
  // The table of cases is built in full before any case is skipped, so the missing person, -1,
  // must not be used as an index here.
  const QString Number =
      Numbered < 0 ? QString() : QString::number(PersonTable[Numbered].PersonNumber);

  // The checks hold the texts above by reference, so the cases may only run inside this test.
  const std::vector<TFindCase> Cases = {
      {"part of a family name", Piece,
       [&](FindFieldTest &, const TShown &S) {
         const std::vector<int> Expected = NamesHolding(Piece);
         ASSERT_FALSE(Expected.empty());
         // The lists must agree in order as well, which is the order of the person table. at()
         // throws if the group is missing, and googletest reports that as a failure.
         EXPECT_EQ(S.at(fgNames), Expected);
       }},
      {"a given name", Given,
       [&](FindFieldTest &T, const TShown &S) {
         EXPECT_EQ(S.at(fgNames), Givens);
         EXPECT_EQ(T.Caption(fgNames), "Names");
         // The status line counts the people of all groups together, not just those under "Names".
         size_t Total = 0;
         for (const auto &Group : S)
           Total += Group.second.size();
         EXPECT_EQ(T.Status(), QStringLiteral("%1 people: Down, Up and Enter choose").arg(Total));
       }},
      {"the addition after a given name", Addition,
       [&](FindFieldTest &, const TShown &S) {
         const std::vector<int> Expected = NamesHolding(Addition);
         ASSERT_FALSE(Expected.empty());
         EXPECT_EQ(S.at(fgNames), Expected);
         // The word may also occur in somebody's family or given name. At least one person must
         // hold it in the addition itself, or additions would go untested.
         const std::string Folded = FoldForFind(Addition);
         EXPECT_TRUE(std::any_of(Expected.begin(), Expected.end(), [&](int P) {
           return FoldForFind(Text(NameAdditions[PersonTable[P].AdditionIndex])).find(Folded) !=
                  std::string::npos;
         }));
       }},
      {"accents and capitals", Shouted(Given),
       [&](FindFieldTest &, const TShown &S) { EXPECT_EQ(S.at(fgNames), Givens); }},
      {"a spelling that sounds alike", Alike,
       [&](FindFieldTest &T, const TShown &S) {
         // The group must be missing altogether, since the spelling was chosen to be part of
         // nobody's name.
         EXPECT_EQ(S.count(fgNames), 0u);
         ASSERT_EQ(S.count(fgSoundsLike), 1u);
         const std::vector<int> &Found = S.at(fgSoundsLike);
         EXPECT_TRUE(std::any_of(Found.begin(), Found.end(), [&](int P) {
           return Text(FamilyNames[PersonTable[P].FamilyIndex]) == AlikeFamily;
         }));
         // Others may sound alike too, so the group is not compared with one family: each member
         // must share the typed word's key, and the family it was made from must be among them.
         const std::string Key = SoundKey(FoldForFind(Alike));
         for (int P : Found)
           EXPECT_EQ(SoundKey(FoldForFind(Text(FamilyNames[PersonTable[P].FamilyIndex]))), Key);
         EXPECT_EQ(T.Caption(fgSoundsLike), "Sounds like");
       }},
      {"a person's number", Number,
       [&](FindFieldTest &T, const TShown &S) {
         EXPECT_EQ(S.at(fgNumber), std::vector<int>{Numbered});
         EXPECT_EQ(T.Caption(fgNumber), "Number " + Number);
       }},
      {"a year of birth or death", Year,
       [&](FindFieldTest &T, const TShown &S) {
         // The person whose number equals the year is left out, being shown under the number
         // already. If number 1850 was born in 1850, that person is expected once, not twice.
         std::vector<int> Expected;
         for (int P = 0; P < PersonCount; ++P)
           if (PersonTable[P].PersonNumber != Year.toUInt() &&
               (Text(YearTexts[PersonTable[P].BirthYearIndex]) == Year ||
                Text(YearTexts[PersonTable[P].DeathYearIndex]) == Year))
             Expected.push_back(P);
         ASSERT_GE(Expected.size(), 2u);
         EXPECT_EQ(S.at(fgYear), Expected);
         EXPECT_EQ(T.Caption(fgYear), "Born or died in " + Year);
         // That number is somebody too, shown before the years.
         EXPECT_EQ(S.at(fgNumber), std::vector<int>{PersonNumbered(Year.toUInt())});
       }},
      {"two words, each somewhere in the names",
       Numbered < 0 ? QString() : FullNameTyped(Numbered).toLower(),
       [&](FindFieldTest &T, const TShown &S) {
         // The whole map is compared, so neither a second person nor another group may appear. The
         // status speaks of the grave because this person was picked as having one.
         EXPECT_EQ(S, (TShown{{fgNames, {Numbered}}}));
         EXPECT_EQ(T.Status(), "1 person: Enter goes to the grave");
       }},
      {"words of an inscription", Inscribed,
       [&](FindFieldTest &, const TShown &S) {
         ASSERT_EQ(S.count(fgText), 1u);
         const std::string Folded = FoldForFind(Inscribed);
         // The text group covers inscriptions and notes alike, so a match in either is enough.
         for (int P : S.at(fgText))
           EXPECT_TRUE(
               FoldForFind(Text(Inscriptions[PersonTable[P].InscriptionIndex])).find(Folded) !=
                   std::string::npos ||
               FoldForFind(Text(NoteTexts[PersonTable[P].NoteIndex])).find(Folded) !=
                   std::string::npos);
       }},
      {"nobody", "zzqx",
       [](FindFieldTest &T, const TShown &S) {
         EXPECT_TRUE(S.empty());
         // Shown() collects people only; the row count proves that no caption is left standing
         // either.
         EXPECT_EQ(T.Results()->model()->rowCount(), 0);
         EXPECT_EQ(T.Status(), "No one found");
       }},
  };
  // A set names a shared reason once: two kinds both depend on a given name of three people.
  std::set<std::string> Lacks;
  for (const TFindCase &C : Cases) {
    const auto L = Lacking.find(C.What);
    if (L != Lacking.end() && L->second) {
      Lacks.insert(L->second);
      continue;
    }
    SCOPED_TRACE(C.What);
    SCOPED_TRACE(C.Typed.toStdString());
    Find(C.Typed);
    // Text left over from the case before would show up here in front of the new text.
    EXPECT_EQ(Edit()->text(), C.Typed) << "the field shows what was typed";
    C.Check(*this, Shown());
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_FALSE(Field().isVisible());
  }
  EXPECT_FALSE(AnyoneListed());
  if (!Lacks.empty()) {
    std::string Named;
    for (const std::string &What : Lacks)
      Named += (Named.empty() ? "" : "; ") + What;
    // The skip does not hide a failure: googletest still reports the test as failed if an
    // expectation failed before it.
    GTEST_SKIP() << "the other kinds are found; the records lack " << Named;
  }
}

TEST_F(FindFieldTest, ResultRowsShowYearsAndTheGraveOrThatItIsUnknown) {
  const int Lost = UniquelyNamed(false), Found = UniquelyNamed(true);
  if (Lost < 0 || Found < 0)
    GTEST_SKIP() << "the records lack somebody with both years and a name of their own, "
                 << (Lost < 0 ? "without" : "with") << " a grave";
  // Builds the expected text, as in "Family, Given, 1850–1901". Passing all parts to one arg call
  // fills the places in a single pass, so a percent sign in a name is not taken for a place
  // marker.
  const auto Row = [](int P) {
    return QStringLiteral("%1, %2, %3%4%5")
        .arg(Text(FamilyNames[PersonTable[P].FamilyIndex]),
             Text(GivenNames[PersonTable[P].GivenIndex]),
             Text(YearTexts[PersonTable[P].BirthYearIndex]), QString::fromUtf8("–"),
             Text(YearTexts[PersonTable[P].DeathYearIndex]));
  };
  Find(QString::number(PersonTable[Lost].PersonNumber));
  // Must hold before the row is used: a row of -1 gives an invalid index, and its empty text would
  // hide the real cause.
  ASSERT_GE(Field().RowOfPerson(Lost), 0);
  EXPECT_EQ(Field().Model().index(Field().RowOfPerson(Lost)).data().toString(),
            Row(Lost) + ", grave unknown");
  // Closing empties the field, so the second number is not typed onto the first.
  QTest::keyClick(Edit(), Qt::Key_Escape);
  Find(QString::number(PersonTable[Found].PersonNumber));
  ASSERT_GE(Field().RowOfPerson(Found), 0);
  // A known grave by the key a visitor finds on site.
  const QString Key = QString::fromUtf8(RecordTables().StoneKeys[PersonTable[Found].StoneIndex]);
  EXPECT_EQ(Field().Model().index(Field().RowOfPerson(Found)).data().toString(),
            Row(Found) + ", grave " + Key);
  // The row paints both lines: darker pixels in its upper and lower half.
  const QRect R = Results()->visualRect(Field().Model().index(Field().RowOfPerson(Found)));
  // visualRect counts from the viewport's corner, so the viewport is what gets grabbed; a picture
  // of the whole list would be shifted by its frame.
  const QImage Image = Results()->viewport()->grab().toImage();
  const auto Inked = [&](int x, int y) { return qGray(Image.pixel(x, y)) < 200; };
  // A row 40 pixels high is split into its pixel rows 0 to 19 and 20 to 39, so one painted line
  // cannot pass for both.
  for (const QRect Half : {R.adjusted(0, 0, 0, -R.height() / 2), R.adjusted(0, R.height() / 2, 0, 0)}) {
    int Darkest = 255;
    for (int y = Half.top(); y <= Half.bottom(); ++y)
      for (int x = Half.left(); x <= Half.right(); ++x)
        Darkest = std::min(Darkest, qGray(Image.pixel(x, y)));
    EXPECT_LT(Darkest, 128);
  }
  // At the right of the lower line, "grave" and the key: the ink from the
  // right edge to the first wide gap is as wide as that text.
  const QRect Lower = R.adjusted(0, R.height() / 2, 0, 0);
  // Walks left from the right edge. Left is the last column with ink and Gap the blank columns
  // since then; 12 in a row end the walk. The text must thus begin fewer than 12 blank columns
  // from the edge, or Left stays -1, and gaps inside it must be narrower than that.
  int Left = -1, Gap = 0;
  for (int x = Lower.right(); x >= Lower.left() && Gap < 12; --x) {
    bool Any = false;
    for (int y = Lower.top(); y <= Lower.bottom() && !Any; ++y)
      Any = Inked(x, y);
    Gap = Any ? 0 : Gap + 1;
    if (Any)
      Left = x;
  }
  int Right = Lower.right();
  // Drops the blank margin at the right: the lambda is true while the column has no ink, and Left
  // stops the loop.
  while (Right > Left && [&] {
    for (int y = Lower.top(); y <= Lower.bottom(); ++y)
      if (Inked(Right, y))
        return false;
    return true;
  }())
    --Right;
  ASSERT_GE(Left, 0);
  const QFontMetrics Metrics(Results()->font());
  // Both end columns count, hence the 1: ink from 200 to 259 is 60 wide. The tolerance is needed
  // because a text's advance includes the blank space beside its outer letters, and ink does not.
  EXPECT_NEAR(Right - Left + 1, Metrics.horizontalAdvance("grave " + Key), 4);
}

TEST_F(FindFieldTest, EnterTakesTheOnePersonAndBringsTheGraveToTheMiddle) {
  const int Chosen = UniquelyNamed(true);
  ASSERT_GE(Chosen, 0);
  const int Stone = PersonTable[Chosen].StoneIndex;
  // Capitals and an accent are typed on purpose: they must still lead to this one person.
  Find(Shouted(FullNameTyped(Chosen)));
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_FALSE(Field().isVisible());
  EXPECT_EQ(Edit()->text(), "");
  EXPECT_EQ(V->People().ListState(Chosen), lsListedSelected);
  ASSERT_EQ(V->List().RowCount(), 1);
  EXPECT_TRUE(V->List().RowSelected(0));
  // The opening view shows labels already: the scale stays, the grave is centred.
  EXPECT_TRUE(Detail().MapDisplay().LabelsFit());
  const QPoint After = Place();
  // Centring a stone that is already in the middle moves nothing, so an unchanged place proves
  // that Enter centred it, with no need to work out the position.
  Detail().CenterOnStone(Stone);
  EXPECT_EQ(Place(), After);
}

TEST_F(FindFieldTest, EnterWithNothingHighlightedTakesTheFirst) {
  Find(CommonestGiven());
  // Read before Enter, because taking somebody closes the field.
  const int First = Field().Results().First();
  // Key_Enter is the keypad's key, where the other tests press Key_Return; both have to work.
  QTest::keyClick(Edit(), Qt::Key_Enter);
  EXPECT_EQ(V->People().ListState(First),
            PersonTable[First].StoneIndex == -1 ? lsListedNoStone : lsListedSelected);
  EXPECT_EQ(V->List().RowCount(), 1);
}

TEST_F(FindFieldTest, EnterFindingNobodyDoesNothing) {
  const QPoint Before = Place();
  Find("zzqx");
  QTest::keyClick(Edit(), Qt::Key_Return);
  // Unlike an Enter that takes somebody, this one leaves the field open.
  EXPECT_TRUE(Field().isVisible());
  EXPECT_FALSE(AnyoneListed());
  EXPECT_EQ(Place(), Before);
}

TEST_F(FindFieldTest, EscapeClosesAndChangesNothing) {
  // Somebody listed and selected, from the list's own click.
  const int Listed = UniquelyNamed(true);
  ASSERT_GE(Listed, 0);
  // Set on the list directly, so that the find field has had no part in it before Escape is tried.
  V->People().SetListState(Listed, lsListedSelected);
  const QPoint Before = Place();
  const double Scale = Detail().MapDisplay().Scale();
  Find(CommonestGiven());
  // Moves the highlight without taking anybody: highlighting alone must neither list a person nor
  // move the map.
  QTest::keyClick(Edit(), Qt::Key_Down);
  QTest::keyClick(Edit(), Qt::Key_Down);
  QTest::keyClick(Edit(), Qt::Key_Escape);
  EXPECT_FALSE(Field().isVisible());
  EXPECT_EQ(V->People().ListState(Listed), lsListedSelected);
  for (int P = 0; P < PersonCount; ++P) {
    if (P != Listed) {
      // ASSERT stops at the first wrong person instead of reporting each one in the table.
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
  const QString Year = AYearThatIsANumber();
  if (Year.isEmpty())
    GTEST_SKIP() << "the records lack a year that is also somebody's number";
  Find(Year);
  const TShown S = Shown();
  ASSERT_GE(S.at(fgYear).size(), 2u);
  // The first person is the number's, under its caption; then the years.
  const int First = S.at(fgNumber)[0], Second = S.at(fgYear)[0], Third = S.at(fgYear)[1];
  EXPECT_EQ(Field().HighlightedPerson(), -1);
  // Row 0 is a caption, so the first Down has to pass over it. The next Down crosses the caption
  // between the number and the years.
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(Field().HighlightedPerson(), First);
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(Field().HighlightedPerson(), Second);
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(Field().HighlightedPerson(), Third);
  QTest::keyClick(Edit(), Qt::Key_Up);
  EXPECT_EQ(Field().HighlightedPerson(), Second);
  // The first Up goes from Second to First; the other has nowhere to go and must neither land on
  // the caption nor clear the highlight.
  QTest::keyClick(Edit(), Qt::Key_Up);
  QTest::keyClick(Edit(), Qt::Key_Up);
  EXPECT_EQ(Field().HighlightedPerson(), First) << "Up stops at the first";
  QTest::keyClick(Edit(), Qt::Key_Down);
  // Enter must take the highlighted person here, not the first one as it does without a highlight.
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(V->People().ListState(Second),
            PersonTable[Second].StoneIndex == -1 ? lsListedNoStone : lsListedSelected);
  EXPECT_EQ(V->People().ListState(First), lsNotListed);
  // Typing again starts with nobody highlighted.
  Find("18");
  EXPECT_EQ(Field().HighlightedPerson(), -1);
}

TEST_F(FindFieldTest, DoubleClickTakesTheClickedPerson) {
  Find(CommonestGiven());
  const std::vector<int> People = Shown().at(fgNames);
  if (People.size() < 3)
    GTEST_SKIP() << "the records lack a given name of three people";
  // The third person, because the first is the one that Enter would take with no highlight; a
  // mix-up of the two would go unseen.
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
  Find(CommonestGiven());
  // Row 0 is the caption of the first group.
  QTest::mouseClick(Results()->viewport(), Qt::LeftButton, {},
                    Results()->visualRect(Field().Model().index(0)).center());
  EXPECT_EQ(Field().HighlightedPerson(), -1);
  EXPECT_TRUE(Field().isVisible());
}

TEST_F(FindFieldTest, APersonWithoutAGraveIsListedAndTheMapStays) {
  const int Lost = UniquelyNamed(false);
  if (Lost < 0)
    GTEST_SKIP() << "the records lack somebody without a grave with both years and a name of "
                    "their own";
  const QPoint Before = Place();
  Find(FullNameTyped(Lost).toLower());
  // Makes sure that Enter is about to take this person, so the checks below speak of the right
  // one.
  ASSERT_EQ(Field().Results().First(), Lost);
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(V->People().ListState(Lost), lsListedNoStone);
  EXPECT_EQ(V->List().RowCount(), 1);
  // With no grave to go to, the map must not move at all.
  EXPECT_EQ(Place(), Before);
}

TEST_F(FindFieldTest, TakingSomebodyListedSelectsThemAlone) {
  const int Chosen = UniquelyNamed(true);
  ASSERT_GE(Chosen, 0);
  // The chosen person is told apart by address, which works only while the predicate is handed the
  // table's own records and not copies.
  const int Other = recordset::FirstPerson(
      [&](const TPersonRec &R) { return R.StoneIndex >= 0 && &R != &PersonTable[Chosen]; });
  {
    // The batch lasts to the end of this block, so both states are set and the batch is over
    // before the field is used.
    TPeopleList::TBatch Batch(V->People());
    V->People().SetListState(Chosen, lsListed);
    V->People().SetListState(Other, lsListedSelected);
  }
  Find(FullNameTyped(Chosen));
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(V->People().ListState(Chosen), lsListedSelected);
  // The other person loses the selection but stays listed, which is why two rows remain.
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
  // Typed straight after the click on the button, without Ctrl+F, so the focus checked above comes
  // from the button alone.
  TypeText(Edit(), PieceOfAFamilyName());
  QTest::mouseClick(Named<QToolButton>(&V->List(), "FindCloseButton"), Qt::LeftButton);
  EXPECT_FALSE(Field().isVisible());
  EXPECT_FALSE(AnyoneListed());
}

TEST_F(FindFieldTest, TakingAGraveZoomsInToTheLeastScaleWithLabels) {
  QSlider *Bar = V->ZoomBar();
  // The whole cemetery: no labels.
  Bar->setValue(Bar->maximum());
  // The bar's maximum is the farthest out, so larger values mean smaller scales. Starting without
  // labels forces the find to zoom in.
  ASSERT_FALSE(Detail().MapDisplay().LabelsFit());
  const int Chosen = UniquelyNamed(true);
  ASSERT_GE(Chosen, 0);
  Find(FullNameTyped(Chosen));
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_TRUE(Detail().MapDisplay().LabelsFit());
  const int Position = Bar->value();
  // Strictly between the ends, so that the position one further out, tried below, exists.
  EXPECT_GT(Position, 0);
  EXPECT_LT(Position, Bar->maximum());
  // The grave is in the middle at that scale.
  const QPoint After = Place();
  Detail().CenterOnStone(PersonTable[Chosen].StoneIndex);
  EXPECT_EQ(Place(), After);
  // The bar's next position out has no labels: this is the least scale.
  const double Scale = Detail().MapDisplay().Scale();
  Bar->setValue(Position + 1);
  EXPECT_FALSE(Detail().MapDisplay().LabelsFit());
  Bar->setValue(Position);
  // The same position must give back exactly the same scale, so the doubles are compared without
  // tolerance.
  EXPECT_EQ(Detail().MapDisplay().Scale(), Scale);

  // Closer already: the scale stays.
  Bar->setValue(Position / 2);
  // Half the position lies nearer in: 30 would become 15. Labels fit there already, so taking the
  // person again has no reason to zoom.
  const double Closer = Detail().MapDisplay().Scale();
  Find(FullNameTyped(Chosen));
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(Detail().MapDisplay().Scale(), Closer);
  EXPECT_EQ(Bar->value(), Position / 2);
}

TEST_F(FindFieldTest, TheLinesClearButtonEmptiesItAndIsNamed) {
  Find(PieceOfAFamilyName());
  // Without results beforehand, the empty list at the end would prove nothing.
  ASSERT_FALSE(Shown().empty());
  QToolButton *Clear = nullptr;
  // QLineEdit gives no direct access to its built-in clear button, so it is looked for among the
  // child buttons as the one that is visible.
  for (QToolButton *B : Edit()->findChildren<QToolButton *>())
    if (B->isVisible())
      Clear = B;
  ASSERT_NE(Clear, nullptr) << "no clear button shows beside typed text";
  EXPECT_EQ(Clear->accessibleName(), "Clear the find line");
  QTest::mouseClick(Clear, Qt::LeftButton);
  EXPECT_TRUE(Edit()->text().isEmpty());
  // Clearing empties the text and the results but does not close the field, unlike the cross
  // beside it or Escape.
  EXPECT_TRUE(Field().isVisible());
  EXPECT_TRUE(Shown().empty());
}
