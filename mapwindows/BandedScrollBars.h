#pragma once
// Tall scroll bars drawn a band of rows at a time. Qt's raster engine hands
// a fill or line of 96 rows or more to its thread pool and waits for it: a
// map's vertical scroll bar went there at every step of a drag, and on a
// busy machine the wait outlasted the drawing. Each band is drawn into an
// image of its own height, on the painting thread, and copied in; the
// pixels are those the style draws directly.

class QScrollBar;

void DrawInBands(QScrollBar *Bar);
