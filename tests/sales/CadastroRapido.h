#pragma once

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CashFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QWidget>

namespace vx::test {

using namespace Qt::StringLiterals;

// Time moves only when the test says so: the reader rule is tested without
// sleeping.
class RelogioDoCadastroRapido final : public Clock
{
public:
    QDateTime now() const override { return m_agora; }
    void avancar(qint64 ms) { m_agora = m_agora.addMSecs(ms); }

private:
    QDateTime m_agora{QDate(2024, 3, 25), QTime(10, 0)};
};

// The quick item registration over the cash shop with units CX and UN,
// CSTs 000 and 060, the group 12 MERCEARIA, the product 51 (CAFE 500G,
// barcode 789200) and the price table 4.
class CadastroRapidoTest : public CashTest
{
protected:
    void semear() override
    {
        CashTest::semear();
        ConectarComoCaixa(contexto, info());
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        CashTest::TearDown();
    }
    void Preencher(Session &s) override
    {
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (2, 'LOJA NORTE'), (3, 'LOJA SUL')"_s);
        s.command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED) VALUES ('CX', 'CAIXA'), ('UN', 'UNIDADE')"_s);
        s.command(u"INSERT INTO T_CST (CODCST, DECST) VALUES ('000', 'TRIBUTADA'), ('060', 'ICMS COBRADO ANTES')"_s);
        s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (12, 'MERCEARIA', 'S')"_s);
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, BARCODEIT, PRECO) VALUES "
                  "(51, 1, 'CAFE 500G', '789200', 15)"_s);
        s.command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (4, 'CARTAO', 10, 'A')"_s);
    }
    void mostrar(QWidget &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    RelogioDoCadastroRapido relogio;
    ContextoDeTeste contexto{relogio};
};

} // namespace vx::test
