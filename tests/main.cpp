#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/TestRecords.h"

int main(int argc, char **argv) {
  // Painting, font metrics and printers need an application, but never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Record folders' compiled forms are kept here, not in the user's cache.
  QTemporaryDir Cache;
  if (Cache.isValid())
    qputenv("XDG_CACHE_HOME", QFile::encodeName(Cache.path()));
  ::testing::InitGoogleTest(&argc, argv);
  // Read before any test, so that every test sees the same records.
  TestRecords();
  return RUN_ALL_TESTS();
}
