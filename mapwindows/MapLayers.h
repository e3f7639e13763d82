#pragma once
// A far-out view of the whole map kept as two pictures: the ground
// (background, landmarks, the listed people's circles) and the stones over
// it. A paint then copies pixels instead of drawing every stone of a large
// cemetery; a change of the people list mends the ground where the changed
// graves lie. Only for layouts without labels: a label's background would
// cover the ground, which the stone picture cannot show. The ground circles
// every listed grave; a view does not circle those whose boxes it misses.

#include <cstdint>
#include <vector>

#include <QImage>

#include "display/MapDisplayUnit.h"

class QPainter;

class TMapLayers {
public:
  // Makes the layers show Display's whole map (Whole, map pixels) on Ground,
  // with the highlights of States when given: drawn afresh when anything
  // but the list changed, else mended where the list did. Measure: the
  // canvas's device gives the layers their resolution.
  void Update(const TMapDisplay &Display, const TRect &Whole, TColor Ground,
              const TListStates *States);
  // The part of View at Target (device pixels of P) as Display.PaintView
  // of View with States gives it: the pictures, and where the ground
  // circles a grave that the view leaves out (its box misses the view),
  // the view painted afresh through Canvas, a canvas on P's device.
  void Paint(QPainter &P, TCanvas &Canvas, const TMapDisplay &Display, const TMapView &View,
             const QRect &Target, const TListStates *States) const;
  void Drop();
  bool IsEmpty() const { return FGround.isNull(); }

  // Whether a whole map of Width by Height map pixels is worth keeping for a
  // client area of ClientWidth by ClientHeight: pictures of the map and the
  // client area both not much larger than the client area.
  static bool Worth(double Width, double Height, int ClientWidth, int ClientHeight);

private:
  void Mend(const TMapDisplay &Display, const TRect &Area, const TListStates &States);

  QImage FGround, FStones;
  TRect FWhole;
  double FScale = 0;
  TColor FColour = 0;
  bool FHighlights = false;
  uint64_t FSeen = 0;
  std::vector<int> FChanged;
  mutable std::vector<TRect> FLeftOut;
};
