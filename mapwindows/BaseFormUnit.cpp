#include "mapwindows/BaseFormUnit.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>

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

TBaseForm::TBaseForm(QWidget *Parent) : QWidget(Parent) {
  setWindowTitle(tr("(base form)"));

  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setHandleWidth(SplitterHandle);
  Splitter1->setChildrenCollapsible(false);
  auto *Whole = new QVBoxLayout(this);
  Whole->setContentsMargins(0, 0, 0, 0);
  Whole->addWidget(Splitter1);

  LeftSidePanel = new QWidget(Splitter1);
  LeftSidePanel->setMinimumWidth(100);
  Splitter2 = new QSplitter(Qt::Vertical, LeftSidePanel);
  Splitter2->setHandleWidth(SplitterHandle);
  Splitter2->setChildrenCollapsible(false);
  auto *Left = new QVBoxLayout(LeftSidePanel);
  Left->setContentsMargins(0, 0, 0, 0);
  Left->addWidget(Splitter2);

  PeopleInfoPanel = new TPanel(Splitter2);
  PeopleInfoPanel->setMinimumHeight(100);
  OverviewMapPanel = new TPanel(Splitter2);
  OverviewMapPanel->setMinimumHeight(100);
  // The people pane takes what the window gains; the overview keeps its size.
  Splitter2->setStretchFactor(0, 1);
  Splitter2->setStretchFactor(1, 0);
  connect(OverviewMapPanel, &TPanel::Resized, this, &TBaseForm::OverviewMapPanelResize);

  RightPanel = new TPanel(Splitter1);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  connect(RightPanel, &TPanel::Resized, this, &TBaseForm::RightPanelResize);
  DetailMapPanel = new TPanel(RightPanel);
  Panel1 = new QWidget(RightPanel);
  Panel1->setFixedHeight(24);
  auto *Right = new QVBoxLayout(RightPanel);
  Right->setContentsMargins(0, 0, 0, 0);
  Right->setSpacing(0);
  Right->addWidget(DetailMapPanel, 1);
  Right->addWidget(Panel1);

  ZoomInLabel = ZoomCaption(tr("Zoom In"), 56, Qt::AlignHCenter, Panel1);
  ZoomOutLabel = ZoomCaption(tr("Zoom Out"), 64, Qt::AlignHCenter, Panel1);
  ZoomTrackBar = new QSlider(Qt::Horizontal, Panel1);
  ZoomTrackBar->setRange(0, 1000);
  ZoomTrackBar->setPageStep(10);
  ZoomTrackBar->setSingleStep(1);
  ZoomTrackBar->setTickPosition(QSlider::NoTicks);
  ZoomTrackBar->setAccessibleName(tr("Zoom"));
  connect(ZoomTrackBar, &QSlider::valueChanged, this, &TBaseForm::ZoomTrackBarChange);
  FZoomBarLayout = new QHBoxLayout(Panel1);
  FZoomBarLayout->setContentsMargins(0, 0, 0, 0);
  FZoomBarLayout->setSpacing(0);
  FZoomBarLayout->addWidget(ZoomInLabel);
  FZoomBarLayout->addWidget(ZoomTrackBar, 1);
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

void TBaseForm::FormActivate() {
  if (FActivated)
    return;
  OverviewMapForm = new TOverviewMapForm(this);
  OverviewMapForm->BaseForm = this;
  FillPanel(OverviewMapPanel, OverviewMapForm);

  // The overview pane takes the proportions of the whole map.
  const TMapDisplay &Whole = OverviewMapForm->MapDisplay();
  const int Height = Round(OverviewMapPanel->width() * Whole.Height() / Whole.Width());
  const int Total = Splitter2->height();
  Splitter2->setSizes({std::max(0, Total - Height - SplitterHandle), Height});

  FillPanel(DetailMapHost, DetailMapForm);
  OverviewMapForm->DetailMapForm = DetailMapForm;
  DetailMapForm->OverviewMapForm = OverviewMapForm;
  FActivated = true;
}

void TBaseForm::OverviewMapPanelResize() {
  if (OverviewMapForm)
    OverviewMapForm->UpdateMap();
}

void TBaseForm::RightPanelResize() {
  if (DetailMapForm)
    DetailMapForm->UpdateZoomLimits();
}

void TBaseForm::ZoomTrackBarChange(int Position) {
  if (DetailMapForm)
    DetailMapForm->ZoomTo(double(Position) / ZoomTrackBar->maximum());
}

void TBaseForm::SetZoomTrackBarPosition(double Fraction) {
  ZoomTrackBar->setValue(BarPosition(Fraction, ZoomTrackBar->maximum()));
}
