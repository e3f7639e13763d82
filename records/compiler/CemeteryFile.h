/*
 * The reader that fills the data set's Cemetery and NameOrder from keyed lines.
 */
#pragma once

#include "records/compiler/DataSet.h"
#include "records/compiler/RecordReader.h"

namespace dbc {

RecordFile ReadCemetery(const std::string &path, const FileContent &content, DataSet &data);

} // namespace dbc
