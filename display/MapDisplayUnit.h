#pragma once
// The whole cemetery map laid out for one canvas at one scale. A change of
// scale finds the map's bounds and the landmarks' pixels; a stone's shape in
// map pixels is worked out when a paint or a hit test comes near it, found
// through the stone index (survey units, the same at every scale), so the
// cost of a view follows what it shows, not the size of the cemetery. The
// display knows nothing of windows: it paints on whatever canvas it is given.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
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

struct TLandmarkOutline {
  std::unique_ptr<TLandmarkPtIterator> Iterator;
  std::vector<TPoint> Pixels;
  // The least rectangle holding Pixels (right and bottom inclusive).
  TRect Box;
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
  // label text is measured. Both it and the records must outlive the display.
  TMapDisplay(const TRecordSet &ARecords, TCanvas &Measure, int APixelsPerInch);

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
  using TMap::Records;
  using TMap::Tables;
  int PixelsPerInch() const { return FPixelsPerInch; }
  // A view of this display's layout with its top-left corner at Origin.
  TMapView View(TPoint Origin, int AWidth, int AHeight) const {
    return {Scale(), Origin, AWidth, AHeight, FPixelsPerInch};
  }
  // The view of the whole map from its top-left corner, AWidth by AHeight.
  TMapView WholeMapView(int AWidth, int AHeight) const;

  // The scale at which this layout, scaled, would fit AWidth by AHeight.
  double FitScale(int AWidth, int AHeight) const;
  // The scale at which the whole map, laid out at that scale, fits AWidth
  // by AHeight. Names keep their size in pixels as the map scales, and show
  // or not by the scale: where they reach the map's edge, FitScale leaves
  // room or overflows once the map is laid out at the scale it gives.
  double WholeFitScale(int AWidth, int AHeight) const;
  double CloseUpScale(int AWidth) const;
  bool LabelsFit() const { return FLabelsFit; }
  // Points, from 10 down to the canvas's least readable size; -1 when the
  // widest name fits at none of them.
  int LabelFontSize() const { return FLabelFontSize; }
  int WidestNameIndex() const { return FWidestNameIndex; }
  // The first stone, in table order, whose box holds the point.
  int StoneAt(int X, int Y) const;
  // The stones whose box meets R (map pixels), in table order.
  void StonesIn(const TRect &R, std::vector<int> &Out) const;
  // Every stone's shape, in table order (a whole pass over the stones).
  std::vector<TStoneShape> StoneShapes() const;
  TStoneShape StoneShape(int Stone) const;
  // The landmarks in the records' order, which is the order they are drawn in.
  int LandmarkCount() const { return int(FLandmarks.size()); }
  const std::vector<TPoint> &LandmarkPixels(int Landmark) const {
    return FLandmarks[size_t(Landmark)].Pixels;
  }

  // Painting, on any canvas, of what lies in Rect (map pixels), which the
  // canvas's origin shows. Each leaves the canvas's pen, brush and font as found.
  // Clip, when given, is the part of Rect (map pixels) the canvas's painter
  // lets through: what would fall wholly outside it is not drawn at all, the
  // rest as without it, so the pixels inside are the same.
  // An outline that cannot reach into Rect (or Clip, when given) is passed
  // over: a strip of a scroll costs what the outlines in it cost.
  void DrawLandmarks(TCanvas &Canvas, const TRect &Rect, const TRect *Clip = nullptr) const;
  // RingWidth: a black ring of that many device pixels round each circle,
  // which paper printed in grey keeps where it loses the fill; 0 for none.
  void DrawHighlights(TCanvas &Canvas, const TRect &Rect, const TListStates &States,
                      TColor SelectedColour, TColor ListedColour, int RingWidth = 0,
                      const TRect *Clip = nullptr) const;
  void DrawStones(TCanvas &Canvas, const TRect &Rect, TColor StoneColour, TColor LabelColour,
                  bool HideLabels, const TRect *Clip = nullptr) const;
  // Where within Clip circles of listed graves reach whose boxes miss Rect:
  // a paint of Rect leaves them out, a picture of the whole map has them.
  // At most one rectangle (map pixels, inside Clip) per side of Rect.
  void CirclesLeftOut(const TRect &Rect, const TRect &Clip, const TListStates &States,
                      std::vector<TRect> &Out) const;
  // A map view as the windows show it: landmarks, the listed people's
  // highlights when given, then black stones with labels on the background.
  void PaintView(TCanvas &Canvas, const TMapView &View, const TListStates *Highlights,
                 TColor Background, const TRect *Clip = nullptr) const;

protected:
  virtual void ComputeGeometry();

private:
  void Layout();
  // The map's bounds from the stones' labels and the pixels of their
  // corners, without a walk over every stone.
  void IncludeLabels();
  void IncludeStones();
  void ComputeLandmarks();
  void MeasureLabels();
  TPoint LabelPos(const TStoneRec &R, const TrPoint &Centre) const;
  // The stones that may reach into R (map pixels) with a box, a label or,
  // when asked, a circle, in table order, into Out.
  void StonesNear(const TRect &R, std::vector<int> &Out, bool Circles = true) const;

  TCanvas &FMeasure;
  const int FPixelsPerInch;
  std::vector<TLandmarkOutline> FLandmarks;
  int FWidestNameIndex = 0;
  bool FLabelsFit = false;
  int FLabelFontSize = 10;
  int FMinRadius = 0;
  // At the label size: every family name's width, the widest of them and
  // the line height, as the measuring canvas gives them.
  const std::vector<int> *FWidths = nullptr;
  int FMaxWidth = 0;
  int FLineHeight = 0;
  std::vector<std::pair<int, std::vector<int>>> FWidthsBySize;
  // Kept between paints so that a paint allocates nothing.
  mutable std::vector<int> FNear;
  mutable std::vector<TStoneShape> FNearShapes; // of FNear, while labels are drawn
  TStoneShape WorkOutShape(int Stone) const;
  // Shapes worked out at this layout, stamped with it, each with its stone.
  uint32_t FLayoutStamp = 1;
  mutable std::vector<TStoneShape> FShapes;
  mutable std::vector<uint32_t> FShapeStamps;
  mutable std::vector<int32_t> FShapeStones;
  // Laid out at the scales WholeFitScale tries, leaving this layout alone.
  mutable std::unique_ptr<TMapDisplay> FProbe;
};
