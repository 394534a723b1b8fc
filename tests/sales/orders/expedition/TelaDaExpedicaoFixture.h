#pragma once

#include "core/db/ConnectionFile.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/orders/expedition/ExpedicaoFixture.h"
#include "tests/support/AmbienteDaTela.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

namespace vx::test {

// A shipping screen over the shipping database: a home of its own, the main
// form's context connected as the login connects it in company 1, message
// boxes in a sink and modal windows watched. `conectado` sets the group's
// user, settings and rows once the context is connected.
class TelaDaExpedicaoTest : public ExpedicaoTest, public AmbienteDaTela
{
protected:
    TelaDaExpedicaoTest() : AmbienteDaTela(relogio) {}

    void SetUp() override
    {
        ExpedicaoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        conectado();
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        ExpedicaoTest::TearDown();
    }
    virtual void conectado() {}

    // A grid's column titles, and the texts of one of its rows, in order.
    static QStringList titulosDaGrade(const QTableWidget *g)
    {
        QStringList r;
        for (int c = 0; c < g->columnCount(); ++c)
            r << g->horizontalHeaderItem(c)->text();
        return r;
    }
    static QStringList textosDaLinha(const QTableWidget *g, int linha)
    {
        QStringList r;
        for (int c = 0; c < g->columnCount(); ++c)
            r << (g->item(linha, c) ? g->item(linha, c)->text() : QString());
        return r;
    }

    // Presses `tecla` on the control and lets the screen react.
    static void teclar(QWidget *w, Qt::Key tecla)
    {
        w->setFocus();
        QTest::keyClick(w, tecla);
        QCoreApplication::processEvents();
    }
};

} // namespace vx::test
