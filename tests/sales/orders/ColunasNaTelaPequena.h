#pragma once

#include "core/ui/JanelaDentroDaTela.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

namespace vx::test {

// The shops' smallest screen, 1366 x 768, as the program shows a dialog on
// it: the main form's fitting of every window installed, and an owner
// window on that screen for the dialog.
class DonoNaTelaPequena
{
public:
    DonoNaTelaPequena() : monitor(testScreen(1366, 768))
    {
        qApp->installEventFilter(&m_ajuste);
        if (monitor) {
            dono.setScreen(monitor);
            dono.setGeometry(monitor->availableGeometry());
        }
        dono.show();
    }
    ~DonoNaTelaPequena() { qApp->removeEventFilter(&m_ajuste); }
    DonoNaTelaPequena(const DonoNaTelaPequena &) = delete;
    DonoNaTelaPequena &operator=(const DonoNaTelaPequena &) = delete;

    QScreen *monitor;
    QWidget dono;

private:
    ui::AjusteDasJanelas m_ajuste;
};

// Every shown column of the grid at least as wide as its title and each of
// its texts, none behind a scroll bar, and its window within the screen.
inline ::testing::AssertionResult ColunasInteiras(const QTableWidget *g)
{
    if (g->window()->frameGeometry().width() > 1366)
        return ::testing::AssertionFailure() << "the window is " << g->window()->frameGeometry().width() << " wide";
    if (g->horizontalScrollBar()->isVisible())
        return ::testing::AssertionFailure() << "a column behind the scroll bar";
    const QFontMetrics titulos = g->horizontalHeader()->fontMetrics();
    const QFontMetrics textos = g->fontMetrics();
    for (int c = 0; c < g->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const QString titulo = g->horizontalHeaderItem(c)->text();
        if (g->columnWidth(c) < titulos.horizontalAdvance(titulo))
            return ::testing::AssertionFailure() << "the title " << titulo.toStdString() << " cut";
        for (int l = 0; l < g->rowCount(); ++l)
            if (g->columnWidth(c) < textos.horizontalAdvance(g->item(l, c)->text()))
                return ::testing::AssertionFailure()
                       << "the column " << titulo.toStdString() << " cuts \"" << g->item(l, c)->text().toStdString()
                       << "\" (" << g->columnWidth(c) << " px)";
    }
    return ::testing::AssertionSuccess();
}

} // namespace vx::test
