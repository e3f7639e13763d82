// Enter on the main window's buttons: it presses the focused one, as Space
// does, and leaves Enter to the controls that use it.
#include <functional>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/AboutBoxUnit.h"
#include "people/FindField.h"
#include "people/PeopleSelectionDlgUnit.h"
#include "printing/PrintFormUnit.h"

namespace {

struct TKey {
  const char *Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Mods;
};
void PrintTo(const TKey &K, std::ostream *Os) { *Os << K.Name; }

// The modal window the next key opens, closed again; null when none opens.
QWidget *ModalOpenedBy(const std::function<void()> &Press) {
  QWidget *Opened = nullptr;
  QTimer::singleShot(0, [&] {
    Opened = QApplication::activeModalWidget();
    if (Opened)
      QTest::keyClick(Opened, Qt::Key_Escape);
  });
  Press();
  QApplication::processEvents();
  return Opened;
}

int AnyoneWithAGrave() { return recordset::FirstWithGrave(); }

class MainWindowKeys : public ::testing::TestWithParam<TKey> {
protected:
  void SetUp() override {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
    QApplication::processEvents();
  }
  QAbstractButton *Focused(const char *Name) {
    auto *B = Named<QAbstractButton>(&V.Main(), Name);
    EXPECT_NE(B, nullptr) << Name;
    if (!B)
      return nullptr;
    // Back from a dialog: the offscreen platform, unlike a window manager,
    // hands the activation back only when asked.
    V.Main().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
    QApplication::processEvents();
    B->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(B->hasFocus()) << Name;
    return B;
  }
  void Press(QWidget *W) { QTest::keyClick(W, GetParam().Key, GetParam().Mods); }

  TViewer V;
};

} // namespace

TEST_P(MainWindowKeys, PressTheFocusedButton) {
  {
    SCOPED_TRACE("Search Cemetery Records...");
    QAbstractButton *B = Focused("SearchButton");
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(ModalOpenedBy([&] { Press(B); }), &V.Records());
  }
  {
    SCOPED_TRACE("Print List and Maps...");
    QAbstractButton *B = Focused("PrintButton");
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(ModalOpenedBy([&] { Press(B); }), &V.Print());
  }
  {
    SCOPED_TRACE("About");
    QAbstractButton *B = Focused("AboutButton");
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(ModalOpenedBy([&] { Press(B); }), V.Windows().AboutBox.get());
  }
  {
    SCOPED_TRACE("Zoom In");
    V.ZoomBar()->setValue(V.ZoomBar()->maximum());
    QAbstractButton *B = Focused("ZoomInButton");
    ASSERT_NE(B, nullptr);
    Press(B);
    EXPECT_LT(V.ZoomBar()->value(), V.ZoomBar()->maximum());
  }
  {
    SCOPED_TRACE("Clear List");
    const int Person = AnyoneWithAGrave();
    ASSERT_GE(Person, 0);
    V.People().SetListState(Person, lsListedSelected);
    ASSERT_EQ(V.List().RowCount(), 1);
    QAbstractButton *B = Focused("RemoveAllButton");
    ASSERT_NE(B, nullptr);
    ASSERT_TRUE(B->isEnabled());
    Press(B);
    EXPECT_EQ(V.List().RowCount(), 0);
    EXPECT_EQ(V.People().ListState(Person), lsNotListed);
  }
  {
    SCOPED_TRACE("Find");
    QAbstractButton *B = Focused("FindButton");
    ASSERT_NE(B, nullptr);
    Press(B);
    EXPECT_TRUE(V.List().FindField()->isVisible());
    QTest::keyClick(V.List().FindField()->Edit(), Qt::Key_Escape);
  }
}

// Enter only: Space is a character in the find field.
class MainWindowEnter : public MainWindowKeys {};

TEST_P(MainWindowEnter, LeavesTheListAndTheFindFieldTheirOwn) {
  const int Person = AnyoneWithAGrave();
  ASSERT_GE(Person, 0);
  V.People().SetListState(Person, lsListed);
  // In the people list: no button is pressed, nothing opens or clears.
  V.ListView()->setFocus();
  V.ListView()->setCurrentIndex(V.ListView()->model()->index(0, 0));
  QApplication::processEvents();
  ASSERT_TRUE(V.ListView()->hasFocus());
  EXPECT_EQ(ModalOpenedBy([&] { Press(V.ListView()); }), nullptr);
  EXPECT_EQ(V.List().RowCount(), 1);

  // In the find field: the person found is taken, as before.
  V.List().OpenFind();
  QLineEdit *Edit = V.List().FindField()->Edit();
  ASSERT_TRUE(Edit->hasFocus());
  TypeText(Edit, QString::number(PersonTable[Person].PersonNumber));
  EXPECT_EQ(ModalOpenedBy([&] { Press(Edit); }), nullptr);
  EXPECT_FALSE(V.List().FindField()->isVisible());
  EXPECT_EQ(V.People().ListState(Person), lsListedSelected);
}

namespace {
const TKey Return{"Return", Qt::Key_Return, Qt::NoModifier};
const TKey KeypadEnter{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier};
const TKey Space{"Space", Qt::Key_Space, Qt::NoModifier};
std::string KeyName(const ::testing::TestParamInfo<TKey> &Info) { return Info.param.Name; }
} // namespace

INSTANTIATE_TEST_SUITE_P(Keys, MainWindowKeys, ::testing::Values(Return, KeypadEnter, Space),
                         KeyName);
INSTANTIATE_TEST_SUITE_P(Keys, MainWindowEnter, ::testing::Values(Return, KeypadEnter), KeyName);
