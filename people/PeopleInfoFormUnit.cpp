/*
 * Shows the information lines of the chosen people in a scrolled area that is painted by hand.
 * Measuring and painting both go through ForEachShownLine, so they see the same lines in the same
 * order. UpdateScrollRange measures the text and keeps its size; ApplyRanges fits that size to the
 * viewport, also after a resize; FormPaint draws, shifted by the scroll bars. After a change of
 * the selection or of the list states the ranges stay as they were until UpdateScrollRange is
 * called.
 */
#include "people/PeopleInfoFormUnit.h"

#include <algorithm>
#include <string>

#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "people/PeopleSelectionDlgUnit.h"
#include "peoplelist/PeopleList.h"
#include "platform/Colors.h"
#include "platform/TextDirection.h"
#include "records/SurveyUnit.h"
#include "mapwindows/CaptionStrip.h"
#include "mapwindows/GraveText.h"

TPeopleInfoArea::TPeopleInfoArea(TPeopleInfoForm &Form) : QAbstractScrollArea(&Form), FForm(Form) {
  setFrameShape(QFrame::NoFrame);
  // Qt no longer clears the viewport before a paint, so FormPaint has to fill all of it itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  // The view follows the thumbs while they are dragged.
  horizontalScrollBar()->setTracking(true);
  verticalScrollBar()->setTracking(true);
}

void TPeopleInfoArea::paintEvent(QPaintEvent *) {
  QPainter Painter(viewport());
  FForm.FormPaint(Painter);
}

void TPeopleInfoArea::resizeEvent(QResizeEvent *E) {
  QAbstractScrollArea::resizeEvent(E);
  // Only the view's size has changed, so the measured text size is used again and no line is
  // measured.
  FForm.ApplyRanges();
}

TPeopleInfoForm::TPeopleInfoForm(const TPeopleSelectionDlg &Owner, QWidget *Parent)
    : QWidget(Parent), FOwner(Owner) {
  auto *Whole = new QVBoxLayout(this);
  Whole->setContentsMargins(0, 0, 0, 0);
  Whole->setSpacing(0);
  Whole->addWidget(new TCaptionStrip(tr("People Information"), this));
  FScrollBox = new TPeopleInfoArea(*this);
  Whole->addWidget(FScrollBox, 1);
}

template <class F> void TPeopleInfoForm::ForEachShownLine(F Line) const {
  if (FOwner.SelectedRowCount() == 0)
    return;
  const TRecordSet &Records = FOwner.PeopleList().Records();
  TFamilyPersonIterator Members(Records, FOwner.FamilyIndex());
  std::string Text;
  // Row counts all members of the family, as the dialog's rows do, and so moves on past those who
  // are skipped.
  int Row = 0;
  Members.Reset();
  while (Members.Next()) {
    if (FOwner.PeopleList().ListState(Members.Index) == lsNotListed && FOwner.RowSelected(Row)) {
      while (Members.Info->Next()) {
        Members.Info->LineText(Text);
        Line(QString::fromUtf8(Text.data(), qsizetype(Text.size())));
      }
      // Indented as the person's other lines: where the grave is on site.
      if (Members.StoneIndex() != -1)
        Line(QStringLiteral("   ") + GraveText(Records, Members.StoneIndex()));
    }
    ++Row;
  }
}

void TPeopleInfoForm::UpdateScrollRange() {
  const QFontMetrics Metrics(FScrollBox->viewport()->font(), FScrollBox->viewport());
  int Width = 0, Height = 0;
  ForEachShownLine([&](const QString &Line) {
    Width = std::max(Width, Metrics.horizontalAdvance(Line));
    Height += Metrics.height();
  });
  FHorzRange = Width;
  FVertRange = Height;
  ApplyRanges();
}

void TPeopleInfoForm::ApplyRanges() {
  const QSize View = FScrollBox->viewport()->size();
  QScrollBar *H = FScrollBox->horizontalScrollBar();
  QScrollBar *V = FScrollBox->verticalScrollBar();
  H->setPageStep(std::max(1, View.width()));
  // A text 500 high in a view 200 high scrolls from 0 to 300; one that fits gets the range 0 to 0.
  H->setRange(0, std::max(0, FHorzRange - View.width()));
  V->setPageStep(std::max(1, View.height()));
  V->setRange(0, std::max(0, FVertRange - View.height()));
}

QAbstractScrollArea *TPeopleInfoForm::ScrollBox() const { return FScrollBox; }

void TPeopleInfoForm::Repaint() { FScrollBox->viewport()->update(); }

void TPeopleInfoForm::FormPaint(QPainter &Painter) {
  QWidget *View = FScrollBox->viewport();
  Painter.fillRect(View->rect(), ToQColor(clBtnFace));
  Painter.setFont(View->font());
  Painter.setPen(Qt::black);
  SetLeftToRight(Painter);
  const QFontMetrics Metrics(View->font(), View);
  const int X = -FScrollBox->horizontalScrollBar()->value();
  // The text moves against the thumb: scrolled down by 30, the first line's top lies at -30.
  int Y = -FScrollBox->verticalScrollBar()->value();
  ForEachShownLine([&](const QString &Line) {
    // drawText takes the baseline, so the ascent is added to the line's top.
    Painter.drawText(X, Y + Metrics.ascent(), Line);
    Y += Metrics.height();
  });
}
