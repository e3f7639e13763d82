#pragma once

#include "records/compiler/DataSet.h"
#include "records/compiler/TsvReader.h"

namespace dbc {

void ReadCemetery(const TsvFile &file, DataSet &data);

} // namespace dbc
