#pragma once

#include "records/compiler/DataSet.h"
#include "records/compiler/TsvReader.h"

namespace dbc {

TsvFile ReadCemetery(const std::string &path, const FileContent &content, DataSet &data);

} // namespace dbc
