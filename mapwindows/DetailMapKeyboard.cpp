/*
 * Gives the detail map a keyboard cursor that steps from grave to grave on screen, with a label
 * beside it and texts for a screen reader. The object filters the map's key and focus events:
 * plain Tab, Escape and Enter end in SetCursor() or OfferCursorPeople(), and unused keys go on to
 * the map. SetCursor() is where FStone changes, -1 meaning no cursor, and it brings label,
 * painting and listeners into line. Scrolls, zooms and list changes start two timers: one moves
 * the label along or drops the cursor, the other announces a changed summary.
 */
#include "mapwindows/DetailMapKeyboard.h"

#include <algorithm>

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>

#include "base/Assertion.h"
#include "mapwindows/BaseFormUnit.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/GraveCursor.h"
#include "mapwindows/GraveText.h"
#include "mapwindows/MapAccessibility.h"
#include "mapwindows/ReadingOrder.h"
#include "peoplelist/PeopleList.h"

namespace {

constexpr int FrameWidth = 3;

bool Inside(const TPoint &P, const TRect &R) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

} // namespace

TDetailMapKeyboard::TDetailMapKeyboard(TDetailMapWithPeopleInfoForm *Map)
    : QObject(Map), FMap(Map) {
  setObjectName(QStringLiteral("GraveCursor"));
  InstallMapAccessibility();
  FMap->setAccessibleName(tr("Detail map"));
  FMap->installEventFilter(this);

  // Looks as the hover label does.
  FViewport = FMap->viewport();
  FLabel = new TLeftToRightLabel(FViewport);
  FLabel->setObjectName(QStringLiteral("GraveCursorLabel"));
  FLabel->setTextFormat(Qt::PlainText);
  FLabel->setAutoFillBackground(true);
  QPalette P = FLabel->palette();
  P.setColor(QPalette::Window, Qt::white);
  FLabel->setPalette(P);
  FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  FLabel->hide();

  FFollow = new QTimer(this);
  FFollow->setSingleShot(true);
  // Interval 0 waits for the event loop: one zoom can change ranges and values of both bars, and
  // FollowView() then runs once, on the finished view.
  FFollow->setInterval(0);
  connect(FFollow, &QTimer::timeout, this, &TDetailMapKeyboard::FollowView);
  // A screen reader is told what the map shows once a scroll or zoom settles.
  FAnnounce = new QTimer(this);
  FAnnounce->setSingleShot(true);
  // Each further change restarts the 300 ms, so a continuous scroll is announced once, after it
  // rests.
  FAnnounce->setInterval(300);
  connect(FAnnounce, &QTimer::timeout, this, &TDetailMapKeyboard::Announce);

  for (QScrollBar *Bar : {FMap->horizontalScrollBar(), FMap->verticalScrollBar()}) {
    connect(Bar, &QScrollBar::valueChanged, this, &TDetailMapKeyboard::ViewChanged);
    connect(Bar, &QScrollBar::rangeChanged, this, &TDetailMapKeyboard::ViewChanged);
  }
  connect(&FMap->BaseForm()->PeopleList(), &TPeopleList::Changed, this,
          &TDetailMapKeyboard::ViewChanged);
}

QString TDetailMapKeyboard::CursorText() const {
  if (FStone == -1)
    return {};
  const QString Text = TDetailMapWithPeopleInfoForm::FillStoneInfo(FMap->MapDisplay().Records(), FStone);
  if (Text.isEmpty())
    return tr("%1, nobody recorded").arg(GraveText(FMap->MapDisplay().Records(), FStone));
  // One line: the label's indents and breaks mean nothing read aloud. Each
  // line is a part of it, a right-to-left one set apart.
  QStringList Lines = Text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (QString &Line : Lines)
    Line = NamePart(Line.trimmed());
  return Lines.join(QStringLiteral("; "));
}

int TDetailMapKeyboard::CursorPlace() const {
  if (FStone == -1)
    return 0;
  // The place counts from 1, which leaves 0 to mean no cursor or a grave not among those in view.
  const std::vector<int> Order = GravesInReadingOrder(FMap->MapDisplay(), FMap->ViewRect());
  const auto At = std::find(Order.begin(), Order.end(), FStone);
  return At == Order.end() ? 0 : int(At - Order.begin()) + 1;
}

int TDetailMapKeyboard::GravesOnScreen() const {
  return SummarizeView(FMap->MapDisplay(), FMap->ViewRect(), nullptr).Graves;
}

QString TDetailMapKeyboard::Summary() const {
  const TBaseForm *Form = FMap->BaseForm();
  const TViewSummary S =
      SummarizeView(FMap->MapDisplay(), FMap->ViewRect(),
                    Form->ShowHighlights() ? &Form->PeopleList().States() : nullptr);
  const QString Shown = S.Graves == 1 ? tr("1 grave shown") : tr("%1 graves shown").arg(S.Graves);
  return tr("Detail map, %1, %2 listed").arg(Shown).arg(S.Listed);
}

QRect TDetailMapKeyboard::CursorViewportRect() const {
  TW_REQUIRE(FStone != -1);
  const TStoneShape &S = FMap->MapDisplay().StoneShape(FStone);
  const TRect View = FMap->ViewRect();
  int L = S.Corners[0].X, R = L, T = S.Corners[0].Y, B = T;
  for (const TPoint &C : S.Corners) {
    L = std::min(L, C.X);
    R = std::max(R, C.X);
    T = std::min(T, C.Y);
    B = std::max(B, C.Y);
  }
  // QRect counts both points as inside it: edges at 10 and 30 become 6 and 34 with the margin of
  // 4, a width of 29.
  return QRect(QPoint(L - View.Left, T - View.Top), QPoint(R - View.Left, B - View.Top))
      .adjusted(-4, -4, 4, 4);
}

void TDetailMapKeyboard::Paint(QPainter &P) const {
  if (!FMap->hasFocus())
    return;
  const QColor Mark = FMap->palette().color(QPalette::Highlight);
  P.save();
  P.setBrush(Qt::NoBrush);
  // Covers the viewport's edge outside InsideFrame() whole: a scroll leaves
  // those pixels where they are.
  const QRegion Frame = QRegion(FMap->viewport()->rect()) - QRegion(InsideFrame());
  for (const QRect &R : Frame)
    P.fillRect(R, Mark);
  if (FStone != -1) {
    // A white rim keeps the cursor seen over dark ground and black stones.
    // Not over the frame, whose pixels a scroll leaves in place.
    P.setClipRect(InsideFrame());
    const QRect R = CursorViewportRect();
    P.setPen(QPen(Qt::white, 5));
    P.drawRect(R);
    // The 3 pixel line over the 5 pixel one leaves 1 pixel of white on either side; in the other
    // order white would hide the mark.
    P.setPen(QPen(Mark, 3));
    P.drawRect(R);
  }
  P.restore();
}

QRect TDetailMapKeyboard::InsideFrame() const {
  const QRect All = FMap->viewport()->rect();
  return FMap->hasFocus() ? All.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth) : All;
}

bool TDetailMapKeyboard::eventFilter(QObject *Watched, QEvent *E) {
  if (Watched != FMap || FPassing || !FViewport || !FLabel)
    return false;
  switch (E->type()) {
  case QEvent::KeyPress:
    return KeyPress(static_cast<QKeyEvent *>(E));
  case QEvent::FocusIn:
  case QEvent::FocusOut:
    // Also sent while the map is being destroyed and is only a QWidget any
    // more, so only the viewport and label kept here are touched.
    FLabel->setVisible(FMap->hasFocus() && FStone != -1);
    // Frame and cursor are painted only while the map has the focus, so gaining and losing it both
    // need a repaint.
    FViewport->update();
    return false;
  default:
    return false;
  }
}

bool TDetailMapKeyboard::KeyPress(QKeyEvent *E) {
  // Enter on the number pad carries the keypad modifier; with it dropped, the key passes the tests
  // for no modifiers below.
  const Qt::KeyboardModifiers Mods = E->modifiers() & ~Qt::KeypadModifier;
  const bool Ctrl = Mods & Qt::ControlModifier;
  if (Mods & (Qt::AltModifier | Qt::MetaModifier))
    return false;
  switch (E->key()) {
  case Qt::Key_Tab:
  case Qt::Key_Backtab: {
    const bool Forward = E->key() == Qt::Key_Tab && !(Mods & Qt::ShiftModifier);
    if (Ctrl) {
      // Leaves the map as a plain Tab leaves any other control.
      QKeyEvent Plain(QEvent::KeyPress, Forward ? Qt::Key_Tab : Qt::Key_Backtab,
                      Forward ? Qt::NoModifier : Qt::ShiftModifier);
      // The event sent comes back through this filter; FPassing lets it reach the map, where it
      // would otherwise be taken as a step.
      FPassing = true;
      QCoreApplication::sendEvent(FMap, &Plain);
      FPassing = false;
      return true;
    }
    // With no grave on screen, Tab goes on to the next control.
    if (GravesInReadingOrder(FMap->MapDisplay(), FMap->ViewRect()).empty())
      return false;
    Step(Forward);
    return true;
  }
  case Qt::Key_Escape:
    if (FStone == -1 || Mods != Qt::NoModifier)
      return false;
    SetCursor(-1);
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (FStone == -1 || Mods != Qt::NoModifier)
      return false;
    OfferCursorPeople();
    return true;
  default:
    return false;
  }
}

void TDetailMapKeyboard::Step(bool Forward) {
  SetCursor(StepGrave(GravesInReadingOrder(FMap->MapDisplay(), FMap->ViewRect()), FStone,
                      Forward));
}

void TDetailMapKeyboard::PutCursorOn(int Stone) {
  TW_REQUIRE(Stone >= 0 && Stone < FMap->MapDisplay().Records().StoneCount());
  SetCursor(Stone);
}

void TDetailMapKeyboard::SetCursor(int Stone) {
  if (Stone == FStone)
    return;
  FStone = Stone;
  if (FStone == -1) {
    FLabel->hide();
  } else {
    FLabel->setText(TDetailMapWithPeopleInfoForm::FillStoneInfo(FMap->MapDisplay().Records(), FStone));
    // A grave without people gives an empty info text; CursorText() then names the grave and says
    // that nobody is recorded.
    if (FLabel->text().isEmpty())
      FLabel->setText(CursorText());
    // PlaceLabel() reads the label's size, so the label must be fitted to its new text first.
    FLabel->adjustSize();
    PlaceLabel();
    FLabel->setVisible(FMap->hasFocus());
    FLabel->raise();
  }
  FMap->viewport()->update();
  // Told last, so that a listener asking for CursorText() or CursorPlace() gets the new grave.
  TellGraveCursorMoved(this, FMap);
}

void TDetailMapKeyboard::PlaceLabel() {
  if (FStone == -1)
    return;
  // Below the grave, or above it where the view ends; kept inside the view.
  const QRect R = CursorViewportRect();
  const QSize View = FMap->viewport()->size();
  const QSize Size = FLabel->size();
  int Y = R.bottom() + 4;
  // In a view 300 high, a grave box from 250 to 280 puts a label 40 high at 284; it would end at
  // 324, so it goes above, at 206.
  if (Y + Size.height() > View.height())
    Y = R.top() - 4 - Size.height();
  // The inner maximum keeps the upper bound from falling below 0, which std::clamp does not allow;
  // a label wider than the view starts at the left edge.
  const int X = std::clamp(R.left(), 0, std::max(0, View.width() - Size.width()));
  FLabel->move(X, std::clamp(Y, 0, std::max(0, View.height() - Size.height())));
}

void TDetailMapKeyboard::OfferCursorPeople() { FMap->OfferStonePeople(FStone); }

void TDetailMapKeyboard::ViewChanged() {
  FFollow->start();
  FAnnounce->start();
}

void TDetailMapKeyboard::FollowView() {
  if (FStone == -1)
    return;
  // The middle decides: a grave still partly showing loses the cursor once its middle is out of
  // view, and Enter then has no grave to act on.
  if (!Inside(StoneMiddle(FMap->MapDisplay(), FStone), FMap->ViewRect()))
    SetCursor(-1);
  else
    PlaceLabel();
}

void TDetailMapKeyboard::Announce() {
  // Counting the graves is a pass over the stones: only for a listener.
  if (!QAccessible::isActive())
    return;
  const QString Now = Summary();
  if (Now == FAnnounced)
    return;
  // Stored only when a listener is told, so a summary that changed while nobody listened still
  // counts as new at the next change.
  FAnnounced = Now;
  TellMapSummaryChanged(FMap);
}
