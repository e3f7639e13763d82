#pragma once
// A person as a screen reader reads a row of the people list: the name, the
// years and whether the grave is on the map, on one line.

#include <QString>

QString PersonSpokenText(int PersonIndex);
