// The find's texts and index without windows: folding, words, the sound of a
// family name, the groups, and the index against a plain reference over
// invented people, keystroke by keystroke.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "find/FindIndex.h"
#include "find/FindText.h"
#include "support/SyntheticPeople.h"
#include "tests/support/TestRecords.h"

namespace {

TFindPerson Person(const char *Family, const char *Given, uint32_t Number,
                   const char *Addition = "", const char *Born = "", const char *Died = "",
                   const char *Inscription = "", const char *Note = "", bool Grave = true) {
  TFindPerson P;
  P.FamilyName = QString::fromUtf8(Family);
  P.GivenName = QString::fromUtf8(Given);
  P.Addition = QString::fromUtf8(Addition);
  P.BirthYear = QString::fromUtf8(Born);
  P.DeathYear = QString::fromUtf8(Died);
  P.Inscription = QString::fromUtf8(Inscription);
  P.Note = QString::fromUtf8(Note);
  P.Number = Number;
  P.HasGrave = Grave;
  return P;
}

std::vector<int> All(const TFindResults &R, int Group) { return R.Shown[size_t(Group)]; }

TFindPerson Buried(const char *Family, const char *Given, uint32_t Number, const char *Key) {
  TFindPerson P = Person(Family, Given, Number);
  P.GraveKey = QString::fromUtf8(Key);
  return P;
}

} // namespace

TEST(FindText, FoldsCaseAndAccents) {
  EXPECT_EQ(FoldForFind(QString::fromUtf8("Zoë ÅNGSTRÖM")), "zoe angstrom");
  EXPECT_EQ(FoldForFind(QString::fromUtf8("Straße Ærø Łódź")), "strasse aero lodz");
  EXPECT_EQ(FoldForFind(QString::fromUtf8("O\u2019Brien")), "o'brien");
  EXPECT_EQ(FoldForFind(QString::fromUtf8("ﬁeld")), "field"); // a ligature, by NFKD
  EXPECT_EQ(FoldForFind(QStringLiteral("Young, Patience (widow)")), "young, patience (widow)");
  EXPECT_EQ(FoldForFind(QString()), "");
}

TEST(FindText, RecordTextReadsTheRecordsAsUtf8) {
  EXPECT_EQ(RecordText("Akman"), QStringLiteral("Akman"));
  EXPECT_EQ(RecordText("M\xC3\xBCller"), QString(QStringLiteral("M") + QChar(0xFC) + "ller"));
  // Outside the Basic Multilingual Plane: one character, two UTF-16 units.
  EXPECT_EQ(RecordText("\xF0\xA0\x80\x8B").toUcs4(), QList<uint>{0x2000B});
}

TEST(FindText, WordsPartAtBlanksCommasAndSemicolons) {
  EXPECT_EQ(FindWords(QStringLiteral("  Young, Patience ;1858\tX ")),
            (std::vector<std::string>{"young", "patience", "1858", "x"}));
  EXPECT_TRUE(FindWords(QStringLiteral(" , ; ")).empty());
  // A zero character cannot reach the scan of the joined texts.
  EXPECT_EQ(FindWords(QString(QChar(0)) + QStringLiteral("ab")), std::vector<std::string>{"ab"});
}

TEST(FindText, GraveKeyFormKeepsLettersAndNumbersAsTokens) {
  struct Case {
    const char *Text;
    bool Whole;
    const char *Form; // '|' for the mark
  };
  const Case Cases[] = {
      {"R21-030", true, "|r|21|30|"},
      {"r21 30", false, "|r|21|30"},
      {"R 21/030", false, "|r|21|30"},
      {"r21-3", false, "|r|21|3"},
      // Leading zeros go, a number of zeros stays one.
      {"A-000", true, "|a|0|"},
      {"B-0100", true, "|b|100|"},
      {"007", false, "|7"},
      // Letters of any script, folded; digits of any script, and full-width
      // forms, as numbers.
      {"\xD0\x96-01", true, "|\xD0\xB6|1|"},                          // Ж-01
      {"\xC3\x89t\xC3\xA9 2", true, "|ete|2|"},                      // Été 2
      {"\xEF\xBC\xB2\xEF\xBC\x92\xEF\xBC\x91", true, "|r|21|"}, // Ｒ２１
      {"\xD9\xA3\xD9\xA0", true, "|30|"},                             // ٣٠
      {"North12b", true, "|north|12|b|"},
      // Nothing to look for.
      {"--", true, ""},
      {"", false, ""},
  };
  for (const Case &C : Cases) {
    std::string Form = C.Form;
    std::replace(Form.begin(), Form.end(), '|', '\1');
    EXPECT_EQ(GraveKeyForm(QString::fromUtf8(C.Text), C.Whole), Form) << C.Text;
  }
}

TEST(FindText, SoundKeyJoinsEnglishSpellingsOfAName) {
  const std::vector<std::vector<const char *>> Alike = {{"Thompson", "Thomson", "Tomson"},
                                                        {"Smith", "Smyth", "Smythe"},
                                                        {"Phillips", "Fillips", "Philips"},
                                                        {"Clark", "Clarke", "Klark"},
                                                        {"Knight", "Night"},
                                                        {"Thatcher", "Thacher"},
                                                        {"Lamb", "Lam"},
                                                        {"Reid", "Reed", "Read"},
                                                        {"Stephens", "Stevens"},
                                                        {"Gray", "Grey"},
                                                        {"Mackay", "McKay"},
                                                        {"Simpson", "Simson"},
                                                        {"Wright", "Right"},
                                                        {"Cyr", "Syr"}};
  for (const auto &Set : Alike)
    for (const char *Name : Set)
      EXPECT_EQ(SoundKey(FoldForFind(QString::fromUtf8(Name))),
                SoundKey(FoldForFind(QString::fromUtf8(Set[0]))))
          << Name << " and " << Set[0];
  EXPECT_EQ(SoundKey("thompson"), "T525");
  EXPECT_EQ(SoundKey("tymczak"), "T522");   // Soundex: z after c is one code
  EXPECT_EQ(SoundKey("ashcraft"), "A2613"); // h parts nothing; uncut
  EXPECT_NE(SoundKey("thompson"), SoundKey("tomkins"));
  EXPECT_NE(SoundKey("young"), SoundKey("yale"));
  EXPECT_EQ(SoundKey(""), "");
  EXPECT_EQ(SoundKey("1858"), "");
}

TEST(FindIndex, GroupsNamesSoundsNumbersYearsAndTexts) {
  TFindIndex Index({
      Person("Akman", "Joseph", 1, "", "1790", "1858"),
      Person("Young", "Patience", 2, "(widow of Joseph Akman)", "1801", "1858"),
      Person("Thompson", "Seth", 3, "", "18??", "1860", "", "", false),
      Person("Müller", "Zoë", 1858, "", "1800", "1870", "Asleep in Jesus"),
      Person("Speakman", "Amy", 5, "", "", "", "", "Came from Marlow Hill Meeting"),
  });
  // Family, given and addition, anywhere, without case.
  EXPECT_EQ(All(Index.Find(QStringLiteral("akman")), fgNames), (std::vector<int>{0, 1, 4}));
  EXPECT_EQ(All(Index.Find(QStringLiteral("PATIENCE")), fgNames), std::vector<int>{1});
  EXPECT_EQ(All(Index.Find(QStringLiteral("widow")), fgNames), std::vector<int>{1});
  // Accents on either side.
  EXPECT_EQ(All(Index.Find(QStringLiteral("zoe muller")), fgNames), std::vector<int>{3});
  EXPECT_EQ(All(Index.Find(QString::fromUtf8("ZOË")), fgNames), std::vector<int>{3});
  EXPECT_EQ(All(Index.Find(QString::fromUtf8("spéàkman")), fgNames), std::vector<int>{4});
  // The sound of the family name, from three letters on.
  const TFindResults Thomson = Index.Find(QStringLiteral("Thomson"));
  EXPECT_EQ(Thomson.Total(), 1);
  EXPECT_EQ(All(Thomson, fgSoundsLike), std::vector<int>{2});
  // The number, and four digits as a year of birth or death; "18??" is no year.
  const TFindResults N1858 = Index.Find(QStringLiteral("1858"));
  EXPECT_EQ(All(N1858, fgNumber), std::vector<int>{3});
  EXPECT_EQ(All(N1858, fgYear), (std::vector<int>{0, 1}));
  EXPECT_EQ(N1858.Total(), 3);
  EXPECT_EQ(Index.Find(QStringLiteral("1860")).Shown[fgYear], std::vector<int>{2});
  EXPECT_EQ(Index.Find(QStringLiteral("18")).Total(), 0);
  EXPECT_EQ(All(Index.Find(QStringLiteral("5")), fgNumber), std::vector<int>{4});
  // Inscriptions and notes.
  EXPECT_EQ(All(Index.Find(QStringLiteral("jesus")), fgText), std::vector<int>{3});
  EXPECT_EQ(All(Index.Find(QStringLiteral("marlow")), fgText), std::vector<int>{4});
  EXPECT_EQ(Index.Find(QStringLiteral("je")).Total(), 0)
      << "two letters are not looked for in texts";
  // Every word must be found; the person goes into the weakest group a word needs.
  EXPECT_EQ(All(Index.Find(QStringLiteral("patience young")), fgNames), std::vector<int>{1});
  EXPECT_EQ(Index.Find(QStringLiteral("patience akman")).First(), 1);
  EXPECT_EQ(All(Index.Find(QStringLiteral("akman 1858")), fgYear), (std::vector<int>{0, 1}));
  EXPECT_EQ(All(Index.Find(QStringLiteral("seth thomson")), fgSoundsLike), std::vector<int>{2});
  EXPECT_EQ(All(Index.Find(QStringLiteral("zoe jesus")), fgText), std::vector<int>{3});
  EXPECT_EQ(Index.Find(QStringLiteral("patience seth")).Total(), 0);
  // Nothing typed, nobody.
  EXPECT_EQ(Index.Find(QStringLiteral("  ")).Total(), 0);
  EXPECT_EQ(Index.Find(QStringLiteral("  ")).First(), -1);
  EXPECT_EQ(Index.Find(QStringLiteral("zzqx")).Total(), 0);
}

TEST(FindIndex, ShowsWhatAResultNeeds) {
  TFindIndex Index({
      Person("Young", "Patience", 2, "(widow of Joseph)", "1801", "1858"),
      Person("Pitfield", "Hannah", 3, ", Jr.", "", "1858", "", "", false),
      Person("Ely", "", 4, "", "1801", ""),
      Person("Ford", "Amos", 5),
  });
  EXPECT_EQ(Index.Name(0), QStringLiteral("Young, Patience (widow of Joseph)"));
  EXPECT_EQ(Index.Name(1), QStringLiteral("Pitfield, Hannah, Jr."));
  EXPECT_EQ(Index.Name(2), QStringLiteral("Ely"));
  EXPECT_EQ(Index.Years(0), QString::fromUtf8("1801–1858"));
  EXPECT_EQ(Index.Years(1), QStringLiteral("d. 1858"));
  EXPECT_EQ(Index.Years(2), QStringLiteral("b. 1801"));
  EXPECT_EQ(Index.Years(3), QString());
  EXPECT_TRUE(Index.HasGrave(0));
  EXPECT_FALSE(Index.HasGrave(1));
  EXPECT_EQ(Index.Number(3), 5u);
}

TEST(FindIndex, NamesARightToLeftPartBetweenIsolatesAndFindsItWithOrWithoutThem) {
  const QString FSI(QChar(0x2068)), PDI(QChar(0x2069));
  const auto U = [](const char *S) { return QString::fromUtf8(S); };
  TFindIndex Index({
      Person("כהן", "Zoë", 10),
      Person("حداد", "ليلى", 11, "(أرملة)"),
      Person("Ely", "שרה", 12, ", Jr."),
      // A record may itself hold marks of direction.
      Person("\u2068Levi\u2069", "\u200FDan", 13),
  });
  EXPECT_EQ(Index.Name(0), FSI + U("כהן") + PDI + U(", Zoë"));
  EXPECT_EQ(Index.Name(1), FSI + U("حداد") + PDI + U(", ") + FSI + FSI + U("ليلى") + PDI + U(" ") +
                               FSI + U("(أرملة)") + PDI + PDI);
  EXPECT_EQ(Index.Name(2), U("Ely, ") + FSI + FSI + U("שרה") + PDI + U(", Jr.") + PDI);

  // Typed as a visitor types, or pasted from where the name shows.
  struct TCase {
    QString Typed;
    int Person;
  };
  const TCase Cases[] = {
      {U("כהן zoe"), 0},        {Index.Name(0), 0},      {U("ليلى حداد"), 1},
      {Index.Name(1), 1},       {Index.Name(2), 2},      {U("levi dan"), 3},
      {U("\u200Eכהן\u200E"), 0}, {U("\u202Bحداد\u202C"), 1},
  };
  for (const TCase &C : Cases) {
    const TFindResults R = Index.Find(C.Typed);
    EXPECT_EQ(All(R, fgNames), std::vector<int>{C.Person}) << C.Typed.toStdString();
  }
  EXPECT_EQ(FoldForFind(FSI + U("כהן") + PDI), FoldForFind(U("כהן")));
  EXPECT_EQ(FindWords(FSI + U("כהן") + PDI + U(", Zoë")), (std::vector<std::string>{"כהן", "zoe"}));
}

// A grave by its key, case and punctuation aside, numbers as numbers; every
// word must still be found, in the key or anywhere else.
TEST(FindIndex, FindsGravesByTheirKeys) {
  TFindIndex Index(
      {
          Buried("Akman", "Joseph", 1, "R21-030"),
          Buried("Akman", "Mary", 2, "R21-030"),
          Buried("Young", "Patience", 3, "R21-003"),
          Buried("Ford", "Amos", 30, "R2-130"),
          Buried("Ely", "Ruth", 4, "R210-30"),
          Buried("Wood", "Ann", 5, "A1b"),
          Person("Lost", "Ann", 6, "", "", "", "", "", false),
      },
      {{QStringLiteral("R21-031"), 7}, {QStringLiteral("S5"), 9}});
  struct Case {
    const char *Typed;
    std::vector<int> People; // in fgGrave
    std::vector<int> Graves; // empty graves, by their place above
  };
  const Case Cases[] = {
      {"r21 30", {0, 1}, {}},
      {"R21-030", {0, 1}, {}},
      {"r21-030", {0, 1}, {}},
      {"R21.030", {0, 1}, {}},
      {"21 030", {0, 1}, {}},
      // Still typing: the last token may be only begun; a word followed by a
      // blank is whole, and so is a number alone.
      {"r21-3", {0, 1, 2}, {0}},
      {"r21", {0, 1, 2, 4}, {0}},
      {"r21 ", {0, 1, 2}, {0}},
      {"r21 3", {2}, {}},
      {"r21-03", {0, 1, 2}, {0}},
      {"r2", {0, 1, 2, 3, 4}, {0}},
      // Tokens stand one after another in the key, whole but the last.
      {"r210", {4}, {}},
      {"2-130", {3}, {}},
      {"1-30", {}, {}},
      {"a1 b", {5}, {}},
      {"a1b", {5}, {}},
      {"ab", {}, {}},
      // A grave with nobody recorded, by its key alone.
      {"r21 31", {}, {0}},
      {"s 5", {}, {1}},
      {"s5 akman", {}, {}},
      {"-", {}, {}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Typed);
    const TFindResults R = Index.Find(QString::fromUtf8(C.Typed));
    EXPECT_EQ(All(R, fgGrave), C.People);
    EXPECT_EQ(R.Graves, C.Graves);
    EXPECT_EQ(R.GraveCount, int(C.Graves.size()));
  }
  // A word found elsewhere narrows a key as any word does, in the weaker group.
  EXPECT_EQ(All(Index.Find(QStringLiteral("r21 mary")), fgGrave), std::vector<int>{1});
  EXPECT_EQ(All(Index.Find(QStringLiteral("akman 030")), fgGrave), (std::vector<int>{0, 1}));
  EXPECT_EQ(All(Index.Find(QStringLiteral("30")), fgNumber), std::vector<int>{3});
  EXPECT_EQ(All(Index.Find(QStringLiteral("30")), fgGrave), (std::vector<int>{0, 1, 4}));
  // What the rows show.
  EXPECT_EQ(Index.GraveKey(2), QStringLiteral("R21-003"));
  EXPECT_EQ(Index.GraveKey(6), QString());
  EXPECT_EQ(Index.EmptyGraveKey(1), QStringLiteral("S5"));
  EXPECT_EQ(Index.EmptyGraveStone(1), 9);
  // The cap holds for the graves too.
  const TFindResults Capped = Index.Find(QStringLiteral("r2"), 1);
  EXPECT_EQ(Capped.GraveCount, 1);
  EXPECT_EQ(Capped.Shown[fgGrave].size(), 1u);
  EXPECT_EQ(Capped.Counts[fgGrave], 5);
}

TEST(FindIndex, CountsAllButShowsAtMostTheCap) {
  std::vector<TFindPerson> People;
  for (int i = 0; i < 10; ++i)
    People.push_back(Person("Akman", "Amy", uint32_t(100 + i)));
  TFindIndex Index(People);
  const TFindResults R = Index.Find(QStringLiteral("akm"), 3);
  EXPECT_EQ(R.Counts[fgNames], 10);
  EXPECT_EQ(All(R, fgNames), (std::vector<int>{0, 1, 2}));
}

TEST(FindIndex, BuiltInRecordsFindTheIssuesVisitors) {
  SKIP_UNLESS_SAMPLE_RECORDS("Patience Young, the Thompsons and 1858 are its people");
  TFindIndex Index(TFindIndex::RecordPeople(*TestRecords()));
  ASSERT_EQ(Index.PersonCount(), PersonCount);
  EXPECT_EQ(Index.Find(QStringLiteral("Patience")).Counts[fgNames], 10);
  EXPECT_GE(Index.Find(QStringLiteral("akman")).Counts[fgNames], 1);
  const TFindResults Thomson = Index.Find(QStringLiteral("Thomson"));
  ASSERT_GE(Thomson.Counts[fgSoundsLike], 1);
  EXPECT_TRUE(
      std::any_of(Thomson.Shown[fgSoundsLike].begin(), Thomson.Shown[fgSoundsLike].end(),
                  [&](int P) { return Index.FamilyName(P) == QStringLiteral("Thompson"); }));
  EXPECT_GE(Index.Find(QStringLiteral("1858")).Counts[fgYear], 10);
  const TFindResults Two = Index.Find(QStringLiteral("patience YOUNG"));
  ASSERT_EQ(Two.Total(), 1);
  EXPECT_EQ(Index.Name(Two.First()), QStringLiteral("Young, Patience"));
}

// ---- Against a plain reference ----

namespace {

constexpr uint8_t None = 255;

int YearOf(const QString &Y) {
  const bool Plain =
      Y.size() == 4 && std::all_of(Y.begin(), Y.end(), [](QChar C) { return C.isDigit(); });
  return Plain ? Y.toInt() : -1;
}

// A person's texts folded once; the reading below looks at every one of
// them for every word.
struct TPlainPerson {
  std::string Family, Given, Addition, Inscription, Note, Sound;
  int Born, Died;
  uint32_t Number;
  std::vector<std::string> Key;
};

// A grave key's tokens, read plainly: runs of letters, folded, and runs of
// digits, as numbers without leading zeros.
std::vector<std::string> KeyTokens(const QString &Text) {
  std::vector<std::string> Out;
  QString Token;
  int Kind = 0, TokenKind = 0; // 1 letters, 2 digits
  const auto Flush = [&] {
    std::string T = Token.toStdString();
    while (TokenKind == 2 && T.size() > 1 && T[0] == '0')
      T.erase(0, 1);
    if (!T.empty())
      Out.push_back(T);
    Token.clear();
  };
  for (const char32_t C : QString::fromStdString(FoldForFind(Text)).toUcs4()) {
    Kind = QChar::category(C) == QChar::Number_DecimalDigit ? 2 : QChar::isLetter(C) ? 1 : 0;
    if (Kind != TokenKind)
      Flush();
    TokenKind = Kind;
    if (Kind == 2)
      Token += QChar(u'0' + QChar::digitValue(C));
    else if (Kind == 1)
      Token += QString::fromUcs4(&C, 1);
  }
  Flush();
  return Out;
}

// Whether a key holds a typed word: the word's tokens one after another in
// the key's, the last one perhaps only begun when the word is still being
// typed (Open).
bool KeyHolds(const std::vector<std::string> &Key, const std::vector<std::string> &Word,
              bool Open) {
  for (size_t i = 0; !Word.empty() && i + Word.size() <= Key.size(); ++i) {
    bool Same = true;
    for (size_t k = 0; k < Word.size() && Same; ++k)
      Same = Open && k + 1 == Word.size() ? Key[i + k].rfind(Word[k], 0) == 0
                                          : Key[i + k] == Word[k];
    if (Same)
      return true;
  }
  return false;
}

std::vector<TPlainPerson> Plain(const std::vector<TFindPerson> &People) {
  std::vector<TPlainPerson> Out;
  for (const TFindPerson &X : People)
    Out.push_back({FoldForFind(X.FamilyName), FoldForFind(X.GivenName), FoldForFind(X.Addition),
                   FoldForFind(X.Inscription), FoldForFind(X.Note),
                   SoundKey(FoldForFind(X.FamilyName)), YearOf(X.BirthYear), YearOf(X.DeathYear),
                   X.Number, KeyTokens(X.GraveKey)});
  return Out;
}

bool Holds(const std::string &Text, const std::string &Word) {
  return Text.find(Word) != std::string::npos;
}

// The groups as the find's rules say, person by person, text by text.
std::array<int, fgCount> Reference(const std::vector<TPlainPerson> &People, const QString &Typed,
                                   std::array<std::vector<int>, fgCount> &Shown, int Cap) {
  std::vector<std::string> Words = FindWords(Typed);
  std::array<int, fgCount> Counts{};
  if (Words.empty())
    return Counts;
  // The last word is still being typed unless a blank, comma or semicolon
  // ends the text; the same word typed before it is the same word.
  const QChar End = Typed.back();
  const bool EndsInWord = End.unicode() > ' ' && End != u',' && End != u';' &&
                          Words.back().find_first_not_of("0123456789") != std::string::npos;
  for (int P = 0; P < int(People.size()); ++P) {
    const TPlainPerson &X = People[size_t(P)];
    uint8_t Group = 0;
    for (const std::string &W : Words) {
      uint8_t R = None;
      const bool Digits =
          std::all_of(W.begin(), W.end(), [](char C) { return C >= '0' && C <= '9'; });
      if (Holds(X.Family, W) || Holds(X.Given, W) || Holds(X.Addition, W))
        R = fgNames;
      else if (W.size() >= 3 && W.find_first_of("0123456789") == std::string::npos &&
               !SoundKey(W).empty() && SoundKey(W) == X.Sound)
        R = fgSoundsLike;
      else if (Digits && W.size() <= 9 && std::stoul(W) == X.Number)
        R = fgNumber;
      else if (Digits && W.size() == 4 && (X.Born == std::stoi(W) || X.Died == std::stoi(W)))
        R = fgYear;
      else if (KeyHolds(X.Key, KeyTokens(QString::fromStdString(W)),
                        EndsInWord && W == Words.back()))
        R = fgGrave;
      else if (W.size() >= 3 && (Holds(X.Inscription, W) || Holds(X.Note, W)))
        R = fgText;
      Group = std::max(Group, R);
    }
    if (Group == None)
      continue;
    ++Counts[Group];
    if (int(Shown[Group].size()) < Cap)
      Shown[Group].push_back(P);
  }
  return Counts;
}

} // namespace

// Parts of names, inscriptions, years and numbers of the people, some with a
// second word, as visitors type them.
void AddQueriesFrom(const std::vector<TFindPerson> &People, synthetic::TRandom &R, int Count,
                    std::vector<QString> &Queries) {
  for (int i = 0; i < Count; ++i) {
    const TFindPerson &P = People[size_t(R.Below(int(People.size())))];
    const QString Words[] = {P.FamilyName, P.GivenName, P.Inscription, P.DeathYear,
                             QString::number(P.Number), P.GraveKey.toLower().replace('-', ' ')};
    QString Q = Words[R.Below(6)];
    Q = Q.mid(R.Below(int(std::max<qsizetype>(1, Q.size() / 2))), 3 + R.Below(8));
    if (R.Chance(40))
      Q += QLatin1Char(' ') + Words[R.Below(6)].left(2 + R.Below(5));
    Queries.push_back(Q);
  }
}

// Each query typed a letter at a time, then taken back; returns how many
// texts were compared.
int ExpectPlainReading(const std::vector<TFindPerson> &People,
                       const std::vector<QString> &Queries) {
  TFindIndex Index(People);
  const std::vector<TPlainPerson> Folded = Plain(People);
  int Checked = 0;
  for (const QString &Q : Queries) {
    std::vector<QString> Steps;
    for (int n = 1; n <= Q.size(); ++n)
      Steps.push_back(Q.left(n));
    for (int n = Q.size() - 1; n >= 1; --n)
      Steps.push_back(Q.left(n));
    for (const QString &Typed : Steps) {
      std::array<std::vector<int>, fgCount> Shown;
      const std::array<int, fgCount> Counts = Reference(Folded, Typed, Shown, 50);
      const TFindResults Got = Index.Find(Typed, 50);
      EXPECT_EQ(Got.Counts, Counts) << Typed.toStdString();
      EXPECT_EQ(Got.Shown, Shown) << Typed.toStdString();
      if (Got.Counts != Counts || Got.Shown != Shown)
        return Checked;
      ++Checked;
    }
  }
  return Checked;
}

TEST(FindIndex, AgreesWithAPlainReadingKeystrokeByKeystroke) {
  const std::vector<TFindPerson> People = synthetic::People(3000);
  synthetic::TRandom R(7);
  std::vector<QString> Queries = {QStringLiteral("patience young"), QStringLiteral("thomson"),
                                  QStringLiteral("1858"),           QStringLiteral("in memory"),
                                  QStringLiteral("mary 18"),        QStringLiteral("smyth"),
                                  QStringLiteral("(infant"),        QStringLiteral("zzq"),
                                  QStringLiteral("r21 30"),         QStringLiteral("R05-019 mary"),
                                  QStringLiteral("7 r1")};
  AddQueriesFrom(People, R, 25, Queries);
  EXPECT_GT(ExpectPlainReading(People, Queries), 200);
}

// The same on the records built in, whatever their names and scripts.
TEST(FindIndex, AgreesWithAPlainReadingOnTheBuiltInRecords) {
  const std::vector<TFindPerson> People = TFindIndex::RecordPeople(*TestRecords());
  ASSERT_EQ(int(People.size()), PersonCount);
  synthetic::TRandom R(11);
  std::vector<QString> Queries;
  AddQueriesFrom(People, R, 30, Queries);
  EXPECT_GT(ExpectPlainReading(People, Queries), 100);
}

// A set so large that everybody is looked through on two cores finds the
// same, in the same order.
TEST(FindIndex, AgreesWithAPlainReadingWhenEverybodyIsLookedThroughOnTwoCores) {
  // Invented people, the same whatever records the program runs on: once is enough.
  if (std::getenv("TW_TEST_RECORDS"))
    GTEST_SKIP() << "invented people, checked in the run on the built-in records";
  const std::vector<TFindPerson> People = synthetic::People(270000);
  EXPECT_GT(ExpectPlainReading(People, {QStringLiteral("mary 18")}), 12);
}
