/*
 * Draws the whole cemetery as two kept images with the detail map's white rectangle between them:
 * landmarks and highlights beneath, stones on top. A resize or a change of the list marks, drops
 * or leaves the images and asks for a repaint; paintEvent then brings both up to date before it
 * composes them. Mouse presses and drags become a new centre for the detail map's area, which goes
 * to the detail map and is read back from it, so the rectangle shows what that map accepted.
 */
#include "mapwindows/OverviewMapFormUnit.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "base/Round.h"
#include "peoplelist/PeopleList.h"
#include "mapwindows/BaseFormUnit.h"
#include "mapwindows/DetailMapFormUnit.h"

TOverviewMapForm::TOverviewMapForm(TBaseForm *ABaseForm) : TMapPane(ABaseForm), FBaseForm(ABaseForm) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetCaption(tr("Cemetery Map"));
  FMapDisplay = std::make_unique<TMapDisplay>(FBaseForm->PeopleList().Records(), WindowCanvas(),
                                              ScreenPixelsPerInch());
  connect(&FBaseForm->PeopleList(), &TPeopleList::Changed, this, &TOverviewMapForm::ListChanged);
  connect(&FBaseForm->PeopleList(), &TPeopleList::RecordsReplaced, this,
          &TOverviewMapForm::ReplaceRecords);
}

// The display is built over the records it was given, so a replaced list needs a new one. What was
// drawn from the old one goes with it, and the scale is worked out again from the window's size.
void TOverviewMapForm::ReplaceRecords() {
  FMapDisplay = std::make_unique<TMapDisplay>(FBaseForm->PeopleList().Records(), WindowCanvas(),
                                              ScreenPixelsPerInch());
  FStonesStale = true;
  FGroundLayer = QImage();
  FGroundSeen = 0;
  FitMapToWindow();
  viewport()->update();
}

TOverviewMapForm::~TOverviewMapForm() = default;

void TOverviewMapForm::FitMapToWindow() {
  // A pane not laid out yet can have no width or height; the scale then stays as it is until a
  // resize brings a usable size.
  if (ClientWidth() > 0 && ClientHeight() > 0)
    FMapDisplay->SetScale(FMapDisplay->WholeFitScale(ClientWidth(), ClientHeight()));
}

void TOverviewMapForm::ListChanged() {
  // The layer is mended at the paint, where the changed graves lie.
  viewport()->update();
}

void TOverviewMapForm::UpdateMap() {
  FitMapToWindow();
  FGroundLayer = QImage();
  viewport()->update();
}

// The view, the white rectangle and the mouse take their offset from this one place, so what is
// drawn and what is clicked agree.
QPoint TOverviewMapForm::MapCorner() const {
  return {CentringMargin(ClientWidth(), FMapDisplay->Width()),
          CentringMargin(ClientHeight(), FMapDisplay->Height())};
}

TMapView TOverviewMapForm::View() const {
  const QPoint Corner = MapCorner();
  // Shifts the view's origin so that the map's edge falls on the corner: with MinX at 50 and a
  // corner at x = 20 the view starts at 30, and map point 50 shows at client x = 20.
  return FMapDisplay->View(
      {Round(FMapDisplay->MinX()) - Corner.x(), Round(FMapDisplay->MinY()) - Corner.y()},
      ClientWidth(), ClientHeight());
}

QImage TOverviewMapForm::NewLayer(QImage::Format Format) const {
  const qreal Ratio = viewport()->devicePixelRatioF();
  // The size is in device pixels, 600 x 450 for a 400 x 300 viewport at a ratio of 1.5; once the
  // ratio is set, painting on the layer is in client pixels again.
  QImage Layer(viewport()->size() * Ratio, Format);
  Layer.setDevicePixelRatio(Ratio);
  // Dots per inch turned into dots per metre, 3780 for 96. Qt sizes point fonts by the image's own
  // resolution, so without this text would come out at another size than in the window.
  const int DotsPerMeter = Round(ScreenPixelsPerInch() / 0.0254);
  Layer.setDotsPerMeterX(DotsPerMeter);
  Layer.setDotsPerMeterY(DotsPerMeter);
  return Layer;
}

void TOverviewMapForm::FormResize() {
  FitMapToWindow();
  FGroundLayer = QImage();
  FStoneBitmap = QImage();
  FStonesStale = true;
  viewport()->update();
}

void TOverviewMapForm::UpdateStoneLayer() {
  if (!FStonesStale)
    return;
  // Cleared before the size is tested: for an empty pane a null image counts as up to date, and
  // the next resize raises the flag again.
  FStonesStale = false;
  const int CW = ClientWidth(), CH = ClientHeight();
  if (CW <= 0 || CH <= 0) {
    FStoneBitmap = QImage();
    return;
  }
  const QColor Ground = ToQColor(Color());
  // Premultiplied, as the screen's pixels are: a plain copy where it is
  // drawn, rather than a blend Qt's thread pool does.
  FStoneBitmap = NewLayer(QImage::Format_ARGB32_Premultiplied);
  FStoneBitmap.fill(Ground);
  {
    // The canvas is ended and gone before the pixels below are read and changed directly.
    TCanvas Layer(&FStoneBitmap);
    Layer.Begin();
    FMapDisplay->DrawStones(Layer, WholeMapView(), clBlack, Color(), false);
    Layer.End();
  }
  // The window's colour is the layer's transparent colour.
  const QRgb Key = Ground.rgb();
  // Goes by device pixels, not client pixels. An opaque colour has the same value premultiplied or
  // not, so the comparison is exact; a pixel mixed from ink and ground differs from the key and
  // stays opaque.
  for (int Y = 0; Y < FStoneBitmap.height(); ++Y) {
    QRgb *Line = reinterpret_cast<QRgb *>(FStoneBitmap.scanLine(Y));
    for (int X = 0; X < FStoneBitmap.width(); ++X)
      if (Line[X] == Key)
        Line[X] = 0;
  }
}

void TOverviewMapForm::UpdateGroundLayer() {
  const QSize Size = viewport()->size();
  const bool Highlights = FBaseForm->ShowHighlights();
  if (Size.isEmpty())
    return;
  // The states tell which graves changed since the layer was last brought up to date. When they
  // can't, Mendable is false and a layer with highlights is drawn whole.
  const TListStates &States = FBaseForm->PeopleList().States();
  const bool Kept = !FGroundLayer.isNull() && FGroundLayer.deviceIndependentSize().toSize() == Size &&
                    FGroundLayer.devicePixelRatio() == viewport()->devicePixelRatioF() &&
                    FGroundColor == Color() && FGroundHighlights == Highlights;
  // Whether or not the layer is kept, it shows the list as it is now.
  const bool Mendable = States.StonesChangedSince(FGroundSeen, FChangedStones);
  if (Kept && (!Highlights || Mendable)) {
    // Landmarks don't depend on the people list, so without highlights a kept layer stands
    // whatever changed there.
    if (!Highlights)
      return;
    // Each changed grave's circle, drawn again with whatever else lies there.
    const TRect V = WholeMapView();
    for (int Stone : FChangedStones) {
      const TRect &C = FMapDisplay->StoneShape(Stone).Circle;
      // From map to client pixels, with 2 pixels more about the circle: for V.Left = 100 a circle
      // from 130 to 150 gives 28 to 52.
      MendGroundLayer({C.Left - V.Left - 2, C.Top - V.Top - 2, C.Right - V.Left + 2,
                       C.Bottom - V.Top + 2});
    }
    return;
  }
  // Colour and wish are noted for the next paint's test of whether the layer can be kept.
  FGroundColor = Color();
  FGroundHighlights = Highlights;
  FGroundLayer = NewLayer(QImage::Format_RGB32);
  FGroundLayer.fill(ToQColor(FGroundColor));
  TCanvas Layer(&FGroundLayer);
  Layer.Begin();
  const TRect V = WholeMapView();
  FMapDisplay->DrawLandmarks(Layer, V);
  if (Highlights)
    FMapDisplay->DrawHighlights(Layer, V, FBaseForm->PeopleList().States(), clYellow,
                                clListedYellow);
  Layer.End();
}

// Erases R to the ground colour, then draws in the full layer's order, landmarks before
// highlights. The canvas is attached to the clipped painter, so landmarks reaching beyond R leave
// the pixels outside it alone.
void TOverviewMapForm::MendGroundLayer(const TRect &R) {
  const QRect Area(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  QPainter P(&FGroundLayer);
  P.setClipRect(Area);
  P.fillRect(Area, ToQColor(FGroundColor));
  TCanvas Layer(&FGroundLayer);
  Layer.Attach(&P);
  const TRect V = WholeMapView();
  // The same rectangle back in map coordinates, for DrawHighlights: client 28 to 52 with V.Left =
  // 100 becomes 128 to 152.
  const TRect Clip = {V.Left + R.Left, V.Top + R.Top, V.Left + R.Right, V.Top + R.Bottom};
  FMapDisplay->DrawLandmarks(Layer, V);
  FMapDisplay->DrawHighlights(Layer, V, FBaseForm->PeopleList().States(), clYellow,
                              clListedYellow, 0, &Clip);
  Layer.End();
}

void TOverviewMapForm::paintEvent(QPaintEvent *) {
  UpdateGroundLayer();
  UpdateStoneLayer();
  QPainter P(viewport());
  P.drawImage(0, 0, FGroundLayer);
  WindowCanvas().Attach(&P);
  if (FDetailMapForm) {
    // The window's canvas outlives this paint and is shared with the map display, so its brush
    // colour is put back afterwards.
    const TColor Kept = WindowCanvas().BrushColor();
    WindowCanvas().SetBrushColor(clWhite);
    const TRect R = GetDetailAreaRect();
    WindowCanvas().Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    WindowCanvas().SetBrushColor(Kept);
  }
  WindowCanvas().End();
  // The stone layer lies over everything.
  P.drawImage(0, 0, FStoneBitmap);
  // But the keyboard's focus frame, while the map has the focus.
  if (hasFocus()) {
    P.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    P.setBrush(Qt::NoBrush);
    // The 2 pixel pen lies half on either side of its line, so the line runs 1 pixel inside the
    // edge and the frame fills the outermost 2 pixels without being cut.
    P.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
  }
}

TRect TOverviewMapForm::GetDetailAreaRect() const {
  if (!FDetailMapForm)
    return {};
  const QPoint Corner = MapCorner();
  return AreaRect(FDetailMapForm->GetDetailArea(), FMapDisplay->Width(), FMapDisplay->Height(),
                  Corner.x(), Corner.y());
}

// Needs a detail map, and FLastX and FLastY at the pointer's last place. The step is turned into a
// share of the map: 30 pixels on a map 600 wide move the centre by 0.05.
void TOverviewMapForm::MoveDetailArea(int X, int Y) {
  TDetailArea A = FDetailMapForm->GetDetailArea();
  A.CenterX += (X - FLastX) / FMapDisplay->Width();
  A.CenterY += (Y - FLastY) / FMapDisplay->Height();
  FDetailMapForm->SetDetailArea(A);
}

bool TOverviewMapForm::viewportEvent(QEvent *E) {
  // The base class handles the event first; its result is returned whatever the resize does here.
  const bool Done = TMapPane::viewportEvent(E);
  if (E->type() == QEvent::Resize)
    FormResize();
  return Done;
}

void TOverviewMapForm::mousePressEvent(QMouseEvent *E) {
  // Without a detail map no drag begins, which is what lets the move and release handlers use it
  // untested.
  if (!FDetailMapForm)
    return;
  const QPoint At = E->position().toPoint();
  const TRect R = GetDetailAreaRect();
  if (At.x() < R.Left || At.x() > R.Right || At.y() < R.Top || At.y() > R.Bottom) {
    // Elsewhere the rectangle comes to the press first (as far as the detail
    // map's scroll range lets it), then follows the pointer from there.
    TDetailArea A = FDetailMapForm->GetDetailArea();
    // The press as a share of the map's width: at x = 320, with the corner at 20 and a map 600
    // wide, the centre becomes 0.5.
    A.CenterX = (At.x() - MapCorner().x()) / FMapDisplay->Width();
    A.CenterY = (At.y() - MapCorner().y()) / FMapDisplay->Height();
    FDetailMapForm->SetDetailArea(A);
  }
  BeginDrag(At);
}

void TOverviewMapForm::mouseMoveEvent(QMouseEvent *E) {
  if (!DragStep(E))
    return;
  const QPoint At = E->position().toPoint();
  MoveDetailArea(At.x(), At.y());
  // Moved on after each step, or the next one would count this distance again.
  FLastX = At.x();
  FLastY = At.y();
}

void TOverviewMapForm::mouseReleaseEvent(QMouseEvent *E) {
  if (!Dragging())
    return;
  const QPoint At = E->position().toPoint();
  // The way from the last move event to the release still counts, so one more step follows the end
  // of the drag.
  EndDrag();
  MoveDetailArea(At.x(), At.y());
}
