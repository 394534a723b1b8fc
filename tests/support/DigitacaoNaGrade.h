#pragma once

#include <QApplication>
#include <QTableWidget>
#include <QTest>

namespace vx::test {

// Types into the cell as the user does, one key at a time into the editor
// the first key opens, and confirms with Enter. The cell takes the editor's
// text in a queued call, so the events run before the test looks.
inline void DigitarNaCelula(QTableWidget *grade, int linha, int coluna, const QString &texto)
{
    grade->setFocus();
    grade->setCurrentCell(linha, coluna);
    for (const QChar ch : texto)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace vx::test
