#include "mapwindows/GraveText.h"

#include <QCoreApplication>

#include "records/DBUnit.h"

QString GraveKey(int StoneIndex) { return QString::fromUtf8(StoneKey(StoneIndex)); }

QString GraveText(int StoneIndex) {
  return QCoreApplication::translate("TGrave", "Grave %1").arg(GraveKey(StoneIndex));
}
