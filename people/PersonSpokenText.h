#pragma once
// A person as a screen reader reads a row of the people list: the name, the
// years and whether the grave is on the map, on one line.

#include <QString>

class TRecordSet;

QString PersonSpokenText(const TRecordSet &Records, int PersonIndex);

// The years as spoken: "1801 to 1870", "born 1801", "died 1870", or empty.
QString SpokenYears(const QString &Born, const QString &Died);
