/*
 * Waits for a line's first Show event, then has Qt make the clear button, names it and removes
 * itself.
 */
#include "people/ClearButton.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

// A child of the line, so it goes with a line that is never shown.
class TClearButtonMaker : public QObject {
public:
  TClearButtonMaker(QLineEdit *Edit, const QString &Name) : QObject(Edit), FName(Name) {
    Edit->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *Watched, QEvent *E) override {
    if (E->type() == QEvent::Show) {
      auto *Edit = static_cast<QLineEdit *>(Watched);
      // Removed first, so later shows don't come here again.
      Edit->removeEventFilter(this);
      Edit->setClearButtonEnabled(true);
      // Qt makes the button without a name.
      for (QToolButton *B : Edit->findChildren<QToolButton *>())
        B->setAccessibleName(FName);
      // Deleted later, as its own eventFilter is still running.
      deleteLater();
    }
    return false;
  }

private:
  QString FName;
};

} // namespace

void AddClearButtonWhenShown(QLineEdit *Edit, const QString &Name) {
  new TClearButtonMaker(Edit, Name);
}
