#include "mapwindows/DetailMapFormUnit.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "base/Assertion.h"
#include "base/Round.h"
#include "peoplelist/PeopleList.h"
#include "mapwindows/BaseFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"
#include "mapwindows/ZoomMapping.h"

TDetailMapForm::TDetailMapForm(TBaseForm *ABaseForm) : TMapPane(ABaseForm), FBaseForm(ABaseForm) {
  FMapDisplay = std::make_unique<TMapDisplay>(FBaseForm->PeopleList().Records(), WindowCanvas(),
                                              ScreenPixelsPerInch());
  connect(&FBaseForm->PeopleList(), &TPeopleList::Changed, this, &TDetailMapForm::ListChanged);
  connect(&FBaseForm->PeopleList(), &TPeopleList::RecordsReplaced, this,
          &TDetailMapForm::ReplaceRecords);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  UpdateScrollRanges();
}

TDetailMapForm::~TDetailMapForm() = default;

void TDetailMapForm::ReplaceRecords() {
  // The same part of the plan, as fractions of it, on the new records' map.
  const TDetailArea Area = GetDetailArea();
  FMapDisplay = std::make_unique<TMapDisplay>(FBaseForm->PeopleList().Records(), WindowCanvas(),
                                              ScreenPixelsPerInch());
  FLayers.Drop();
  FListSeen = 0;
  FKeptGround.reset();
  FPinchScale.reset();
  FWheelRest = 0;
  RecordsReplaced();
  UpdateScrollRanges();
  UpdateZoomLimits();
  SetDetailArea(Area);
  viewport()->update();
}

int TDetailMapForm::HPos() const { return horizontalScrollBar()->value(); }
int TDetailMapForm::VPos() const { return verticalScrollBar()->value(); }

TPoint TDetailMapForm::Origin() const {
  return {Round(FMapDisplay->MinX()) + HPos() - CentringMargin(ClientWidth(), FMapDisplay->Width()),
          Round(FMapDisplay->MinY()) + VPos() -
              CentringMargin(ClientHeight(), FMapDisplay->Height())};
}

TMapView TDetailMapForm::View() const {
  return FMapDisplay->View(Origin(), ClientWidth(), ClientHeight());
}

TDetailArea TDetailMapForm::GetDetailArea() const {
  return ViewArea(HPos(), VPos(), ClientWidth(), ClientHeight(), FMapDisplay->Width(),
                  FMapDisplay->Height());
}

void TDetailMapForm::SetDetailArea(const TDetailArea &A) {
  // A new scale may show or hide a scroll bar, which changes the client
  // size the area was fitted to: fit once more at the settled size.
  for (int Round = 0; Round < 2; ++Round) {
    const QSize Client = viewport()->size();
    if (!FitDetailArea(A))
      return;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (viewport()->size() == Client)
      break;
  }
  UpdateZoomLimits();
  ViewChanged();
}

bool TDetailMapForm::FitDetailArea(const TDetailArea &A) {
  const int CW = ClientWidth(), CH = ClientHeight();
  const auto Factor = [&] {
    return std::min(CW / (FMapDisplay->Width() * A.Width), CH / (FMapDisplay->Height() * A.Height));
  };
  double F = Factor();
  // A window squeezed to nothing, or an empty area, gives no scale to take.
  if (!(std::isfinite(F) && F > 0 && std::isfinite(A.CenterX) && std::isfinite(A.CenterY)))
    return false;
  FRelayout = true;
  // An area of the window's own size (the overview's drag) keeps the scale
  // exactly, rather than laying out again at a scale off by a rounding.
  if (std::abs(F - 1) > 1e-9) {
    // Names keep their size in pixels as the map scales: where they reach
    // the map's edge its size does not follow the scale, and a fit from the
    // layout in use would come out otherwise from each scale the view came
    // from. Fitted from one scale, and again at the size each step gives,
    // the same area comes out the same.
    FMapDisplay->SetScale(1);
    F = Factor();
    for (int Step = 0; Step < 12 && std::isfinite(F) && F > 0 && std::abs(F - 1) > 1e-9; ++Step) {
      FMapDisplay->SetScale(F * FMapDisplay->Scale());
      F = Factor();
    }
  }
  UpdateScrollRanges();
  SetPositions(Round(Round(FMapDisplay->Width()) * A.CenterX - CW / 2.0),
               Round(Round(FMapDisplay->Height()) * A.CenterY - CH / 2.0));
  FRelayout = false;
  return true;
}

void TDetailMapForm::UpdateZoomLimits() {
  const int CW = ClientWidth(), CH = ClientHeight();
  // With no client area there are no limits to take; keep the old ones.
  if (CW <= 0 || CH <= 0)
    return;
  FZoomOutScale = FMapDisplay->WholeFitScale(CW, CH);
  FZoomInScale = FMapDisplay->CloseUpScale(CW);
  FUpdatingZoomTrackBar = true;
  if (const auto Fraction = FractionForScale(FZoomInScale, FZoomOutScale, FMapDisplay->Scale()))
    FBaseForm->SetZoomTrackBarPosition(*Fraction);
  FUpdatingZoomTrackBar = false;
}

void TDetailMapForm::ZoomTo(double Fraction) {
  if (FUpdatingZoomTrackBar)
    return;
  const double New = ScaleForFraction(FZoomInScale, FZoomOutScale, Fraction);
  if (!(std::isfinite(New) && New > 0)) // no limits yet
    return;
  // The ground under the view's centre, in map pixels at scale 1 (the
  // origin counts the margin of a map smaller than the view), stays there:
  // the map's edges need not scale with it, as names keep their size.
  const int CW = ClientWidth(), CH = ClientHeight();
  const double Old = FMapDisplay->Scale();
  const QPointF Ground((Origin().X + CW / 2.0) / Old, (Origin().Y + CH / 2.0) / Old);
  const TMapView Before = View();
  FRelayout = true;
  FMapDisplay->SetScale(New);
  UpdateScrollRanges();
  SetPositions(Round(Ground.x() * New - Round(FMapDisplay->MinX()) - CW / 2.0),
               Round(Ground.y() * New - Round(FMapDisplay->MinY()) - CH / 2.0));
  FRelayout = false;
  Zoomed(Before);
  ViewChanged();
}

void TDetailMapForm::ZoomAt(double Fraction, QPointF At) {
  if (FUpdatingZoomTrackBar)
    return;
  const double New = ScaleForFraction(FZoomInScale, FZoomOutScale, Fraction);
  if (!(std::isfinite(New) && New > 0)) // no limits yet
    return;
  // The ground under At, in map pixels at scale 1 (map pixels scale with
  // the map: there is no translation). Zooming again at the same point of a
  // view this left unchanged keeps the ground of the first zoom: whole
  // scroll positions would otherwise let each step's rounding add up.
  const double Old = FMapDisplay->Scale();
  if (!(FKeptGround && FKeptGround->At == At && FKeptGround->HPos == HPos() &&
        FKeptGround->VPos == VPos() && FKeptGround->Scale == Old))
    FKeptGround = TKeptGround{At, {(Origin().X + At.x()) / Old, (Origin().Y + At.y()) / Old}};
  const QPointF Ground = FKeptGround->Ground;
  const TMapView Before = View();
  FRelayout = true;
  FMapDisplay->SetScale(New);
  UpdateScrollRanges();
  // Where the map is smaller than the view there is no range to scroll:
  // the positions then stay 0 and the map stands in the middle.
  SetPositions(Round(Ground.x() * New - Round(FMapDisplay->MinX()) - At.x()),
               Round(Ground.y() * New - Round(FMapDisplay->MinY()) - At.y()));
  FRelayout = false;
  FKeptGround->HPos = HPos();
  FKeptGround->VPos = VPos();
  FKeptGround->Scale = New;
  Zoomed(Before);
  ViewChanged();
}

void TDetailMapForm::CenterOnStone(int StoneIndex) {
  TW_REQUIRE(StoneIndex >= 0 && StoneIndex < FMapDisplay->Records().StoneCount());
  const TStoneShape &S = FMapDisplay->StoneShape(StoneIndex);
  // Halves truncate towards zero.
  SetPositions(S.Corners[0].X - Round(FMapDisplay->MinX()) - ClientWidth() / 2,
               S.Corners[1].Y - Round(FMapDisplay->MinY()) - ClientHeight() / 2);
}

void TDetailMapForm::CenterOnPoint(double CenterX, double CenterY) {
  SetPositions(Round(Round(FMapDisplay->Width()) * CenterX - ClientWidth() / 2.0),
               Round(Round(FMapDisplay->Height()) * CenterY - ClientHeight() / 2.0));
}

void TDetailMapForm::ZoomInToShowLabels() {
  // No limits yet (no client area so far): nothing to zoom between.
  if (FMapDisplay->LabelsFit() || !(FZoomInScale > 0 && FZoomOutScale > 0))
    return;
  const int Max = FBaseForm->ZoomTrackBarMaximum();
  const double Kept = FMapDisplay->Scale();
  const auto Fits = [&](int Position) {
    FMapDisplay->SetScale(ScaleForFraction(FZoomInScale, FZoomOutScale, double(Position) / Max));
    return FMapDisplay->LabelsFit();
  };
  // Labels fit from "Zoom In" up to some position: the last one, by halves
  // (Max + 1 stands for "beyond"; position 0 is taken even if they never fit).
  int Lo = 0, Hi = Max + 1;
  while (Hi - Lo > 1) {
    const int Mid = (Lo + Hi) / 2;
    (Fits(Mid) ? Lo : Hi) = Mid;
  }
  FMapDisplay->SetScale(Kept);
  ZoomToFraction(double(Lo) / Max);
}

void TDetailMapForm::ZoomToFraction(double Fraction) {
  // The bar moves without zooming; the zoom keeps the view's middle.
  FUpdatingZoomTrackBar = true;
  FBaseForm->SetZoomTrackBarPosition(Fraction);
  FUpdatingZoomTrackBar = false;
  ZoomTo(Fraction);
}

void TDetailMapForm::UpdateScrollRanges() {
  const int CW = ClientWidth(), CH = ClientHeight();
  QScrollBar *HBar = horizontalScrollBar(), *VBar = verticalScrollBar();
  HBar->setRange(0, std::max(0, Round(FMapDisplay->Width()) - CW));
  HBar->setPageStep(std::max(1, CW));
  VBar->setRange(0, std::max(0, Round(FMapDisplay->Height()) - CH));
  VBar->setPageStep(std::max(1, CH));
}

void TDetailMapForm::SetPositions(int H, int V) {
  horizontalScrollBar()->setValue(H);
  verticalScrollBar()->setValue(V);
}

void TDetailMapForm::ViewChanged() {
  viewport()->update();
  // The overview's rectangle is read from this window: repaint it in the
  // same event turn, so both show the same frame.
  if (FOverviewMapForm)
    FOverviewMapForm->viewport()->update();
}

void TDetailMapForm::ListChanged() {
  // Only the highlights follow the list: a few changed graves repaint their
  // circles alone, which a large view would otherwise draw whole.
  constexpr size_t MostCircles = 64;
  const bool Few = FBaseForm->PeopleList().States().StonesChangedSince(FListSeen, FChangedStones) &&
                   FChangedStones.size() <= MostCircles;
  if (!Few || !FBaseForm->ShowHighlights()) {
    viewport()->update();
    return;
  }
  const TMapView V = View();
  for (int Stone : FChangedStones) {
    const TRect C = FMapDisplay->StoneShape(Stone).Circle;
    viewport()->update(QRect(C.Left - V.Origin.X - 2, C.Top - V.Origin.Y - 2,
                             C.Right - C.Left + 4, C.Bottom - C.Top + 4));
  }
}

void TDetailMapForm::scrollContentsBy(int DX, int DY) {
  if (FRelayout)
    return; // the whole view is repainted afterwards
  // Move the pixels; only the uncovered strip is painted.
  ScrollViewport(DX, DY);
  if (FOverviewMapForm)
    FOverviewMapForm->viewport()->update();
}

void TDetailMapForm::ScrollViewport(int DX, int DY) { viewport()->scroll(DX, DY); }

bool TDetailMapForm::viewportEvent(QEvent *E) {
  if (E->type() == QEvent::NativeGesture) {
    const auto *G = static_cast<QNativeGestureEvent *>(E);
    if (G->gestureType() == Qt::ZoomNativeGesture || G->gestureType() == Qt::BeginNativeGesture ||
        G->gestureType() == Qt::EndNativeGesture) {
      Pinch(G);
      return true;
    }
  }
  const bool Done = TMapPane::viewportEvent(E);
  if (E->type() == QEvent::Resize) {
    // The client size decides the ranges and the zoom limits; the scale
    // and the positions (as far as the ranges allow) stay.
    UpdateScrollRanges();
    UpdateZoomLimits();
    if (FOverviewMapForm)
      FOverviewMapForm->viewport()->update();
  }
  return Done;
}

void TDetailMapForm::paintEvent(QPaintEvent *E) {
  QPainter P(viewport());
  const TMapView V = View();
  const QRect R = E->rect();
  const TRect Clip = {V.Origin.X + R.left(), V.Origin.Y + R.top(), V.Origin.X + R.right() + 1,
                      V.Origin.Y + R.bottom() + 1};
  const TListStates *Highlights =
      FBaseForm->ShowHighlights() ? &FBaseForm->PeopleList().States() : nullptr;
  // Without labels the layers give the same pixels as drawing.
  if (!FMapDisplay->LabelsFit() && viewport()->devicePixelRatioF() == 1 &&
      TMapLayers::Worth(FMapDisplay->Width(), FMapDisplay->Height(), V.Width, V.Height)) {
    // The layers cover the view too where it is larger than the map.
    const int Left = Round(FMapDisplay->MinX()) - CentringMargin(V.Width, FMapDisplay->Width()),
              Top = Round(FMapDisplay->MinY()) - CentringMargin(V.Height, FMapDisplay->Height());
    FLayers.Update(*FMapDisplay,
                   {Left, Top, Left + std::max(Round(FMapDisplay->Width()), V.Width),
                    Top + std::max(Round(FMapDisplay->Height()), V.Height)},
                   Color(), Highlights);
    FLayers.Paint(P, WindowCanvas(), *FMapDisplay, V, R, Highlights);
    return;
  }
  FLayers.Drop();
  P.fillRect(R, ToQColor(Color()));
  WindowCanvas().Attach(&P);
  // The whole client area is the view; the paint region clips it, so
  // circles and labels reaching into a strip from outside are drawn, and
  // what lies wholly outside the region is passed over.
  FMapDisplay->PaintView(WindowCanvas(), V, Highlights, Color(), &Clip);
  WindowCanvas().End();
}

void TDetailMapForm::mousePressEvent(QMouseEvent *E) { BeginDrag(E->position().toPoint()); }

void TDetailMapForm::mouseMoveEvent(QMouseEvent *E) {
  if (!DragStep(E))
    return;
  const QPoint At = E->position().toPoint();
  SetPositions(HPos() + FLastX - At.x(), VPos() + FLastY - At.y());
  FLastX = At.x();
  FLastY = At.y();
}

void TDetailMapForm::mouseReleaseEvent(QMouseEvent *E) {
  const QPoint At = E->position().toPoint();
  EndDrag();
  FLastX = At.x();
  FLastY = At.y();
}

void TDetailMapForm::wheelEvent(QWheelEvent *E) {
  if (!(E->modifiers() & Qt::ControlModifier)) {
    TMapPane::wheelEvent(E);
    return;
  }
  E->accept();
  const int Delta = E->angleDelta().y();
  if (Delta == 0)
    return;
  if ((Delta > 0) != (FWheelRest > 0))
    FWheelRest = 0; // turned back: start afresh
  FWheelRest += Delta;
  // A notch of a common wheel is 120; turned away from the user, it zooms in.
  const int Steps = FWheelRest / 120;
  FWheelRest -= Steps * 120;
  if (Steps != 0)
    FBaseForm->StepZoom(Steps, E->position());
}

void TDetailMapForm::Pinch(const QNativeGestureEvent *E) {
  if (E->gestureType() != Qt::ZoomNativeGesture) {
    FPinchScale.reset();
    return;
  }
  // The value is the growth since the last event: 0.1 for 10% larger. A
  // scale changed by other means since the last step starts afresh.
  const double From =
      FPinchScale && FPinchShown == FMapDisplay->Scale() ? *FPinchScale : FMapDisplay->Scale();
  const double To = std::clamp(From * (1 + E->value()), std::min(FZoomInScale, FZoomOutScale),
                               std::max(FZoomInScale, FZoomOutScale));
  if (!(std::isfinite(To) && To > 0))
    return;
  FPinchScale = To;
  FBaseForm->ZoomToScale(To, E->position());
  FPinchShown = FMapDisplay->Scale();
}

void TDetailMapForm::keyPressEvent(QKeyEvent *E) {
  if (FBaseForm->ZoomKey(E))
    return;
  TMapPane::keyPressEvent(E);
}
