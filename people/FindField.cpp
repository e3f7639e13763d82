/*
 * Runs the find line and its list of results. Each change of the text goes to the index, whose
 * grouped results the model flattens into rows of captions, people, graves and "more" lines; the
 * delegate paints them from texts it keeps. The keyboard stays in the line, whose key presses are
 * filtered to move the highlight or take a row, and a taken row closes the field before its signal
 * goes out. The index is borrowed from the source at the first opening, and ForgetIndex drops what
 * was made from it.
 */
#include "people/FindField.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapwindows/ReadingOrder.h"
#include "people/ClearButton.h"
#include "people/FocusFrame.h"
#include "platform/TextDirection.h"

namespace {

// A Size of 0 accepts any length but not an empty word: "1923" passes for 0 and for 4, "192" for 0
// alone.
bool AllDigits(const std::string &Word, size_t Size) {
  return (Size == 0 || Word.size() == Size) && !Word.empty() &&
         std::all_of(Word.begin(), Word.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// The words that are numbers (of Size digits, or any), joined for a caption.
QString NumberWords(const std::vector<std::string> &Words, size_t Size) {
  // From the words "12" and "1923", Size 0 gives "12, 1923" and Size 4 gives "1923", so the year
  // caption leaves out numbers that can't be years.
  QStringList Out;
  for (const std::string &W : Words)
    if (AllDigits(W, Size))
      Out << QString::fromStdString(W);
  return Out.join(QStringLiteral(", "));
}

const QColor CaptionFill(226, 226, 226);
const QColor QuietText(96, 96, 96);
const QColor UnknownGraveText(160, 32, 32);

} // namespace

// ---- Model ----

int TFindResultsModel::rowCount(const QModelIndex &Parent) const {
  // A flat list: a row has no children, so a valid parent answers 0.
  return Parent.isValid() ? 0 : int(FRows.size());
}

QString TFindResultsModel::Caption(int Group) const {
  switch (Group) {
  case fgNames:
    return tr("Names");
  case fgSoundsLike:
    return tr("Sounds like");
  case fgNumber:
    return tr("Number %1").arg(NumberWords(FWords, 0));
  case fgYear:
    return tr("Born or died in %1").arg(NumberWords(FWords, 4));
  case fgGrave:
    return tr("Grave key");
  case fgText:
    return tr("Inscription or note");
  default:
    return {};
  }
}

QVariant TFindResultsModel::data(const QModelIndex &Index, int Role) const {
  if (!Index.isValid() || Role != Qt::DisplayRole)
    return {};
  // What Value holds depends on Kind: a person's number, an empty grave's number, or for captions
  // and "more" lines a count. Kind has to be tested before Value is used.
  const TRow &R = Row(Index.row());
  switch (R.Kind) {
  case rkCaption:
    return Caption(R.Group);
  case rkMore:
    return tr("and %1 more: type more to narrow them").arg(R.Value);
  case rkGrave:
    return tr("Grave %1, nobody recorded").arg(FIndex->EmptyGraveKey(R.Value));
  case rkPerson:
  default: {
    // The name is set apart as one part, so that a right-to-left name doesn't pull the years and
    // the grave after it out of order.
    QString Text = NamePart(FIndex->Name(R.Value));
    const QString Years = FIndex->Years(R.Value);
    if (!Years.isEmpty())
      Text += QStringLiteral(", ") + Years;
    const QString Key = FIndex->GraveKey(R.Value);
    // Three outcomes: no known grave is said so, a grave with a key gives the key, and a grave
    // without one adds nothing.
    if (!FIndex->HasGrave(R.Value))
      Text += QStringLiteral(", ") + tr("grave unknown");
    else if (!Key.isEmpty())
      Text += QStringLiteral(", ") + tr("grave %1").arg(Key);
    return Text;
  }
  }
}

Qt::ItemFlags TFindResultsModel::flags(const QModelIndex &Index) const {
  // Only people and graves are taken; captions and the "more" lines are not
  // rows to choose.
  if (!Index.isValid() || !Row(Index.row()).Takeable())
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TFindResultsModel::SetResults(const TFindIndex &Index, const TFindResults &Results) {
  // The reset also empties the view's selection, so after each change of the text nothing is
  // highlighted and old row numbers are void.
  beginResetModel();
  // Kept as a pointer, not a copy: the index has to live until Clear or the next results.
  FIndex = &Index;
  FWords = Results.Words;
  FRows.clear();
  for (int G = 0; G < fgCount; ++G) {
    const std::vector<int> &Shown = Results.Shown[size_t(G)];
    // The graves where nobody is recorded follow the people of their key.
    static const std::vector<int> NoGraves;
    const std::vector<int> &Graves = G == fgGrave ? Results.Graves : NoGraves;
    // Counts what was found, which can be more than is listed: 120 found and 50 shown give a
    // caption of 120, 50 rows and a "more" line of 70.
    const int Count = Results.Counts[size_t(G)] + (G == fgGrave ? Results.GraveCount : 0);
    if (Shown.empty() && Graves.empty())
      continue;
    FRows.push_back({rkCaption, G, Count});
    for (const int P : Shown)
      FRows.push_back({rkPerson, G, P});
    for (const int Grave : Graves)
      FRows.push_back({rkGrave, G, Grave});
    const int Left = Count - int(Shown.size()) - int(Graves.size());
    if (Left > 0)
      FRows.push_back({rkMore, G, Left});
  }
  endResetModel();
}

void TFindResultsModel::Clear() {
  beginResetModel();
  // The rows hold numbers that mean something only in this index, so both go within one reset.
  FIndex = nullptr;
  FWords.clear();
  FRows.clear();
  endResetModel();
}

// ---- Delegate ----

int TFindResultDelegate::RowHeight(const QFontMetrics &Metrics) {
  // Two lines of text with 2 pixels above and below, 36 for a line of 16. The field also divides
  // by it to find how many rows make a page.
  return 2 * Metrics.height() + 4;
}

QSize TFindResultDelegate::sizeHint(const QStyleOptionViewItem &Option,
                                    const QModelIndex &Index) const {
  // The cast is unchecked: this delegate works with a TFindResultsModel and no other model.
  const auto &Model = *static_cast<const TFindResultsModel *>(Index.model());
  const int Line = Option.fontMetrics.height();
  switch (Model.Row(Index.row()).Kind) {
  case TFindResultsModel::rkPerson:
  case TFindResultsModel::rkGrave:
    return {Option.rect.width(), RowHeight(Option.fontMetrics)};
  case TFindResultsModel::rkCaption:
    return {Option.rect.width(), Line + 6};
  case TFindResultsModel::rkMore:
  default:
    return {Option.rect.width(), Line + 4};
  }
}

namespace {

// A result row's ground when selected (the view has filled the rest with
// its base colour already), and the ink of its text.
QColor RowInk(QPainter &Painter, const QStyleOptionViewItem &Option, const QRect &R) {
  // A window that isn't active has its own highlight colours in the palette, so ground and ink are
  // taken from the same group.
  const QPalette::ColorGroup Group =
      (Option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
  if (!(Option.state & QStyle::State_Selected))
    return Qt::black;
  Painter.fillRect(R, Option.palette.color(Group, QPalette::Highlight));
  return Option.palette.color(Group, QPalette::HighlightedText);
}

} // namespace

void TFindResultDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                                const QModelIndex &Index) const {
  const auto &Model = *static_cast<const TFindResultsModel *>(Index.model());
  const TFindResultsModel::TRow &Row = Model.Row(Index.row());
  const QRect R = Option.rect;
  const QFontMetrics Metrics(Option.font, Painter->device());
  const int Line = Metrics.height();
  // Fonts and pens set for one row must not carry over to the next, so each kind of row can change
  // them freely.
  Painter->save();
  Painter->setFont(Option.font);
  switch (Row.Kind) {
  case TFindResultsModel::rkCaption: {
    Painter->fillRect(R, CaptionFill);
    QFont Bold = Option.font;
    Bold.setBold(true);
    Painter->setFont(Bold);
    Painter->setPen(Qt::black);
    const QRect Text = R.adjusted(4, 0, -4, 0);
    const QString Count = QString::number(Row.Value);
    // The count goes first, at the right, and the caption gets what is left: in a row 200 wide, a
    // count of 20 leaves 192 - 28 = 164 pixels before the caption is cut short.
    Painter->drawText(Text, Qt::AlignVCenter | Qt::AlignRight, Count);
    const int CountWidth = QFontMetrics(Bold, Painter->device()).horizontalAdvance(Count) + 8;
    Painter->drawText(Text.adjusted(0, 0, -CountWidth, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(Bold, Painter->device())
                          .elidedText(Model.Caption(Row.Group), Qt::ElideRight,
                                      Text.width() - CountWidth));
    break;
  }
  case TFindResultsModel::rkMore: {
    QFont Italic = Option.font;
    Italic.setItalic(true);
    Painter->setFont(Italic);
    Painter->setPen(QuietText);
    Painter->drawText(R.adjusted(16, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      Index.data(Qt::DisplayRole).toString());
    break;
  }
  case TFindResultsModel::rkGrave: {
    const bool Selected = Option.state & QStyle::State_Selected;
    const QColor Ink = RowInk(*Painter, Option, R);
    // The key as a visitor reads it on site; under it, in the years' place,
    // that nobody is recorded there.
    const QRect Text = R.adjusted(4, 2, -4, 0);
    Painter->setPen(Ink);
    Painter->drawText(
        QRect(Text.left(), Text.top(), Text.width(), Line), Qt::AlignLeft | Qt::AlignVCenter,
        Metrics.elidedText(TFindResultsModel::tr("Grave %1")
                               .arg(Model.Index()->EmptyGraveKey(Row.Value)),
                           Qt::ElideRight, Text.width()));
    QFont Italic = Option.font;
    Italic.setItalic(true);
    Painter->setFont(Italic);
    // On the highlight's ground the quiet grey could be hard to read, so a selected row uses one
    // ink throughout.
    Painter->setPen(Selected ? Ink : QuietText);
    Painter->drawText(QRect(Text.left() + 12, Text.top() + Line, Text.width() - 12, Line),
                      Qt::AlignLeft | Qt::AlignVCenter, TFindResultsModel::tr("nobody recorded"));
    if (Option.state & QStyle::State_HasFocus)
      PaintFocusFrame(*Painter, R, Ink);
    break;
  }
  case TFindResultsModel::rkPerson:
  default: {
    const TFindIndex &Found = *Model.Index();
    const bool Selected = Option.state & QStyle::State_Selected;
    const QColor Ink = RowInk(*Painter, Option, R);
    const QColor Quiet = Selected ? Ink : QuietText;
    // The name; under it the years at the left and, at the right, whether
    // the grave is on the map.
    const int Left = R.left() + 4, Top = R.top() + 2;
    // A reference into the delegate's table, good until the next call of TextsOf, which may clear
    // the table or move its entries.
    const TPersonTexts &Texts = TextsOf(Found, Row.Value, Option.font, R.width());
    Painter->setPen(Ink);
    Painter->drawStaticText(Left, Top, Texts.Name);
    Painter->setPen(Quiet);
    Painter->drawStaticText(Left + 12, Top + Line, Texts.Years);
    const bool Grave = Found.HasGrave(Row.Value);
    const QStaticText &Mark = !Grave                         ? FUnknown
                              : Texts.Grave.text().isEmpty() ? FOnMap
                                                             : Texts.Grave;
    QFont MarkFont = Option.font;
    // The font has to match the one the mark was prepared with, italic for "grave unknown" and
    // upright for the others, or Qt lays the text out again at each paint.
    MarkFont.setItalic(!Grave);
    Painter->setFont(MarkFont);
    // A grave not on the map in a warning's colour: there is nowhere to go.
    Painter->setPen(Selected ? Ink : Grave ? QuietText : UnknownGraveText);
    // Static text is placed by its top left corner, so the width is taken off the right edge. In a
    // row from 0 and 300 wide, right() is 299, and a mark of 80 starts at 216 and leaves 4 pixels
    // free.
    Painter->drawStaticText(R.right() - 3 - int(std::ceil(Mark.size().width())), Top + Line, Mark);
    if (Option.state & QStyle::State_HasFocus)
      PaintFocusFrame(*Painter, R, Ink);
    break;
  }
  }
  Painter->restore();
}

void TFindResultDelegate::Forget() const {
  FTexts.clear();
  // Cleared along with the texts: a later index could lie at the same address and would otherwise
  // pass for the old one.
  FTextsIndex = nullptr;
}

const TFindResultDelegate::TPersonTexts &
TFindResultDelegate::TextsOf(const TFindIndex &Index, int Person, const QFont &Font,
                             int Width) const {
  // Kept for one index, font and width, and a few thousand people.
  if (&Index != FTextsIndex || Font != FTextsFont || Width != FTextsWidth ||
      FTexts.size() > 4000) {
    // Starting over is cheap, since a row's texts are made again when it is next painted. The two
    // fixed marks are redone too, as their layout depends on the font.
    FTexts.clear();
    FTextsIndex = &Index;
    FTextsFont = Font;
    FTextsWidth = Width;
    FOnMap.setText(TFindResultsModel::tr("grave on map"));
    FUnknown.setText(TFindResultsModel::tr("grave unknown"));
    QFont Italic = Font;
    Italic.setItalic(true);
    SetLeftToRight(FOnMap);
    SetLeftToRight(FUnknown);
    FOnMap.prepare(QTransform(), Font);
    FUnknown.prepare(QTransform(), Italic);
  }
  auto Known = FTexts.find(Person);
  if (Known != FTexts.end())
    return *Known;
  const QFontMetrics Metrics(Font);
  TPersonTexts Texts;
  // Where the grave is on site, by its key, where the records give one.
  const QString Key = Index.GraveKey(Person);
  // Otherwise the text stays empty, which the paint reads as "grave on map" for a person who has a
  // grave.
  if (Index.HasGrave(Person) && !Key.isEmpty()) {
    Texts.Grave.setTextFormat(Qt::PlainText);
    Texts.Grave.setText(TFindResultsModel::tr("grave %1").arg(Key));
    Texts.Grave.prepare(QTransform(), Font);
  }
  // The years leave room for the grave's words at the right.
  const int Mark = int(std::ceil(
      std::max({FOnMap.size().width(), FUnknown.size().width(), Texts.Grave.size().width()})));
  const QString Years = Index.Years(Person);
  // The name leaves 4 pixels at either side. For a row 300 wide and a widest mark of 80, the years
  // get 192: they run from 16 to 208, and the mark starts 8 pixels further on. A very narrow row
  // gives them 0, not a negative width.
  Texts.Name.setText(Metrics.elidedText(Index.Name(Person), Qt::ElideRight, Width - 8));
  Texts.Years.setText(Metrics.elidedText(Years.isEmpty() ? TFindResultsModel::tr("no dates") : Years,
                                         Qt::ElideRight, std::max(0, Width - 28 - Mark)));
  for (QStaticText *T : {&Texts.Name, &Texts.Years}) {
    // Plain text keeps a name with "<" or "&" from being read as markup. Format and direction come
    // before prepare, which lays the text out with them.
    T->setTextFormat(Qt::PlainText);
    SetLeftToRight(*T);
    T->prepare(QTransform(), Font);
  }
  return *FTexts.insert(Person, Texts);
}

// ---- Field ----

TFindField::TFindField(std::function<TFindIndex &()> Source, QWidget *Parent)
    : QFrame(Parent), FSource(std::move(Source)) {
  // The source is only stored here, not called, so building the field doesn't ask for the index.
  setObjectName(QStringLiteral("FindField"));
  setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  setAutoFillBackground(true);

  FEdit = new QLineEdit(this);
  FEdit->setObjectName(QStringLiteral("FindEdit"));
  FEdit->setPlaceholderText(tr("Name, year or number"));
  FEdit->setAccessibleName(tr("Find a person"));
  AddClearButtonWhenShown(FEdit, tr("Clear the find line"));
  FCloseButton = new QToolButton(this);
  FCloseButton->setObjectName(QStringLiteral("FindCloseButton"));
  FCloseButton->setText(QStringLiteral("\u00D7"));
  FCloseButton->setToolTip(tr("Close (Esc)"));
  FCloseButton->setAccessibleName(tr("Close find"));
  FCloseButton->setAutoRaise(true);
  FCloseButton->setFocusPolicy(Qt::NoFocus);
  FStatus = new QLabel(this);
  FStatus->setObjectName(QStringLiteral("FindStatus"));
  FStatus->setTextFormat(Qt::PlainText);

  FView = new QListView(this);
  FView->setObjectName(QStringLiteral("FindResults"));
  // The keyboard stays in the line: the list is moved from there.
  FView->setFocusPolicy(Qt::NoFocus);
  FView->setSelectionMode(QAbstractItemView::SingleSelection);
  FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  QPalette P = FView->palette();
  // White whatever the desktop's theme, because the delegate writes unselected rows in black or
  // dark ink.
  P.setColor(QPalette::Base, Qt::white);
  FView->setPalette(P);
  FModel = new TFindResultsModel(FView);
  FView->setModel(FModel);
  FDelegate = new TFindResultDelegate(FView);
  FView->setItemDelegate(FDelegate);

  auto *Line = new QHBoxLayout;
  Line->setContentsMargins(0, 0, 0, 0);
  Line->setSpacing(2);
  Line->addWidget(FEdit, 1);
  Line->addWidget(FCloseButton);
  auto *Whole = new QVBoxLayout(this);
  Whole->setContentsMargins(4, 4, 4, 4);
  Whole->setSpacing(3);
  Whole->addLayout(Line);
  Whole->addWidget(FStatus);
  Whole->addWidget(FView, 1);

  // Key presses reach this field before the line sees them.
  FEdit->installEventFilter(this);
  // Fires for changes made by the program as well, so the clear() in Close empties the results by
  // the same path.
  connect(FEdit, &QLineEdit::textChanged, this, &TFindField::FindTyped);
  connect(FCloseButton, &QToolButton::clicked, this, &TFindField::Close);
  // Captions and "more" lines have to be turned away here: their Value is a count, which TakeRow
  // would send out as a person.
  connect(FView, &QListView::doubleClicked, this, [this](const QModelIndex &I) {
    if (I.isValid() && FModel->Row(I.row()).Takeable())
      TakeRow(I.row());
  });
  // Hidden explicitly, so that showing the parent doesn't show the field; Open does.
  hide();
}

TFindField::~TFindField() = default;

void TFindField::Open() {
  // Asked for once and kept until ForgetIndex, so later openings reuse it.
  if (!FIndex)
    FIndex = &FSource();
  if (!isVisible()) {
    QWidget *Focus = QApplication::focusWidget();
    // Noted on the way from hidden to shown only: a second Open finds the focus in the field
    // itself and must not overwrite where to return.
    FFocusBefore = Focus && !isAncestorOf(Focus) ? Focus : nullptr;
    // Called directly because an empty line that stays empty sends no change, and the status would
    // have no text when the field appears.
    FindTyped();
    show();
  }
  raise();
  FEdit->setFocus(Qt::ShortcutFocusReason);
  // On a field already open this is the visible effect: the old text is selected, and typing
  // replaces it.
  FEdit->selectAll();
}

void TFindField::Close() {
  if (!isVisible())
    return;
  // Back where the keyboard was, before the line it leaves is hidden.
  if (FFocusBefore && FFocusBefore->isVisible())
    FFocusBefore->setFocus(Qt::OtherFocusReason);
  hide();
  // Comes after the hiding, so the emptied list isn't seen; the next opening starts with an empty
  // line.
  FEdit->clear();
}

void TFindField::ForgetIndex() {
  // Has to come first: clearing the line runs FindTyped, which fills the model from the index
  // again. After that the pointer, the rows and the delegate's texts can go without coming back.
  Close();
  FIndex = nullptr;
  FResults = TFindResults();
  FModel->Clear();
  FDelegate->Forget();
}

void TFindField::FindTyped() {
  // Text can change while no index is held; there is nothing to search then.
  if (!FIndex)
    return;
  FResults = FIndex->Find(FEdit->text());
  FModel->SetResults(*FIndex, FResults);
  FView->scrollToTop();
  // Total counts people and leaves out the empty graves: no people and 3 graves report the graves,
  // 2 people and 3 graves report "2 people". The graves still have their rows in the list.
  const int Total = FResults.Total();
  if (FResults.Words.empty())
    FStatus->setText(tr("Type a name, a year or a number"));
  else if (Total == 0 && FResults.GraveCount == 1)
    FStatus->setText(tr("1 grave, nobody recorded: Enter goes to it"));
  else if (Total == 0 && FResults.GraveCount > 1)
    FStatus->setText(
        tr("%1 graves, nobody recorded: Down, Up and Enter choose").arg(FResults.GraveCount));
  else if (Total == 0)
    FStatus->setText(tr("No one found"));
  else if (Total == 1)
    FStatus->setText(tr("1 person: Enter goes to the grave"));
  else
    FStatus->setText(tr("%1 people: Down, Up and Enter choose").arg(Total));
}

// Gives -1 for a highlighted grave as well as for no highlight, since a grave's number must not be
// taken for a person's.
int TFindField::HighlightedPerson() const {
  const QModelIndexList Selected = FView->selectionModel()->selectedIndexes();
  if (Selected.isEmpty())
    return -1;
  const TFindResultsModel::TRow &R = FModel->Row(Selected.first().row());
  return R.Kind == TFindResultsModel::rkPerson ? R.Value : -1;
}

// The rows are searched from the top, so a person listed in more than one group is found at the
// first of them.
int TFindField::RowOfPerson(int Person) const {
  for (int R = 0; R < FModel->rowCount(); ++R)
    if (FModel->Row(R).Kind == TFindResultsModel::rkPerson && FModel->Row(R).Value == Person)
      return R;
  return -1;
}

// Moves the highlight by By takeable rows, down if positive. From row 2 of caption, person,
// person, more, caption, person, a step of 1 lands on row 5; with no highlight, a step down lands
// on row 1.
void TFindField::Step(int By) {
  const int Rows = FModel->rowCount();
  const QModelIndexList Selected = FView->selectionModel()->selectedIndexes();
  int Row = Selected.isEmpty() ? -1 : Selected.first().row();
  int Target = -1;
  // By people and graves, not rows: captions and "more" lines are passed over.
  for (int Left = std::abs(By), R = Row; Left > 0;) {
    R += By > 0 ? 1 : -1;
    if (R < 0 || R >= Rows)
      break;
    if (FModel->Row(R).Takeable()) {
      // Remembered at each row passed, so a page that runs off the end stops at the last takeable
      // row. If none was passed, the highlight stays where it is.
      Target = R;
      --Left;
    }
  }
  if (Target >= 0)
    Highlight(Target);
}

void TFindField::Highlight(int Row) {
  const QModelIndex I = FModel->index(Row);
  FView->selectionModel()->setCurrentIndex(I, QItemSelectionModel::ClearAndSelect);
  // The first person of a group comes with its caption.
  if (Row > 0 && FModel->Row(Row - 1).Kind == TFindResultsModel::rkCaption)
    FView->scrollTo(FModel->index(Row - 1));
  // The row is scrolled to last, so it wins when the list is too low to show the caption as well.
  FView->scrollTo(I);
}

void TFindField::TakeRow(int Row) {
  // A copy, not a reference: Close empties the line, which rebuilds the rows, and the row number
  // no longer holds. The grave's stone is looked up beforehand for the same reason.
  const TFindResultsModel::TRow Taken = FModel->Row(Row);
  const int Stone =
      Taken.Kind == TFindResultsModel::rkGrave ? FIndex->EmptyGraveStone(Taken.Value) : -1;
  Close();
  // Sent once the field is hidden and the focus handed back, so a receiver may move the focus or
  // open the field again without Close undoing it.
  if (Taken.Kind == TFindResultsModel::rkGrave)
    emit GraveTaken(Stone);
  else
    emit PersonTaken(Taken.Value);
}

bool TFindField::eventFilter(QObject *Watched, QEvent *E) {
  if (Watched != FEdit || E->type() != QEvent::KeyPress)
    return QFrame::eventFilter(Watched, E);
  const auto *K = static_cast<QKeyEvent *>(E);
  // A page is as many two-line rows as fit, 11 for a list 400 high and rows of 36. At least 1, so
  // the page keys still move in a very low list.
  const int Page = std::max(1, FView->viewport()->height() /
                                   TFindResultDelegate::RowHeight(FView->fontMetrics()));
  switch (K->key()) {
  case Qt::Key_Down:
    Step(1);
    // True ends the key here, so the line doesn't act on it too; the same goes for the other keys
    // handled below.
    return true;
  case Qt::Key_Up:
    Step(-1);
    return true;
  case Qt::Key_PageDown:
    Step(Page);
    return true;
  case Qt::Key_PageUp:
    Step(-Page);
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter: {
    const QModelIndexList Selected = FView->selectionModel()->selectedIndexes();
    // Without a highlight, Enter takes the first person or grave in the list, so a name that finds
    // one person needs no arrow key.
    int Row = Selected.isEmpty() ? -1 : Selected.first().row();
    if (Row < 0)
      for (int R = 0; R < FModel->rowCount() && Row < 0; ++R)
        if (FModel->Row(R).Takeable())
          Row = R;
    if (Row >= 0)
      TakeRow(Row);
    // Also when there was nothing to take, so Enter goes no further than the find line.
    return true;
  }
  case Qt::Key_Escape:
    Close();
    return true;
  default:
    return QFrame::eventFilter(Watched, E);
  }
}
