/*
 * Paints the preview by laying the map out on the print device at page scale and drawing that
 * layout through a shrinking painter, or as the ordinary detail map where the page would name no
 * stones. Painting and the zoom search share one kept page layout, which is built on demand and
 * stands at the scale last asked for. After a zoom the view scrolls to keep listed graves that
 * were in it. The opening zoom is found by searching the zoom bar's positions, and the view is
 * centred only afterwards.
 */
#include "printing/PrintPreviewMapForm.h"

#include <algorithm>

#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "base/Round.h"
#include "mapwindows/BaseFormUnit.h"
#include "mapwindows/ZoomMapping.h"
#include "peoplelist/PeopleList.h"
#include "printing/PrintedPagesUnit.h"
#include "printing/WalkingSheet.h"
#include "records/ListStates.h"

TPrintPreviewMapForm::TPrintPreviewMapForm(TBaseForm *ABaseForm, QPaintDevice &Page)
    : TDetailMapForm(ABaseForm), FPage(Page) {}

TPrintPreviewMapForm::~TPrintPreviewMapForm() = default;

// The kept layout was built from the former records; the next PageLayout call builds another.
void TPrintPreviewMapForm::RecordsReplaced() { FPageDisplay.reset(); }

TMapDisplay &TPrintPreviewMapForm::PageLayout(double Scale) {
  // Another printer may have another resolution.
  if (!FPageDisplay || FPage.logicalDpiY() != FPageDpi) {
    // The display was built on the canvas, so it goes before that canvas is replaced.
    FPageDisplay.reset();
    FPageCanvas = std::make_unique<TCanvas>(&FPage);
    FPageDpi = FPage.logicalDpiY();
    FPageDisplay = std::make_unique<TMapDisplay>(MapDisplay().Records(), *FPageCanvas, FPageDpi);
  }
  // The preview's width stands for the page's full width: 600 pixels at scale 0.5 on a page 2400
  // wide give 2400 / 600 * 0.5 = 2.
  const double PageScale = DetailPageScale(FPage.width(), {{}, ClientWidth(), Scale});
  if (FPageDisplay->Scale() != PageScale)
    FPageDisplay->SetScale(PageScale);
  return *FPageDisplay;
}

int TPrintPreviewMapForm::PageNameSizeAt(double Scale) {
  // DetailPageScale requires positive widths and scale, so a preview without a size answers "no
  // names" here.
  if (ClientWidth() <= 0 || FPage.width() <= 0 || !(Scale > 0))
    return -1;
  const TMapDisplay &Page = PageLayout(Scale);
  return Page.LabelsFit() ? Page.LabelFontSize() : -1;
}

int TPrintPreviewMapForm::PageNameSize() { return PageNameSizeAt(MapDisplay().Scale()); }

void TPrintPreviewMapForm::paintEvent(QPaintEvent *E) {
  if (PageNameSize() <= 0) {
    TDetailMapForm::paintEvent(E);
    return;
  }
  // The page as it prints, shrunk by the preview's width against the page's.
  TMapDisplay &Page = PageLayout(MapDisplay().Scale());
  // V is in pixels of the page's layout, not of the preview.
  const TRect V = AreaRect(GetDetailArea(), Page.Width(), Page.Height(), Page.MinX(), Page.MinY());
  const double K = double(ClientWidth()) / FPage.width();
  const QRect R = E->rect();
  QPainter P(viewport());
  P.fillRect(R, ToQColor(Color()));
  P.scale(K, K);
  // The exposed part in page pixels, widened against truncation. With K = 0.25, exposed columns
  // 100 to 199 become V.Left + 399 to V.Left + 802.
  const TRect Clip = {V.Left + int(R.left() / K) - 1, V.Top + int(R.top() / K) - 1,
                      V.Left + int((R.right() + 1) / K) + 2, V.Top + int((R.bottom() + 1) / K) + 2};
  FPageCanvas->Attach(&P);
  Page.DrawLandmarks(*FPageCanvas, V);
  const bool Highlights = BaseForm()->ShowHighlights();
  const TListStates &States = BaseForm()->PeopleList().States();
  if (Highlights)
    Page.DrawHighlights(*FPageCanvas, V, States, clYellow, clListedYellow, 0, &Clip);
  Page.DrawStones(*FPageCanvas, V, clBlack, Color(), false, &Clip);
  if (Highlights && States.AnyListed())
    DrawGraveNumbers(*FPageCanvas, Page, V, TGraveNumbers(States), 9, true);
  // The canvas outlives P, so it lets go of the painter before P is destroyed.
  FPageCanvas->End();
}

// Box is written only when a stone is listed; on false it keeps what the caller had.
bool TPrintPreviewMapForm::ListedBox(TRect &Box) const {
  const TListStates &States = BaseForm()->PeopleList().States();
  bool Any = false;
  for (int Stone : States.ListedStones()) {
    const TRect C = MapDisplay().StoneShape(Stone).Circle;
    Box = Any ? TRect{std::min(Box.Left, C.Left), std::min(Box.Top, C.Top),
                      std::max(Box.Right, C.Right), std::max(Box.Bottom, C.Bottom)}
              : C;
    Any = true;
  }
  return Any;
}

int TPrintPreviewMapForm::FirstGrave() const {
  const TListStates &States = BaseForm()->PeopleList().States();
  if (!States.AnyListed())
    return -1;
  int First = -1;
  const TRecordSet &Records = MapDisplay().Records();
  for (int p = 0; p < Records.PersonCount(); ++p) {
    const int Stone = Records.Person(p).StoneIndex;
    if (Stone < 0)
      continue;
    const uint8_t S = States.ListState(p);
    // A selected person wins even after listed ones, so the loop can't stop at the first listed
    // grave.
    if (S == lsListedSelected)
      return Stone;
    if (S == lsListed && First < 0)
      First = Stone;
  }
  return First;
}

bool TPrintPreviewMapForm::ScrollToShow(const TRect &Box) {
  const TRect V = ViewRect();
  if (Box.Right - Box.Left > V.Right - V.Left || Box.Bottom - Box.Top > V.Bottom - V.Top)
    return false;
  // The least move for one axis: with a view of 100 to 500, a box of 450 to 530 moves it by 30,
  // one of 60 to 90 by -40. The size test above ensures that bringing in one edge does not push
  // out the other.
  const auto Shift = [](int Lo, int Hi, int ViewLo, int ViewHi) {
    return Lo < ViewLo ? Lo - ViewLo : Hi > ViewHi ? Hi - ViewHi : 0;
  };
  horizontalScrollBar()->setValue(HPos() + Shift(Box.Left, Box.Right, V.Left, V.Right));
  verticalScrollBar()->setValue(VPos() + Shift(Box.Top, Box.Bottom, V.Top, V.Bottom));
  return true;
}

void TPrintPreviewMapForm::Zoomed(const TMapView &Before) {
  TRect Box;
  if (!BaseForm()->ShowHighlights() || !ListedBox(Box))
    return;
  // Only graves that were on the page before the zoom are kept there: a
  // person who dragged away from them zooms where they look.
  const double K = Before.Scale / MapDisplay().Scale();
  const TRect B = Before.Rect();
  // K takes the box back to the old zoom's pixels: from scale 1 to 2, an edge now at 800 was at
  // 400.
  if (!(Box.Right * K >= B.Left && Box.Left * K < B.Right && Box.Bottom * K >= B.Top &&
        Box.Top * K < B.Bottom))
    return;
  if (ScrollToShow(Box))
    return;
  const int Grave = FirstGrave();
  if (Grave >= 0)
    ScrollToShow(MapDisplay().StoneShape(Grave).Circle);
}

bool TPrintPreviewMapForm::ZoomInToPrintNames(const TDetailArea &Copied, bool Again) {
  if (!Again && PageNameSize() > 0)
    return false; // names print where the main window is
  const int Max = BaseForm()->ZoomTrackBarMaximum();
  // Zooming in may bring the scroll bars, which narrow the view and so
  // change both the page's scale and the bar's limits: search again then.
  for (int Pass = 0; Pass < 3; ++Pass) {
    if (!(ZoomInScale() > 0 && ZoomOutScale() > 0))
      return false;
    const auto ScaleAt = [&](int Position) {
      return ScaleForFraction(ZoomInScale(), ZoomOutScale(), double(Position) / Max);
    };
    // Names print from "Zoom In" up to some position: the last one, by halves
    // (Max + 1 stands for "beyond"; position 0 is taken even if they never do).
    int Lo = 0, Hi = Max + 1;
    // Lo prints names or is 0, Hi does not or is beyond the bar. With Max 100 and names up to 30,
    // Mid runs 50, 25, 37, 31, 28, 29, 30 and Lo ends at 30.
    while (Hi - Lo > 1) {
      const int Mid = (Lo + Hi) / 2;
      (PageNameSizeAt(ScaleAt(Mid)) > 0 ? Lo : Hi) = Mid;
    }
    if (Pass > 0 && MapDisplay().Scale() == ScaleAt(Lo))
      break;
    ZoomToFraction(double(Lo) / Max);
  }

  TRect Box;
  // Read after the last zoom, since scroll bars may have changed the view's size.
  const TRect V = ViewRect();
  const int CW = V.Right - V.Left, CH = V.Bottom - V.Top;
  if (!ListedBox(Box)) {
    // About the middle of the area the main window showed.
    horizontalScrollBar()->setValue(
        Round(Round(MapDisplay().Width()) * Copied.CenterX - CW / 2.0));
    verticalScrollBar()->setValue(
        Round(Round(MapDisplay().Height()) * Copied.CenterY - CH / 2.0));
    return true;
  }
  if (Box.Right - Box.Left > CW || Box.Bottom - Box.Top > CH) {
    const int Grave = FirstGrave();
    if (Grave >= 0)
      CenterOnStone(Grave);
    return true;
  }
  // Box counts from MinX, the scroll bar from 0: a box of 300 to 500 with MinX -100 and a view 600
  // wide gives 400 + 100 - 300 = 200.
  horizontalScrollBar()->setValue((Box.Left + Box.Right) / 2 - Round(MapDisplay().MinX()) - CW / 2);
  verticalScrollBar()->setValue((Box.Top + Box.Bottom) / 2 - Round(MapDisplay().MinY()) - CH / 2);
  return true;
}
