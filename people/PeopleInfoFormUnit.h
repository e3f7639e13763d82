#pragma once
// "People Information": inside the records dialog, the information lines of
// the people selected there who are not yet in the people list, one block
// after another, each with the key of the grave where it is known. Its
// scroll ranges are taken only when the dialog asks.

#include <QAbstractScrollArea>
#include <QWidget>

class TCaptionStrip;
class TPeopleSelectionDlg;

class TPeopleInfoForm;

// The scrolled text under the caption.
class TPeopleInfoArea : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit TPeopleInfoArea(TPeopleInfoForm &Form);

protected:
  void paintEvent(QPaintEvent *E) override;
  void resizeEvent(QResizeEvent *E) override;

private:
  TPeopleInfoForm &FForm;
};

class TPeopleInfoForm : public QWidget {
  Q_OBJECT
public:
  TPeopleInfoForm(const TPeopleSelectionDlg &Owner, QWidget *Parent);

  // Ranges: the widest line and the summed line heights of the shown people.
  void UpdateScrollRange();
  // Paints again with the ranges as they are.
  void Repaint();
  int HorzRange() const { return FHorzRange; }
  int VertRange() const { return FVertRange; }

  // The scrolled text, whose bars and viewport the user works.
  QAbstractScrollArea *ScrollBox() const;

private:
  friend class TPeopleInfoArea;
  void FormPaint(QPainter &Painter);
  // Hands the ranges to the scroll bars for the viewport's present size.
  void ApplyRanges();
  // Calls Line(text) for each line of each shown person, in order.
  template <class F> void ForEachShownLine(F Line) const;

  const TPeopleSelectionDlg &FOwner;
  TPeopleInfoArea *FScrollBox;
  int FHorzRange = 0;
  int FVertRange = 0;
};
