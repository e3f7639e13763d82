// What "Add To List" does to the people list and the map, and what the
// dialog keeps between showings.
#include "RecordsDialogFixture.h"

using namespace recordsdialog;

// The chosen row is the family's first member without a grave, so the addition gives the map
// nothing to centre on. The scroll position read before the dialog opens must therefore come out
// unchanged.
TEST_F(RecordsDialogTest, AddingAMemberWithoutAGraveLeavesTheMapWhereItIs) {
  const int Family = FamilyWhere([](const std::vector<int> &M) {
    return M.size() >= 2 && std::any_of(M.begin(), M.end(), HasStone) &&
           !std::all_of(M.begin(), M.end(), HasStone);
  });
  ASSERT_GE(Family, 0);
  const std::vector<int> M = Members(Family);
  // The family was picked as having a member without a grave, so the search cannot run off the
  // end. If the first two members have graves and the third has none, Row is 2.
  const int Row = int(std::find_if_not(M.begin(), M.end(), HasStone) - M.begin());
  const int H = Detail().HPos(), V = Detail().VPos();
  const int Result = Open([&] {
    ClickFamily(Family);
    ClickRow(Row);
    // Enter answers the default button from the list.
    QTest::keyClick(RowsList(), Qt::Key_Return);
  });
  EXPECT_EQ(Result, QDialog::Accepted);
  // Row r of the dialog stands for M[r]: Members collects people in table order, and the test
  // relies on the dialog listing them in that same order.
  for (int r = 0; r < int(M.size()); ++r)
    EXPECT_EQ(People().ListState(M[r]), r == Row ? lsListedNoStone : lsNotListed) << r;
  EXPECT_EQ(Detail().HPos(), H);
  EXPECT_EQ(Detail().VPos(), V);
  EXPECT_EQ(List().RowCount(), 1);
  ExpectInvariants();
}

TEST_F(RecordsDialogTest, AddingSeveralCentresOnTheFirstGraveInRowOrder) {
  // A family whose first member has no grave and whose next two lie apart.
  const int Family = FamilyWhere([](const std::vector<int> &M) {
    // The size test comes first so that M[0] to M[2] exist when read. The two graves must differ,
    // or centring on either would give one and the same view.
    return M.size() >= 3 && !HasStone(M[0]) && HasStone(M[1]) && HasStone(M[2]) &&
           PersonTable[M[1]].StoneIndex != PersonTable[M[2]].StoneIndex;
  });
  ASSERT_GE(Family, 0);
  const std::vector<int> M = Members(Family);
  const int Earlier = Members(FamilyWhere([&](const std::vector<int> &F) {
    return !F.empty() && HasStone(F[0]) && PersonTable[F[0]].FamilyIndex != Family;
  }))[0];
  // Leaves one person of another family listed and selected, so that the next addition can be seen
  // to take that selection back while keeping the person listed.
  AddAlone(Earlier);
  ASSERT_EQ(People().ListState(Earlier), lsListedSelected);

  EXPECT_EQ(Open([&] {
              ClickFamily(Family);
              ClickRow(0);
              // The shift-click extends the selection from row 0 to row 2, so row 1 is selected
              // without being clicked itself.
              ClickRow(2, Qt::ShiftModifier);
              QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
            }),
            QDialog::Accepted);
  EXPECT_EQ(People().ListState(M[0]), lsListedNoStone);
  EXPECT_EQ(People().ListState(M[1]), lsListedSelected);
  EXPECT_EQ(People().ListState(M[2]), lsListedSelected);
  EXPECT_EQ(People().ListState(Earlier), lsListed);
  for (size_t r = 3; r < M.size(); ++r)
    EXPECT_EQ(People().ListState(M[r]), lsNotListed);
  ExpectInvariants();

  // The view is the one centred on the second row's grave, not the third's.
  const QPoint After(Detail().HPos(), Detail().VPos());
  // CenterOnStone moves the live view, so the dialog's result is saved in After first. The second
  // row's grave is centred last because the comparison that follows reads the position live.
  Detail().CenterOnStone(PersonTable[M[2]].StoneIndex);
  const QPoint OnThird(Detail().HPos(), Detail().VPos());
  Detail().CenterOnStone(PersonTable[M[1]].StoneIndex);
  EXPECT_EQ(After, QPoint(Detail().HPos(), Detail().VPos()));
  // If both graves led to the same scroll position, the equality above could not tell which of
  // them the dialog had centred on.
  EXPECT_NE(After, OnThird);
}

TEST_F(RecordsDialogTest, CompletelyListedFamilyIsGreyAndAddsNobody) {
  const int Family = FamilyWhere([](const std::vector<int> &M) {
    return M.size() >= 3 && std::all_of(M.begin(), M.end(), HasStone);
  });
  ASSERT_GE(Family, 0);
  const std::vector<int> M = Members(Family);
  EXPECT_EQ(Open([&] {
              ClickFamily(Family);
              // Taken before anything is added, this shows that the grey found on reopening comes
              // from being listed.
              ExpectBlackOnWhite(RowsList(), 1);
              QTest::mouseClick(Button("SelectAllButton"), Qt::LeftButton);
              QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
            }),
            QDialog::Accepted);
  for (int P : M)
    EXPECT_EQ(People().ListState(P), lsListedSelected);
  ExpectInvariants();
  const QPoint Centred(Detail().HPos(), Detail().VPos());

  const int Result = Open([&] {
    // The same family, all rows still selected, all grey.
    EXPECT_EQ(Dlg().FamilyIndex(), Family);
    EXPECT_EQ(int(SelectedRows().size()), int(M.size()));
    // The family list leaves out the placeholders, so its rows count from FirstPersonFamily: were
    // that 2, family 7 would stand at row 5.
    ExpectGrey(FamilyList(), Family - RecordTables().FirstPersonFamily);
    for (int r = 0; r < int(M.size()); ++r)
      ExpectGrey(RowsList(), r);
    // A neighbouring family with people not listed keeps black text.
    ExpectBlackOnWhite(FamilyList(), Family - RecordTables().FirstPersonFamily + 1);
    EXPECT_FALSE(Button("SelectAllButton")->isEnabled());
    EXPECT_FALSE(Button("DeselectAllButton")->isEnabled());
    EXPECT_TRUE(Button("AddToListBtn")->isEnabled());
    // Only listed people selected: the panel shows nobody.
    ClickRow(0);
    EXPECT_EQ(Panel().HorzRange(), 0);
    EXPECT_EQ(Panel().VertRange(), 0);
    const QImage Shown = Panel().ScrollBox()->viewport()->grab().toImage();
    // Every third pixel in both directions is sampled. A failed ASSERT leaves only this lambda;
    // Open then rejects the dialog, so the Accepted check below fails as well.
    for (int y = 0; y < Shown.height(); y += 3)
      for (int x = 0; x < Shown.width(); x += 3)
        ASSERT_EQ(FromQColor(Shown.pixelColor(x, y)), clBtnFace) << x << "," << y;
    EXPECT_TRUE(Button("AddToListBtn")->isEnabled());
    QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
  });
  EXPECT_EQ(Result, QDialog::Accepted);
  // Nobody new, but the earlier selection is taken back and the list follows.
  for (int P : M)
    EXPECT_EQ(People().ListState(P), lsListed);
  // The count equals the family's size, so adding people already listed made no second rows for
  // them.
  EXPECT_EQ(List().RowCount(), int(M.size()));
  EXPECT_FALSE(Named<QListView>(&List(), "PeopleListView")->selectionModel()->hasSelection());
  EXPECT_EQ(QPoint(Detail().HPos(), Detail().VPos()), Centred);
  ExpectInvariants();
}

TEST_F(RecordsDialogTest, ReopeningShowsTheFamilyRowsAndSelectionAsLeft) {
  const int Family = FamilyWhere([](const std::vector<int> &M) { return M.size() >= 5; });
  if (Family < 0)
    GTEST_SKIP() << "the records lack a family of five";
  QStringList Rows;
  int H = 0, V = 0;
  EXPECT_EQ(Open([&] {
              ClickFamily(Family);
              ClickRow(1);
              // The control-click adds row 3 and keeps row 1. The gap between them means the
              // reopened dialog has to restore separate rows, not just a span.
              ClickRow(3, Qt::ControlModifier);
              H = Panel().HorzRange();
              V = Panel().VertRange();
              for (int r = 0; r < Dlg().RowCount(); ++r)
                Rows << RowsList()->model()->index(r, 0).data().toString();
              // Cancelling adds nobody, so what the second showing restores cannot come from the
              // people list.
              QTest::mouseClick(Button("CancelBtn"), Qt::LeftButton);
            }),
            QDialog::Rejected);
  EXPECT_EQ(List().RowCount(), 0);
  Open([&] {
    EXPECT_EQ(Dlg().FamilyIndex(), Family);
    EXPECT_TRUE(FamilyList()->selectionModel()->isRowSelected(Family - RecordTables().FirstPersonFamily, {}));
    QStringList Again;
    for (int r = 0; r < Dlg().RowCount(); ++r)
      Again << RowsList()->model()->index(r, 0).data().toString();
    EXPECT_EQ(Again, Rows);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Hint()->text(), MultipleHint);
    EXPECT_EQ(Panel().HorzRange(), H);
    EXPECT_EQ(Panel().VertRange(), V);
  });
}

TEST_F(RecordsDialogTest, PanelRangesCoverTheWidestLineAndOutliveAnAddition) {
  // The person with the widest information line of all, among a family's others.
  int Widest = -1, WidestLine = 0, PanelWidth = 0;
  std::vector<std::string> Lines;
  // This showing only measures: text widths depend on the panel's own font, and the lambda clicks
  // nothing, so Open cancels the dialog and the list stays empty.
  Open([&] {
    PanelWidth = Panel().ScrollBox()->viewport()->width();
    for (int P = 0; P < PersonCount; ++P)
      for (const std::string &L : PanelLinesOf(P))
        if (PersonTable[P].FamilyIndex >= RecordTables().FirstPersonFamily && LineWidth(L) > WidestLine) {
          // Only a strictly wider line replaces the best so far, so on a tie the earliest person
          // in the table stays chosen.
          WidestLine = LineWidth(L);
          Widest = P;
        }
  });
  ASSERT_GE(Widest, 0);
  if (WidestLine <= PanelWidth)
    GTEST_SKIP() << "the records lack an information line wider than the panel";
  const int Family = PersonTable[Widest].FamilyIndex;
  const std::vector<int> M = Members(Family);
  const int Row = int(std::find(M.begin(), M.end(), Widest) - M.begin());
  const int LineCount = int(PanelLinesOf(Widest).size());

  int Height = 0;
  Open([&] {
    ClickFamily(Family);
    ClickRow(Row);
    EXPECT_EQ(Panel().HorzRange(), WidestLine);
    Height = Panel().VertRange();
    // With one person selected, the vertical range is the line count times the font height: 6
    // lines of 15 pixels give 90. The count includes the grave line when there is a grave.
    EXPECT_EQ(Height, LineCount * LineHeight());
    // The widest line scrolls fully into view.
    QScrollBar *HBar = Panel().ScrollBox()->horizontalScrollBar();
    ASSERT_GT(WidestLine, Panel().ScrollBox()->viewport()->width());
    QCoreApplication::processEvents(); // scroll bars show or hide a moment later
    EXPECT_TRUE(HBar->isVisible());
    // A scroll bar's maximum is the content width less the visible width. A 500 pixel line in a
    // 300 pixel viewport gives 200, and 200 + 300 is the whole line again.
    EXPECT_EQ(HBar->maximum() + Panel().ScrollBox()->viewport()->width(), WidestLine);
    QTest::mouseClick(Button("AddToListBtn"), Qt::LeftButton);
  });
  // The widest person may or may not have a grave, so the exact listed state is left open.
  EXPECT_NE(People().ListState(Widest), lsNotListed);
  ExpectInvariants();

  Open([&] {
    // Added: no longer shown, but the ranges stay until the selection changes.
    EXPECT_EQ(Panel().HorzRange(), WidestLine);
    EXPECT_EQ(Panel().VertRange(), Height);
    // Control-click toggles the one selected row off. A plain click would leave it selected, and
    // the ranges would have no change to follow.
    ClickRow(Row, Qt::ControlModifier);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(Panel().HorzRange(), 0);
    EXPECT_EQ(Panel().VertRange(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Panel().ScrollBox()->horizontalScrollBar()->isVisible());
  });
}

