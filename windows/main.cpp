#include <cstdio>

#include <QApplication>

#include "records/DBUnit.h"

int main(int argc, char **argv) {
  QApplication App(argc, argv);
  // The map windows are not built yet: report what the program holds.
  std::printf("Upper Tarnwick Friends Meeting House Cemetery\n");
  std::printf("%d stones, %d people, %d family names, %d survey rows\n", StoneCount, PersonCount,
              FamilyNameCount - 1, RowCount);
  return 0;
}
