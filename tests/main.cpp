#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/TestRecords.h"

int main(int argc, char **argv) {
  // Painting, font metrics and printers need an application, but never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // Read before any test, so that every test sees the same records.
  TestRecords();
  return RUN_ALL_TESTS();
}
