#pragma once
// Text typed as key events, a character at a time. QTest::keyClicks knows
// only ASCII keys; any other character comes as the text of an unknown key,
// as an input method or a keyboard of that script sends it.

#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeText(QWidget *W, const QString &Text) {
  for (qsizetype i = 0; i < Text.size(); ++i) {
    const QChar C = Text[i];
    if (C.unicode() < 128) {
      QTest::keyClick(W, char(C.unicode()));
      continue;
    }
    QString One(C);
    if (C.isHighSurrogate() && i + 1 < Text.size())
      One += Text[++i];
    QTest::sendKeyEvent(QTest::Press, W, Qt::Key_unknown, One, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, W, Qt::Key_unknown, One, Qt::NoModifier);
  }
}
