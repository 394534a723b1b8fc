#pragma once

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace vx::test {

// Shows the screen and makes it the active window, as opening it from the
// menu does, and lets it lay out.
inline void AbrirTela(QWidget &tela)
{
    tela.show();
    QApplication::setActiveWindow(&tela);
    QCoreApplication::processEvents();
}

// Types into the box as a person does: focus, the old text selected, the
// keys, Enter.
inline void DigitarEConfirmar(QLineEdit *caixa, const QString &texto)
{
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClicks(caixa, texto);
    QTest::keyClick(caixa, Qt::Key_Return);
}

// A screen test on a database of the current schema: a home of its own, the
// connection file pointed at the test database, the main form's context
// connected as the login connects it, message boxes in a sink, modal
// windows watched, and the clock at 04/05/2026 14:00. `semear` puts the
// test's rows in before the connection opens; `conectado` sets the context
// up after it.
class TelaNoBancoTest : public BancoAtualizadoTest
{
protected:
    void SetUp() override
    {
        BancoAtualizadoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        conectado();
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    virtual void conectado() {}

    template<typename Tela>
    void abrir(Tela &t)
    {
        AbrirTela(t);
    }
    static void digitar(QLineEdit *e, const QString &t) { DigitarEConfirmar(e, t); }
    int contar(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }
    QString texto(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toString().trimmed(); }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    RelogioFixo relogio{QDateTime(QDate(2026, 5, 4), QTime(14, 0))};
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

// A screen test over a database fixture `Base` (a DbTest with a `relogio`):
// a home of its own, the main form's context connected as the cashier CAIXA1
// of company 1 (ConectarComoCaixa), message boxes in a sink and modal
// windows watched. `conectado` adds the test's rows and settings after the
// connection opens.
template<typename Base>
class TelaComoCaixa : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, this->info());
        conectado();
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        Base::TearDown();
    }
    virtual void conectado() {}

    static void digitar(QLineEdit *e, const QString &t) { DigitarEConfirmar(e, t); }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{this->relogio};
    DialogosDeTeste dialogos{contexto};
};

} // namespace vx::test
