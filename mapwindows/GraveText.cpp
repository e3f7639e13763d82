/*
 * Turns a stone's UTF-8 key from the records into text, bare or set in a translatable phrase.
 */
#include "mapwindows/GraveText.h"

#include <QCoreApplication>

#include "records/RecordSet.h"

QString GraveKey(const TRecordSet &Records, int StoneIndex) {
  return QString::fromUtf8(Records.StoneKey(StoneIndex));
}

QString GraveText(const TRecordSet &Records, int StoneIndex) {
  return QCoreApplication::translate("TGrave", "Grave %1").arg(GraveKey(Records, StoneIndex));
}
