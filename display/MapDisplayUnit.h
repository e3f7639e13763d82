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
#include "platform/Canvas.h"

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

class TMapDisplay : public TMap {
public:
  TMapDisplay(TCanvas *ACanvas, int APixelsPerInch);

  void SetScale(double Value) override;
  virtual void ComputeGeometry();

  void Layout();
  void RecomputeStoneShapes();
  double FitScale(int AWidth, int AHeight) const;
  double CloseUpScale(int AWidth) const;
  bool LabelsFit() const { return FLabelsFit; }
  int LabelFontSize() const { return FLabelFontSize; }
  int WidestNameIndex() const { return FWidestNameIndex; }
  int StoneAt(int X, int Y) const;

  void DrawLandmarks(const TRect &Rect);
  void DrawHighlights(const TRect &Rect, TColor SelectedColour, TColor ListedColour);
  void DrawStones(const TRect &Rect, TColor StoneColour, TColor LabelColour, bool HideLabels);
  // A map view as the windows show it: landmarks, the people's highlights
  // when asked for, then black stones with labels on the background colour.
  void PaintView(const TRect &Rect, bool Highlights, TColor Background);

  TCanvas *Canvas;
  int PixelsPerInch;
  std::vector<TStoneShape> StoneShapes;
  bool PixelPass = false;
  std::array<TLandmarkOutline, lmCount> Landmarks;

private:
  void ComputeLabels();
  void ComputeStones(int MinRadius);
  void ComputeLandmarks();

  int FWidestNameIndex = 0;
  bool FLabelsFit = false;
  int FLabelFontSize = 10;
};
