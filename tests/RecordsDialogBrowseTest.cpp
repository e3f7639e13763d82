// Browsing the records dialog: the filter over the family names, the years
// beside the given names, and where adding from it leaves the detail map.
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include "RecordsDialogFixture.h"
#include "find/FindText.h"
#include "people/RecordsRowDelegate.h"
#include "tests/support/TestRecords.h"

using namespace recordsdialog;

namespace {

QString FamilyText(int Family) { return QString::fromUtf8(FamilyNames[Family]); }

// The text with its combining marks left off, as typed on a keyboard
// without them; empty when it has none.
QString WithoutMarks(const QString &Text) {
  QString Out;
  bool Dropped = false;
  for (const QChar C : Text.normalized(QString::NormalizationForm_D)) {
    if (C.category() == QChar::Mark_NonSpacing) {
      Dropped = true;
      continue;
    }
    Out += C;
  }
  return Dropped ? Out : QString();
}

// The first family after the placeholders whose name bears a mark and whose
// letters are (or are not) Latin.
int MarkedFamily(bool Latin) {
  for (int f = RecordTables().FirstPersonFamily; f < FamilyNameCount; ++f) {
    const QString Name = FamilyText(f);
    if (WithoutMarks(Name).isEmpty() || Members(f).empty())
      continue;
    const bool IsLatin = std::all_of(Name.begin(), Name.end(), [](QChar C) {
      return !C.isLetter() || C.script() == QChar::Script_Latin;
    });
    if (IsLatin == Latin)
      return f;
  }
  return -1;
}

int LargestFamily() {
  int Largest = RecordTables().FirstPersonFamily;
  for (int f = Largest; f < FamilyNameCount; ++f)
    if (Members(f).size() > Members(Largest).size())
      Largest = f;
  return Largest;
}

// The families whose names hold the text as the find compares them, in order.
QStringList FamiliesHolding(const QString &Typed) {
  const std::string Folded = FoldForFind(Typed.trimmed());
  QStringList Out;
  for (int f = RecordTables().FirstPersonFamily; f < FamilyNameCount; ++f)
    if (FoldForFind(FamilyText(f)).find(Folded) != std::string::npos)
      Out << FamilyText(f);
  return Out;
}

// A member's row text: the given name with any addition.
QString GivenShown(int Person) {
  TPersonIterator It{*TestRecords()};
  It.Index = Person;
  std::string Given;
  It.GivenName(Given);
  return QString::fromUtf8(Given.c_str());
}

QString YearText(int32_t Index) { return QString::fromUtf8(YearTexts[Index]).trimmed(); }

// What the dialog shows beside a member's given name, from the year fields.
QString ExpectedYears(int Person) {
  const QString Born = YearText(PersonTable[Person].BirthYearIndex);
  const QString Died = YearText(PersonTable[Person].DeathYearIndex);
  if (!Born.isEmpty() && !Died.isEmpty())
    return "(" + Born + QChar(0x2013) + Died + ")";
  if (!Born.isEmpty())
    return "(b. " + Born + ")";
  if (!Died.isEmpty())
    return "(d. " + Died + ")";
  return {};
}

} // namespace

class RecordsDialogBrowseTest : public RecordsDialogTest {
protected:
  QLineEdit *Filter() { return Named<QLineEdit>(&Dlg(), "FamilyFilterEdit"); }

  QStringList ShownFamilies() {
    QStringList Out;
    const QAbstractItemModel *M = FamilyList()->model();
    for (int r = 0; r < M->rowCount(); ++r)
      Out << M->index(r, 0).data().toString();
    return Out;
  }
  int ShownRow(int Family) { return int(ShownFamilies().indexOf(FamilyText(Family))); }
  void ClickShownFamily(int Family) {
    const int Row = ShownRow(Family);
    ASSERT_GE(Row, 0) << FamilyText(Family).toStdString() << " is not shown";
    QListView *L = FamilyList();
    const QModelIndex I = L->model()->index(Row, 0);
    L->scrollTo(I);
    QTest::mouseClick(L->viewport(), Qt::LeftButton, {}, L->visualRect(I).center());
  }
  // Replaces the filter's text as a user does: into the field, all of it
  // selected, typed over.
  void TypeFilter(const QString &Text) {
    QTest::mouseClick(Filter(), Qt::LeftButton);
    QTest::keyClick(Filter(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Filter(), Qt::Key_Backspace);
    TypeText(Filter(), Text);
  }
  int AllFamilies() { return FamilyNameCount - RecordTables().FirstPersonFamily; }
};

// ---- The filter narrows, whatever the case, the accents, the script ----

enum TFilterRow {
  frPieceInOtherCase,
  frLatinWithoutAccents,
  frOtherScriptWithoutAccents,
  frHeldByNobody,
  frBlanks
};

struct TFilterCase {
  const char *Name;
  TFilterRow Row;
};
void PrintTo(const TFilterCase &C, std::ostream *Os) { *Os << C.Name; }

class FamilyFilterTest : public RecordsDialogBrowseTest,
                         public ::testing::WithParamInterface<TFilterCase> {};

TEST_P(FamilyFilterTest, NarrowsToTheNamesHoldingTheText) {
  QString Typed;
  int MustShow = -1;
  switch (GetParam().Row) {
  case frPieceInOtherCase: {
    MustShow = LargestFamily();
    const QString Name = FamilyText(MustShow);
    Typed = (Name.size() >= 4 ? Name.mid(1, 3) : Name).toUpper();
    if (Typed == Name.mid(1, 3))
      Typed = Typed.toLower();
    break;
  }
  case frLatinWithoutAccents:
  case frOtherScriptWithoutAccents:
    MustShow = MarkedFamily(GetParam().Row == frLatinWithoutAccents);
    if (MustShow < 0)
      GTEST_SKIP() << "no family name of that kind bears an accent in these records";
    Typed = WithoutMarks(FamilyText(MustShow)).toUpper();
    ASSERT_NE(Typed, FamilyText(MustShow));
    break;
  case frHeldByNobody:
    Typed = "qxzjq";
    if (!FamiliesHolding(Typed).isEmpty())
      GTEST_SKIP() << "a family name holds " << Typed.toStdString();
    break;
  case frBlanks:
    Typed = "   ";
    break;
  }
  const QStringList Expected =
      GetParam().Row == frBlanks ? FamiliesHolding(QString()) : FamiliesHolding(Typed);
  Open([&] {
    TypeFilter(Typed);
    EXPECT_EQ(Filter()->text(), Typed);
    EXPECT_EQ(ShownFamilies(), Expected);
    if (MustShow >= 0) {
      EXPECT_TRUE(ShownFamilies().contains(FamilyText(MustShow))) << Typed.toStdString();
    }
    // Taken back key by key, every family shows again.
    while (!Filter()->text().isEmpty())
      QTest::keyClick(Filter(), Qt::Key_Backspace);
    EXPECT_EQ(FamilyList()->model()->rowCount(), AllFamilies());
  });
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FamilyFilterTest,
    ::testing::Values(TFilterCase{"PieceInOtherCase", frPieceInOtherCase},
                      TFilterCase{"LatinWithoutAccents", frLatinWithoutAccents},
                      TFilterCase{"OtherScriptWithoutAccents", frOtherScriptWithoutAccents},
                      TFilterCase{"HeldByNobody", frHeldByNobody}, TFilterCase{"Blanks", frBlanks}),
    [](const ::testing::TestParamInfo<TFilterCase> &Info) { return std::string(Info.param.Name); });

TEST_F(RecordsDialogBrowseTest, TheFiltersClearButtonShowsEveryFamilyAgain) {
  const QString Name = FamilyText(LargestFamily());
  const QString Typed = Name.size() >= 4 ? Name.mid(1, 3) : Name;
  if (FamiliesHolding(Typed).size() >= AllFamilies())
    GTEST_SKIP() << "every family name holds " << Typed.toStdString();
  Open([&] {
    TypeFilter(Typed);
    ASSERT_LT(ShownFamilies().size(), AllFamilies());
    QToolButton *Clear = nullptr;
    for (QToolButton *B : Filter()->findChildren<QToolButton *>())
      if (B->isVisible())
        Clear = B;
    ASSERT_NE(Clear, nullptr) << "no clear button shows beside typed text";
    EXPECT_EQ(Clear->accessibleName(), "Clear the filter");
    QTest::mouseClick(Clear, Qt::LeftButton);
    EXPECT_TRUE(Filter()->text().isEmpty());
    EXPECT_EQ(ShownFamilies().size(), AllFamilies());
  });
}

// ---- What the rows that remain do ----

TEST_F(RecordsDialogBrowseTest, AChosenFamilyStaysChosenWhileTheFilterHidesIt) {
  const int Family = FamilyWhere([](const std::vector<int> &M) { return M.size() >= 3; });
  ASSERT_GE(Family, 0);
  // Another family, whose name the chosen one's does not hold and which
  // the narrowed list shows at another row than the whole list does.
  int OtherFamily = -1;
  for (int f = RecordTables().FirstPersonFamily; f < FamilyNameCount && OtherFamily < 0; ++f) {
    const QStringList Held = FamiliesHolding(FamilyText(f));
    if (f != Family && !Members(f).empty() && !Held.contains(FamilyText(Family)) &&
        Held.indexOf(FamilyText(f)) != f - RecordTables().FirstPersonFamily)
      OtherFamily = f;
  }
  ASSERT_GE(OtherFamily, 0);
  const std::vector<int> M = Members(Family), O = Members(OtherFamily);
  const int Result = Open([&] {
    ClickFamily(Family);
    ClickRow(0);
    ClickRow(2, Qt::ControlModifier);
    TypeFilter(FamilyText(OtherFamily));
    ASSERT_FALSE(ShownFamilies().contains(FamilyText(Family)));
    EXPECT_EQ(Dlg().FamilyIndex(), Family);
    EXPECT_EQ(Dlg().RowCount(), int(M.size()));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(Hint()->text(), MultipleHint);
    EXPECT_TRUE(Button("AddToListBtn")->isEnabled());
    EXPECT_FALSE(FamilyList()->selectionModel()->hasSelection());

    // A family chosen in the narrowed list is that family, not the one at
    // its row of the whole list.
    ASSERT_NE(ShownRow(OtherFamily), OtherFamily - RecordTables().FirstPersonFamily);
    ClickShownFamily(OtherFamily);
    EXPECT_EQ(Dlg().FamilyIndex(), OtherFamily);
    ASSERT_EQ(Dlg().RowCount(), int(O.size()));
    EXPECT_EQ(Hint()->text(), ChooseIndividualHint);

    // Escape takes the typing back and keeps the dialog; the family is
    // chosen in the whole list, its rows as they were.
    QTest::mouseClick(Filter(), Qt::LeftButton);
    QTest::keyClick(Filter(), Qt::Key_Escape);
    ASSERT_TRUE(Dlg().isVisible());
    EXPECT_EQ(Filter()->text(), "");
    EXPECT_EQ(FamilyList()->model()->rowCount(), AllFamilies());
    EXPECT_TRUE(FamilyList()->selectionModel()->isRowSelected(
        OtherFamily - RecordTables().FirstPersonFamily, {}));
    EXPECT_EQ(Dlg().RowCount(), int(O.size()));
    QTest::mouseClick(Button("SelectAllButton"), Qt::LeftButton);
    QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
  });
  EXPECT_EQ(Result, QDialog::Accepted);
  for (int P : O)
    EXPECT_NE(People().ListState(P), lsNotListed) << P;
  for (int P : M)
    EXPECT_EQ(People().ListState(P), lsNotListed) << P;
  ExpectInvariants();
}

TEST_F(RecordsDialogBrowseTest, AListedFamilyStaysGreyInTheNarrowedList) {
  // A family not first in the list, whose first two letters other families
  // hold too, so that the narrowed list moves it up among others.
  int Grey = -1;
  QString Typed;
  for (int f = RecordTables().FirstPersonFamily + 1; f < FamilyNameCount && Grey < 0; ++f) {
    if (Members(f).empty())
      continue;
    const QString Piece = FamilyText(f).left(2);
    const QStringList Held = FamiliesHolding(Piece);
    if (Held.size() >= 2 && Held.indexOf(FamilyText(f)) != f - RecordTables().FirstPersonFamily) {
      Grey = f;
      Typed = Piece;
    }
  }
  if (Grey < 0)
    GTEST_SKIP() << "no family shares its first letters with another in these records";
  for (int P : Members(Grey))
    People().SetListState(P, HasStone(P) ? lsListed : lsListedNoStone);
  Open([&] {
    TypeFilter(Typed);
    const QStringList Shown = ShownFamilies();
    ASSERT_GE(Shown.size(), 2);
    for (int r = 0; r < int(Shown.size()); ++r) {
      SCOPED_TRACE(Shown[r].toStdString());
      if (Shown[r] == FamilyText(Grey))
        ExpectGrey(FamilyList(), r);
      else
        ExpectBlackOnWhite(FamilyList(), r);
    }
  });
}

TEST_F(RecordsDialogBrowseTest, TheKeyboardGoesFromTheFilterIntoTheFamilies) {
  const int Largest = LargestFamily();
  const QString Typed = FamilyText(Largest).left(1);
  const QStringList Held = FamiliesHolding(Typed);
  ASSERT_FALSE(Held.isEmpty());
  Open([&] {
    // Ready to type, above the list it narrows, named for a screen reader.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dlg()));
    QApplication::processEvents();
    EXPECT_TRUE(Filter()->hasFocus());
    EXPECT_FALSE(Filter()->placeholderText().isEmpty());
    EXPECT_FALSE(Filter()->accessibleName().isEmpty());
    EXPECT_LE(Filter()->geometry().bottom(), FamilyList()->geometry().top());
    EXPECT_EQ(Filter()->x(), FamilyList()->x());
    EXPECT_EQ(FamilyList()->geometry().bottom(), 32 + 257 - 1);

    TypeText(Filter(), Typed);
    ASSERT_EQ(ShownFamilies(), Held);
    QTest::keyClick(Filter(), Qt::Key_Down);
    EXPECT_TRUE(FamilyList()->hasFocus());
    const auto FamilyNamed = [](const QString &Name) {
      for (int f = RecordTables().FirstPersonFamily; f < FamilyNameCount; ++f)
        if (FamilyText(f) == Name)
          return f;
      return -1;
    };
    EXPECT_EQ(Dlg().FamilyIndex(), FamilyNamed(Held[0]));
    EXPECT_EQ(Dlg().RowCount(), int(Members(FamilyNamed(Held[0])).size()));
    if (Held.size() >= 2) {
      // Down in the list goes on among the families shown.
      QTest::keyClick(FamilyList(), Qt::Key_Down);
      EXPECT_EQ(Dlg().FamilyIndex(), FamilyNamed(Held[1]));
    }
    const int Chosen = Dlg().FamilyIndex();

    // Enter in the field goes to the chosen family rather than closing.
    QTest::mouseClick(Filter(), Qt::LeftButton);
    QTest::keyClick(Filter(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(Dlg().isVisible());
    EXPECT_TRUE(FamilyList()->hasFocus());
    EXPECT_EQ(Dlg().FamilyIndex(), Chosen);
    EXPECT_EQ(FamilyList()->currentIndex().data().toString(), FamilyText(Chosen));

    // With no family shown, the keyboard stays in the field.
    TypeFilter("qxzjq");
    if (FamilyList()->model()->rowCount() == 0) {
      QTest::keyClick(Filter(), Qt::Key_Down);
      EXPECT_TRUE(Filter()->hasFocus());
      EXPECT_EQ(Dlg().FamilyIndex(), Chosen);
    }
  });
  EXPECT_EQ(List().RowCount(), 0);
}

// ---- Years beside the given names ----

TEST_F(RecordsDialogBrowseTest, YearsTellNamesakesApart) {
  // Two members of one family whose rows read the same (given name and any
  // addition), and other years.
  int Family = -1, First = -1, Second = -1;
  for (int f = RecordTables().FirstPersonFamily; f < FamilyNameCount && Family < 0; ++f) {
    const std::vector<int> M = Members(f);
    for (size_t a = 0; a < M.size() && Family < 0; ++a)
      for (size_t b = a + 1; b < M.size() && Family < 0; ++b)
        if (!GivenShown(M[a]).isEmpty() && GivenShown(M[a]) == GivenShown(M[b]) &&
            ExpectedYears(M[a]) != ExpectedYears(M[b])) {
          Family = f;
          First = int(a);
          Second = int(b);
        }
  }
  if (Family < 0)
    GTEST_SKIP() << "no family in these records has two rows of one given name (with any "
                    "addition) and other years";
  const std::vector<int> M = Members(Family);
  Open([&] {
    ClickFamily(Family);
    ASSERT_EQ(Dlg().RowCount(), int(M.size()));
    QListView *L = RowsList();
    const QFontMetrics Metrics = L->fontMetrics();
    // Wide enough to see every row whole without scrolling sideways; each
    // row is as wide as its own text.
    int Widest = 0;
    for (int r = 0; r < int(M.size()); ++r) {
      const QModelIndex I = L->model()->index(r, 0);
      const QString Years = ExpectedYears(M[r]);
      const QString Whole =
          Years.isEmpty() ? I.data().toString() : I.data().toString() + " " + Years;
      EXPECT_GE(L->visualRect(I).width(), Metrics.horizontalAdvance(Whole) - 1);
      Widest = std::max(Widest, L->visualRect(I).width());
    }
    L->resize(L->width() - L->viewport()->width() + Widest + 8, L->height());
    for (int r = 0; r < int(M.size()); ++r) {
      SCOPED_TRACE(r);
      const QModelIndex I = L->model()->index(r, 0);
      const QString Given = I.data().toString();
      const QString Years = ExpectedYears(M[r]);
      EXPECT_EQ(I.data(RowAsideRole).toString(), Years);
      // A screen reader hears the years too.
      const QString Spoken = I.data(Qt::AccessibleTextRole).toString();
      EXPECT_TRUE(Spoken.startsWith(Given)) << Spoken.toStdString();
      for (const int32_t Year :
           {PersonTable[M[r]].BirthYearIndex, PersonTable[M[r]].DeathYearIndex})
        EXPECT_TRUE(Spoken.contains(YearText(Year))) << Spoken.toStdString();
      // Ink right of the name exactly when there are years to show.
      L->scrollTo(I);
      const QImage Image = L->viewport()->grab().toImage();
      QRect Right = L->visualRect(I) & Image.rect();
      Right.setLeft(Right.left() + TRecordsRowDelegate::AsideOffset(Metrics, Given) - 1);
      bool Ink = false;
      for (int y = Right.top(); y <= Right.bottom(); ++y)
        for (int x = Right.left(); x <= Right.right(); ++x)
          Ink |= qGray(Image.pixel(x, y)) < 160;
      EXPECT_EQ(Ink, !Years.isEmpty());
    }
    // The two rows of one name do not look alike.
    const auto RowImage = [&](int r) {
      const QModelIndex I = L->model()->index(r, 0);
      L->scrollTo(I);
      return L->viewport()->grab().toImage().copy(L->visualRect(I));
    };
    EXPECT_EQ(L->model()->index(First, 0).data(), L->model()->index(Second, 0).data());
    EXPECT_NE(RowImage(First), RowImage(Second));
  });
}

// ---- Adding brings the grave into view where names show ----

TEST_F(RecordsDialogBrowseTest, AddingShowsTheFirstGraveWithItsNames) {
  const int Family =
      FamilyWhere([](const std::vector<int> &M) { return !M.empty() && HasStone(M[0]); });
  ASSERT_GE(Family, 0);
  const int Stone = PersonTable[Members(Family)[0]].StoneIndex;
  auto *Bar = Named<QSlider>(&S->Main(), "ZoomTrackBar");
  // The whole cemetery.
  Bar->setValue(Bar->maximum());
  const bool NamesShowFarOut = Detail().MapDisplay().LabelsFit();
  const auto AddFirst = [&] {
    EXPECT_EQ(Open([&] {
                ClickFamily(Family);
                ClickRow(0);
                QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
              }),
              QDialog::Accepted);
  };
  AddFirst();
  EXPECT_TRUE(Detail().MapDisplay().LabelsFit());
  // The grave in the middle, its box within the view.
  const QPoint After(Detail().HPos(), Detail().VPos());
  Detail().CenterOnStone(Stone);
  EXPECT_EQ(QPoint(Detail().HPos(), Detail().VPos()), After);
  const TRect View = Detail().ViewRect();
  const TStoneShape &Shape = Detail().MapDisplay().StoneShape(Stone);
  for (const auto &C : Shape.Corners) {
    EXPECT_GE(C.X, View.Left);
    EXPECT_LT(C.X, View.Right);
    EXPECT_GE(C.Y, View.Top);
    EXPECT_LT(C.Y, View.Bottom);
  }
  const int Position = Bar->value();
  if (!NamesShowFarOut) {
    // The least zoom with names: one position out has none.
    ASSERT_LT(Position, Bar->maximum());
    Bar->setValue(Position + 1);
    EXPECT_FALSE(Detail().MapDisplay().LabelsFit());
    Bar->setValue(Position);
  }
  // Closer already: the scale stays.
  Bar->setValue(Position / 2);
  const double Closer = Detail().MapDisplay().Scale();
  QTest::mouseClick(Named<QPushButton>(&List(), "RemoveAllButton"), Qt::LeftButton);
  AddFirst();
  EXPECT_EQ(Detail().MapDisplay().Scale(), Closer);
}
