#pragma once
// A checked data set turned into the program's record tables, held in memory: what the
// generated source spells out, and what a folder read at start is used as.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/DBUnit.h"

namespace dbc {

struct DataSet;

struct OwnedLandmark {
  std::string Name;
  TLandmarkKind Kind = TLandmarkKind::Other;
  int32_t Fill = -1; // as TLandmarkRec
  std::vector<TPoint> Points;
};

struct OwnedTables {
  // The nine dictionaries in the order of TRecordTables.
  std::array<std::vector<std::string>, 9> Texts;
  std::vector<TDirectionRec> Directions;
  std::vector<TRowRec> Rows;
  std::vector<TStoneRec> Stones;
  std::string StoneKeys; // each stone's key and a NUL, in stone order
  std::vector<TPersonRec> People;
  std::vector<OwnedLandmark> Landmarks; // in drawing order
  std::string Caption, Document, PdfFile;
  std::vector<std::string> TitleLines, AboutLines;
  int FirstPersonFamily = 1;
  std::array<double, 4> Opening{};
  double NorthBearing = 0; // as TRecordTables
  double MetresPerUnit = 0;

  // Pointers into this object; valid while it lives unchanged and is not moved.
  TRecordTables View() const;

private:
  mutable std::array<std::vector<const char *>, 9> TextPointers;
  mutable std::vector<const char *> TitlePointers, AboutPointers, StoneKeyPointers;
  mutable std::vector<TLandmarkRec> LandmarkRecs;
};

// The data set must have passed every check. Its dictionaries, stones and people are moved
// into the tables.
OwnedTables MakeTables(DataSet &data);

// The directions and rows as the tables hold them, once those files passed their checks.
std::vector<TDirectionRec> DirectionRecs(const DataSet &data);
std::vector<TRowRec> RowRecs(const DataSet &data);

} // namespace dbc
