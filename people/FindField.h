#pragma once
// The find field: a line to type into and the people found, live, in groups
// (names; "Sounds like"; a person's number; born or died in a year; the
// grave's key, with the graves of that key where nobody is recorded;
// inscriptions and notes). Down and Up move through the people and graves,
// Enter takes the highlighted one (or the first), a double-click takes the
// clicked one, Escape closes and changes nothing. The field knows only the
// find index; what taking a person or a grave does is its owner's business.

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractListModel>
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QStaticText>
#include <QStyledItemDelegate>

#include "find/FindIndex.h"

class QLabel;
class QLineEdit;
class QListView;
class QToolButton;

// The rows of the results: a caption for each group that holds somebody, its
// people, and a line for those not shown when it holds more than its cap.
class TFindResultsModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum TRowKind { rkCaption, rkPerson, rkGrave, rkMore };
  struct TRow {
    TRowKind Kind;
    int Group;
    // The person (rkPerson), a grave with nobody recorded (rkGrave, as the
    // index names it), or how many people and graves the caption's group
    // holds, or how many are not shown (rkMore).
    int Value;
    // Whether a row is taken by Enter or a double-click.
    bool Takeable() const { return Kind == rkPerson || Kind == rkGrave; }
  };

  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex &Index) const override;

  void SetResults(const TFindIndex &Index, const TFindResults &Results);
  // No rows, and no index.
  void Clear();
  const TRow &Row(int R) const { return FRows[size_t(R)]; }
  const TFindIndex *Index() const { return FIndex; }
  // The caption of a group for the words looked for.
  QString Caption(int Group) const;

private:
  const TFindIndex *FIndex = nullptr;
  std::vector<TRow> FRows;
  std::vector<std::string> FWords;
};

// A person in two lines (the name; the years, and the grave's key or that
// the grave is unknown), a grave with nobody recorded in two (its key; that
// nobody is recorded), a group caption in bold on a grey band.
class TFindResultDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *Painter, const QStyleOptionViewItem &Option,
             const QModelIndex &Index) const override;
  QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
  static int RowHeight(const QFontMetrics &Metrics);
  // Drops the texts laid out: another index may come at the same address.
  void Forget() const;

private:
  // A person's texts laid out once (shaping is most of a row's paint): the
  // same people come back keystroke after keystroke.
  struct TPersonTexts {
    // Grave: "grave R21-030"; empty where the key is not known.
    QStaticText Name, Years, Grave;
  };
  const TPersonTexts &TextsOf(const TFindIndex &Index, int Person, const QFont &Font,
                              int Width) const;

  mutable QHash<int, TPersonTexts> FTexts;
  // "grave on map", and "grave unknown" in italics.
  mutable QStaticText FOnMap, FUnknown;
  mutable const TFindIndex *FTextsIndex = nullptr;
  mutable QFont FTextsFont;
  mutable int FTextsWidth = -1;
};

class TFindField : public QFrame {
  Q_OBJECT
public:
  // Source gives the index the first time the field opens.
  TFindField(std::function<TFindIndex &()> Source, QWidget *Parent);
  ~TFindField() override;

  // Shows the field, empty, with the keyboard in it.
  void Open();
  // Hides it, emptied; the keyboard goes back where it was.
  void Close();
  // The index is about to go (other records came): closes the field and
  // lets go of it and of all shown of it; the next Open asks Source again.
  void ForgetIndex();

  QLineEdit *Edit() const { return FEdit; }
  QListView *ResultsView() const { return FView; }
  const TFindResults &Results() const { return FResults; }
  const TFindResultsModel &Model() const { return *FModel; }
  // The highlighted person; -1 when none is.
  int HighlightedPerson() const;
  // The row of a person in the results; -1 when not shown.
  int RowOfPerson(int Person) const;

signals:
  // A person was taken (Enter or a double-click); the field is closed.
  void PersonTaken(int Person);
  // A grave with nobody recorded was taken, by its stone; the field is closed.
  void GraveTaken(int Stone);

protected:
  bool eventFilter(QObject *Watched, QEvent *E) override;

private:
  void FindTyped();
  void Step(int By);
  void Highlight(int Row);
  void TakeRow(int Row);

  std::function<TFindIndex &()> FSource;
  TFindIndex *FIndex = nullptr;
  TFindResults FResults;
  QLineEdit *FEdit;
  QToolButton *FCloseButton;
  QLabel *FStatus;
  QListView *FView;
  TFindResultsModel *FModel;
  TFindResultDelegate *FDelegate;
  QPointer<QWidget> FFocusBefore;
};
