#pragma once
// One person's block of information lines as the people list shows it, in
// the colour that tells how the person's grave is marked on the maps.

#include <cstdint>

#include <QColor>

class QFontMetrics;
class QPainter;
class QRect;
class TRecordSet;

// Fill colour of a row: white for a person without a grave, else the map's
// yellow when selected and its light yellow when only listed.
QColor PersonRowFill(uint8_t ListState, bool Selected);
// Height of the person's block: one text line ("Xp") per information line.
int PersonRowHeight(const TRecordSet &Records, int PersonIndex, const QFontMetrics &Metrics);
// Paints the row of a person in ListState with the painter's font; restores
// the painter.
void PaintPersonRow(QPainter &Painter, const QRect &Row, const TRecordSet &Records, int PersonIndex,
                    uint8_t ListState, bool Selected);
