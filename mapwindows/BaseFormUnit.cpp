#include "mapwindows/BaseFormUnit.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Assertion.h"
#include "base/Round.h"
#include "mapwindows/DetailMapFormUnit.h"
#include "mapwindows/OverviewKeyboard.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "mapwindows/ZoomMapping.h"

void TPanel::resizeEvent(QResizeEvent *E) {
  QWidget::resizeEvent(E);
  emit Resized();
}

namespace {

constexpr int SplitterHandle = 3;

// A caption of the zoom bar that steps the zoom when pressed; it looks
// like the bold caption it was until the pointer is over it.
QToolButton *ZoomButton(const QString &Text, int Width, QWidget *Parent) {
  auto *B = new QToolButton(Parent);
  B->setText(Text);
  B->setAccessibleName(Text);
  B->setAutoRaise(true);
  B->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QFont F = B->font();
  F.setBold(true);
  F.setPointSize(9);
  B->setFont(F);
  // The design width, or more where the desktop's font and the button's
  // margins need it.
  B->setFixedWidth(std::max(Width, B->sizeHint().width()));
  B->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  return B;
}

// Hands the zoom keys pressed on the zoom bar's controls to the form.
class TZoomKeyFilter : public QObject {
public:
  explicit TZoomKeyFilter(TBaseForm *Form) : QObject(Form), FForm(Form) {}

protected:
  bool eventFilter(QObject *, QEvent *E) override {
    return E->type() == QEvent::KeyPress && FForm->ZoomKey(static_cast<QKeyEvent *>(E));
  }

private:
  TBaseForm *FForm;
};

} // namespace

TBaseForm::TBaseForm(TPeopleList &List, QWidget *Parent) : QWidget(Parent), FPeopleList(List) {
  setWindowTitle(tr("(base form)"));

  FColumnSplitter = new QSplitter(Qt::Horizontal, this);
  FColumnSplitter->setObjectName(QStringLiteral("ColumnSplitter"));
  FColumnSplitter->setHandleWidth(SplitterHandle);
  FColumnSplitter->setChildrenCollapsible(false);
  auto *Whole = new QVBoxLayout(this);
  Whole->setContentsMargins(0, 0, 0, 0);
  Whole->addWidget(FColumnSplitter);

  FLeftSidePanel = new QWidget(FColumnSplitter);
  FLeftSidePanel->setObjectName(QStringLiteral("LeftSidePanel"));
  FLeftSidePanel->setMinimumWidth(100);
  FLeftSplitter = new QSplitter(Qt::Vertical, FLeftSidePanel);
  FLeftSplitter->setObjectName(QStringLiteral("LeftSplitter"));
  FLeftSplitter->setHandleWidth(SplitterHandle);
  FLeftSplitter->setChildrenCollapsible(false);
  auto *Left = new QVBoxLayout(FLeftSidePanel);
  Left->setContentsMargins(0, 0, 0, 0);
  Left->addWidget(FLeftSplitter);

  FPeopleInfoPanel = new TPanel(FLeftSplitter);
  FPeopleInfoPanel->setObjectName(QStringLiteral("PeopleInfoPanel"));
  FPeopleInfoPanel->setMinimumHeight(100);
  FOverviewMapPanel = new TPanel(FLeftSplitter);
  FOverviewMapPanel->setObjectName(QStringLiteral("OverviewMapPanel"));
  FOverviewMapPanel->setMinimumHeight(100);
  // The people pane takes what the window gains; the overview keeps its size.
  FLeftSplitter->setStretchFactor(0, 1);
  FLeftSplitter->setStretchFactor(1, 0);
  connect(FOverviewMapPanel, &TPanel::Resized, this, &TBaseForm::OverviewMapPanelResize);

  FRightPanel = new TPanel(FColumnSplitter);
  FColumnSplitter->setStretchFactor(0, 0);
  FColumnSplitter->setStretchFactor(1, 1);
  // The borders are read by assistive technology as controls of their own.
  FColumnSplitter->handle(1)->setAccessibleName(
      tr("Border between the left column and the detail map"));
  FLeftSplitter->handle(1)->setAccessibleName(
      tr("Border between the people list and the cemetery map"));
  connect(FRightPanel, &TPanel::Resized, this, &TBaseForm::RightPanelResize);
  FDetailMapPanel = new TPanel(FRightPanel);
  FDetailMapPanel->setObjectName(QStringLiteral("DetailMapPanel"));
  FZoomBar = new QWidget(FRightPanel);
  FZoomBar->setFixedHeight(24);
  auto *Right = new QVBoxLayout(FRightPanel);
  Right->setContentsMargins(0, 0, 0, 0);
  Right->setSpacing(0);
  Right->addWidget(FDetailMapPanel, 1);
  Right->addWidget(FZoomBar);

  FZoomInButton = ZoomButton(tr("Zoom In"), 56, FZoomBar);
  FZoomInButton->setObjectName(QStringLiteral("ZoomInButton"));
  connect(FZoomInButton, &QToolButton::clicked, this, [this] { StepZoom(1); });
  FZoomOutButton = ZoomButton(tr("Zoom Out"), 64, FZoomBar);
  FZoomOutButton->setObjectName(QStringLiteral("ZoomOutButton"));
  connect(FZoomOutButton, &QToolButton::clicked, this, [this] { StepZoom(-1); });
  FZoomTrackBar = new QSlider(Qt::Horizontal, FZoomBar);
  FZoomTrackBar->setObjectName(QStringLiteral("ZoomTrackBar"));
  FZoomTrackBar->setRange(0, 1000);
  FZoomTrackBar->setPageStep(10);
  FZoomTrackBar->setSingleStep(1);
  FZoomTrackBar->setTickPosition(QSlider::NoTicks);
  FZoomTrackBar->setAccessibleName(tr("Zoom"));
  connect(FZoomTrackBar, &QSlider::valueChanged, this, &TBaseForm::ZoomTrackBarChange);
  FZoomBarLayout = new QHBoxLayout(FZoomBar);
  FZoomBarLayout->setContentsMargins(0, 0, 0, 0);
  FZoomBarLayout->setSpacing(0);
  FZoomBarLayout->addWidget(FZoomInButton);
  FZoomBarLayout->addWidget(FZoomTrackBar, 1);
  FZoomBarLayout->addWidget(FZoomOutButton);
  // The zoom keys also work while the bar or its buttons have the focus.
  auto *Keys = new TZoomKeyFilter(this);
  for (QWidget *W : {static_cast<QWidget *>(FZoomTrackBar), static_cast<QWidget *>(FZoomInButton),
                     static_cast<QWidget *>(FZoomOutButton)})
    W->installEventFilter(Keys);
}

TBaseForm::~TBaseForm() = default;

void TBaseForm::FillPanel(QWidget *Panel, QWidget *Child) {
  if (!Panel->layout()) {
    auto *L = new QVBoxLayout(Panel);
    L->setContentsMargins(0, 0, 0, 0);
  }
  Child->setParent(Panel);
  Panel->layout()->addWidget(Child);
}

void TBaseForm::SetDetailMap(TDetailMapForm *Map, QWidget *Host) {
  TW_REQUIRE(FDetailMapForm == nullptr && Map != nullptr);
  FDetailMapForm = Map;
  FillPanel(Host ? Host : FDetailMapPanel, Map);
  FOverviewMapForm = new TOverviewMapForm(this);
  FillPanel(FOverviewMapPanel, FOverviewMapForm);
  FOverviewMapForm->SetDetailMapForm(Map);
  Map->SetOverviewMapForm(FOverviewMapForm);
  new TOverviewKeyboard(FOverviewMapForm, Map);
}

void TBaseForm::FormActivate() {
  if (FActivated)
    return;
  ProportionOverviewPane();
  FActivated = true;
}

void TBaseForm::ProportionOverviewPane() {
  TW_REQUIRE(FOverviewMapForm != nullptr);
  // The overview's map area takes the proportions of the whole map, within
  // bounds: a tall plan leaves the people list a third of the column (and
  // stands in the middle of a pane wider than it), and a long thin one
  // still gets a pane tall enough to aim at. The caption comes on top.
  const TMapDisplay &Whole = FOverviewMapForm->MapDisplay();
  const int Total = FLeftSplitter->height();
  const double Ratio = Whole.Width() > 0 ? std::min(Whole.Height() / Whole.Width(), 100.0) : 1;
  const int Caption = FOverviewMapForm->height() - FOverviewMapForm->ClientHeight();
  const int Proportional = Round(FOverviewMapForm->ClientWidth() * Ratio) + Caption;
  const int Height = std::max(std::min(Proportional, Total * 2 / 3), std::min(Total / 6, 96));
  FLeftSplitter->setSizes({std::max(0, Total - Height - SplitterHandle), Height});
}

void TBaseForm::OverviewMapPanelResize() {
  if (FOverviewMapForm)
    FOverviewMapForm->UpdateMap();
}

void TBaseForm::RightPanelResize() {
  if (FDetailMapForm)
    FDetailMapForm->UpdateZoomLimits();
}

void TBaseForm::ZoomTrackBarChange(int Position) {
  if (!FDetailMapForm)
    return;
  const double Fraction = double(Position) / FZoomTrackBar->maximum();
  if (FZoomAnchor)
    FDetailMapForm->ZoomAt(Fraction, *FZoomAnchor);
  else
    FDetailMapForm->ZoomTo(Fraction);
}

void TBaseForm::MoveZoomTrackBar(int Position, std::optional<QPointF> Anchor) {
  FZoomAnchor = Anchor;
  FZoomTrackBar->setValue(Position);
  FZoomAnchor.reset();
}

void TBaseForm::StepZoom(int Steps, std::optional<QPointF> Anchor) {
  if (!FDetailMapForm)
    return;
  MoveZoomTrackBar(StepPosition(FDetailMapForm->ZoomInScale(), FDetailMapForm->ZoomOutScale(),
                                FZoomTrackBar->value(), FZoomTrackBar->maximum(), Steps),
                   Anchor);
}

void TBaseForm::ZoomToScale(double Scale, QPointF Anchor) {
  if (!FDetailMapForm)
    return;
  if (const auto Position =
          PositionForScale(FDetailMapForm->ZoomInScale(), FDetailMapForm->ZoomOutScale(), Scale,
                           FZoomTrackBar->maximum()))
    MoveZoomTrackBar(*Position, Anchor);
}

void TBaseForm::ZoomToWholeMap() {
  if (!FDetailMapForm)
    return;
  // The whole map hides the scroll bars, which gives it more room than it
  // was fitted to: fit once more at the size the map settles at.
  for (int Round = 0; Round < 2; ++Round) {
    const QSize Client = FDetailMapForm->viewport()->size();
    // At its end already, the bar would not move: after a resize the scale
    // may still be another than the bar's end gives.
    if (FZoomTrackBar->value() == FZoomTrackBar->maximum())
      FDetailMapForm->ZoomTo(1);
    else
      MoveZoomTrackBar(FZoomTrackBar->maximum(), std::nullopt);
    // The scroll area shows or hides its bars in a queued call.
    QCoreApplication::sendPostedEvents(FDetailMapForm, QEvent::MetaCall);
    if (FDetailMapForm->viewport()->size() == Client)
      break;
  }
}

bool TBaseForm::ZoomKey(const QKeyEvent *E) {
  // Shift is how many keyboards type "+"; the keypad's keys are the same keys.
  const Qt::KeyboardModifiers Mods = E->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (Mods != Qt::NoModifier && Mods != Qt::ControlModifier)
    return false;
  switch (E->key()) {
  case Qt::Key_Plus:
  case Qt::Key_Equal: // "+" without Shift
    StepZoom(1);
    return true;
  case Qt::Key_Minus:
    StepZoom(-1);
    return true;
  case Qt::Key_0:
    if (Mods != Qt::ControlModifier)
      return false;
    ZoomToWholeMap();
    return true;
  default:
    return false;
  }
}

int TBaseForm::ZoomTrackBarMaximum() const { return FZoomTrackBar->maximum(); }

void TBaseForm::SetZoomTrackBarPosition(double Fraction) {
  FZoomTrackBar->setValue(BarPosition(Fraction, FZoomTrackBar->maximum()));
}
