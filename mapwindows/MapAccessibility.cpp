/*
 * Supplies Qt with accessible interfaces for the two maps and the grave cursor, and sends the
 * events that make assistive technology read them again. Qt hands an object to the factory, which
 * picks the interface by the object's type. The detail map's interface finds the keyboard object
 * among the map's children and offers it as an extra child while it has a cursor. Both detail map
 * interfaces read the keyboard object live and keep no copy, so the cursor must have moved before
 * its event is sent.
 */
#include "mapwindows/MapAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "mapwindows/DetailMapKeyboard.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/OverviewMapFormUnit.h"

namespace {

// Null when the map has no such direct child; callers test for it.
TDetailMapKeyboard *KeyboardOf(const QWidget *Map) {
  return Map->findChild<TDetailMapKeyboard *>(QString(), Qt::FindDirectChildrenOnly);
}

// The grave under the keyboard cursor. Its object is the cursor's keeper,
// so Qt drops the interface with the map.
class TGraveAccessible : public QAccessibleInterface {
public:
  explicit TGraveAccessible(TDetailMapKeyboard *Cursor) : FCursor(Cursor) {}

  bool isValid() const override { return FCursor && Map(); }
  QObject *object() const override { return FCursor; }
  QWindow *window() const override {
    // The handle is null until the top-level window has a native window.
    return Map() ? Map()->window()->windowHandle() : nullptr;
  }
  QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
  relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface *focusChild() const override { return nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *parent() const override {
    return Map() ? QAccessible::queryAccessibleInterface(Map()) : nullptr;
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }

  QString text(QAccessible::Text T) const override {
    if (!isValid())
      return {};
    switch (T) {
    case QAccessible::Name:
      return FCursor->CursorText();
    case QAccessible::Description:
      return FCursor->CursorStone() == -1
                 ? QString()
                 : TDetailMapKeyboard::tr("grave %1 of %2 on screen; Enter adds them to the list")
                       .arg(FCursor->CursorPlace())
                       .arg(FCursor->GravesOnScreen());
    default:
      return {};
    }
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid() || FCursor->CursorStone() == -1)
      return {};
    const QRect R = FCursor->CursorViewportRect();
    const QWidget *V = Map()->viewport();
    // Accessibility wants screen coordinates; only the corner is mapped, as the size is the same
    // in both.
    return QRect(V->mapToGlobal(R.topLeft()), R.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State S;
    S.focusable = true;
    const bool On = isValid() && FCursor->CursorStone() != -1;
    // Qt keeps one interface per object, so this one outlives a cursor that is taken away and must
    // then report itself invisible.
    S.invisible = !On;
    S.focused = On && Map()->hasFocus();
    return S;
  }

private:
  // The cast fails once the map's own destructor has run, which is when its children are deleted,
  // so a late query sees an invalid interface instead of a half-destroyed map.
  TDetailMapWithPeopleInfoForm *Map() const {
    return FCursor ? qobject_cast<TDetailMapWithPeopleInfoForm *>(FCursor->parent()) : nullptr;
  }
  QPointer<TDetailMapKeyboard> FCursor;
};

// The detail map: named, described by what it shows, and with the grave
// under the cursor as its last child while there is one.
class TDetailMapAccessible : public QAccessibleWidget {
public:
  explicit TDetailMapAccessible(QWidget *Map) : QAccessibleWidget(Map, QAccessible::Canvas) {}

  QString text(QAccessible::Text T) const override {
    if (T == QAccessible::Description) {
      if (const TDetailMapKeyboard *K = KeyboardOf(widget()))
        return K->Summary();
    }
    return QAccessibleWidget::text(T);
  }
  // This count, child() and indexOfChild() must agree: with 3 widget children and a cursor the
  // count is 4 and the grave has index 3.
  int childCount() const override { return QAccessibleWidget::childCount() + (Grave() ? 1 : 0); }
  QAccessibleInterface *child(int Index) const override {
    const int Widgets = QAccessibleWidget::childCount();
    // Without a cursor Grave() is null here, which is the right answer for an index past the end.
    if (Index == Widgets)
      return Grave();
    return QAccessibleWidget::child(Index);
  }
  int indexOfChild(const QAccessibleInterface *Child) const override {
    // Comparing pointers works because Qt caches the interface it made for an object and returns
    // the same one each time.
    if (Child && Child == Grave())
      return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(Child);
  }
  QAccessibleInterface *focusChild() const override {
    // The keyboard object is no widget and cannot hold Qt's focus, so the grave counts as focused
    // whenever the map is.
    if (QAccessibleInterface *G = Grave(); G && widget()->hasFocus())
      return G;
    return QAccessibleWidget::focusChild();
  }

private:
  QAccessibleInterface *Grave() const {
    TDetailMapKeyboard *K = KeyboardOf(widget());
    return K && K->CursorStone() != -1 ? QAccessible::queryAccessibleInterface(K) : nullptr;
  }
};

QAccessibleInterface *MapAccessibleFactory(const QString &, QObject *Object) {
  if (auto *Cursor = qobject_cast<TDetailMapKeyboard *>(Object))
    return new TGraveAccessible(Cursor);
  if (auto *Map = qobject_cast<TDetailMapWithPeopleInfoForm *>(Object))
    return new TDetailMapAccessible(Map);
  // A picture to look at, not a frame around other controls.
  if (auto *Overview = qobject_cast<TOverviewMapForm *>(Object))
    return new QAccessibleWidget(Overview, QAccessible::Canvas);
  // Null lets Qt go on to its other factories, so other objects keep their usual interfaces.
  return nullptr;
}

} // namespace

void InstallMapAccessibility() {
  // The static's initializer runs once, so repeated calls do not install the factory again.
  static const bool Installed = [] {
    QAccessible::installFactory(MapAccessibleFactory);
    return true;
  }();
  (void)Installed;
}

void TellGraveCursorMoved(TDetailMapKeyboard *Cursor, QWidget *Map) {
  if (Cursor->CursorStone() == -1) {
    // Back on the map itself.
    if (Map->hasFocus()) {
      QAccessibleEvent Focus(Map, QAccessible::Focus);
      QAccessible::updateAccessibility(&Focus);
    }
    return;
  }
  QAccessibleInterface *Grave = QAccessible::queryAccessibleInterface(Cursor);
  // One interface serves whichever grave the cursor is on, so a step between graves is told as a
  // change of its name.
  QAccessibleEvent Name(Grave, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&Name);
  // A focus event from a map without the focus would draw the reader away from the control that
  // has it.
  if (Map->hasFocus()) {
    QAccessibleEvent Focus(Grave, QAccessible::Focus);
    QAccessible::updateAccessibility(&Focus);
  }
}

// Carries no text: the listener asks for the description again, which comes from Summary().
void TellMapSummaryChanged(QWidget *Map) {
  QAccessibleEvent Changed(Map, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&Changed);
}
