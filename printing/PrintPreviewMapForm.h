#pragma once
// The print dialog's detail map: a detail map that shows what the detail
// page prints. Where the page names the stones, the preview draws the page's
// own layout shrunk to the preview, names included, however small they come
// out on the screen; it opens, and keeps through its zooms, where the page
// shows the listed people's graves.

#include <memory>

#include "mapwindows/DetailMapFormUnit.h"

class QPaintDevice;
class TListStates;

class TPrintPreviewMapForm : public TDetailMapForm {
  Q_OBJECT
public:
  // Page: the device the detail page prints on, whose width the page has.
  TPrintPreviewMapForm(TBaseForm *ABaseForm, QPaintDevice &Page);
  ~TPrintPreviewMapForm() override;

  // The size in points at which the page names the stones at the preview's
  // present zoom, or at Scale; -1 when it names none.
  int PageNameSize();
  int PageNameSizeAt(double Scale);
  // Where names would not print, zooms in to the least bar position at which
  // they do, about the listed graves (all of them when they fit, else the
  // selected one or the first listed), or else about the middle of Copied,
  // the area the preview was given. Again: look for the least such position
  // even where names print now (the preview's size has changed since).
  // Whether it zoomed.
  bool ZoomInToPrintNames(const TDetailArea &Copied, bool Again = false);

protected:
  void paintEvent(QPaintEvent *E) override;
  void Zoomed(const TMapView &Before) override;
  void RecordsReplaced() override;

private:
  // The page's layout at the preview's zoom, on the page's own metrics.
  TMapDisplay &PageLayout(double Scale);
  // The listed graves' circles as one box (map pixels of the preview), and
  // whether there is any.
  bool ListedBox(TRect &Box) const;
  // The grave to keep when not all fit: the selected person's, else the
  // first listed person's; -1 for none.
  int FirstGrave() const;
  // Brings Box into the view with the least scroll, when it fits there.
  bool ScrollToShow(const TRect &Box);

  QPaintDevice &FPage;
  std::unique_ptr<TCanvas> FPageCanvas;
  std::unique_ptr<TMapDisplay> FPageDisplay;
  int FPageDpi = 0;
};
