#pragma once
// The three-pane window shared by the main window and the print dialog:
// upper left a pane for people (or print settings), lower left the overview,
// right the detail map with the zoom bar under it.

#include <QWidget>

class QHBoxLayout;
class QSlider;
class QSplitter;
class TDetailMapForm;
class TOverviewMapForm;
class TPeopleList;

// A panel that tells its owner when its size changed (its children are
// already laid out then).
class TPanel : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;
signals:
  void Resized();

protected:
  void resizeEvent(QResizeEvent *E) override;
};

class TBaseForm : public QWidget {
  Q_OBJECT
public:
  // List: the people list whose graves the maps circle; it outlives the form.
  explicit TBaseForm(TPeopleList &List, QWidget *Parent = nullptr);
  ~TBaseForm() override;

  // Whether the maps in this window circle the graves of listed people.
  virtual bool ShowHighlights() const = 0;
  TPeopleList &PeopleList() const { return FPeopleList; }
  void SetZoomTrackBarPosition(double Fraction);
  // The zoom bar's last position (its first, 0, is "Zoom In").
  int ZoomTrackBarMaximum() const;
  bool Activated() const { return FActivated; }

  TOverviewMapForm *OverviewMapForm() const { return FOverviewMapForm; }
  TDetailMapForm *DetailMapForm() const { return FDetailMapForm; }

protected:
  // Puts the detail map, made by the derived window, into Host (a panel
  // inside the right pane, or the pane itself when null), and makes the
  // overview that goes with it.
  void SetDetailMap(TDetailMapForm *Map, QWidget *Host = nullptr);
  // The common steps of the first activation, once the window has its size:
  // the overview pane takes the map's proportions. Nothing once activated.
  void FormActivate();

  TPanel *PeopleInfoPanel() const { return FPeopleInfoPanel; }
  TPanel *DetailMapPanel() const { return FDetailMapPanel; }
  QWidget *LeftSidePanel() const { return FLeftSidePanel; }
  QSplitter *ColumnSplitter() const { return FColumnSplitter; }
  QSplitter *LeftSplitter() const { return FLeftSplitter; }
  QHBoxLayout *ZoomBarLayout() const { return FZoomBarLayout; }
  QWidget *ZoomBar() const { return FZoomBar; }
  // Puts a window into a panel, filling it.
  static void FillPanel(QWidget *Panel, QWidget *Child);

private:
  void OverviewMapPanelResize();
  void RightPanelResize();
  void ZoomTrackBarChange(int Position);

  TPeopleList &FPeopleList;
  TOverviewMapForm *FOverviewMapForm = nullptr;
  TDetailMapForm *FDetailMapForm = nullptr;
  QSplitter *FColumnSplitter;
  QWidget *FLeftSidePanel;
  QSplitter *FLeftSplitter;
  TPanel *FPeopleInfoPanel;
  TPanel *FOverviewMapPanel;
  TPanel *FRightPanel;
  TPanel *FDetailMapPanel;
  QWidget *FZoomBar;
  QSlider *FZoomTrackBar;
  QHBoxLayout *FZoomBarLayout;
  bool FActivated = false;
};
