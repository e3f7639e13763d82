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
  TW_REQUIRE(PersonIndex >= 0 && PersonIndex < PersonCount);
  It.Index = PersonIndex;
  It.Info->Reset();
}

} // namespace

QColor PersonRowFill(uint8_t ListState, bool Selected) {
  if (ListState == lsListedNoStone)
    return Qt::white;
  return ToQColor(Selected ? clYellow : clListedYellow);
}

int PersonRowHeight(int PersonIndex, const QFontMetrics &Metrics) {
  TW_REQUIRE(PersonIndex >= 0 && PersonIndex < PersonCount);
  // A list of everybody measures every row at each rebuild: each person's
  // line count is found once.
  constexpr uint8_t NotYet = 255;
  static std::vector<uint8_t> Lines(PersonCount, NotYet);
  uint8_t &N = Lines[PersonIndex];
  if (N == NotYet) {
    TPersonIterator It;
    StandOn(It, PersonIndex);
    N = uint8_t(It.Info->LineCount());
  }
  return Metrics.height() * N;
}

void PaintPersonRow(QPainter &Painter, const QRect &Row, int PersonIndex, uint8_t ListState,
                    bool Selected) {
  Painter.save();
  SetLeftToRight(Painter);
  Painter.fillRect(Row, PersonRowFill(ListState, Selected));
  Painter.setPen(Qt::black);
  const QFontMetrics Metrics(Painter.font(), Painter.device());
  const int H = Metrics.height();
  TPersonIterator It;
  StandOn(It, PersonIndex);
  std::string Line;
  int K = 0;
  while (It.Info->Next()) {
    It.Info->LineText(Line);
    Painter.drawText(Row.left(), Row.top() + K * H + Metrics.ascent(),
                     QString::fromUtf8(Line.data(), qsizetype(Line.size())));
    ++K;
  }
  Painter.restore();
}
