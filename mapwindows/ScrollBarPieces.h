#pragma once
// A scroll bar drawn from kept pieces. Qt's raster engine hands a fill or
// line of 96 spans or more (a row each, or a pixel each along a translucent
// line) to a thread pool of its own and waits for it: a map's scroll bars,
// drawn again at every step of a drag, went there many times a step, and on
// a busy machine the waits outlasted the drawing. The style draws the bar in
// its own order, each part once into an image kept while it looks the same:
// the groove, the slider (moved as a picture) and the arrow buttons; a step
// copies them. The pixels are those the style draws directly.

class QScrollBar;

void DrawFromPieces(QScrollBar *Bar);
