#include <cstdio>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "records/RecordFolder.h"
#include "tests/support/TestRecords.h"

int main(int argc, char **argv) {
  // The set this program is about, before any test reads the records.
  qputenv("TW_TEST_RECORDS", TW_TURNED_EDGES_DIR);
  TestRecords();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
