#include "app/MainFormAccessibility.h"

#include <QCoreApplication>

#include "mapwindows/AccessibleTexts.h"

namespace {
QString Tr(const char *Text) { return QCoreApplication::translate("TMainForm", Text); }
} // namespace

void NameMainWindowControls(QWidget *MainForm) {
  SetAccessibleTexts(
      MainForm,
      {{"ZoomInButton", Tr("Zoom In"), Tr("Make the detail map a step larger (+)")},
       {"ZoomOutButton", Tr("Zoom Out"), Tr("Make the detail map a step smaller (-)")},
       {"ZoomTrackBar", Tr("Zoom"),
        Tr("From close up at the left to the whole cemetery at the right; Ctrl+0 shows the "
           "whole cemetery")},
       {"AboutButton", Tr("About"), Tr("About the program and the records")}});
}
