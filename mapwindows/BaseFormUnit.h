#pragma once
// The three-pane window shared by the main window and the print dialog:
// upper left a pane for people (or print settings), lower left the overview,
// right the detail map with the zoom bar under it.

#include <optional>

#include <QPointF>
#include <QWidget>

class QHBoxLayout;
class QKeyEvent;
class QSlider;
class QToolButton;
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
  // Zooms by moving the bar, so the bar and the map stay in step: by Steps
  // zoom steps (positive: in), to the position nearest a scale, or to the
  // whole map. With an anchor (the detail map's client pixels) the map point
  // there stays put, else the one at the centre.
  void StepZoom(int Steps, std::optional<QPointF> Anchor = std::nullopt);
  void ZoomToScale(double Scale, QPointF Anchor);
  void ZoomToWholeMap();
  // Acts on a zoom key (+, =, -, with Ctrl or on the keypad; Ctrl+0);
  // false for any other key.
  bool ZoomKey(const QKeyEvent *E);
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
  // The overview pane in the whole map's proportions, within bounds.
  void ProportionOverviewPane();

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
  void MoveZoomTrackBar(int Position, std::optional<QPointF> Anchor);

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
  QToolButton *FZoomInButton;
  QToolButton *FZoomOutButton;
  // The point to zoom about for the one bar change under way; none: the centre.
  std::optional<QPointF> FZoomAnchor;
  QHBoxLayout *FZoomBarLayout;
  bool FActivated = false;
};
