#pragma once
// Names and descriptions that assistive technology reads for a window's
// controls, given by the controls' object names, so that each window keeps
// them in one place of its own.

#include <initializer_list>

#include <QString>
#include <QWidget>

struct TAccessibleText {
  const char *ObjectName;
  QString Name;
  QString Description;
};

inline void SetAccessibleTexts(QWidget *Window, std::initializer_list<TAccessibleText> Texts) {
  for (const TAccessibleText &T : Texts) {
    // A control the window lacks (such as one built later) is no fault.
    QWidget *W = Window->findChild<QWidget *>(QString::fromLatin1(T.ObjectName));
    if (!W)
      continue;
    if (!T.Name.isEmpty())
      W->setAccessibleName(T.Name);
    if (!T.Description.isEmpty())
      W->setAccessibleDescription(T.Description);
  }
}
