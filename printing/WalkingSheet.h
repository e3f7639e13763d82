#pragma once
// What leads a visitor from the printed pages to a grave on site: a number
// beside each listed grave that the people pages repeat, a key to what a map
// page shows (with a north arrow and a scale bar where the records tell
// where north is and how long a survey unit is), and room on the page where
// the key and the title cover nothing of the map.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QImage>

#include "display/MapDisplayUnit.h"

class QPainter;
class TListStates;

// The listed graves numbered from 1 in the order the people pages name
// their people (table order); several people of one grave share its number.
class TGraveNumbers {
public:
  explicit TGraveNumbers(const TListStates &States);
  // 0 for a grave that is not numbered.
  int Of(int Stone) const;
  int Count() const { return int(FByStone.size()); }

private:
  std::unordered_map<int, int> FByStone;
};

// Each numbered grave in View (map pixels) gets its number left of its circle,
// at Size points on a white ground; WithKey: followed by the grave's key.
void DrawGraveNumbers(TCanvas &Canvas, const TMapDisplay &Display, const TRect &View,
                      const TGraveNumbers &Numbers, int Size, bool WithKey = false);

struct TLegendEntry {
  enum TKind { Stone, Unmarked, Circle, Number, Landmark };
  TKind Kind;
  TColor Colour;
  std::string Text;
};

// The entries for what a page shows of the map in View: the stones and
// unmarked graves in it, the circles of listed and selected graves when
// States is given (Selected and Listed are their colours; one entry when
// they are the same), the numbers beside them, and the landmarks in it.
std::vector<TLegendEntry> LegendEntries(const TMapDisplay &Display, const TRect &View,
                                        const TListStates *States, TColor Selected,
                                        TColor Listed, bool Numbers);

// The legend, a north arrow and a scale bar in one framed box on a white
// ground. The arrow is drawn when the records give the bearing of the map's
// up direction, the bar when they give the length of a survey unit.
class TMapKey {
public:
  // PixelsPerUnit: device pixels per survey unit on the page (the display's
  // scale); Dpi: the device's resolution. NorthBearing: the compass bearing
  // of the map's up direction in degrees, NaN when unknown; MetresPerUnit:
  // the length of a survey unit, 0 when unknown.
  TMapKey(TCanvas &Canvas, std::vector<TLegendEntry> Entries, double PixelsPerUnit, int Dpi,
          double NorthBearing, double MetresPerUnit);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FEntries.empty() && !FNorth && FBarPixels == 0; }
  void Draw(TCanvas &Canvas, int Left, int Top) const;
  // The bar's length in metres and device pixels (0 when none is drawn).
  double BarMetres() const { return FBarMetres; }
  int BarPixels() const { return FBarPixels; }

private:
  std::vector<TLegendEntry> FEntries;
  const int FDpi;
  int FLine = 0, FPad = 0, FSwatch = 0, FArrow = 0;
  bool FNorth = false;
  double FBearing = 0;
  double FBarMetres = 0;
  int FBarPixels = 0;
  int FWidth = 0, FHeight = 0;
};

// A scale bar's length: the longest 1, 2 or 5 times a power of ten metres
// that is at most Most metres.
double NiceMetres(double Most);

// Where a page already carries ink, at a coarse grain, so that a block can
// be put where it covers none.
class TInkMap {
public:
  // Paint draws the page's ink with the painter (device pixels of the page,
  // PageWidth by PageHeight).
  TInkMap(int PageWidth, int PageHeight, const std::function<void(QPainter &)> &Paint);
  bool Free(const TRect &R) const { return InkIn(R) == 0; }
  // The grains of R (device pixels) that carry ink; outside the page counts.
  int InkIn(const TRect &R) const;
  void Mark(const TRect &R);
  // A free place for a Width by Height block at least Margin from the
  // page's edges, the nearest to one of its corners; false when none is.
  bool FreePlace(int Width, int Height, int Margin, TRect &Place) const;

private:
  const std::vector<int> &Sums() const;

  QImage FInk;
  double FGrain;
  // Inked grains above and left of each grain corner, worked out when first
  // asked after a change.
  mutable std::vector<int> FSums;
};

// The four places of a Width by Height block in the page's corners, Margin
// from its edges: top left, top right, bottom left, bottom right.
std::vector<TRect> CornerPlaces(int PageWidth, int PageHeight, int Width, int Height, int Margin);
