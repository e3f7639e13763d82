/*
 * Lets the user go from a family name to its members and on to the shared people list. A choice in
 * the family list sets FFamilyIndex and FamilyIterator and fills the member rows; adding then
 * writes the states of the selected members into FList. A null FamilyIterator means that no family
 * is chosen, and the choice is kept apart from the views so that it survives filtering. A shown
 * family row becomes a source row through FShownFamilies, and a FamilyNames index by adding
 * FirstFamilyName(). Member rows have no index of their own: a row is found by counting iterator
 * steps.
 */
#include "people/PeopleSelectionDlgUnit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>

#include "base/Assertion.h"
#include "people/ClearButton.h"
#include "people/PeopleAccessibility.h"
#include "people/PeopleInfoFormUnit.h"
#include "people/RecordsDialogModels.h"
#include "people/RecordsRowDelegate.h"
#include "peoplelist/PeopleList.h"
#include "records/SurveyUnit.h"

namespace {

QString Utf8(const std::string &S) { return QString::fromUtf8(S.data(), qsizetype(S.size())); }

// The bottom of the family list, and the room between it and its filter.
constexpr int FamilyListBottom = 289;
constexpr int FilterGap = 3;

// Settings both lists share. Uniform sizes let the view measure one row for all; the constructor
// turns this off again for the member list. QStringListModel marks its items editable, so the edit
// triggers are switched off to keep a double-click from opening an editor.
void SetUpList(QListView *List, QAbstractItemView::SelectionMode Mode) {
  List->setSelectionMode(Mode);
  List->setUniformItemSizes(true);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QPalette P = List->palette();
  P.setColor(QPalette::Base, Qt::white);
  List->setPalette(P);
}

} // namespace

QItemSelectionModel::SelectionFlags TFamilyNameListView::selectionCommand(const QModelIndex &Index,
                                                                          const QEvent *E) const {
  // A click on no family (the strip below the last name) clears the choice
  // in Qt's view, leaving rows and buttons for a family no longer shown.
  if (!Index.isValid())
    return QItemSelectionModel::NoUpdate;
  const QItemSelectionModel::SelectionFlags Flags = QListView::selectionCommand(Index, E);
  // In single selection Qt answers a ctrl-click on the selected row with Deselect, which would
  // leave no family chosen. A plain click gives ClearAndSelect, which has neither of these bits
  // and passes through unchanged.
  if (Flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
    return QItemSelectionModel::NoUpdate;
  return Flags;
}

// The Tab key visits the controls in the order they are created here, so moving a construction
// changes the keyboard order. Signals of the controls are connected near the end, when everything
// their handlers touch exists.
TPeopleSelectionDlg::TPeopleSelectionDlg(TPeopleList &List, QWidget *Parent)
    : QDialog(Parent), FList(List) {
  setWindowTitle(tr("Cemetery Records"));
  setFixedSize(572, 341);

  auto *Frame = new QFrame(this);
  Frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Frame->setGeometry(8, 8, 553, 289);
  auto *FamilyNameLabel = new QLabel(tr("Family Name"), this);
  FamilyNameLabel->setTextFormat(Qt::PlainText);
  FamilyNameLabel->move(16, 16);
  FamilyNameLabel->adjustSize();

  // First in the keyboard's order: the dialog opens ready to narrow.
  FamilyFilterEdit = new QLineEdit(this);
  FamilyFilterEdit->setObjectName(QStringLiteral("FamilyFilterEdit"));
  FamilyFilterEdit->setPlaceholderText(tr("Filter families"));
  AddClearButtonWhenShown(FamilyFilterEdit, tr("Clear the filter"));
  const int FilterHeight = FamilyFilterEdit->sizeHint().height();
  FamilyFilterEdit->setGeometry(16, 32, 129, FilterHeight);
  // Keys typed in the filter reach eventFilter() before the line edit handles them.
  FamilyFilterEdit->installEventFilter(this);

  FamilyNameListBox = new TFamilyNameListView(this);
  FamilyNameListBox->setObjectName(QStringLiteral("FamilyNameListBox"));
  SetUpList(FamilyNameListBox, QAbstractItemView::SingleSelection);
  // The filter's height depends on the style and font, and the list gives up what it takes. With a
  // filter 22 high the list starts at 32 + 22 + 3 = 57 and is 289 - 57 = 232 high, so its bottom
  // stays at 289.
  const int ListTop = 32 + FilterHeight + FilterGap;
  FamilyNameListBox->setGeometry(16, ListTop, 129, FamilyListBottom - ListTop);
  FFamilyNames = new QStringListModel(this);
  LoadFamilies();
  connect(&FList, &TPeopleList::RecordsReplaced, this, &TPeopleSelectionDlg::ReplaceRecords);
  FShownFamilies = new TFamilyFilterModel(this);
  FShownFamilies->setSourceModel(FFamilyNames);
  FamilyNameListBox->setModel(FShownFamilies);
  // The delegate is handed the row as shown. It must be mapped to the source row first, or a
  // filtered list would grey the wrong families.
  FamilyNameListBox->setItemDelegate(new TRecordsRowDelegate(
      [this](int Row) { return FamilyIsComplete(FShownFamilies->SourceRow(Row)); },
      FamilyNameListBox));

  RestOfNameListBox = new QListView(this);
  RestOfNameListBox->setObjectName(QStringLiteral("RestOfNameListBox"));
  SetUpList(RestOfNameListBox, QAbstractItemView::ExtendedSelection);
  // Rows differ in width (names and years): each is measured, so that the
  // widest can be scrolled into view. A family's rows are few.
  RestOfNameListBox->setUniformItemSizes(false);
  RestOfNameListBox->setGeometry(160, 32, 153, 225);
  FRestOfNames = new TMemberRowsModel(this);
  RestOfNameListBox->setModel(FRestOfNames);
  RestOfNameListBox->setItemDelegate(
      new TRecordsRowDelegate([this](int Row) { return MemberIsListed(Row); }, RestOfNameListBox));

  SelectAllButton = new QPushButton(tr("Select All"), this);
  SelectAllButton->setObjectName(QStringLiteral("SelectAllButton"));
  DeselectAllButton = new QPushButton(tr("Deselect All"), this);
  DeselectAllButton->setObjectName(QStringLiteral("DeselectAllButton"));
  auto *PeopleInfoPanel = new QWidget(this);
  PeopleInfoPanel->setGeometry(328, 32, 225, 257);
  HintLabel = new QLabel(this);
  HintLabel->setObjectName(QStringLiteral("HintLabel"));
  // One hint contains "<ctrl>", which has to appear as written and not be read as markup.
  HintLabel->setTextFormat(Qt::PlainText);
  CancelBtn = new QPushButton(tr("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  AddToListBtn = new QPushButton(tr("Add To List"), this);
  AddToListBtn->setObjectName(QStringLiteral("AddToListBtn"));
  AddToListBtn->setDefault(true);
  AddToListBtn->setAutoDefault(true);
  PlaceButtons();

  PeopleInfoForm = new TPeopleInfoForm(*this, PeopleInfoPanel);
  PeopleInfoForm->setObjectName(QStringLiteral("PeopleInfoForm"));
  PeopleInfoForm->setGeometry(PeopleInfoPanel->rect());

  NameRecordsDialogControls(this);
  connect(FamilyFilterEdit, &QLineEdit::textChanged, this,
          &TPeopleSelectionDlg::FamilyFilterChanged);
  // setModel() gives a view a new selection model, so these connections have to follow it. They
  // answer the keyboard as well as the mouse.
  connect(FamilyNameListBox->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TPeopleSelectionDlg::FamilyNameListBoxClick);
  connect(RestOfNameListBox->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TPeopleSelectionDlg::RestOfNameListBoxClick);
  connect(SelectAllButton, &QPushButton::clicked, this, &TPeopleSelectionDlg::SelectAllButtonClick);
  connect(DeselectAllButton, &QPushButton::clicked, this,
          &TPeopleSelectionDlg::DeselectAllButtonClick);
  connect(AddToListBtn, &QPushButton::clicked, this, &TPeopleSelectionDlg::AddToListBtnClick);
  // Escape and the close box cancel as the button does: nothing changes.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Grey rows and the buttons follow the people list, whoever changes it.
  connect(&FList, &TPeopleList::Changed, this, &TPeopleSelectionDlg::ListChanged);
  UpdateControls();
}

// Defined here, where TFamilyPersonIterator is a complete type; the header only declares it, and
// the unique_ptr could not delete it there.
TPeopleSelectionDlg::~TPeopleSelectionDlg() = default;

void TPeopleSelectionDlg::PlaceButtons() {
  // Design places and sizes; a caption wider than its button widens it,
  // pushing its right-hand neighbour along (the bottom pair grows leftwards).
  const auto Width = [](QPushButton *B, int W) { return std::max(W, B->sizeHint().width()); };
  const int SelectW = Width(SelectAllButton, 75);
  SelectAllButton->setGeometry(160, 264, SelectW, 25);
  // At the design width 160 + 75 + 5 is exactly 240. A "Select All" 100 wide ends at 260 and moves
  // this button to 265.
  DeselectAllButton->setGeometry(std::max(240, 160 + SelectW + 5), 264,
                                 Width(DeselectAllButton, 75), 25);
  const int AddW = Width(AddToListBtn, 91);
  // The right edge stays at 564: a width of 91 gives x = 473, a width of 120 gives 444. Cancel
  // keeps 14 pixels from it, moving from 384 to 355 in that case, and the hint ends 8 pixels
  // before Cancel.
  AddToListBtn->setGeometry(std::min(473, 564 - AddW), 308, AddW, 25);
  const int CancelW = Width(CancelBtn, 75);
  CancelBtn->setGeometry(std::min(384, AddToListBtn->x() - 14 - CancelW), 308, CancelW, 25);
  HintLabel->setGeometry(8, 314, CancelBtn->x() - 16, HintLabel->sizeHint().height());
}

// The rows themselves don't change with the people list, only how the delegates paint them, so a
// repaint is enough and the selection is left alone.
void TPeopleSelectionDlg::ListChanged() {
  FamilyNameListBox->viewport()->update();
  RestOfNameListBox->viewport()->update();
  PeopleInfoForm->Repaint();
  UpdateControls();
}

int TPeopleSelectionDlg::RowCount() const { return FRestOfNames->rowCount(); }

int TPeopleSelectionDlg::SelectedRowCount() const {
  return int(RestOfNameListBox->selectionModel()->selectedRows().size());
}

bool TPeopleSelectionDlg::RowSelected(int Row) const {
  return RestOfNameListBox->selectionModel()->isRowSelected(Row, QModelIndex());
}

// Centres the dialog at every show, so a position the user dragged it to is not kept.
void TPeopleSelectionDlg::showEvent(QShowEvent *E) {
  QDialog::showEvent(E);
  if (const QScreen *S = screen())
    move(S->availableGeometry().center() - rect().center());
  FormActivate();
}

void TPeopleSelectionDlg::FormActivate() { UpdateControls(); }

bool TPeopleSelectionDlg::eventFilter(QObject *Watched, QEvent *E) {
  if (Watched == FamilyFilterEdit && E->type() == QEvent::KeyPress) {
    const auto *K = static_cast<QKeyEvent *>(E);
    // Enter on the number pad carries KeypadModifier, which is masked out so that it counts as
    // unmodified. Combinations with Shift, Ctrl or Alt go on to the line edit.
    if ((K->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      switch (K->key()) {
      // Enter too: while typing a name it would otherwise add the people
      // chosen before.
      case Qt::Key_Down:
      case Qt::Key_PageDown:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        EnterFamilyList();
        return true;
      case Qt::Key_Escape:
        // The first Escape takes back the typing, the next closes.
        if (!FamilyFilterEdit->text().isEmpty()) {
          // This emits textChanged, so FamilyFilterChanged() brings back the full list. The chosen
          // family stays chosen.
          FamilyFilterEdit->clear();
          return true;
        }
        break;
      default:
        break;
      }
    }
  }
  return QDialog::eventFilter(Watched, E);
}

void TPeopleSelectionDlg::FamilyFilterChanged() {
  // Selection changes made below arrive in FamilyNameListBoxClick() at once. Without the flag it
  // would build the member rows again and lose the user's selection among them.
  FFiltering = true;
  FShownFamilies->SetFilterText(FamilyFilterEdit->text());
  // RowOf() takes a source row: with FirstFamilyName() at 3, family index 10 is source row 7. A
  // negative result means there is nothing to highlight, either because no family is chosen or
  // because the filter hides it.
  const int Row = FamilyIterator ? FShownFamilies->RowOf(FFamilyIndex - FirstFamilyName()) : -1;
  if (Row >= 0) {
    const QModelIndex Chosen = FShownFamilies->index(Row, 0);
    FamilyNameListBox->selectionModel()->setCurrentIndex(Chosen,
                                                         QItemSelectionModel::ClearAndSelect);
    FamilyNameListBox->scrollTo(Chosen);
  } else {
    // Only the highlight goes; FFamilyIndex, FamilyIterator and the member rows still belong to
    // the hidden family.
    FamilyNameListBox->selectionModel()->clearSelection();
    FamilyNameListBox->scrollToTop();
  }
  FFiltering = false;
}

void TPeopleSelectionDlg::EnterFamilyList() {
  if (FShownFamilies->rowCount() == 0)
    return;
  const int Chosen = FamilyIterator ? FShownFamilies->RowOf(FFamilyIndex - FirstFamilyName()) : -1;
  const QModelIndex To = FShownFamilies->index(std::max(Chosen, 0), 0);
  FamilyNameListBox->setFocus(Qt::OtherFocusReason);
  // A chosen family that is shown only becomes the current row, since selecting it afresh could
  // disturb its members. Otherwise the first shown row is selected as if clicked, and its members
  // replace the rows on display.
  if (Chosen >= 0)
    FamilyNameListBox->selectionModel()->setCurrentIndex(To, QItemSelectionModel::NoUpdate);
  else
    FamilyNameListBox->setCurrentIndex(To);
  FamilyNameListBox->scrollTo(To);
}

int TPeopleSelectionDlg::FirstFamilyName() const {
  // Every family name after the placeholders.
  return FList.Records().Tables().FirstPersonFamily;
}

// Row 0 is the family at FirstFamilyName(), and the names follow in table order without gaps.
// Sorting or skipping names here would break each conversion between row and family index.
void TPeopleSelectionDlg::LoadFamilies() {
  const TRecordTables &T = FList.Records().Tables();
  QStringList Names;
  for (int i = FirstFamilyName(); i < T.FamilyNameCount; ++i)
    Names << QString::fromUtf8(T.FamilyNames[i]);
  FFamilyNames->setStringList(Names);
}

void TPeopleSelectionDlg::ReplaceRecords() {
  // Nothing chosen of the records gone: the dialog starts as it opened.
  FamilyIterator.reset();
  FFamilyIndex = 0;
  // The iterator has to be gone by now: if there was text, this runs FamilyFilterChanged(), which
  // would otherwise look up a family of the old records.
  FamilyFilterEdit->clear();
  LoadFamilies();
  FRestOfNames->SetRows({});
  UpdatePeopleInfo();
  UpdateControls();
}

void TPeopleSelectionDlg::FamilyNameListBoxClick() {
  if (FFiltering)
    return;
  const QModelIndexList Chosen = FamilyNameListBox->selectionModel()->selectedRows();
  if (!Chosen.isEmpty())
    FFamilyIndex = FirstFamilyName() + FShownFamilies->SourceRow(Chosen.first().row());
  FamilyIterator = std::make_unique<TFamilyPersonIterator>(FList.Records(), FFamilyIndex);

  // A second iterator fills the rows, because FamilyIterator is moved about by painting and by
  // UpdateControls().
  TFamilyPersonIterator Members(FList.Records(), FFamilyIndex);
  std::vector<TMemberRowsModel::TRow> Rows;
  std::string Given, Born, Died;
  Members.Reset();
  while (Members.Next()) {
    Members.GivenName(Given);
    Members.BirthYear(Born);
    Members.DeathYear(Died);
    Rows.push_back({Utf8(Given), Utf8(Born).trimmed(), Utf8(Died).trimmed()});
  }
  FRestOfNames->SetRows(std::move(Rows));
  UpdatePeopleInfo();
  // Comes after SetRows(), as the buttons and the hint depend on the new row and selection counts.
  UpdateControls();
}

void TPeopleSelectionDlg::RestOfNameListBoxClick() {
  if (FSelectingAll)
    return;
  UpdatePeopleInfo();
  UpdateControls();
}

void TPeopleSelectionDlg::SelectAllButtonClick() {
  // selectAll() reports its change before it returns. The flag silences RestOfNameListBoxClick(),
  // and the panel and buttons are brought up to date once, below.
  FSelectingAll = true;
  RestOfNameListBox->selectAll();
  FSelectingAll = false;
  UpdatePeopleInfo();
  UpdateControls();
}

void TPeopleSelectionDlg::DeselectAllButtonClick() {
  FSelectingAll = true;
  RestOfNameListBox->clearSelection();
  FSelectingAll = false;
  UpdatePeopleInfo();
  UpdateControls();
}

void TPeopleSelectionDlg::AddToListBtnClick() {
  TFamilyPersonIterator Members(FList.Records(), FFamilyIndex);
  int Stone = -1;
  {
    // One change for the windows, when every member is in.
    TPeopleList::TBatch Batch(FList, TPeopleList::Selection);
    // Must come before the loop, so that it does not touch the states the loop sets for the new
    // members.
    FList.DeselectListed();
    // Backwards, so the stone kept last is the first new member's in row order.
    int Row = RowCount() - 1;
    // Members and Row both start at the end and step back together, which keeps Row the row of the
    // current member.
    Members.ResetToEnd();
    while (Members.Prior()) {
      TW_REQUIRE(Row >= 0);
      // Selected members who are already listed are passed over and don't count for the stone. If
      // rows 1 to 3 are selected, row 1 is listed already, and rows 2 and 3 have stones 17 and 40,
      // Stone becomes 40 and then 17.
      if (RowSelected(Row) && FList.ListState(Members.Index) == lsNotListed) {
        if (Members.StoneIndex() == -1) {
          FList.SetListState(Members.Index, lsListedNoStone);
        } else {
          FList.SetListState(Members.Index, lsListedSelected);
          Stone = Members.StoneIndex();
        }
      }
      --Row;
    }
  }
  // Sent after the batch has ended, so receivers find the list complete. When nobody added has a
  // grave, Stone is still -1 and no signal goes out.
  if (Stone != -1)
    emit StoneChosen(Stone);
  UpdateControls();
  accept();
}

// FamilyRow is a row of FFamilyNames, not of the filtered view.
bool TPeopleSelectionDlg::FamilyIsComplete(int FamilyRow) const {
  return FList.FamilyIsComplete(FamilyRow + FirstFamilyName());
}

// Called while the rows are painted, and it moves the shared FamilyIterator. Code using that
// iterator must therefore reset it first and not expect its position to last. Row 2 takes three
// steps, as the first Next() after Reset() lands on row 0.
bool TPeopleSelectionDlg::MemberIsListed(int Row) {
  TW_REQUIRE(FamilyIterator != nullptr);
  FamilyIterator->Reset();
  for (int i = 0; i <= Row; ++i) {
    // Next() stands outside the check so that the step is taken whether or not TW_REQUIRE
    // evaluates its argument.
    [[maybe_unused]] const bool Stepped = FamilyIterator->Next();
    TW_REQUIRE(Stepped);
  }
  return FList.ListState(FamilyIterator->Index) != lsNotListed;
}

void TPeopleSelectionDlg::UpdatePeopleInfo() {
  // The range is fitted to the new selection before the panel is drawn with it.
  PeopleInfoForm->UpdateScrollRange();
  PeopleInfoForm->Repaint();
}

void TPeopleSelectionDlg::UpdateControls() {
  int NotListed = 0;
  if (FamilyIterator) {
    FamilyIterator->Reset();
    while (FamilyIterator->Next())
      if (FList.ListState(FamilyIterator->Index) == lsNotListed)
        ++NotListed;
  }
  // Both buttons depend on whether the family still has someone to add, not on what is selected.
  // In a family of three with all three listed, both are off.
  SelectAllButton->setEnabled(NotListed > 0);
  DeselectAllButton->setEnabled(NotListed > 0);
  const int Selected = SelectedRowCount();
  AddToListBtn->setEnabled(Selected > 0);

  // The first case that applies wins. With a single-member family and that member selected none
  // does, and the empty text clears the label.
  QString Hint;
  // A family stays chosen while the filter hides its name.
  if (!FamilyIterator)
    Hint = tr("Click on a family name");
  else if (Selected == 0)
    Hint = tr("Click on an individual's name");
  else if (RowCount() >= 2)
    Hint = tr("Multiple people may be selected using <ctrl>-click");
  HintLabel->setText(Hint);
}
