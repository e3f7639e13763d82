#include "records/iExtentUnit.h"

// The integer box's code and hooks' table, once for the whole program.
template class TExtent<TPoint, TRect>;
