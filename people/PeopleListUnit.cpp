/*
 * Shows the listed people and keeps the view and the list states in step, in both directions. A
 * change in TPeopleList arrives at ListChanged, which rebuilds the rows or only selects anew from
 * the states. A mouse release or a key that changes the selection goes the other way:
 * SelectionTaken leads to ListBoxMouseUp, which writes the selection into the states, with
 * FTakingSelection set so that the echo does not select again. The find field lies over the panels
 * and has its index built when it first asks for one.
 */
#include "people/PeopleListUnit.h"

#include <algorithm>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "find/FindIndex.h"
#include "people/FindField.h"
#include "people/PeopleAccessibility.h"
#include "people/FocusFrame.h"
#include "people/PersonRowPainter.h"
#include "people/PersonSpokenText.h"
#include "peoplelist/PeopleList.h"
#include "base/Assertion.h"
#include "records/NameParts.h"
#include "records/SurveyUnit.h"
#include "mapwindows/CaptionStrip.h"

// ---- Model and delegate ----

TPeopleListModel::TPeopleListModel(const TPeopleList &List, QObject *Parent)
    : QAbstractListModel(Parent), FList(List) {}

// A list has no rows below a row, so a valid parent gets 0.
int TPeopleListModel::rowCount(const QModelIndex &Parent) const {
  return Parent.isValid() ? 0 : int(FPeople.size());
}

QVariant TPeopleListModel::data(const QModelIndex &Index, int Role) const {
  if (Index.isValid() && Role == Qt::AccessibleTextRole)
    return PersonSpokenText(FList.Records(), PersonAt(Index.row()));
  if (!Index.isValid() || Role != Qt::DisplayRole)
    return {};
  // The full name as typed: what a type-ahead search reads.
  TPersonIterator It(FList.Records());
  It.Index = PersonAt(Index.row());
  std::string Name;
  It.FullName(Name);
  RemoveIsolates(Name);
  return QString::fromUtf8(Name.data(), qsizetype(Name.size()));
}

// Takes the listed people in person-table order. The reset makes the view drop its selection and
// current row, so RefreshList selects again afterwards.
void TPeopleListModel::Rebuild() {
  beginResetModel();
  FPeople.clear();
  // Up to the last listed person: a large set just opened lists nobody.
  const size_t Listed = size_t(FList.States().Listed());
  // Stops once all listed people are found: with persons 4 and 9 listed out of thousands, nobody
  // after 9 is looked at.
  for (int i = 0; i < FList.Records().PersonCount() && FPeople.size() < Listed; ++i)
    if (FList.ListState(i) != lsNotListed)
      FPeople.push_back(i);
  endResetModel();
}

int TPeopleListModel::PersonAt(int Row) const {
  TW_REQUIRE(Row >= 0 && Row < int(FPeople.size()));
  return FPeople[Row];
}

uint8_t TPeopleListModel::ListStateAt(int Row) const { return FList.ListState(PersonAt(Row)); }

namespace {
// The cast holds only while the delegate serves a view set directly on a TPeopleListModel; a proxy
// model in between would break it.
const TPeopleListModel &ModelOf(const QModelIndex &Index) {
  return *static_cast<const TPeopleListModel *>(Index.model());
}
} // namespace

void TPersonRowDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                               const QModelIndex &Index) const {
  const bool Selected = Option.state & QStyle::State_Selected;
  const TPeopleListModel &Model = ModelOf(Index);
  Painter->save();
  Painter->setFont(Option.font);
  PaintPersonRow(*Painter, Option.rect, Model.List().Records(), Model.PersonAt(Index.row()),
                 Model.ListStateAt(Index.row()), Selected);
  if (Option.state & QStyle::State_HasFocus)
    PaintFocusFrame(*Painter, Option.rect, Qt::black);
  Painter->restore();
}

// The height depends on the person, so it is asked for row by row.
QSize TPersonRowDelegate::sizeHint(const QStyleOptionViewItem &Option,
                                   const QModelIndex &Index) const {
  const TPeopleListModel &Model = ModelOf(Index);
  const int Person = Model.PersonAt(Index.row());
  return {Option.rect.width(), PersonRowHeight(Model.List().Records(), Person, Option.fontMetrics)};
}

// ---- View ----

TPeopleListView::TPeopleListView(QWidget *Parent) : QListView(Parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformItemSizes(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  QPalette P = palette();
  P.setColor(QPalette::Base, Qt::white);
  setPalette(P);
}

// The base class goes first, so that the selection is settled when the signal goes out. A release
// is reported even when the selection is the same, so a second click on a person chooses the grave
// again; -1 stands for a release below the rows.
void TPeopleListView::mouseReleaseEvent(QMouseEvent *E) {
  QListView::mouseReleaseEvent(E);
  const QModelIndex At = indexAt(E->position().toPoint());
  emit SelectionTaken(At.isValid() ? At.row() : -1);
}

// Keys report only a changed selection: Ctrl+Down moves just the current row and sends nothing.
void TPeopleListView::keyPressEvent(QKeyEvent *E) {
  const QItemSelection Before = selectionModel()->selection();
  QListView::keyPressEvent(E);
  if (selectionModel()->selection() != Before)
    emit SelectionTaken(currentIndex().isValid() ? currentIndex().row() : -1);
}

// ---- Window ----

namespace {
// A design place and size, widened where the desktop's font needs more.
void PlaceButton(QPushButton *B, int X, int Y, int W, int H) {
  // The button's font must be set before this, since sizeHint measures with it. A width of 75 with
  // a text that needs 110 gives 110.
  B->setGeometry(X, Y, std::max(W, B->sizeHint().width()), H);
}

// A magnifying glass, the find button's picture.
QIcon FindIcon() {
  QPixmap Picture(16, 16);
  Picture.fill(Qt::transparent);
  QPainter P(&Picture);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QPen(Qt::black, 1.6));
  P.drawEllipse(QRectF(2, 2, 8.5, 8.5));
  P.setPen(QPen(Qt::black, 2.4, Qt::SolidLine, Qt::RoundCap));
  P.drawLine(QPointF(10, 10), QPointF(14, 14));
  return QIcon(Picture);
}
} // namespace

TPeopleListForm::TPeopleListForm(TPeopleList &List, QWidget *Owner) : QWidget(Owner), FList(List) {
  auto *Whole = new QVBoxLayout(this);
  Whole->setContentsMargins(0, 0, 0, 0);
  Whole->setSpacing(0);
  Whole->addWidget(new TCaptionStrip(tr("People List"), this));

  auto *TopPanel = new QWidget(this);
  TopPanel->setFixedHeight(65);
  QFont Bold = font();
  Bold.setBold(true);
  Bold.setPointSize(9);
  FSearchButton = new QPushButton(tr("Search Cemetery Records..."), TopPanel);
  FSearchButton->setObjectName(QStringLiteral("SearchButton"));
  FSearchButton->setFont(Bold);
  PlaceButton(FSearchButton, 8, 8, 201, 25);
  FFindButton = new QToolButton(TopPanel);
  FFindButton->setObjectName(QStringLiteral("FindButton"));
  FFindButton->setIcon(FindIcon());
  FFindButton->setToolTip(tr("Find a person by name, year or number (Ctrl+F)"));
  FFindButton->setAccessibleName(tr("Find"));
  // right() is the last pixel inside the button: at 8 and 201 wide it is 208, so the find button
  // starts at 214 and leaves 5 pixels free. A wider search button pushes it along.
  FFindButton->setGeometry(FSearchButton->geometry().right() + 6, 8, 25, 25);
  FClickInstructionsLabel = new QLabel(tr("Click on name to show grave location"), TopPanel);
  FClickInstructionsLabel->setObjectName(QStringLiteral("ClickInstructionsLabel"));
  FClickInstructionsLabel->setTextFormat(Qt::PlainText);
  FClickInstructionsLabel->move(8, 40);
  FClickInstructionsLabel->adjustSize();
  FClickInstructionsLabel->hide();
  Whole->addWidget(TopPanel);

  FListView = new TPeopleListView(this);
  FListView->setObjectName(QStringLiteral("PeopleListView"));
  FModel = new TPeopleListModel(FList, FListView);
  FListView->setModel(FModel);
  FListView->setItemDelegate(new TPersonRowDelegate(FListView));
  Whole->addWidget(FListView, 1);

  auto *BottomPanel = new QWidget(this);
  BottomPanel->setFixedHeight(41);
  FPrintButton = new QPushButton(tr("Print List and Maps..."), BottomPanel);
  FPrintButton->setObjectName(QStringLiteral("PrintButton"));
  FPrintButton->setFont(Bold);
  PlaceButton(FPrintButton, 8, 6, 137, 27);
  FRemoveAllButton = new QPushButton(tr("Clear List"), BottomPanel);
  FRemoveAllButton->setObjectName(QStringLiteral("RemoveAllButton"));
  PlaceButton(FRemoveAllButton, FPrintButton->geometry().right() + 7, 6, 75, 27);
  FRemoveAllButton->setEnabled(false);
  Whole->addWidget(BottomPanel);

  // Over everything below the caption while it is open.
  FFindField = new TFindField(
      [this]() -> TFindIndex & {
        // Built when first asked for and then kept; ListChanged drops it when other records come,
        // and the next request builds it from those.
        if (!FFindIndex)
          FFindIndex = std::make_unique<TFindIndex>(TFindIndex::RecordPeople(FList.Records()),
                                                    TFindIndex::RecordEmptyGraves(FList.Records()));
        return *FFindIndex;
      },
      this);

  // Both buttons stay off until SetSearchAvailable and SetPrintAvailable turn them on.
  SetSearchAvailable(false);
  SetPrintAvailable(false);
  connect(FFindButton, &QToolButton::clicked, this, &TPeopleListForm::OpenFind);
  connect(FFindField, &TFindField::PersonTaken, this, &TPeopleListForm::TakeFoundPerson);
  connect(FFindField, &TFindField::GraveTaken, this, &TPeopleListForm::FoundEmptyGraveChosen);
  connect(FSearchButton, &QPushButton::clicked, this, &TPeopleListForm::SearchRequested);
  connect(FPrintButton, &QPushButton::clicked, this, &TPeopleListForm::PrintRequested);
  connect(FRemoveAllButton, &QPushButton::clicked, this, &TPeopleListForm::RemoveAllButtonClick);
  connect(FListView, &TPeopleListView::SelectionTaken, this, &TPeopleListForm::ListBoxMouseUp);
  BuildRemoval();
  connect(&FList, &TPeopleList::Changed, this, &TPeopleListForm::ListChanged);
  // Rows name people by their place in the records: none may outlive them.
  connect(&FList, &TPeopleList::RecordsReplaced, this, [this] { FModel->Rebuild(); });
  NamePeopleListControls(this);
}

// Removal has two actions, as they take different people: the keys remove the selection of the
// moment, the menu those noted in FMenuPeople when it was opened.
void TPeopleListForm::BuildRemoval() {
  FRemoveAction = new QAction(tr("Remove From List"), FListView);
  FRemoveAction->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
  // The keys work only with the keyboard in the list, so Backspace in the find field still deletes
  // a letter.
  FRemoveAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  FListView->addAction(FRemoveAction);
  connect(FRemoveAction, &QAction::triggered, this, [this] { FList.Remove(SelectedPeople()); });
  // The whole main window, as it is the maps that show what came back.
  FUndoAction = new QAction(tr("Undo"), this);
  FUndoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  FUndoAction->setShortcutContext(Qt::WindowShortcut);
  FUndoAction->setEnabled(false);
  addAction(FUndoAction);
  connect(FUndoAction, &QAction::triggered, this, [this] { FList.Undo(); });
  FMenu = new QMenu(this);
  FMenu->setObjectName(QStringLiteral("PeopleListMenu"));
  FMenuRemoveAction = FMenu->addAction(FRemoveAction->text());
  // shortcut() gives the first of the two keys, so the menu's entry gets Delete.
  FMenuRemoveAction->setShortcut(FRemoveAction->shortcut());
  connect(FMenuRemoveAction, &QAction::triggered, this, [this] { FList.Remove(FMenuPeople); });
  FMenu->addAction(FUndoAction);
  FListView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FListView, &QWidget::customContextMenuRequested, this,
          &TPeopleListForm::ListBoxContextMenu);
}

TPeopleListForm::~TPeopleListForm() = default;

void TPeopleListForm::resizeEvent(QResizeEvent *E) {
  QWidget::resizeEvent(E);
  PlaceFindField();
}

// The field is in no layout, so its place must be set by hand at each resize and before it opens.
// With the top panel at 20 in a window 600 high, it starts at 20 and is 580 high.
void TPeopleListForm::PlaceFindField() {
  // Over the panels the layout has placed, below the caption.
  const int Top = FSearchButton->parentWidget()->y();
  FFindField->setGeometry(0, Top, width(), height() - Top);
}

void TPeopleListForm::OpenFind() {
  PlaceFindField();
  FFindField->Open();
}

// Makes the found person the only selected one, adding them to the list if need be, then brings
// their row into view and reports the grave.
void TPeopleListForm::TakeFoundPerson(int Person) {
  const int Stone = FList.Records().Person(Person).StoneIndex;
  {
    // The batch ends with the braces, before the rows are searched: someone new to the list has a
    // row only after ListChanged has rebuilt the model.
    TPeopleList::TBatch Batch(FList, TPeopleList::Selection);
    FList.DeselectListed();
    // Listed already or not, the person becomes the selection.
    FList.SetListState(Person, Stone == -1 ? lsListedNoStone : lsListedSelected);
  }
  for (int Row = 0; Row < FModel->rowCount(); ++Row)
    if (FModel->PersonAt(Row) == Person) {
      // NoUpdate moves just the current row and leaves the selection as the states gave it.
      FListView->selectionModel()->setCurrentIndex(FModel->index(Row),
                                                   QItemSelectionModel::NoUpdate);
      FListView->scrollTo(FModel->index(Row));
      break;
    }
  if (Stone != -1)
    emit FoundGraveChosen(Stone);
}

void TPeopleListForm::SetSearchAvailable(bool On) { FSearchButton->setEnabled(On); }
void TPeopleListForm::SetPrintAvailable(bool On) { FPrintButton->setEnabled(On); }

int TPeopleListForm::RowCount() const { return FModel->rowCount(); }

bool TPeopleListForm::RowSelected(int Row) const {
  return FListView->selectionModel()->isRowSelected(Row, QModelIndex());
}

// The find index goes first when the records are new, then Undo is set, and only then is the view
// brought up to date, as far as the change needs.
void TPeopleListForm::ListChanged(TPeopleList::TChanges What) {
  if (What & TPeopleList::NewRecords) {
    // What the find shows names people of the records gone; the field lets
    // go of the index before it goes.
    FFindField->ForgetIndex();
    FFindIndex.reset();
  }
  FUndoAction->setEnabled(FList.CanUndo());
  // The change came from the view's own selection, so that already shows it. A repaint is enough,
  // as the rows are painted by their states.
  if (FTakingSelection)
    FListView->viewport()->update();
  else if (What & TPeopleList::Members)
    RefreshList();
  else
    // The same people in the same rows: laying them out again would only
    // measure every row once more.
    RefreshSelection();
}

void TPeopleListForm::RefreshList() {
  // The states are final here: rows are measured as they are added.
  FModel->Rebuild();
  RefreshSelection();
}

// Copies the states into the view's selection. With rows 1, 2 and 4 selected out of 0 to 5, the
// ranges are 1 to 2 and 4 to 4.
void TPeopleListForm::RefreshSelection() {
  // Runs of selected rows, each one range.
  QItemSelection Selected;
  const int Rows = FModel->rowCount();
  for (int Row = 0; Row < Rows; ++Row) {
    if (FModel->ListStateAt(Row) != lsListedSelected)
      continue;
    int Last = Row;
    while (Last + 1 < Rows && FModel->ListStateAt(Last + 1) == lsListedSelected)
      ++Last;
    Selected.select(FModel->index(Row), FModel->index(Last));
    // The loop's own step then goes on behind the run.
    Row = Last;
  }
  // Selecting from here does not write back into the states: SelectionTaken is sent only by the
  // mouse and key handlers.
  FListView->selectionModel()->select(Selected, QItemSelectionModel::ClearAndSelect);
  // As a list built afresh: the current row is the first selected, or none.
  FListView->selectionModel()->setCurrentIndex(
      Selected.isEmpty() ? QModelIndex() : QModelIndex(Selected.first().topLeft()),
      QItemSelectionModel::NoUpdate);
  FListView->viewport()->update();

  const bool Any = FModel->rowCount() > 0;
  FRemoveAllButton->setEnabled(Any);
  FClickInstructionsLabel->setVisible(Any);
}

// Takes the view's selection into the states, then reports the grave of the row acted on. A Row of
// -1 takes the selection alone.
void TPeopleListForm::ListBoxMouseUp(int Row) {
  // Set only around this call, so that ListChanged, when called from within it, leaves the
  // selection and the current row alone.
  FTakingSelection = true;
  FList.SelectListed(SelectedPeople());
  FTakingSelection = false;

  // A Ctrl+click that takes a row out of the selection ends here, so no grave is shown for it.
  if (Row < 0 || !RowSelected(Row))
    return;
  const int Stone = FList.Records().Person(FModel->PersonAt(Row)).StoneIndex;
  if (Stone != -1)
    emit GraveChosen(Stone);
}

// Only the states are cleared here; the rows follow through ListChanged.
void TPeopleListForm::RemoveAllButtonClick() { FList.ClearListStates(); }

// Gives places in the person table, not rows, in rising order, since the rows are in that order.
std::vector<int> TPeopleListForm::SelectedPeople() const {
  std::vector<int> People;
  for (int R = 0; R < FModel->rowCount(); ++R)
    if (RowSelected(R))
      People.push_back(FModel->PersonAt(R));
  return People;
}

void TPeopleListForm::ListBoxContextMenu(const QPoint &At) {
  // The right press has moved the selection, and the open menu takes the
  // release that would have turned it into states.
  ListBoxMouseUp(-1);
  const QModelIndex Row = FListView->indexAt(At);
  // A click on an unselected row means that person alone, any other click the whole selection.
  // With rows 2 and 3 selected, a menu on 3 takes both, and one on a row 5 left unselected takes
  // only 5.
  FMenuPeople = Row.isValid() && !RowSelected(Row.row())
                    ? std::vector<int>{FModel->PersonAt(Row.row())}
                    : SelectedPeople();
  // Nobody selected and a click below the rows leave nothing to remove.
  FMenuRemoveAction->setEnabled(!FMenuPeople.empty());
  // popup returns at once, so the people are kept in a member until the menu's action runs.
  FMenu->popup(FListView->viewport()->mapToGlobal(At));
}
