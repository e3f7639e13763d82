#pragma once
// A grave as a visitor reads it on site: its stone's key from the records.

#include <QString>

class TRecordSet;

// The key of the stone, such as "R21-030" (0 <= StoneIndex < StoneCount).
QString GraveKey(const TRecordSet &Records, int StoneIndex);
// "Grave R21-030": the line that names a stone above its people.
QString GraveText(const TRecordSet &Records, int StoneIndex);
