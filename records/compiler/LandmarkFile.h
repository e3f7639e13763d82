#pragma once

#include "records/compiler/DataSet.h"
#include "records/compiler/RecordReader.h"

namespace dbc {

// landmarks.tsv in either layout: outlines named freely, each of a kind (a header with a kind
// column), or the eleven outlines of the older layout by their fixed names.
RecordFile ReadLandmarks(const std::string &path, const FileContent &content, DataSet &data);

} // namespace dbc
