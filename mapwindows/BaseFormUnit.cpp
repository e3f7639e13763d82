#include "mapwindows/BaseFormUnit.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>

#include "base/Assertion.h"
#include "base/Round.h"
#include "mapwindows/DetailMapFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "mapwindows/ZoomMapping.h"

void TPanel::resizeEvent(QResizeEvent *E) {
  QWidget::resizeEvent(E);
  emit Resized();
}

namespace {

constexpr int SplitterHandle = 3;

QLabel *ZoomCaption(const QString &Text, int Width, Qt::Alignment Align, QWidget *Parent) {
  auto *L = new QLabel(Text, Parent);
  L->setTextFormat(Qt::PlainText);
  QFont F = L->font();
  F.setBold(true);
  F.setPointSize(9);
  L->setFont(F);
  // The design width, or more where the desktop's font needs it.
  L->setFixedWidth(std::max(Width, L->fontMetrics().horizontalAdvance(Text) + 6));
  L->setAlignment(Align | Qt::AlignVCenter);
  return L;
}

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

  QLabel *ZoomInLabel = ZoomCaption(tr("Zoom In"), 56, Qt::AlignHCenter, FZoomBar);
  QLabel *ZoomOutLabel = ZoomCaption(tr("Zoom Out"), 64, Qt::AlignHCenter, FZoomBar);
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
  FZoomBarLayout->addWidget(ZoomInLabel);
  FZoomBarLayout->addWidget(FZoomTrackBar, 1);
  FZoomBarLayout->addWidget(ZoomOutLabel);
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
}

void TBaseForm::FormActivate() {
  if (FActivated)
    return;
  TW_REQUIRE(FOverviewMapForm != nullptr);
  // The overview pane takes the proportions of the whole map.
  const TMapDisplay &Whole = FOverviewMapForm->MapDisplay();
  const int Height = Round(FOverviewMapPanel->width() * Whole.Height() / Whole.Width());
  const int Total = FLeftSplitter->height();
  FLeftSplitter->setSizes({std::max(0, Total - Height - SplitterHandle), Height});
  FActivated = true;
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
  if (FDetailMapForm)
    FDetailMapForm->ZoomTo(double(Position) / FZoomTrackBar->maximum());
}

int TBaseForm::ZoomTrackBarMaximum() const { return FZoomTrackBar->maximum(); }

void TBaseForm::SetZoomTrackBarPosition(double Fraction) {
  FZoomTrackBar->setValue(BarPosition(Fraction, FZoomTrackBar->maximum()));
}
