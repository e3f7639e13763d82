#include <cstdio>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "records/RecordFolder.h"

int main(int argc, char **argv) {
  // Before anything reads the records (the stone index is made once).
  const std::vector<std::string> Faults = OpenRecordFolder(TW_TURNED_EDGES_DIR);
  for (const std::string &F : Faults)
    std::fprintf(stderr, "%s\n", F.c_str());
  if (!Faults.empty())
    return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
