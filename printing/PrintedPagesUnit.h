#pragma once
// The printed document: the cemetery map page with the detail area marked
// and a framed title block, the detail map page as previewed, and the people
// information pages. It draws on any paged device (a printer, a PDF writer),
// so the print dialog only gathers the choices.

#include <functional>

#include "display/MapView.h"

class QPagedPaintDevice;
class QPainter;
class QRect;
class TListStates;

struct TPageChoices {
  bool CemeteryMap = true;
  bool DetailMap = true;
  bool PeopleInformation = true;
};

// What the preview shows when "Print" is pressed.
struct TPreviewView {
  TDetailArea Area;
  int ClientWidth = 0;
  double Scale = 0;
};

// The view a screen preview Width pixels wide gives of Area, as if the print
// dialog showed it; with a Height, the area takes that preview's shape. For
// printing without the dialog.
TPreviewView ScreenPreviewOf(TDetailArea Area, int Width, double Height = 0);

// Paints the document with Painter, each page into Page (device pixels of
// the painter's device, at its resolution); NewPage is called between pages
// and must leave Painter ready on the next one. The people pages show, and
// the maps circle, the people of States. Returns the number of pages.
int PaintPages(QPainter &Painter, const QRect &Page, const std::function<void()> &NewPage,
               const TPageChoices &Choices, const TPreviewView &Preview,
               const TListStates &States);

// Prints one document onto Device, each page its whole printable area.
// Returns the number of pages, or 0 when the device would not start or
// finish the document.
int PrintPages(QPagedPaintDevice &Device, const TPageChoices &Choices, const TPreviewView &Preview,
               const TListStates &States);

// The fixed texts of the pages.
extern const char *const TitleLines[4];
extern const char *const AreaCaptionLines[2];
