#pragma once
// The printed document: the cemetery map page with the detail area marked
// and a framed title block, the detail map page as previewed, and the people
// information pages. It draws on any paged device (a printer, a PDF writer),
// so the print dialog only gathers the choices.

#include <functional>

#include "base/PlatformTypes.h"
#include "display/MapView.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QRect;
class TListStates;
class TRecordSet;

struct TPageChoices {
  bool CemeteryMap = true;
  bool DetailMap = true;
  bool PeopleInformation = true;
  // The printer prints in grey, where the listed graves' yellow is lost:
  // on the detail page they are ringed in black as well.
  bool Greyscale = false;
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
TPreviewView ScreenPreviewOf(const TRecordSet &Records, TDetailArea Area, int Width,
                             double Height = 0);

// The detail page's scale: the preview enlarged so that its width becomes
// the page's PageWidth device pixels.
double DetailPageScale(int PageWidth, const TPreviewView &Preview);

// The size in points at which the detail page names the stones when printed
// on Device, PageWidth device pixels wide; -1 when it prints no names.
int DetailPageNameSize(const TRecordSet &Records, QPaintDevice &Device, int PageWidth,
                       const TPreviewView &Preview);

// Where a document's blocks went (device pixels of their pages), and the
// cemetery map page's scale; empty for a page not printed or a block not drawn.
struct TPrintedBlocks {
  TRect Title, MapKey, DetailKey;
  double MapScale = 0;
};

// Paints the document with Painter, each page into Page (device pixels of
// the painter's device, at its resolution); NewPage is called between pages
// and must leave Painter ready on the next one. The people pages show, and
// the maps circle, the people of States. Returns the number of pages.
int PaintPages(QPainter &Painter, const QRect &Page, const std::function<void()> &NewPage,
               const TPageChoices &Choices, const TPreviewView &Preview, const TListStates &States,
               TPrintedBlocks *Blocks = nullptr);

// Prints one document onto Device, each page its whole printable area.
// Returns the number of pages, or 0 when the device would not start or
// finish the document.
int PrintPages(QPagedPaintDevice &Device, const TPageChoices &Choices, const TPreviewView &Preview,
               const TListStates &States, TPrintedBlocks *Blocks = nullptr);

// The cemetery's four printed title lines, from its records.
constexpr int TitleLineCount = 4;
const char *TitleLine(const TRecordSet &Records, int Index);
// The fixed caption of the box that marks the detail map's area.
extern const char *const AreaCaptionLines[2];
