#include "records/DBUnit.h"

uint8_t PersonListState[PersonCount] = {};
uint8_t StoneListedCount[StoneCount] = {};
