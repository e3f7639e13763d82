// Every text of the start-up dialogs shows whole, at the desktop's font and
// with the screen scaled: text widths do not scale in step with the screen
// (hinting, rounding), so a box that fits at one scale may cut at another.
#include <algorithm>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QStringList>
#include <gtest/gtest.h>

#include "ScaledChild.h"
#include "WindowTestSupport.h"
#include "app/AboutBoxUnit.h"
#include "app/AddClickedStoneInfoDlgUnit.h"
#include "people/PeopleSelectionDlgUnit.h"
#include "printing/PrintFormUnit.h"
#include "tests/support/TestRecords.h"

namespace {

QString NameOf(const QWidget *W) {
  const auto *L = qobject_cast<const QLabel *>(W);
  const auto *B = qobject_cast<const QAbstractButton *>(W);
  const auto *G = qobject_cast<const QGroupBox *>(W);
  const QString Text = L ? L->text() : B ? B->text() : G ? G->title() : QString();
  return QStringLiteral("%1 \"%2\"").arg(W->metaObject()->className(), Text.left(40));
}

// The texts of a shown dialog that are cut off or stick out of their parent,
// one a line.
std::string CutTexts(const QWidget *Dialog) {
  QStringList Cut;
  for (const QWidget *W : Dialog->findChildren<QWidget *>()) {
    if (!W->isVisible() || W->isWindow())
      continue;
    const auto *L = qobject_cast<const QLabel *>(W);
    const auto *B = qobject_cast<const QAbstractButton *>(W);
    const auto *G = qobject_cast<const QGroupBox *>(W);
    if (!L && !B && !G)
      continue;
    const QString Name = NameOf(W);
    if (L && !L->text().isEmpty()) {
      const QFontMetrics M = L->fontMetrics();
      const QRect Room = L->contentsRect();
      const QStringList Lines = L->text().split('\n');
      int Widest = 0;
      for (const QString &Line : Lines)
        Widest = std::max(Widest, M.horizontalAdvance(Line));
      if (Widest > Room.width())
        Cut << QStringLiteral("%1 needs %2 px, has %3").arg(Name).arg(Widest).arg(Room.width());
      const int Tall = M.size(0, L->text()).height();
      if (Tall > Room.height())
        Cut << QStringLiteral("%1 needs %2 px high, has %3").arg(Name).arg(Tall).arg(Room.height());
    }
    // A group box's minimum hint is its title's room.
    const int Hint = B ? B->sizeHint().width() : G ? G->minimumSizeHint().width() : 0;
    if (W->width() < Hint)
      Cut << QStringLiteral("%1 is %2 px wide, needs %3").arg(Name).arg(W->width()).arg(Hint);
    if (!W->parentWidget()->rect().contains(W->geometry()))
      Cut << QStringLiteral("%1 sticks out of its parent").arg(Name);
  }
  return Cut.join('\n').toStdString();
}

// Shows the dialog as the program does and lists what is cut off.
std::string CutWhenShown(QDialog &Dialog) {
  Dialog.show();
  QApplication::processEvents();
  const std::string Cut = CutTexts(&Dialog);
  Dialog.hide();
  QApplication::processEvents();
  return Cut;
}

// The stones whose people make the widest and the longest text of the stone dialog.
QStringList StoneTexts(const QFontMetrics &M) {
  QString Widest, Longest;
  for (int Stone = 0; Stone < StoneCount; ++Stone) {
    const QString Text = TDetailMapWithPeopleInfoForm::FillStoneInfo(*TestRecords(), Stone);
    if (M.size(0, Text).width() > M.size(0, Widest).width())
      Widest = Text;
    if (Text.count('\n') > Longest.count('\n'))
      Longest = Text;
  }
  return {Widest, Longest};
}

// Picks a family of two or more in the records dialog and one person of it,
// which brings up its longest hint.
void ChooseSomebody(TPeopleSelectionDlg &Dlg) {
  QListView *Families = Named<QListView>(&Dlg, "FamilyNameListBox");
  QListView *Rows = Named<QListView>(&Dlg, "RestOfNameListBox");
  for (int Row = 0; Dlg.RowCount() < 2; ++Row) {
    const QModelIndex Family = Families->model()->index(Row, 0);
    ASSERT_TRUE(Family.isValid()) << "no family of two";
    Families->selectionModel()->select(Family, QItemSelectionModel::ClearAndSelect);
  }
  Rows->selectionModel()->select(Rows->model()->index(0, 0),
                                                  QItemSelectionModel::Select);
}

void ExpectDialogTextsWhole() {
  TViewer V;
  TApplicationWindows &W = V.Windows();
  EXPECT_EQ(CutWhenShown(*W.AboutBox), "");

  for (const QString &Text : StoneTexts(W.AddClickedStoneInfoDlg->fontMetrics())) {
    SCOPED_TRACE(Text.section('\n', 0, 0).toStdString());
    W.AddClickedStoneInfoDlg->SetPeopleText(Text);
    EXPECT_EQ(CutWhenShown(*W.AddClickedStoneInfoDlg), "");
  }

  EXPECT_EQ(CutWhenShown(*W.PeopleSelectionDlg), "");
  ChooseSomebody(*W.PeopleSelectionDlg);
  EXPECT_EQ(Named<QLabel>(W.PeopleSelectionDlg.get(), "HintLabel")->text(),
            "Multiple people may be selected using <ctrl>-click");
  EXPECT_EQ(CutWhenShown(*W.PeopleSelectionDlg), "");

  EXPECT_EQ(CutWhenShown(*W.PrintForm), "");
}

struct TScale {
  const char *Name;
  const char *Factor;
};

void PrintTo(const TScale &S, std::ostream *Os) { *Os << S.Factor; }

class DialogTexts : public ::testing::TestWithParam<TScale> {};

TEST_P(DialogTexts, ShowWholeAtTheScale) {
  const TScale &S = GetParam();
  if (scaledchild::InChild()) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), QByteArray(S.Factor).toDouble())
        << "the child does not run at its scale";
    ExpectDialogTextsWhole();
    return;
  }
  scaledchild::RunCurrentTestAt(S.Factor);
}

INSTANTIATE_TEST_SUITE_P(Scales, DialogTexts,
                         ::testing::Values(TScale{"x1", "1"}, TScale{"x1_25", "1.25"},
                                           TScale{"x1_5", "1.5"}, TScale{"x2", "2"}),
                         [](const ::testing::TestParamInfo<TScale> &Info) {
                           return std::string(Info.param.Name);
                         });

} // namespace
