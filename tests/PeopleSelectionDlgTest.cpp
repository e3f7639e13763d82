// The records dialog and its information panel, driven through the people
// list's button with real mouse and key events on a fresh set of windows.
#include <QPainter>

#include "RecordsDialogFixture.h"
#include "tests/support/TestRecords.h"

using namespace recordsdialog;

TEST_F(RecordsDialogTest, BeforeAnyFamilyOnlyTheFamiliesAreOffered) {
  const int Result = Open([&] {
    EXPECT_EQ(Dlg().windowTitle(), "Cemetery Records");
    EXPECT_EQ(Dlg().size(), QSize(572, 341));
    const QAbstractItemModel *Families = FamilyList()->model();
    // Every family after the placeholders, in the records' order.
    const int First = RecordTables().FirstPersonFamily;
    // Row r stands for family First + r, so the last row is FamilyNameCount - First - 1. A wrong
    // count leaves the lambda here, before the rows are read by those numbers.
    ASSERT_EQ(Families->rowCount(), FamilyNameCount - First);
    EXPECT_EQ(Families->index(0, 0).data().toString(), QString::fromUtf8(FamilyNames[First]));
    EXPECT_EQ(Families->index(FamilyNameCount - First - 1, 0).data().toString(),
              QString::fromUtf8(FamilyNames[FamilyNameCount - 1]));
    EXPECT_EQ(Dlg().RowCount(), 0);
    EXPECT_FALSE(Button("SelectAllButton")->isEnabled());
    EXPECT_FALSE(Button("DeselectAllButton")->isEnabled());
    EXPECT_FALSE(Button("AddToListBtn")->isEnabled());
    EXPECT_EQ(Hint()->text(), ChooseFamilyHint);
    EXPECT_EQ(Panel().HorzRange(), 0);
    EXPECT_EQ(Panel().VertRange(), 0);
    // Captions are never clipped: every button is at least as wide as its text.
    for (QPushButton *B :
         {Button("SelectAllButton"), Button("DeselectAllButton"), Button("CancelBtn"), Button("AddToListBtn")}) {
      EXPECT_GE(B->width(), B->sizeHint().width()) << B->text().toStdString();
      EXPECT_LE(B->geometry().right(), Dlg().width()) << B->text().toStdString();
    }
    EXPECT_LE(Button("SelectAllButton")->geometry().right(), Button("DeselectAllButton")->x());
    EXPECT_LE(Button("CancelBtn")->geometry().right(), Button("AddToListBtn")->x());
    // Escape closes the dialog as rejected; the checks after Open then see that nothing reached
    // the people list.
    QTest::keyClick(FamilyList(), Qt::Key_Escape);
  });
  EXPECT_EQ(Result, QDialog::Rejected);
  EXPECT_EQ(List().RowCount(), 0);
}

TEST_F(RecordsDialogTest, TypingJumpsToAFamilyThatStaysChosen) {
  // The first family whose name starts with the first two letters of the
  // largest family's name, as a reader would type them.
  const int First = RecordTables().FirstPersonFamily;
  // A tie keeps the earlier family, since only a larger one replaces it.
  int Largest = First;
  for (int f = First; f < FamilyNameCount; ++f)
    if (Members(f).size() > Members(Largest).size())
      Largest = f;
  const QString Typed = QString::fromUtf8(FamilyNames[Largest]).left(2);
  int Expected = -1;
  // The largest family matches its own first two letters, so something is found, but an earlier
  // name can win: if the largest were Smith and Smart came before it, typing "sm" should land on
  // Smart.
  for (int f = First; f < FamilyNameCount && Expected < 0; ++f)
    if (QString::fromUtf8(FamilyNames[f]).startsWith(Typed, Qt::CaseInsensitive))
      Expected = f;

  Open([&] {
    FamilyList()->setFocus();
    // Typed in lower case, so the jump has to ignore case as the search for Expected does.
    TypeText(FamilyList(), Typed.toLower());
    EXPECT_EQ(Dlg().FamilyIndex(), Expected);
    const std::vector<int> M = Members(Expected);
    ASSERT_EQ(Dlg().RowCount(), int(M.size()));
    std::string Given;
    TPersonIterator It{*TestRecords()};
    for (int r = 0; r < int(M.size()); ++r) {
      // Setting Index places the iterator on a person directly, without a walk.
      It.Index = M[r];
      It.GivenName(Given);
      EXPECT_EQ(RowsList()->model()->index(r, 0).data().toString(),
                QString::fromUtf8(Given.c_str()));
    }
    EXPECT_EQ(Hint()->text(), ChooseIndividualHint);
    EXPECT_TRUE(Button("SelectAllButton")->isEnabled());
    EXPECT_FALSE(Button("AddToListBtn")->isEnabled());

    // A ctrl-click on the chosen family keeps it and its rows.
    QListView *L = FamilyList();
    // In Qt's item views a ctrl-click can toggle a selected row off, which would leave the rows
    // without a chosen family.
    QTest::mouseClick(L->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      L->visualRect(L->model()->index(Expected - First, 0)).center());
    EXPECT_EQ(Dlg().FamilyIndex(), Expected);
    EXPECT_EQ(Dlg().RowCount(), int(M.size()));
    EXPECT_EQ(Hint()->text(), ChooseIndividualHint);
  });
}

TEST_F(RecordsDialogTest, AClickBelowTheLastFamilyChangesNothing) {
  // Rows 1 and 3 are clicked further down, so the family needs at least four people.
  const int Family = FamilyWhere([](const std::vector<int> &M) { return M.size() >= 4; });
  ASSERT_GE(Family, 0);
  const std::vector<int> M = Members(Family);
  // Scrolled to its end, the list shows empty space below the last name.
  const auto ClickBelowTheLast = [&](Qt::KeyboardModifiers Mods) {
    QListView *L = FamilyList();
    L->scrollToBottom();
    const QRect Last = L->visualRect(L->model()->index(L->model()->rowCount() - 1, 0));
    // Halfway between the last row and the bottom of the viewport: with the row ending at 179 and
    // a height of 200, y is 189. The two assertions make sure that the click misses the names;
    // when they fail they leave only this lambda, not the test.
    const QPoint Below(Last.center().x(), (Last.bottom() + L->viewport()->height()) / 2);
    ASSERT_GT(Below.y(), Last.bottom()) << "no empty strip below the last name";
    ASSERT_FALSE(L->indexAt(Below).isValid());
    QTest::mouseClick(L->viewport(), Qt::LeftButton, Mods, Below);
  };
  // The modifiers are tried separately because Qt's views can give them different selection
  // commands, such as replace, toggle and extend.
  const struct {
    const char *Name;
    Qt::KeyboardModifiers Mods;
  } Cases[] = {{"plain", Qt::NoModifier},
               {"ctrl", Qt::ControlModifier},
               {"shift", Qt::ShiftModifier}};
  const int Result = Open([&] {
    // Before any family: still none, and no rows.
    ClickBelowTheLast(Qt::NoModifier);
    EXPECT_FALSE(FamilyList()->selectionModel()->hasSelection());
    EXPECT_EQ(Dlg().RowCount(), 0);
    EXPECT_EQ(Hint()->text(), ChooseFamilyHint);

    ClickFamily(Family);
    ClickRow(1);
    ClickRow(3, Qt::ControlModifier);
    // Taken with rows 1 and 3 selected, so a stray click that altered the panel's height would
    // show against it.
    const int V = Panel().VertRange();
    for (const auto &C : Cases) {
      SCOPED_TRACE(C.Name);
      ClickBelowTheLast(C.Mods);
      EXPECT_EQ(Dlg().FamilyIndex(), Family);
      EXPECT_TRUE(FamilyList()->selectionModel()->isRowSelected(Family - RecordTables().FirstPersonFamily, {}));
      EXPECT_EQ(Dlg().RowCount(), int(M.size()));
      EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));
      EXPECT_EQ(Hint()->text(), MultipleHint);
      EXPECT_EQ(Panel().VertRange(), V);
    }
    // The buttons still act on the family shown.
    QTest::mouseClick(Button("SelectAllButton"), Qt::LeftButton);
    EXPECT_EQ(int(SelectedRows().size()), int(M.size()));
    QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
  });
  EXPECT_EQ(Result, QDialog::Accepted);
  // The total over the whole table, together with the check of each member, proves that exactly
  // this family is listed and nobody else.
  int Listed = 0;
  for (int P = 0; P < PersonCount; ++P)
    Listed += People().ListState(P) != lsNotListed;
  EXPECT_EQ(Listed, int(M.size()));
  for (int P : M)
    EXPECT_NE(People().ListState(P), lsNotListed) << P;
  ExpectInvariants();
}

TEST_F(RecordsDialogTest, SelectingIndividualsByMouseKeyboardAndButtons) {
  // Row 5 is the highest one reached by the keyboard below, hence six people.
  const int Family = FamilyWhere([](const std::vector<int> &M) { return M.size() >= 6; });
  if (Family < 0)
    GTEST_SKIP() << "the records lack a family of six";
  const std::vector<int> M = Members(Family);
  // Rows are positions in the dialog, turned into person indexes through M. Rows with 3, 2 and 4
  // lines give 9 times LineHeight().
  const auto PanelHeight = [&](const std::vector<int> &Rows) {
    int Lines = 0;
    for (int r : Rows)
      Lines += int(PanelLinesOf(M[r]).size());
    return Lines * LineHeight();
  };
  Open([&] {
    ClickFamily(Family);
    // The order of the clicks matters: the first selects 0, shift extends that to 0 to 3, and ctrl
    // then toggles row 1 out, leaving 0, 2 and 3.
    ClickRow(0);
    ClickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2, 3}));
    ClickRow(1, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Hint()->text(), MultipleHint);
    EXPECT_TRUE(Button("AddToListBtn")->isEnabled());
    EXPECT_EQ(Panel().VertRange(), PanelHeight({0, 2, 3}));

    // The plain click drops the earlier selection and makes row 4 the start from which Shift+Down
    // extends to 5.
    ClickRow(4);
    QTest::keyClick(RowsList(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4, 5}));
    EXPECT_EQ(Panel().VertRange(), PanelHeight({4, 5}));

    QTest::mouseClick(Button("SelectAllButton"), Qt::LeftButton);
    EXPECT_EQ(int(SelectedRows().size()), int(M.size()));
    std::vector<int> All(M.size());
    for (int r = 0; r < int(M.size()); ++r)
      All[r] = r;
    EXPECT_EQ(Panel().VertRange(), PanelHeight(All));
    // Pending events have to run before the visibility of a scroll bar can be relied on.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Panel().ScrollBox()->verticalScrollBar()->isVisible());

    QTest::mouseClick(Button("DeselectAllButton"), Qt::LeftButton);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(Hint()->text(), ChooseIndividualHint);
    EXPECT_FALSE(Button("AddToListBtn")->isEnabled());
    EXPECT_EQ(Panel().VertRange(), 0);
    EXPECT_EQ(Panel().HorzRange(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Panel().ScrollBox()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(Panel().ScrollBox()->verticalScrollBar()->isVisible());
  });
}

TEST_F(RecordsDialogTest, OneMemberFamilyLeavesTheHintEmpty) {
  const int Family = FamilyWhere([](const std::vector<int> &M) { return M.size() == 1; });
  if (Family < 0)
    GTEST_SKIP() << "the records lack a family of one";
  Open([&] {
    ClickFamily(Family);
    ASSERT_EQ(Dlg().RowCount(), 1);
    EXPECT_EQ(Hint()->text(), ChooseIndividualHint);
    // A single selected person takes the hint from ChooseIndividualHint to empty, whereas several
    // show MultipleHint.
    ClickRow(0);
    EXPECT_EQ(Hint()->text(), "");
    EXPECT_TRUE(Button("AddToListBtn")->isEnabled());
  });
}


// Each shown person's lines, then the key of the grave for those who have
// one, exactly as painted: drawn the same way on the panel's own background.
TEST_F(RecordsDialogTest, PanelNamesTheGraveUnderEachPersonWhoHasOne) {
  // any_of is false for an empty family, so one without members is not chosen; the last condition
  // excludes families where everybody has a grave.
  const int Family = FamilyWhere([](const std::vector<int> &M) {
    return M.size() <= 6 && std::any_of(M.begin(), M.end(), HasStone) &&
           !std::all_of(M.begin(), M.end(), HasStone);
  });
  if (Family < 0)
    GTEST_SKIP() << "no family of six or fewer with people with and without a grave";
  const std::vector<int> M = Members(Family);
  Open([&] {
    ClickFamily(Family);
    QTest::mouseClick(Button("SelectAllButton"), Qt::LeftButton);
    QWidget *View = Panel().ScrollBox()->viewport();
    std::vector<std::string> Lines;
    for (int P : M)
      for (const std::string &L : PanelLinesOf(P))
        Lines.push_back(L);
    EXPECT_EQ(Panel().VertRange(), int(Lines.size()) * LineHeight());
    const QImage Shown = View->grab().toImage();
    // Same size and format as the grab, as the two images are compared as a whole at the end. The
    // device pixel ratio is set before painting so that the coordinates below are logical ones, as
    // in the widget.
    QImage Expected(Shown.size(), Shown.format());
    Expected.setDevicePixelRatio(Shown.devicePixelRatio());
    {
      // The inner block ends the painter before Expected is compared.
      QPainter P(&Expected);
      // A new QImage holds uninitialised pixels, so the whole area is filled first.
      P.fillRect(QRect(QPoint(0, 0), View->size()), ToQColor(clBtnFace));
      P.setFont(View->font());
      P.setPen(Qt::black);
      const QFontMetrics Metrics(View->font(), View);
      int Y = 0;
      for (const std::string &L : Lines) {
        // drawText takes the baseline as y, hence the ascent. With an ascent of 12 and a height of
        // 15 the baselines are 12, 27 and 42.
        P.drawText(0, Y + Metrics.ascent(), QString::fromUtf8(L.data(), int(L.size())));
        Y += Metrics.height();
      }
    }
    EXPECT_TRUE(Shown == Expected) << "the panel does not show the lines with the graves' keys";
  });
}
