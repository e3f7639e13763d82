#include "people/PeopleListUnit.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "people/PersonRowPainter.h"
#include "base/Assertion.h"
#include "records/SurveyUnit.h"
#include "mapwindows/CaptionStrip.h"
#include "mapwindows/DetailMapFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"

// ---- Model and delegate ----

int TPeopleListModel::rowCount(const QModelIndex &Parent) const {
  return Parent.isValid() ? 0 : int(FPeople.size());
}

QVariant TPeopleListModel::data(const QModelIndex &Index, int Role) const {
  if (!Index.isValid() || Role != Qt::DisplayRole)
    return {};
  // The full name: what a screen reader or a type-ahead search reads.
  TPersonIterator It;
  It.Index = PersonAt(Index.row());
  std::string Name;
  It.FullName(Name);
  return QString::fromLatin1(Name.data(), int(Name.size()));
}

void TPeopleListModel::Rebuild() {
  beginResetModel();
  FPeople.clear();
  for (int i = 0; i < PersonCount; ++i)
    if (PersonListState[i] != lsNotListed)
      FPeople.push_back(i);
  endResetModel();
}

int TPeopleListModel::PersonAt(int Row) const {
  TW_REQUIRE(Row >= 0 && Row < int(FPeople.size()));
  return FPeople[Row];
}

namespace {
const TPeopleListModel &ModelOf(const QModelIndex &Index) {
  return *static_cast<const TPeopleListModel *>(Index.model());
}
} // namespace

void TPersonRowDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                               const QModelIndex &Index) const {
  const bool Selected = Option.state & QStyle::State_Selected;
  Painter->save();
  Painter->setFont(Option.font);
  PaintPersonRow(*Painter, Option.rect, ModelOf(Index).PersonAt(Index.row()), Selected);
  if (Option.state & QStyle::State_HasFocus) {
    // The keyboard's place in the list.
    Painter->setPen(QPen(Qt::black, 0, Qt::DotLine));
    Painter->drawRect(Option.rect.adjusted(0, 0, -1, -1));
  }
  Painter->restore();
}

QSize TPersonRowDelegate::sizeHint(const QStyleOptionViewItem &Option,
                                   const QModelIndex &Index) const {
  const int Person = ModelOf(Index).PersonAt(Index.row());
  return {Option.rect.width(), PersonRowHeight(Person, Option.fontMetrics)};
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

void TPeopleListView::mouseReleaseEvent(QMouseEvent *E) {
  QListView::mouseReleaseEvent(E);
  const QModelIndex At = indexAt(E->position().toPoint());
  emit SelectionTaken(At.isValid() ? At.row() : -1);
}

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
  B->setGeometry(X, Y, std::max(W, B->sizeHint().width()), H);
}
} // namespace

TPeopleListForm::TPeopleListForm(QWidget *Owner) : QWidget(Owner) {
  auto *Whole = new QVBoxLayout(this);
  Whole->setContentsMargins(0, 0, 0, 0);
  Whole->setSpacing(0);
  Whole->addWidget(new TCaptionStrip(tr("People List"), this));

  auto *Panel3 = new QWidget(this);
  Panel3->setFixedHeight(65);
  QFont Bold = font();
  Bold.setBold(true);
  Bold.setPointSize(9);
  SearchButton = new QPushButton(tr("Search Cemetery Records..."), Panel3);
  SearchButton->setFont(Bold);
  PlaceButton(SearchButton, 8, 8, 201, 25);
  ClickInstructionsLabel1 = new QLabel(tr("Click on name to show grave location"), Panel3);
  ClickInstructionsLabel1->setTextFormat(Qt::PlainText);
  ClickInstructionsLabel1->move(8, 40);
  ClickInstructionsLabel1->adjustSize();
  ClickInstructionsLabel1->hide();
  Whole->addWidget(Panel3);

  ListBox = new TPeopleListView(this);
  Model = new TPeopleListModel(ListBox);
  ListBox->setModel(Model);
  ListBox->setItemDelegate(new TPersonRowDelegate(ListBox));
  Whole->addWidget(ListBox, 1);

  auto *Panel1 = new QWidget(this);
  Panel1->setFixedHeight(41);
  PrintButton = new QPushButton(tr("Print List and Maps..."), Panel1);
  PrintButton->setFont(Bold);
  PlaceButton(PrintButton, 8, 6, 137, 27);
  RemoveAllButton = new QPushButton(tr("Clear List"), Panel1);
  PlaceButton(RemoveAllButton, PrintButton->geometry().right() + 7, 6, 75, 27);
  RemoveAllButton->setEnabled(false);
  Whole->addWidget(Panel1);

  SetSearchAvailable(false);
  SetPrintAvailable(false);
  connect(SearchButton, &QPushButton::clicked, this, &TPeopleListForm::SearchRequested);
  connect(PrintButton, &QPushButton::clicked, this, &TPeopleListForm::PrintRequested);
  connect(RemoveAllButton, &QPushButton::clicked, this, &TPeopleListForm::RemoveAllButtonClick);
  connect(ListBox, &TPeopleListView::SelectionTaken, this, &TPeopleListForm::ListBoxMouseUp);
}

void TPeopleListForm::SetMaps(TDetailMapForm *Detail, TOverviewMapForm *Overview) {
  FDetail = Detail;
  FOverview = Overview;
}

void TPeopleListForm::SetSearchAvailable(bool On) { SearchButton->setEnabled(On); }
void TPeopleListForm::SetPrintAvailable(bool On) { PrintButton->setEnabled(On); }

void TPeopleListForm::RefreshList() {
  // The states are final here: rows are measured as they are added.
  Model->Rebuild();
  QItemSelection Selected;
  for (int Row = 0; Row < Model->rowCount(); ++Row)
    if (PersonListState[Model->PersonAt(Row)] == lsListedSelected)
      Selected.select(Model->index(Row), Model->index(Row));
  ListBox->selectionModel()->select(Selected, QItemSelectionModel::ClearAndSelect);
  if (!Selected.isEmpty())
    ListBox->selectionModel()->setCurrentIndex(Selected.first().topLeft(),
                                               QItemSelectionModel::NoUpdate);

  if (FDetail) {
    FDetail->MapDisplay().RecomputeStoneShapes();
    FDetail->viewport()->update();
  }
  if (FOverview) {
    FOverview->MapDisplay().RecomputeStoneShapes();
    FOverview->UpdateMap();
  }
  ListBox->viewport()->update();

  const bool Any = Model->rowCount() > 0;
  RemoveAllButton->setEnabled(Any);
  ClickInstructionsLabel1->setVisible(Any);
}

void TPeopleListForm::ListBoxMouseUp(int Row) {
  DeselectListed();
  TPersonIterator It;
  for (int R = 0; R < Model->rowCount(); ++R) {
    const int Person = Model->PersonAt(R);
    if (ListBox->selectionModel()->isRowSelected(R, QModelIndex()) &&
        PersonListState[Person] == lsListed) {
      It.Index = Person;
      It.SetListState(lsListedSelected);
    }
  }
  if (FDetail)
    FDetail->viewport()->update();
  if (FOverview)
    FOverview->UpdateMap();
  ListBox->viewport()->update();

  if (Row < 0 || !ListBox->selectionModel()->isRowSelected(Row, QModelIndex()))
    return;
  It.Index = Model->PersonAt(Row);
  if (It.StoneIndex() != -1 && FDetail)
    FDetail->CenterOnStone(It.StoneIndex());
}

void TPeopleListForm::RemoveAllButtonClick() {
  ClearListStates();
  RefreshList();
}
