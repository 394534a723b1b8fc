#pragma once

#include "core/db/ConnectionFile.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Clock.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace vx::test {

// The rental screens on both engines: the schema, a home of their own, the
// message boxes scripted, and the main form's context on 04/05/2026 14:00
// with company 1, connected once the test's rows are in (Conectar).
class TelaDeLocacaoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    void Conectar()
    {
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
    }
    static void abrir(QWidget &tela)
    {
        tela.show();
        QApplication::setActiveWindow(&tela);
        QCoreApplication::processEvents();
    }
    // An open daily contract, number 1: customer 7 rents vehicle 1 of owner 4
    // for 5 days at 20, attended by salesperson 3; the payment types 1 cash
    // ("DINHEIRO") and 2 card ("CARTAO"); the register 12 of user OPER opened
    // today. Company 1 is the test's own.
    void SemearContratoEmAberto()
    {
        db().command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (7, 1, 'MARIA DA SILVA')"));
        db().command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'ANA')"));
        db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (4, 1, 'DONO')"));
        db().command(
            QStringLiteral("INSERT INTO T_AUTOMOVEL (CODIGO, DESCRICAO, TIPODEPROPRIEDADE) VALUES (1, 'REBOQUE 500', 2)"));
        db().command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, TIPO, QUITPG, DUP_POR_PARCCND, ATIVOSN) VALUES "
                                    "(1, 'DINHEIRO', 'Nenhum', 'N', '', 'S'), "
                                    "(2, 'CARTAO', 'Crédito', 'S', 'C', 'S')"));
        db().command(QStringLiteral("INSERT INTO T_LOCACAO (AUTOCOD, EMISSAO, PROPRIEDADE, LOCATARIO, LOCADOR, FIADOR, "
                                    "TIPODEPROPRIEDADE, TIPOLOCACAO, DTINICIO, TEMPO, DTFINAL, PRECO, ATENDENTE, "
                                    "STATUSLOC, CDEMP) "
                                    "VALUES (1, ?, 1, 4, 7, 7, 'AUTOMÓVEL', 'DIÁRIA', ?, 5, ?, 20, 3, 'A', 1)"),
                     {procedures::sql::bind(QDateTime(QDate(2026, 5, 1), QTime(0, 0))),
                      procedures::sql::bind(QDateTime(QDate(2030, 5, 1), QTime(0, 0))),
                      procedures::sql::bind(QDateTime(QDate(2030, 5, 6), QTime(0, 0)))});
        AlinharIdentidade(db(), QStringLiteral("T_LOCACAO"), QStringLiteral("AUTOCOD"));
        db().command(QStringLiteral("INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU, DATABE) VALUES (1, 12, 'OPER', ?)"),
                     {procedures::sql::bind(QDateTime(QDate(2026, 5, 4), QTime(8, 0)))});
    }
    // Types into the box as a person does and presses Enter.
    static void digitar(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    struct Relogio final : Clock
    {
        QDateTime now() const override { return QDateTime(QDate(2026, 5, 4), QTime(14, 0)); }
    } relogio;
    ContextoDeTeste contexto{relogio};
};

} // namespace vx::test
