#include "mapwindows/MapLayers.h"

#include <algorithm>

#include <QPainter>

namespace {

// Two pictures of this many client areas at most.
constexpr double MostClientAreas = 3;

} // namespace

bool TMapLayers::Worth(double Width, double Height, int ClientWidth, int ClientHeight) {
  // The pictures cover the client area too where the map is narrower.
  return ClientWidth > 0 && ClientHeight > 0 &&
         (std::max<double>(Width, ClientWidth) + 2) * (std::max<double>(Height, ClientHeight) + 2) <=
             MostClientAreas * ClientWidth * ClientHeight;
}

void TMapLayers::Drop() {
  FGround = QImage();
  FStones = QImage();
}

void TMapLayers::Update(const TMapDisplay &Display, const TRect &Whole, TColor Ground,
                        const TListStates *States) {
  const bool Highlights = States != nullptr;
  std::vector<int> &Changed = FChanged;
  const bool Mendable = States && States->StonesChangedSince(FSeen, Changed);
  if (!FGround.isNull() && Whole == FWhole && Display.Scale() == FScale && Ground == FColour &&
      Highlights == FHighlights) {
    if (!Highlights || !Mendable) {
      if (Highlights)
        Mend(Display, FWhole, *States);
      return;
    }
    for (int Stone : Changed) {
      const TRect &C = Display.StoneShape(Stone).Circle;
      Mend(Display, {C.Left - 2, C.Top - 2, C.Right + 2, C.Bottom + 2}, *States);
    }
    return;
  }
  FWhole = Whole;
  FScale = Display.Scale();
  FColour = Ground;
  FHighlights = Highlights;
  const QSize Size(Whole.Right - Whole.Left, Whole.Bottom - Whole.Top);
  FGround = QImage(Size, QImage::Format_RGB32);
  FStones = QImage(Size, QImage::Format_ARGB32_Premultiplied);
  FStones.fill(Qt::transparent);
  {
    TCanvas Layer(&FStones);
    Layer.Begin();
    Display.DrawStones(Layer, Whole, clBlack, Ground, true);
    Layer.End();
  }
  FGround.fill(ToQColor(Ground));
  TCanvas Layer(&FGround);
  Layer.Begin();
  Display.DrawLandmarks(Layer, Whole);
  if (States)
    Display.DrawHighlights(Layer, Whole, *States, clYellow, clListedYellow);
  Layer.End();
}

namespace {

// The ground of Rect within Pixels (device pixels of P, which Canvas draws
// through): the background, the landmarks and the circles of the listed
// graves whose boxes meet Rect, of those reaching into Area (map pixels).
void PaintGround(QPainter &P, TCanvas &Canvas, const QRect &Pixels, TColor Colour,
                 const TMapDisplay &Display, const TRect &Rect, const TRect &Area,
                 const TListStates &States) {
  P.save();
  P.setClipRect(Pixels, Qt::IntersectClip);
  P.fillRect(Pixels, ToQColor(Colour));
  Canvas.Attach(&P);
  Display.DrawLandmarks(Canvas, Rect);
  Display.DrawHighlights(Canvas, Rect, States, clYellow, clListedYellow, 0, &Area);
  Canvas.End();
  P.restore();
}

} // namespace

void TMapLayers::Mend(const TMapDisplay &Display, const TRect &Area, const TListStates &States) {
  QPainter P(&FGround);
  TCanvas Layer(&FGround);
  PaintGround(P, Layer,
              QRect(Area.Left - FWhole.Left, Area.Top - FWhole.Top, Area.Right - Area.Left,
                    Area.Bottom - Area.Top),
              FColour, Display, FWhole, Area, States);
}

void TMapLayers::Paint(QPainter &P, TCanvas &Canvas, const TMapDisplay &Display,
                       const TMapView &View, const QRect &Target, const TListStates *States) const {
  const TRect Clip = {View.Origin.X + Target.left(), View.Origin.Y + Target.top(),
                      View.Origin.X + Target.right() + 1, View.Origin.Y + Target.bottom() + 1};
  const QPoint ToPicture(View.Origin.X - FWhole.Left, View.Origin.Y - FWhole.Top);
  P.drawImage(Target, FGround, Target.translated(ToPicture));
  P.drawImage(Target, FStones, Target.translated(ToPicture));
  if (!States)
    return;
  // Near the view's edges, where the map goes on past them: the ground
  // drawn again as the view has it, and the stones over it.
  Display.CirclesLeftOut(View.Rect(), Clip, *States, FLeftOut);
  for (const TRect &A : FLeftOut) {
    const QRect Pixels = QRect(A.Left - View.Origin.X, A.Top - View.Origin.Y, A.Right - A.Left + 1,
                               A.Bottom - A.Top + 1) &
                         Target;
    PaintGround(P, Canvas, Pixels, FColour, Display, View.Rect(), A, *States);
    P.drawImage(Pixels, FStones, Pixels.translated(ToPicture));
  }
}
