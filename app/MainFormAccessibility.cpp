/*
 * Gives the main window a window role for screen readers and attaches translated names and
 * descriptions to its controls, which are matched by object name; renaming a control means
 * changing its entry here.
 */
#include "app/MainFormAccessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include "app/MainFormUnit.h"

#include "mapwindows/AccessibleTexts.h"

namespace {
QString Tr(const char *Text) { return QCoreApplication::translate("TMainForm", Text); }
// The main window is a window to a screen reader, as a QMainWindow would be.
QAccessibleInterface *MainWindowFactory(const QString &, QObject *Object) {
  if (auto *Form = qobject_cast<TMainForm *>(Object))
    return new QAccessibleWidget(Form, QAccessible::Window);
  // Null tells Qt that this factory does not handle the object, so it goes on looking elsewhere.
  return nullptr;
}
} // namespace

void NameMainWindowControls(QWidget *MainForm) {
  // The static initialiser runs once per process, so further main windows do not install the
  // factory again.
  static const bool Installed = [] {
    QAccessible::installFactory(MainWindowFactory);
    return true;
  }();
  (void)Installed;
  SetAccessibleTexts(
      MainForm,
      {{"ZoomInButton", Tr("Zoom In"), Tr("Make the detail map a step larger (+)")},
       {"ZoomOutButton", Tr("Zoom Out"), Tr("Make the detail map a step smaller (-)")},
       {"ZoomTrackBar", Tr("Zoom"),
        Tr("From close up at the left to the whole cemetery at the right; Ctrl+0 shows the "
           "whole cemetery")},
       {"AboutButton", Tr("About"), Tr("About the program and the records")}});
}
