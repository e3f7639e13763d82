#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "base/Assertion.h"
#include "base/Round.h"
#include "mapwindows/BaseFormUnit.h"
#include "mapwindows/DetailMapKeyboard.h"
#include "mapwindows/GraveText.h"
#include "mapwindows/ReadingOrder.h"
#include "peoplelist/PeopleList.h"
#include "records/ListStates.h"
#include "records/SurveyUnit.h"

TDetailMapWithPeopleInfoForm::TDetailMapWithPeopleInfoForm(TBaseForm *ABaseForm,
                                                           TStonePeopleHost *AHost)
    : TDetailMapForm(ABaseForm), FHost(AHost) {
  SetCaption(
      tr("Detail Map (detail of area shown as white rectangle in Cemetery Map, below left)"));
  viewport()->setMouseTracking(true);

  FStoneInfoLabel = new TLeftToRightLabel(viewport());
  FStoneInfoLabel->setObjectName(QStringLiteral("StoneInfoLabel"));
  // Names are shown as they are: no markup, no access-key marks.
  FStoneInfoLabel->setTextFormat(Qt::PlainText);
  FStoneInfoLabel->setAutoFillBackground(true);
  QPalette P = FStoneInfoLabel->palette();
  P.setColor(QPalette::Window, Qt::white);
  FStoneInfoLabel->setPalette(P);
  FStoneInfoLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  FStoneInfoLabel->hide();

  // The pointer's rest before the label shows.
  FHoverTimer = new QTimer(this);
  FHoverTimer->setObjectName(QStringLiteral("HoverTimer"));
  FHoverTimer->setSingleShot(true);
  FHoverTimer->setInterval(250);
  connect(FHoverTimer, &QTimer::timeout, this, &TDetailMapWithPeopleInfoForm::HoverTimerTimeout);
  FKeyboard = new TDetailMapKeyboard(this);
}

void TDetailMapWithPeopleInfoForm::mousePressEvent(QMouseEvent *E) {
  TDetailMapForm::mousePressEvent(E);
  FClickAt = E->position().toPoint();
}

void TDetailMapWithPeopleInfoForm::mouseMoveEvent(QMouseEvent *E) {
  if (FClickAt && E->position().toPoint() != *FClickAt)
    FClickAt.reset();
  TDetailMapForm::mouseMoveEvent(E);
  FHoverTimer->stop();
  FStoneInfoLabel->hide();
  if (!Dragging() && MapDisplay().LabelsFit()) {
    const QPoint At = E->position().toPoint();
    FHoverX = At.x();
    FHoverY = At.y();
    FHoverTimer->start();
  }
}

void TDetailMapWithPeopleInfoForm::HoverTimerTimeout() {
  FHoverTimer->stop();
  const int Stone = StoneAtHoverPoint();
  if (Stone == -1)
    return;
  const QString Text = FillStoneInfo(MapDisplay().Records(), Stone);
  if (Text.isEmpty())
    return;
  FStoneInfoLabel->setText(Text);
  FStoneInfoLabel->adjustSize();
  FStoneInfoLabel->move(FHoverX + 12, FHoverY + 21);
  FStoneInfoLabel->show();
  FStoneInfoLabel->raise();
}

void TDetailMapWithPeopleInfoForm::RecordsReplaced() {
  // Stone numbers of the old records mean nothing in the new.
  FHoverTimer->stop();
  FStoneInfoLabel->hide();
  FClickAt.reset();
  FKeyboard->ForgetCursor();
}

int TDetailMapWithPeopleInfoForm::StoneAtHoverPoint() const {
  return MapDisplay().StoneAt(Origin().X + FHoverX, Origin().Y + FHoverY);
}

QString TDetailMapWithPeopleInfoForm::FillStoneInfo(const TRecordSet &Records, int StoneIndex) {
  TW_REQUIRE(StoneIndex >= 0 && StoneIndex < Records.StoneCount());
  QString Text;
  std::string Line;
  TPersonIterator People(Records);
  const TPeopleOnStone Under = Records.PeopleUnderStone(StoneIndex);
  // The stone's name first, as a visitor finds it on site.
  if (!Under.empty())
    Text = GraveText(Records, StoneIndex);
  for (int Person : Under) {
    People.Index = Person;
    People.Info->Reset();
    while (People.Info->Next()) {
      People.Info->LineText(Line);
      if (!Text.isEmpty())
        Text += QLatin1Char('\n');
      Text += QString::fromUtf8(Line.data(), qsizetype(Line.size()));
    }
  }
  return Text;
}

void TDetailMapWithPeopleInfoForm::mouseReleaseEvent(QMouseEvent *E) {
  TDetailMapForm::mouseReleaseEvent(E);
  // A press and release without moving is a click; the stone under it
  // answers at once, where the label would (labels drawn), label or not.
  const bool Click = FClickAt && E->position().toPoint() == *FClickAt;
  FClickAt.reset();
  if (!Click || !MapDisplay().LabelsFit())
    return;
  const QPoint At = E->position().toPoint();
  const int Stone = MapDisplay().StoneAt(Origin().X + At.x(), Origin().Y + At.y());
  if (Stone == -1)
    return;
  // No label comes up under the dialog, nor stays for a stone dealt with.
  FHoverTimer->stop();
  FStoneInfoLabel->hide();
  OfferStonePeople(Stone);
}

void TDetailMapWithPeopleInfoForm::OfferStonePeople(int StoneIndex) {
  const QString Text = FillStoneInfo(MapDisplay().Records(), StoneIndex);
  const uint64_t Shown = MapDisplay().Records().Serial();
  if (Text.isEmpty() || !FHost || !FHost->ConfirmAddStonePeople(Text))
    return;
  // Other records came while the host asked: the stone's number is not
  // the grave it showed.
  if (MapDisplay().Records().Serial() != Shown)
    return;
  BaseForm()->PeopleList().ListStonePeople(StoneIndex);
}

void TDetailMapWithPeopleInfoForm::paintEvent(QPaintEvent *E) {
  TDetailMapForm::paintEvent(E);
  QPainter P(viewport());
  FKeyboard->Paint(P);
}

bool TDetailMapWithPeopleInfoForm::viewportEvent(QEvent *E) {
  // Leaving the map ends the rest there.
  if (E->type() == QEvent::Leave) {
    FHoverTimer->stop();
    FStoneInfoLabel->hide();
  }
  return TDetailMapForm::viewportEvent(E);
}

void TDetailMapWithPeopleInfoForm::scrollContentsBy(int DX, int DY) {
  // The wheel, the keys or the bars moved the map under a resting pointer:
  // the rest point no longer marks the stone the label names.
  FHoverTimer->stop();
  FStoneInfoLabel->hide();
  TDetailMapForm::scrollContentsBy(DX, DY);
}

void TDetailMapWithPeopleInfoForm::ScrollViewport(int DX, int DY) {
  // Inside the focus frame only: the frame stays, and only the uncovered
  // strip is painted still.
  const QRect Inside = FKeyboard->InsideFrame();
  if (Inside == viewport()->rect())
    TDetailMapForm::ScrollViewport(DX, DY);
  else
    viewport()->scroll(DX, DY, Inside);
}
