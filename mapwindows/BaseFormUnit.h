#pragma once
// The three-pane window shared by the main window and the print dialog:
// upper left a pane for people (or print settings), lower left the overview,
// right the detail map with the zoom bar under it.

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QSlider;
class QSplitter;
class TDetailMapForm;
class TOverviewMapForm;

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
  explicit TBaseForm(QWidget *Parent = nullptr);
  ~TBaseForm() override;

  // Whether the maps in this window circle the graves of listed people.
  virtual bool ShowHighlights() const = 0;
  void SetZoomTrackBarPosition(double Fraction);
  bool Activated() const { return FActivated; }

  TOverviewMapForm *OverviewMapForm = nullptr;
  TDetailMapForm *DetailMapForm = nullptr;
  TPanel *DetailMapHost = nullptr;

  QSplitter *Splitter1;
  QWidget *LeftSidePanel;
  QSplitter *Splitter2;
  TPanel *PeopleInfoPanel;
  TPanel *OverviewMapPanel;
  TPanel *RightPanel;
  TPanel *DetailMapPanel;
  QWidget *Panel1;
  QLabel *ZoomInLabel;
  QLabel *ZoomOutLabel;
  QSlider *ZoomTrackBar;

protected:
  // The common steps of the first activation; nothing once activated.
  void FormActivate();
  QHBoxLayout *ZoomBarLayout() const { return FZoomBarLayout; }
  // Puts a window into a panel, filling it.
  static void FillPanel(QWidget *Panel, QWidget *Child);

private:
  void OverviewMapPanelResize();
  void RightPanelResize();
  void ZoomTrackBarChange(int Position);

  QHBoxLayout *FZoomBarLayout;
  bool FActivated = false;
};
