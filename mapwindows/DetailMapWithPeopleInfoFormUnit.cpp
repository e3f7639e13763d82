#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"

#include <QLabel>
#include <QMouseEvent>

#include "base/Assertion.h"
#include "base/Round.h"
#include "records/SurveyUnit.h"

TDetailMapWithPeopleInfoForm::TDetailMapWithPeopleInfoForm(QWidget *Owner, TBaseForm *ABaseForm,
                                                           TStonePeopleHost *AHost)
    : TDetailMapForm(Owner, ABaseForm), FHost(AHost) {
  SetCaption(
      tr("Detail Map (detail of area shown as white rectangle in Cemetery Map, below left)"));
  viewport()->setMouseTracking(true);

  StoneInfoLabel = new QLabel(viewport());
  // Names are shown as they are: no markup, no access-key marks.
  StoneInfoLabel->setTextFormat(Qt::PlainText);
  StoneInfoLabel->setAutoFillBackground(true);
  QPalette P = StoneInfoLabel->palette();
  P.setColor(QPalette::Window, Qt::white);
  StoneInfoLabel->setPalette(P);
  StoneInfoLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  StoneInfoLabel->hide();

  Timer.setSingleShot(true);
  Timer.setInterval(250);
  connect(&Timer, &QTimer::timeout, this, &TDetailMapWithPeopleInfoForm::TimerTimer);
}

void TDetailMapWithPeopleInfoForm::mouseMoveEvent(QMouseEvent *E) {
  TDetailMapForm::mouseMoveEvent(E);
  Timer.stop();
  StoneInfoLabel->hide();
  if (!Dragging() && MapDisplay().LabelsFit()) {
    const QPoint At = E->position().toPoint();
    HoverX = At.x();
    HoverY = At.y();
    Timer.start();
  }
}

void TDetailMapWithPeopleInfoForm::TimerTimer() {
  Timer.stop();
  const int Stone = StoneAtHoverPoint();
  if (Stone == -1)
    return;
  const QString Text = FillStoneInfo(Stone);
  if (Text.isEmpty())
    return;
  StoneInfoLabel->setText(Text);
  StoneInfoLabel->adjustSize();
  StoneInfoLabel->move(HoverX + 12, HoverY + 21);
  StoneInfoLabel->show();
  StoneInfoLabel->raise();
}

int TDetailMapWithPeopleInfoForm::StoneAtHoverPoint() const {
  return MapDisplay().StoneAt(Round(MapDisplay().MinX()) + HPos() + HoverX,
                              Round(MapDisplay().MinY()) + VPos() + HoverY);
}

QString TDetailMapWithPeopleInfoForm::FillStoneInfo(int StoneIndex) {
  TW_REQUIRE(StoneIndex >= 0 && StoneIndex < StoneCount);
  QString Text;
  std::string Line;
  TPersonIterator People;
  People.Reset();
  while (People.Next()) {
    if (People.StoneIndex() != StoneIndex)
      continue;
    People.Info->Reset();
    while (People.Info->Next()) {
      People.Info->LineText(Line);
      if (!Text.isEmpty())
        Text += QLatin1Char('\n');
      Text += QString::fromLatin1(Line.data(), int(Line.size()));
    }
  }
  return Text;
}

void TDetailMapWithPeopleInfoForm::mouseReleaseEvent(QMouseEvent *E) {
  TDetailMapForm::mouseReleaseEvent(E);
  if (!StoneInfoLabel->isVisible())
    return;
  const int Stone = StoneAtHoverPoint();
  if (!FHost || !FHost->ConfirmAddStonePeople(StoneInfoLabel->text()))
    return;
  DeselectListed();
  if (Stone != -1) {
    TPersonIterator People;
    People.Reset();
    while (People.Next())
      if (People.StoneIndex() == Stone)
        People.SetListState(lsListedSelected);
  }
  FHost->PeopleListChanged();
}

bool TDetailMapWithPeopleInfoForm::viewportEvent(QEvent *E) {
  // Leaving the map ends the rest there.
  if (E->type() == QEvent::Leave) {
    Timer.stop();
    StoneInfoLabel->hide();
  }
  return TDetailMapForm::viewportEvent(E);
}

void TDetailMapWithPeopleInfoForm::scrollContentsBy(int DX, int DY) {
  // The wheel, the keys or the bars moved the map under a resting pointer:
  // the rest point no longer marks the stone the label names.
  Timer.stop();
  StoneInfoLabel->hide();
  TDetailMapForm::scrollContentsBy(DX, DY);
}
