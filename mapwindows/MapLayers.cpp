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

void TMapLayers::Mend(const TMapDisplay &Display, const TRect &Area, const TListStates &States) {
  const QRect Pixels(Area.Left - FWhole.Left, Area.Top - FWhole.Top, Area.Right - Area.Left,
                     Area.Bottom - Area.Top);
  QPainter P(&FGround);
  P.setClipRect(Pixels);
  P.fillRect(Pixels, ToQColor(FColour));
  TCanvas Layer(&FGround);
  Layer.Attach(&P);
  Display.DrawLandmarks(Layer, FWhole);
  Display.DrawHighlights(Layer, FWhole, States, clYellow, clListedYellow, 0, &Area);
  Layer.End();
}

void TMapLayers::Paint(QPainter &P, TCanvas &Canvas, const TMapDisplay &Display,
                       const TMapView &View, const QRect &Target, const TListStates *States) const {
  const TRect Clip = {View.Origin.X + Target.left(), View.Origin.Y + Target.top(),
                      View.Origin.X + Target.right() + 1, View.Origin.Y + Target.bottom() + 1};
  const QRect Source(Clip.Left - FWhole.Left, Clip.Top - FWhole.Top, Target.width(),
                     Target.height());
  P.drawImage(Target, FGround, Source);
  P.drawImage(Target, FStones, Source);
  if (!States)
    return;
  // Near the view's edges, where the map goes on beyond them.
  Display.CirclesLeftOut(View.Rect(), Clip, *States, FLeftOut);
  for (const TRect &A : FLeftOut) {
    const QRect Pixels = QRect(A.Left - View.Origin.X, A.Top - View.Origin.Y,
                               A.Right - A.Left + 1, A.Bottom - A.Top + 1) &
                         Target;
    P.save();
    P.setClipRect(Pixels, Qt::IntersectClip);
    P.fillRect(Pixels, ToQColor(FColour));
    Canvas.Attach(&P);
    Display.PaintView(Canvas, View, States, FColour, &A);
    Canvas.End();
    P.restore();
  }
}
