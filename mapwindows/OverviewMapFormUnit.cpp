#include "mapwindows/OverviewMapFormUnit.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "base/Round.h"
#include "records/DBUnit.h"
#include "mapwindows/BaseFormUnit.h"
#include "mapwindows/DetailMapFormUnit.h"

TOverviewMapForm::TOverviewMapForm(QWidget *Owner) : TMapPane(Owner) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetCaption(tr("Cemetery Map"));
  FMapDisplay = std::make_unique<TMapDisplay>(&WindowCanvas(), ScreenPixelsPerInch());
}

TOverviewMapForm::~TOverviewMapForm() = default;

void TOverviewMapForm::FitMapToWindow() {
  if (ClientWidth() > 0 && ClientHeight() > 0)
    FMapDisplay->SetScale(FMapDisplay->FitScale(ClientWidth(), ClientHeight()));
}

void TOverviewMapForm::UpdateMap() {
  FitMapToWindow();
  FGroundLayer = QImage();
  viewport()->update();
}

TRect TOverviewMapForm::WholeMapView() const {
  const int Left = Round(FMapDisplay->MinX()), Top = Round(FMapDisplay->MinY());
  return {Left, Top, Left + ClientWidth(), Top + ClientHeight()};
}

void TOverviewMapForm::FormResize() {
  FitMapToWindow();
  FGroundLayer = QImage();
  const int CW = ClientWidth(), CH = ClientHeight();
  if (CW <= 0 || CH <= 0) {
    FStoneBitmap = QImage();
    return;
  }
  const QColor Ground = ToQColor(Color());
  FStoneBitmap = QImage(CW, CH, QImage::Format_ARGB32);
  // Measure text in the layer as on the window.
  const int DotsPerMeter = Round(ScreenPixelsPerInch() / 0.0254);
  FStoneBitmap.setDotsPerMeterX(DotsPerMeter);
  FStoneBitmap.setDotsPerMeterY(DotsPerMeter);
  FStoneBitmap.fill(Ground);
  {
    TCanvas Layer(&FStoneBitmap);
    Layer.Begin();
    FMapDisplay->Canvas = &Layer;
    FMapDisplay->DrawStones(WholeMapView(), clBlack, Color(), false);
    Layer.End();
    FMapDisplay->Canvas = &WindowCanvas();
  }
  // The window's colour is the layer's transparent colour.
  const QRgb Key = Ground.rgb();
  for (int Y = 0; Y < CH; ++Y) {
    QRgb *Line = reinterpret_cast<QRgb *>(FStoneBitmap.scanLine(Y));
    for (int X = 0; X < CW; ++X)
      if (Line[X] == Key)
        Line[X] = 0;
  }
  viewport()->update();
}

void TOverviewMapForm::UpdateGroundLayer() {
  const QSize Size = viewport()->size();
  const bool Highlights = BaseForm && BaseForm->ShowHighlights();
  if (Size.isEmpty() ||
      (FGroundLayer.size() == Size && FGroundColor == Color() && FGroundHighlights == Highlights &&
       std::equal(FGroundStates.begin(), FGroundStates.end(), PersonListState)))
    return;
  FGroundStates.assign(PersonListState, PersonListState + PersonCount);
  FGroundColor = Color();
  FGroundHighlights = Highlights;
  FGroundLayer = QImage(Size, QImage::Format_RGB32);
  const int DotsPerMeter = Round(ScreenPixelsPerInch() / 0.0254);
  FGroundLayer.setDotsPerMeterX(DotsPerMeter);
  FGroundLayer.setDotsPerMeterY(DotsPerMeter);
  FGroundLayer.fill(ToQColor(FGroundColor));
  TCanvas Layer(&FGroundLayer);
  Layer.Begin();
  FMapDisplay->Canvas = &Layer;
  const TRect V = WholeMapView();
  FMapDisplay->DrawLandmarks(V);
  if (Highlights)
    FMapDisplay->DrawHighlights(V, clYellow, clListedYellow);
  Layer.End();
  FMapDisplay->Canvas = &WindowCanvas();
}

void TOverviewMapForm::paintEvent(QPaintEvent *) {
  UpdateGroundLayer();
  QPainter P(viewport());
  P.drawImage(0, 0, FGroundLayer);
  WindowCanvas().Attach(&P);
  FMapDisplay->Canvas = &WindowCanvas();
  if (DetailMapForm) {
    const TColor Kept = WindowCanvas().BrushColor();
    WindowCanvas().SetBrushColor(clWhite);
    const TRect R = GetDetailAreaRect();
    WindowCanvas().Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    WindowCanvas().SetBrushColor(Kept);
  }
  WindowCanvas().End();
  // The stone layer lies over everything.
  P.drawImage(0, 0, FStoneBitmap);
}

TRect TOverviewMapForm::GetDetailAreaRect() const {
  if (!DetailMapForm)
    return {};
  const TDetailArea A = DetailMapForm->GetDetailArea();
  const double W = FMapDisplay->Width(), H = FMapDisplay->Height();
  return {Round(W * (A.CenterX - A.Width / 2)), Round(H * (A.CenterY - A.Height / 2)),
          Round(W * (A.CenterX + A.Width / 2)), Round(H * (A.CenterY + A.Height / 2))};
}

void TOverviewMapForm::MoveDetailArea(int X, int Y) {
  TDetailArea A = DetailMapForm->GetDetailArea();
  A.CenterX += (X - FLastX) / FMapDisplay->Width();
  A.CenterY += (Y - FLastY) / FMapDisplay->Height();
  DetailMapForm->SetDetailArea(A);
}

bool TOverviewMapForm::viewportEvent(QEvent *E) {
  const bool Done = TMapPane::viewportEvent(E);
  if (E->type() == QEvent::Resize)
    FormResize();
  return Done;
}

void TOverviewMapForm::mousePressEvent(QMouseEvent *E) {
  if (!DetailMapForm)
    return;
  const QPoint At = E->position().toPoint();
  const TRect R = GetDetailAreaRect();
  if (At.x() >= R.Left && At.x() <= R.Right && At.y() >= R.Top && At.y() <= R.Bottom)
    BeginDrag(At);
}

void TOverviewMapForm::mouseMoveEvent(QMouseEvent *E) {
  if (!DragStep(E))
    return;
  const QPoint At = E->position().toPoint();
  MoveDetailArea(At.x(), At.y());
  FLastX = At.x();
  FLastY = At.y();
}

void TOverviewMapForm::mouseReleaseEvent(QMouseEvent *E) {
  if (!Dragging())
    return;
  const QPoint At = E->position().toPoint();
  EndDrag();
  MoveDetailArea(At.x(), At.y());
}
