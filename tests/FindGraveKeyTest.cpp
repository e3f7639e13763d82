// The find field by a grave's key, typed into the viewer's own field with key
// events: the key written in other ways still finds its grave, Enter goes to
// it, and a grave where nobody is recorded is found and pointed out. The
// graves and keys come from the records.
#include <QRegularExpression>

#include "FindFieldFixture.h"
#include "mapwindows/DetailMapKeyboard.h"

using namespace findfield;

namespace {

QString KeyOf(int Stone) { return QString::fromUtf8(RecordTables().StoneKeys[Stone]); }

// Whether another stone's key holds this one's tokens as typed (the last
// perhaps only begun): then typing the key finds that stone too.
bool KeyIsItsOwn(int Stone) {
  const std::string Typed = GraveKeyForm(KeyOf(Stone), false);
  for (int Other = 0; Other < StoneCount; ++Other)
    if (Other != Stone && GraveKeyForm(KeyOf(Other), true).find(Typed) != std::string::npos)
      return false;
  return true;
}

// A key with letters, a mark between its parts and a number with a leading
// zero, such as R21-030.
bool KeyHasEveryPart(const QString &Key) {
  return Key.contains(QRegularExpression("\\p{L}")) && Key.contains(QRegularExpression("[^\\w]")) &&
         Key.contains(QRegularExpression("(^|\\D)0\\d"));
}

// The first stone with (or without) people whose key has every part, that
// typing it finds alone and that no name holds; -1 for none.
int StoneToFind(bool WithPeople) {
  for (int Stone = 0; Stone < StoneCount; ++Stone)
    if ((recordset::PeopleOnStone(Stone) > 0) == WithPeople && KeyHasEveryPart(KeyOf(Stone)) &&
        NamesHolding(KeyOf(Stone)).empty() && KeyIsItsOwn(Stone))
      return Stone;
  return -1;
}

// The key written as visitors might: in lower case with blanks between the
// parts and no leading zeros ("r21 30"), with other marks, with more zeros,
// with every letter and number apart.
struct TWritten {
  const char *How;
  QString Typed;
  bool OneWord; // the key's tokens in one word: that stone alone is found
};
std::vector<TWritten> WaysToWrite(const QString &Key) {
  QString Plain = Key.toLower();
  Plain.replace(QRegularExpression("[^\\w]+"), " ");
  Plain.replace(QRegularExpression("(^|\\D)0+(\\d)"), "\\1\\2");
  QString Apart = Plain;
  Apart.replace(QRegularExpression("(\\p{L})(\\d)"), "\\1 \\2");
  Apart.replace(QRegularExpression("(\\d)(\\p{L})"), "\\1 \\2");
  QString Dotted = Key.toUpper();
  Dotted.replace(QRegularExpression("[^\\w]+"), ".");
  QString Zeros = Key;
  Zeros.replace(QRegularExpression("(\\d+)"), "0\\1");
  return {{"as written", Key, true},
          {"lower case, blanks, no leading zeros", Plain, false},
          {"other marks", Dotted, true},
          {"more zeros", Zeros, true},
          {"every part apart", Apart, false}};
}

std::vector<int> PeopleUnder(int Stone) {
  std::vector<int> Out;
  for (int P = 0; P < PersonCount; ++P)
    if (PersonTable[P].StoneIndex == Stone)
      Out.push_back(P);
  return Out;
}

} // namespace

TEST_F(FindFieldTest, AGraveIsFoundByItsKeyWrittenAnyWay) {
  const int Stone = StoneToFind(true);
  if (Stone < 0)
    GTEST_SKIP() << "no grave with people whose key has letters, marks and a leading zero";
  const std::vector<int> Under = PeopleUnder(Stone);
  for (const TWritten &W : WaysToWrite(KeyOf(Stone))) {
    SCOPED_TRACE(W.How);
    SCOPED_TRACE(W.Typed.toStdString());
    Find(W.Typed);
    const TShown S = Shown();
    for (int P : Under)
      EXPECT_GE(Field().RowOfPerson(P), 0) << "person " << P << " of the grave is not shown";
    if (W.OneWord) {
      EXPECT_EQ(S, (TShown{{fgGrave, Under}}));
      EXPECT_EQ(Caption(fgGrave), "Grave key");
    }
    QTest::keyClick(Edit(), Qt::Key_Escape);
  }
  EXPECT_FALSE(AnyoneListed());

  // Enter goes to the grave: its first person listed and selected, the grave
  // in the middle.
  Find(KeyOf(Stone));
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_FALSE(Field().isVisible());
  EXPECT_EQ(V->People().ListState(Under[0]), lsListedSelected);
  EXPECT_TRUE(Detail().MapDisplay().LabelsFit());
  const QPoint After = Place();
  Detail().CenterOnStone(Stone);
  EXPECT_EQ(Place(), After);
}

TEST_F(FindFieldTest, AGraveWhereNobodyIsRecordedIsFoundAndPointedOut) {
  const int Stone = StoneToFind(false);
  if (Stone < 0)
    GTEST_SKIP() << "no grave without people whose key has letters, marks and a leading zero";
  const QString Key = KeyOf(Stone);
  Find(Key.toLower());
  EXPECT_TRUE(Shown().empty()) << "nobody lies there";
  const TFindResultsModel &M = Field().Model();
  ASSERT_EQ(M.rowCount(), 2) << "a caption and the grave";
  EXPECT_EQ(M.index(0).data().toString(), "Grave key");
  EXPECT_EQ(M.Row(1).Kind, TFindResultsModel::rkGrave);
  EXPECT_EQ(M.index(1).data().toString(), "Grave " + Key + ", nobody recorded");
  EXPECT_EQ(Status(), "1 grave, nobody recorded: Enter goes to it");

  // Taken: nobody is listed, the map brings the grave to the middle where
  // labels show, and its grave cursor rings it and names it.
  QTest::keyClick(Edit(), Qt::Key_Down);
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_FALSE(Field().isVisible());
  EXPECT_FALSE(AnyoneListed());
  EXPECT_TRUE(Detail().MapDisplay().LabelsFit());
  const QPoint After = Place();
  Detail().CenterOnStone(Stone);
  EXPECT_EQ(Place(), After);
  QApplication::processEvents();
  EXPECT_TRUE(V->Detail().hasFocus());
  EXPECT_EQ(V->Detail().Keyboard().CursorStone(), Stone);
  auto *Label = Named<QLabel>(&V->Detail(), "GraveCursorLabel");
  ASSERT_TRUE(Label);
  EXPECT_TRUE(Label->isVisible());
  EXPECT_EQ(Label->text(), "Grave " + Key + ", nobody recorded");
}
