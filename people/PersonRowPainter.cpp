/*
 * Measures and paints one person's information lines as a block. Height and painting both place a
 * TPersonIterator through StandOn and take the lines from its Info, so the measured block and the
 * drawn one rest on the same source. PersonRowHeight keeps its counts in function statics between
 * calls, while PaintPersonRow walks the lines afresh.
 */
#include "people/PersonRowPainter.h"

#include <cstdint>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include "base/Assertion.h"
#include "platform/Colors.h"
#include "platform/TextDirection.h"
#include "records/SurveyUnit.h"

namespace {

// Puts the iterator on one person, before that person's first line.
void StandOn(TPersonIterator &It, int PersonIndex) {
  TW_REQUIRE(PersonIndex >= 0 && PersonIndex < It.Records.PersonCount());
  It.Index = PersonIndex;
  It.Info->Reset();
}

} // namespace

QColor PersonRowFill(uint8_t ListState, bool Selected) {
  if (ListState == lsListedNoStone)
    return Qt::white;
  return ToQColor(Selected ? clYellow : clListedYellow);
}

int PersonRowHeight(const TRecordSet &Records, int PersonIndex, const QFontMetrics &Metrics) {
  TW_REQUIRE(PersonIndex >= 0 && PersonIndex < Records.PersonCount());
  // A list of everybody measures every row at each rebuild: each person's
  // line count is found once, for the set last asked about.
  constexpr uint8_t NotYet = 255;
  static uint64_t LinesOf = 0;
  static std::vector<uint8_t> Lines;
  // A different serial drops every count at once, which also fits the vector's size to the new set
  // before it is indexed.
  if (LinesOf != Records.Serial()) {
    LinesOf = Records.Serial();
    Lines.assign(size_t(Records.PersonCount()), NotYet);
  }
  uint8_t &N = Lines[size_t(PersonIndex)];
  if (N == NotYet) {
    TPersonIterator It(Records);
    StandOn(It, PersonIndex);
    N = uint8_t(It.Info->LineCount());
  }
  // The count is kept without the font, so it serves any Metrics: 3 lines at a height of 15 give
  // 45.
  return Metrics.height() * N;
}

void PaintPersonRow(QPainter &Painter, const QRect &Row, const TRecordSet &Records, int PersonIndex,
                    uint8_t ListState, bool Selected) {
  Painter.save();
  SetLeftToRight(Painter);
  Painter.fillRect(Row, PersonRowFill(ListState, Selected));
  Painter.setPen(Qt::black);
  const QFontMetrics Metrics(Painter.font(), Painter.device());
  const int H = Metrics.height();
  TPersonIterator It(Records);
  StandOn(It, PersonIndex);
  std::string Line;
  int K = 0;
  while (It.Info->Next()) {
    It.Info->LineText(Line);
    // drawText takes a baseline, hence the ascent: with H 15 and an ascent of 12, the second line
    // of a row at top 100 goes to 127.
    Painter.drawText(Row.left(), Row.top() + K * H + Metrics.ascent(),
                     QString::fromUtf8(Line.data(), qsizetype(Line.size())));
    ++K;
  }
  Painter.restore();
}
