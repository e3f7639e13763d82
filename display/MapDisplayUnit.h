#pragma once
// The whole cemetery map laid out for one canvas at one scale. Geometry is
// computed at each change of scale (and on demand for the people list) and
// stored in map pixels; painting and hit testing only read it. The display
// knows nothing of windows: it paints on whatever canvas it is given.

#include <array>
#include <memory>
#include <vector>

#include "records/MapUnit.h"
#include "records/iExtentUnit.h"
#include "display/MapView.h"
#include "platform/Canvas.h"
#include "records/ListStates.h"

struct TStoneShape {
  TRect Circle;
  TPoint Corners[4];
  TPoint LabelPos;
  TiExtent Box;
};

// Landmark slots, in the display's field order.
enum TLandmarkSlot {
  lmMeetingHouse,
  lmGarage,
  lmStoneWall,
  lmIronFence,
  lmPicketFence,
  lmDriveway1,
  lmDriveway2,
  lmDriveway3,
  lmDriveway4,
  lmDriveway5,
  lmDriveway6,
  lmCount
};

struct TLandmarkOutline {
  std::unique_ptr<TLandmarkPtIterator> Iterator;
  std::vector<TPoint> Pixels;
};

// The finest resolution a display is laid out for; beyond it a stone's least
// highlight circle (15/96 inch) and the label fonts grow past what the map's
// pixel range leaves room for.
constexpr int MaxPixelsPerInch = 9600;

// The frame and extent it is built on stay inside: callers read its bounds
// and scale, and change the scale only through SetScale.
class TMapDisplay : private TMap {
public:
  // Measure: the canvas of the device the map is laid out for, on which
  // label text is measured; it must outlive the display.
  TMapDisplay(TCanvas &Measure, int APixelsPerInch);

  // Lays the whole map out again at the new scale.
  void SetScale(double Value) override;
  using TMap::Height;
  using TMap::MaxScale;
  using TMap::MaxX;
  using TMap::MaxY;
  using TMap::MinX;
  using TMap::MinY;
  using TMap::Scale;
  using TMap::Width;
  using TMap::LabelWidth;
  int PixelsPerInch() const { return FPixelsPerInch; }
  // A view of this display's layout with its top-left corner at Origin.
  TMapView View(TPoint Origin, int AWidth, int AHeight) const {
    return {Scale(), Origin, AWidth, AHeight, FPixelsPerInch};
  }
  // The view of the whole map from its top-left corner, AWidth by AHeight.
  TMapView WholeMapView(int AWidth, int AHeight) const;

  double FitScale(int AWidth, int AHeight) const;
  double CloseUpScale(int AWidth) const;
  bool LabelsFit() const { return FLabelsFit; }
  // Points, from 10 down to the canvas's least readable size; -1 when the
  // widest name fits at none of them.
  int LabelFontSize() const { return FLabelFontSize; }
  int WidestNameIndex() const { return FWidestNameIndex; }
  int StoneAt(int X, int Y) const;
  const std::vector<TStoneShape> &StoneShapes() const { return FStoneShapes; }
  const TStoneShape &StoneShape(int Stone) const;
  const std::vector<TPoint> &LandmarkPixels(TLandmarkSlot Slot) const {
    return FLandmarks[Slot].Pixels;
  }

  // Painting, on any canvas, of what lies in Rect (map pixels), which the
  // canvas's origin shows. Each leaves the canvas's pen, brush and font as found.
  void DrawLandmarks(TCanvas &Canvas, const TRect &Rect) const;
  // RingWidth: a black ring of that many device pixels round each circle,
  // which paper printed in grey keeps where it loses the fill; 0 for none.
  void DrawHighlights(TCanvas &Canvas, const TRect &Rect, const TListStates &States,
                      TColor SelectedColour, TColor ListedColour, int RingWidth = 0) const;
  void DrawStones(TCanvas &Canvas, const TRect &Rect, TColor StoneColour, TColor LabelColour,
                  bool HideLabels) const;
  // A map view as the windows show it: landmarks, the listed people's
  // highlights when given, then black stones with labels on the background.
  void PaintView(TCanvas &Canvas, const TMapView &View, const TListStates *Highlights,
                 TColor Background) const;

protected:
  virtual void ComputeGeometry();

private:
  void Layout();
  void ComputeLabels();
  void ComputeStones(int MinRadius);
  void ComputeLandmarks();

  TCanvas &FMeasure;
  const int FPixelsPerInch;
  std::vector<TStoneShape> FStoneShapes;
  std::array<TLandmarkOutline, lmCount> FLandmarks;
  // The second pass of a layout stores pixels; the first grows the bounds.
  bool FPixelPass = false;
  int FWidestNameIndex = 0;
  bool FLabelsFit = false;
  int FLabelFontSize = 10;
};
