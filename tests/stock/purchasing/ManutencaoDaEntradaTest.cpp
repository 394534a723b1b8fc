/*
 * Runs the maintenance of supplier notes already entered into stock against a real database:
 * deleting a note, checking that each of its lines has its stock entry, and reverting the entries
 * that check posted. Each test first concludes a note through the receiving code, then often
 * damages the stored rows by SQL to set up the case. The maintenance function is then called, and
 * the result is read back from balances, movements, payables, orders and the audit table. Expected
 * figures follow from the quantities in the setup, so changing one there means recomputing the
 * ones below it.
 */
#include "core/procedures/SqlSupport.h"
#include "core/procedures/StockLedger.h"
#include "core/util/Error.h"
#include "stock/purchasing/CustoDaNota.h"
#include "stock/purchasing/ManutencaoDaEntrada.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using stock::NotaDeEntrada;

// Adds to the receiving fixture the maintenance environment handed to the deletion and the check,
// plus readers of the rows they change. The balances, the note builder and the fault injection
// used below come from the base.
class ManutencaoDaEntradaTest : public RecebimentoTest
{
protected:
    void SetUp() override
    {
        RecebimentoTest::SetUp();
        // A skip or fatal failure inside the base's SetUp only leaves that function, so it has to
        // be tested here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        manutencao.usuario = QStringLiteral("GERENTE");
        // Name and code differ so the tests can tell where each goes: the name ends up in the
        // note's UsuSta, the code in the movement's CODUSU and the audit's usuario.
        manutencao.codusu = QStringLiteral("7");
        manutencao.ip = QStringLiteral("10.0.0.5");
        // Held by pointer, so the time stamped on an audit row can be compared with relogio.now().
        manutencao.relogio = &relogio;
    }

    QString texto(const QString &sql, const QVariantList &valores = {}) { return db().scalar(sql, valores).toString(); }
    // Received quantity of a product on order 40. NULL reads as 0, so a line that never received
    // anything and one brought back to zero look the same here.
    Currency atendido(int cditem)
    {
        return dinheiro(QStringLiteral("SELECT COALESCE(QTATE, 0) FROM T_ITPEDCMP WHERE NRREQ = 40 AND CDITEM = ?"),
                        {cditem});
    }
    // Counts every payable of supplier 7, whichever note it came from; that works because each
    // test concludes notes for a single purchase.
    qint64 titulos() { return contar(QStringLiteral("SELECT COUNT(*) FROM T_PAG WHERE CDFOR = 7")); }

    // A movement of product 10 of another document, at `quando`.
    void movimento(int cdemp, const char *st, const char *qtde, const QDateTime &quando)
    {
        procedures::StockMovement m;
        m.cdemp = cdemp;
        m.cditem = 10;
        m.empitem = 1;
        // The local `m` hides the fixture's helper of the same name, hence the explicit this->.
        m.qtde = this->m(qtde);
        m.st = QString::fromLatin1(st);
        m.especie = QStringLiteral("A");
        m.numdoc = 900;
        m.data = quando;
        Transaction tx(db());
        procedures::StockLedger::post(db(), m);
        tx.commit();
    }

    // Company balance recorded as standing before the movement of product 10 at `quando`. The row
    // is found by its time to the second, with no company in the filter, so movements in a test
    // need distinct times.
    Currency sldantemp(const QDateTime &quando)
    {
        return dinheiro(QStringLiteral("SELECT SLDANTEMP FROM T_MOVEST WHERE CDITEM = 10 AND DATA = ?"),
                        {quando.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    }

    stock::AmbienteDaManutencao manutencao;
};

// Deletes a note that was concluded twice with different quantities, and expects stock, order and
// payables to return to where they stood before it.
TEST_P(ManutencaoDaEntradaTest, ExclusaoDevolveEstoquePedidoETitulosAoQueEramAntesDaNota)
{
    db().command(QStringLiteral("INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, "
                                "TPFRE, CFOP) VALUES (40, 1, 7, 1, 1, 1, 'N', 100, 'C', '1102')"));
    // Pens start with 2 of 12 already received and paper with NULL, so the deletion has to
    // subtract the note's share instead of clearing the received quantity.
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) "
                                "VALUES (40, 1, 1, 10, 1, 12, 2, 5), (40, 1, 1, 20, 1, 3, NULL, 4)"));
    stock::PedidoCarregado c = stock::CarregarPedido(db(), 40, 1, ambiente);
    ASSERT_EQ(c.nota.linhas.size(), 2);
    NotaDeEntrada &n = c.nota;
    n.linhas[0].QtSol = n.linhas[0].qtSol2 = m("8");
    n.cabecalho.nrNFC = QStringLiteral("555");
    n.cabecalho.modelo = QStringLiteral("55");
    n.cabecalho.serie = QStringLiteral("1");
    n.cabecalho.prvFat = QDate(2024, 3, 20);
    n.cabecalho.Dtche = QDate(2024, 3, 22);
    // 8 x 5 + 3 x 4 = 52. The product total goes in before CalcularTotais, and the instalments are
    // built last because they split the header's totnf.
    n.cabecalho.totpro = m("8") * m("5") + m("3") * m("4");
    stock::CalcularTotais(n.cabecalho);
    for (stock::LinhaDaNota &l : n.linhas)
        stock::LancarPrecos(n.cabecalho, l, {}, false, l.preco);
    n.parcelas = stock::MontarParcelas(n.cabecalho.totnf, 2, 30, QDate(2024, 4, 10), QStringLiteral("555"),
                                       QStringLiteral("555"), {});
    stock::ConcluirNota(db(), n, {}, ambiente);
    const int nrreq = n.cabecalho.NrReq;

    // Concluded again with 6 pens: 8 went out, 6 came in.
    NotaDeEntrada outra = stock::CarregarNota(db(), nrreq, 1);
    for (stock::LinhaDaNota &l : outra.linhas)
        if (l.cditem == 10) {
            l.QtSol = l.qtSol2 = m("6");
            stock::LancarPrecos(outra.cabecalho, l, {}, false, l.preco);
        }
    stock::ConcluirNota(db(), outra, {}, ambiente);
    // Fixes the starting point of the deletion: pens 8 - 8 + 6 = 6 in stock, and 2 + 6 = 8
    // received on the order. Without these checks a wrong second conclusion would look like a
    // wrong deletion.
    ASSERT_EQ(saldo(1, 10), m("6"));
    ASSERT_EQ(saldo(1, 20), m("3"));
    ASSERT_EQ(atendido(10), m("8"));
    ASSERT_EQ(atendido(20), m("3"));
    ASSERT_GT(titulos(), 0);

    stock::ExcluirNotaDeEntrada(db(), nrreq, 1, manutencao);
    // 6 - 6 = 0. Taking out the 8 of the first conclusion would leave -2.
    EXPECT_EQ(saldo(1, 10), m("0")) << "what the note left, not what it first entered";
    EXPECT_EQ(saldo(1, 20), m("0"));
    // 8 received less the note's 6 gives the 2 the order had at first.
    EXPECT_EQ(atendido(10), m("2")) << "back to what the order had received before";
    EXPECT_EQ(atendido(20), m("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT STAREQ FROM T_PEDCMP WHERE NRREQ = 40")), QStringLiteral("N"));
    // The note is not erased: it goes to status "A" stamped with the user's name, and its two
    // lines remain but no longer carry status "E".
    EXPECT_EQ(texto(QStringLiteral("SELECT StaReq FROM T_PDC WHERE NrReq = ?"), {nrreq}), QStringLiteral("A"));
    EXPECT_EQ(texto(QStringLiteral("SELECT UsuSta FROM T_PDC WHERE NrReq = ?"), {nrreq}), QStringLiteral("GERENTE"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ? AND STATUS = 'E'"), {nrreq}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ?"), {nrreq}), 2) << "the lines stay";
    EXPECT_EQ(titulos(), 0);
    // Quantities are not in this filter; the zero balances above vouch for them. Here the count
    // shows that the deletion wrote one exit for product 10 and one for product 20.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'S' AND ESPECIE = 'D' AND NUMDOC = 555 "
                                    "AND OBS = 'SAIDA EM EXTORNO DA MOV. ANTERIOR DESTE DOC.' AND EMPMOV = 1 AND "
                                    "CODUSU = '7'")),
              2)
        << "one exit per product, of what the note left";

    // The note's status is now "A", so a repeat is refused; had it run again, the pens would fall
    // to -6.
    EXPECT_THROW(stock::ExcluirNotaDeEntrada(db(), nrreq, 1, manutencao), Error) << "no longer entered";
    EXPECT_EQ(saldo(1, 10), m("0"));
}

// A payment on one instalment blocks the deletion of the whole note, and the refusal must leave
// stock, payables and status untouched.
TEST_P(ManutencaoDaEntradaTest, ExclusaoRecusadaComTituloPagoNaoMudaNada)
{
    NotaDeEntrada n = nota({{10, "10", "8"}});
    n.parcelas = stock::MontarParcelas(n.cabecalho.totnf, 2, 30, QDate(2024, 4, 10), QStringLiteral("123"),
                                       QStringLiteral("123"), {});
    stock::ConcluirNota(db(), n, {}, ambiente);
    const qint64 pago = contar(QStringLiteral("SELECT MIN(AUTOCOD) FROM T_PAG"));
    // Pays just the first of the two payables, since one paid instalment has to be enough to
    // refuse.
    db().command(QStringLiteral("INSERT INTO T_PAGB (CDEMP, CODPAG, EMPPAG, VALOR) VALUES (1, ?, 1, 40)"), {pago});
    ASSERT_TRUE(stock::NotaTemTituloPago(db(), n.cabecalho.NrReq, 1));
    try {
        stock::ExcluirNotaDeEntrada(db(), n.cabecalho.NrReq, 1, manutencao);
        // Without this line a deletion that went through without throwing would pass the try block
        // unnoticed. It does not stop the test, so the state checks below still run.
        ADD_FAILURE() << "a note with a paid payable was deleted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), stock::MensagensDaManutencao::TituloPago);
    }
    EXPECT_EQ(saldo(1, 10), m("10"));
    EXPECT_EQ(titulos(), 2);
    EXPECT_EQ(texto(QStringLiteral("SELECT StaReq FROM T_PDC")), QStringLiteral("E"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'S'")), 0);
}

// Follows one missing entry through its whole life: a check with nothing to do, the posting of the
// entry under an earlier date, a reversal that fails halfway, and one that succeeds.
TEST_P(ManutencaoDaEntradaTest, ConferenciaLancaSoOQueFaltaEAReversaoDesfazComAuditoria)
{
    NotaDeEntrada n = nota({{10, "10", "8"}, {20, "4", "5"}});
    stock::ConcluirNota(db(), n, {}, ambiente);
    const int nrreq = n.cabecalho.NrReq;

    // Both entries exist, so the check skips the two lines and must leave no audit row either.
    stock::ResultadoDaConferencia r = stock::ConferirLancamento(db(), nrreq, 1, manutencao);
    EXPECT_EQ(r.lancados, 0);
    EXPECT_EQ(r.ignorados, 2);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM t_auditoriaEstoque")), 0);
    EXPECT_FALSE(stock::ExisteLancamentoAuditado(db(), nrreq, 1));

    // The pens' entry went missing; other documents moved them around the
    // arrival day (22/03) in both stores.
    db().command(QStringLiteral("DELETE FROM T_MOVEST WHERE NUMDOC = 123 AND CDITEM = 10"));
    // The movement was removed straight from the table, so the balance is set by hand to agree
    // with it.
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 10"));
    const QDateTime antes(QDate(2024, 3, 21), QTime(9, 0)), manha(QDate(2024, 3, 22), QTime(10, 0)),
        depois(QDate(2024, 3, 23), QTime(9, 0));
    // Company 2 gets 7; company 1 gets 5 and loses 2, leaving 3. One movement falls before the
    // arrival day, one on it and one after, so each side of the posted entry is covered.
    movimento(2, "E", "7", antes);
    movimento(1, "E", "5", manha);
    movimento(1, "S", "2", depois);
    ASSERT_EQ(saldo(1, 10), m("3"));

    r = stock::ConferirLancamento(db(), nrreq, 1, manutencao);
    EXPECT_EQ(r.lancados, 1);
    EXPECT_EQ(r.ignorados, 1);
    // 3 + 10 = 13 in company 1, while the 7 of company 2 must not move.
    EXPECT_EQ(saldo(1, 10), m("13"));
    EXPECT_EQ(saldo(2, 10), m("7"));
    EXPECT_EQ(saldo(1, 20), m("4")) << "the paper's entry stood";
    // Reads the movement number from the single audit row. That number ties the audit to its
    // movement and is how the rest of the test finds the posted entry.
    const qint64 nrlan = contar(QStringLiteral("SELECT NRLAN FROM t_auditoriaEstoque"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE NRLAN = ? AND ST = 'E' AND ESPECIE = 'C' AND "
                                    "NUMDOC = 123 AND CLIFOR = 7 AND CDEMP = 1 AND QTDE = 10 AND OBS = 'ENTRADA DE "
                                    "TESTE'"),
                     {nrlan}),
              1);
    // The two audit balances refer to different moments. At the end of 22/03 company 1 had only
    // the morning's 5, as the exit of 2 came on the 23rd; the current balance is 3 + 10 = 13, not
    // 5 + 10.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT saldo_ant FROM t_auditoriaEstoque")), m("5")) << "at the day's end";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT saldo_atual FROM t_auditoriaEstoque")), m("13"));
    EXPECT_EQ(texto(QStringLiteral("SELECT origem FROM t_auditoriaEstoque")), QStringLiteral("MANUTENCAO_ESTOQUE_NF"));
    // Previous balances per company and overall, from the arrival day on.
    struct Esperado
    {
        QDateTime quando;
        // `empresa` is the expected SLDANTEMP, the balance in the movement's own company; `geral`
        // is the expected SALDOANT, over all companies.
        const char *empresa, *geral;
    };
    const QDateTime fimDoDia(QDate(2024, 3, 22), QTime(23, 59, 59));
    // Used once after the posting and once after the reversal, so the same rows can be seen to
    // change and change back; `quando` only labels the failure output.
    const auto conferir = [&](const QList<Esperado> &esperados, const char *quando) {
        for (const Esperado &e : esperados) {
            EXPECT_EQ(sldantemp(e.quando), m(e.empresa)) << quando << " " << e.quando.toString().toStdString();
            EXPECT_EQ(dinheiro(QStringLiteral("SELECT SALDOANT FROM T_MOVEST WHERE CDITEM = 10 AND DATA = ?"),
                               {e.quando.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}),
                      m(e.geral))
                << quando << " " << e.quando.toString().toStdString();
        }
    };
    // The entry stands at the end of the arrival day: 5 before it in company 1, and 5 + 7 = 12
    // over both companies.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT SLDANTEMP FROM T_MOVEST WHERE NRLAN = ?"), {nrlan}), m("5"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT SALDOANT FROM T_MOVEST WHERE NRLAN = ?"), {nrlan}), m("12"));
    // An entry posted into the past must correct the rows after it and leave earlier ones alone.
    // The morning keeps 0 and 7; the exit of the 23rd goes from 5 and 12 to 15 and 22.
    conferir({{manha, "0", "7"}, {depois, "15", "22"}}, "after the check");

    EXPECT_EQ(stock::ConferirLancamento(db(), nrreq, 1, manutencao).lancados, 0) << "a second check posts nothing";
    EXPECT_TRUE(stock::ExisteLancamentoAuditado(db(), nrreq, 1));

    // A failure in the middle of the reversal leaves it all.
    injetarFalha(QStringLiteral("T_SALDOIT"), QStringLiteral("UPDATE"), {});
    // The fault hits the balance update. Finding both the movement and the 13 afterwards shows
    // that the reversal undoes its steps together and does not stop halfway.
    EXPECT_THROW(stock::ReverterLancamento(db(), nrreq, 1), Error);
    // Has to go before the next call, which would otherwise fail on the same update.
    removerFalha(QStringLiteral("T_SALDOIT"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE NRLAN = ?"), {nrlan}), 1);
    EXPECT_EQ(saldo(1, 10), m("13"));

    EXPECT_EQ(stock::ReverterLancamento(db(), nrreq, 1), 1);
    EXPECT_EQ(saldo(1, 10), m("3"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE NRLAN = ?"), {nrlan}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM t_auditoriaEstoque")), 1) << "the audit stays";
    // The later exit drops back from 15 and 22 to 5 and 12, so the reversal repairs the following
    // rows as the posting did.
    conferir({{manha, "0", "7"}, {depois, "5", "12"}}, "after the reversal");
    // The audit row is still there, so an audited entry counts as existing only while its movement
    // does too.
    EXPECT_FALSE(stock::ExisteLancamentoAuditado(db(), nrreq, 1));
    try {
        stock::ReverterLancamento(db(), nrreq, 1);
        // With nothing left to revert the function raises SemAuditados; it does not return 0.
        ADD_FAILURE() << "nothing left to revert";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), stock::MensagensDaManutencao::SemAuditados);
    }
}

// A note left without lines and without a purchase order, paid in one
// instalment: reopened, set to "A" and stripped of its payable; no order
// and no stock touched.
TEST_P(ManutencaoDaEntradaTest, ExclusaoDeNotaSemLinhasNemPedido)
{
    // An unrelated order of the same supplier, already at "E". The note does not refer to it, so
    // the deletion must not reopen it.
    db().command(QStringLiteral("INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, "
                                "TPFRE, CFOP) VALUES (41, 1, 7, 1, 1, 1, 'E', 10, 'C', '1102')"));
    NotaDeEntrada n = nota({{10, "2", "5"}});
    n.parcelas = stock::MontarParcelas(n.cabecalho.totnf, 1, 30, QDate(2024, 4, 10), QStringLiteral("123"),
                                       QStringLiteral("123"), {});
    stock::ConcluirNota(db(), n, {}, ambiente);
    const int nrreq = n.cabecalho.NrReq;
    ASSERT_EQ(titulos(), 1);
    // Makes sure the note really names no order; otherwise the check on order 41 would prove
    // little.
    ASSERT_EQ(contar(QStringLiteral("SELECT COALESCE(pedcmp, 0) FROM T_PDC WHERE NrReq = ?"), {nrreq}), 0);
    db().command(QStringLiteral("DELETE FROM T_MOVEST WHERE NUMDOC = 123"));
    // 4 differs from both zero and the note's 2, so a deletion that subtracted the quantity or
    // reset the balance would show.
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 4 WHERE CDITEM = 10 AND CDEMP = 1"));
    db().command(QStringLiteral("DELETE FROM T_ITPDC WHERE NRREQ = ?"), {nrreq});

    stock::ExcluirNotaDeEntrada(db(), nrreq, 1, manutencao);
    EXPECT_EQ(texto(QStringLiteral("SELECT StaReq FROM T_PDC WHERE NrReq = ?"), {nrreq}), QStringLiteral("A"));
    EXPECT_EQ(texto(QStringLiteral("SELECT UsuSta FROM T_PDC WHERE NrReq = ?"), {nrreq}), QStringLiteral("GERENTE"));
    EXPECT_EQ(titulos(), 0) << "the single instalment goes too";
    EXPECT_EQ(texto(QStringLiteral("SELECT STAREQ FROM T_PEDCMP WHERE NRREQ = 41")), QStringLiteral("E"))
        << "no order named, none reopened";
    EXPECT_EQ(saldo(1, 10), m("4"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST")), 0);
}

// The check posts the attended quantity where the line has one, the
// requested one otherwise; a line of quantity 0 is ignored and gets no
// balance row.
TEST_P(ManutencaoDaEntradaTest, ConferenciaPelaQuantidadeAtendidaEIgnoraAZerada)
{
    NotaDeEntrada n = nota({{10, "10", "8"}, {20, "4", "5"}});
    stock::ConcluirNota(db(), n, {}, ambiente);
    const int nrreq = n.cabecalho.NrReq;
    db().command(QStringLiteral("DELETE FROM T_MOVEST WHERE NUMDOC = 123"));
    // The balance rows are deleted, not zeroed, so that a row created for the empty line would be
    // noticed below.
    db().command(QStringLiteral("DELETE FROM T_SALDOIT WHERE CDITEM IN (10, 20)"));
    // The requested quantity stays at 10, so posting 6 can only come from the attended one.
    db().command(QStringLiteral("UPDATE T_ITPDC SET QTATE = 6 WHERE NRREQ = ? AND CDITEM = 10"), {nrreq});
    // Both quantities are zeroed, so the line comes to 0 whichever of them is used.
    db().command(QStringLiteral("UPDATE T_ITPDC SET QTATE = 0, QTSOL = 0 WHERE NRREQ = ? AND CDITEM = 20"), {nrreq});

    const stock::ResultadoDaConferencia r = stock::ConferirLancamento(db(), nrreq, 1, manutencao);
    EXPECT_EQ(r.lancados, 1);
    EXPECT_EQ(r.ignorados, 1);
    EXPECT_EQ(saldo(1, 10), m("6")) << "the attended quantity";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTDE FROM T_MOVEST WHERE NUMDOC = 123 AND CDITEM = 10")), m("6"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 20")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 20")), 0);
}

// Another supplier's invoice of the same number brought pens too: that
// entry is not this note's, whose missing entry the check still posts; an
// entry of that number naming no supplier counts as the note's own.
TEST_P(ManutencaoDaEntradaTest, ConferenciaNaoTomaAEntradaDeOutroFornecedorComOMesmoNumero)
{
    NotaDeEntrada n = nota({{10, "10", "8"}, {20, "4", "5"}});
    stock::ConcluirNota(db(), n, {}, ambiente);
    const int nrreq = n.cabecalho.NrReq;
    db().command(QStringLiteral("DELETE FROM T_MOVEST WHERE NUMDOC = 123 AND CDITEM = 10"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 10"));
    db().command(QStringLiteral("DELETE FROM T_MOVEST WHERE NUMDOC = 123 AND CDITEM = 20"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 20"));
    // Writes an entry under this note's number, 123, with a supplier of the caller's choice; a
    // null `clifor` leaves the movement without one.
    const auto entrada = [this](int cditem, const char *qtde, const QVariant &clifor) {
        procedures::StockMovement m;
        m.cdemp = 1;
        m.cditem = cditem;
        m.empitem = 1;
        m.qtde = this->m(qtde);
        m.st = QStringLiteral("E");
        m.especie = QStringLiteral("C");
        m.numdoc = 123;
        m.clifor = clifor;
        m.data = QDateTime(QDate(2024, 3, 21), QTime(9, 0));
        Transaction tx(db());
        procedures::StockLedger::post(db(), m);
        tx.commit();
    };
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ESTFOR) VALUES (9, 1, 'OUTRA PAPELARIA', 'AM')"));
    entrada(10, "3", 9);
    entrada(20, "2", QVariant());
    // The other supplier's 3 pens are in stock before the check, so the result has to be 3 + 10 =
    // 13 and not 10.
    ASSERT_EQ(saldo(1, 10), m("3"));

    const stock::ResultadoDaConferencia r = stock::ConferirLancamento(db(), nrreq, 1, manutencao);
    EXPECT_EQ(r.lancados, 1) << "the pens of this note";
    EXPECT_EQ(r.ignorados, 1) << "the paper's entry names no supplier";
    EXPECT_EQ(saldo(1, 10), m("13"));
    // The unnamed entry holds 2 while the note's line asks for 4, and the balance stays at 2: an
    // entry found is accepted as it is, without topping up the difference.
    EXPECT_EQ(saldo(1, 20), m("2"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE NUMDOC = 123 AND CDITEM = 10 AND CLIFOR = 7")),
              1);
}

// The movement and the audit row the check writes, read column by column,
// each value its own: the product's prices apart from the line's, the
// supplier's register company apart from the receiving one, and a note
// without observation.
TEST_P(ManutencaoDaEntradaTest, ConferenciaGravaOMovimentoEAAuditoriaInteiros)
{
    NotaDeEntrada n = nota({{10, "10", "8"}});
    stock::ConcluirNota(db(), n, {}, ambiente);
    const int nrreq = n.cabecalho.NrReq;
    db().command(QStringLiteral("DELETE FROM T_MOVEST WHERE NUMDOC = 123"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 10"));
    // A null observation brings out the generated text checked below, and supplier company 2
    // against receiving company 1 tells EMPFOR from EMPMOV.
    db().command(QStringLiteral("UPDATE T_PDC SET obscmp = NULL, empfor = 2 WHERE NrReq = ?"), {nrreq});
    // Three values different from each other and from the line's 8, so two swapped price columns
    // cannot pass.
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 12.5, CUSTO = 7.25, VALCMP = 6.75 WHERE CDITEM = 10"));

    ASSERT_EQ(stock::ConferirLancamento(db(), nrreq, 1, manutencao).lancados, 1);
    // The checks below read by position, 0 for CDEMP to 25 for NRLAN; a column added in the middle
    // shifts every index after it.
    QSqlQuery q = db().exec(QStringLiteral("SELECT CDEMP, CDITEM, EMPITEM, QTDE, ST, ESPECIE, NUMDOC, CLIFOR, EMPFOR, "
                                           "EMPMOV, EMPVEN, COALESCE(NUMOF, ''), CODUSU, IP, VALOR, PRECO, CUSTO, "
                                           "COMPRA, OBS, OBSIT, DATA, DATALAN, DATADOC, SLDANTEMP, SALDOANT, NRLAN "
                                           "FROM T_MOVEST WHERE NUMDOC = 123"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 10);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(procedures::sql::money(q.value(3)), m("10"));
    // Trimmed so that padding from a fixed-width column does not matter.
    EXPECT_EQ(q.value(4).toString().trimmed(), QStringLiteral("E"));
    EXPECT_EQ(q.value(5).toString().trimmed(), QStringLiteral("C"));
    EXPECT_EQ(q.value(6).toInt(), 123);
    EXPECT_EQ(q.value(7).toInt(), 7);
    EXPECT_EQ(q.value(8).toInt(), 2) << "the supplier's register company";
    EXPECT_EQ(q.value(9).toInt(), 1) << "the note's receiving company";
    EXPECT_EQ(q.value(10).toInt(), 0);
    EXPECT_EQ(q.value(11).toString(), QString());
    EXPECT_EQ(q.value(12).toString(), QStringLiteral("7")) << "the user's code";
    EXPECT_EQ(q.value(13).toString(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(procedures::sql::money(q.value(14)), m("8")) << "the line's purchase value";
    EXPECT_EQ(procedures::sql::money(q.value(15)), m("12.5"));
    EXPECT_EQ(procedures::sql::money(q.value(16)), m("7.25"));
    EXPECT_EQ(procedures::sql::money(q.value(17)), m("6.75")) << "the product's purchase price";
    EXPECT_EQ(q.value(18).toString(), QStringLiteral("ENTRADA POR MANUTENCAO DA NF 123"));
    EXPECT_EQ(q.value(19).toString(), QStringLiteral("ENTRADA POR MANUTENCAO DA NF 123"));
    // The end of the arrival day; the column keeps whole seconds.
    const QDateTime fim(QDate(2024, 3, 22), QTime(23, 59, 59));
    EXPECT_EQ(procedures::sql::dateTime(q.value(20)), fim) << q.value(20).toString().toStdString();
    EXPECT_EQ(procedures::sql::dateTime(q.value(21)), fim) << q.value(21).toString().toStdString();
    // The document date is the start of the arrival day, unlike the movement's two dates, which
    // are its last second.
    EXPECT_EQ(procedures::sql::dateTime(q.value(22)), QDateTime(QDate(2024, 3, 22), QTime(0, 0)));
    EXPECT_EQ(procedures::sql::money(q.value(23)), m("0"));
    EXPECT_EQ(procedures::sql::money(q.value(24)), m("0"));
    const qint64 nrlan = q.value(25).toLongLong();
    EXPECT_FALSE(q.next()) << "one movement";
    q.finish();

    QSqlQuery a = db().exec(QStringLiteral("SELECT data, usuario, cdemp, cditem, qtde, tipo, saldo_ant, saldo_atual, "
                                           "origem, NRLAN FROM t_auditoriaEstoque"));
    ASSERT_TRUE(a.next());
    // The audit records when the check ran, by the fixture's clock, and not the arrival day given
    // to the movement.
    EXPECT_EQ(procedures::sql::dateTime(a.value(0)), relogio.now());
    EXPECT_EQ(a.value(1).toString(), QStringLiteral("7"));
    EXPECT_EQ(a.value(2).toInt(), 1);
    EXPECT_EQ(a.value(3).toInt(), 10);
    EXPECT_EQ(procedures::sql::money(a.value(4)), m("10"));
    EXPECT_EQ(a.value(5).toString(), QStringLiteral("E"));
    EXPECT_EQ(procedures::sql::money(a.value(6)), m("0"));
    EXPECT_EQ(procedures::sql::money(a.value(7)), m("10"));
    EXPECT_EQ(a.value(8).toString(), QStringLiteral("MANUTENCAO_ESTOQUE_NF"));
    // Same number as the movement read above, the link that the reversal depends on.
    EXPECT_EQ(a.value(9).toLongLong(), nrlan);
    EXPECT_FALSE(a.next());
    a.finish();
    EXPECT_TRUE(stock::ExisteLancamentoAuditado(db(), nrreq, 1)) << "the audited entry under the note's supplier";
}

// Another terminal's stock move lands on the balance row while the reversal
// lowers it: the balance does not end where the reversal expects, so all
// of it is undone with the item and company named.
TEST_P(ManutencaoDaEntradaTest, ReversaoComOSaldoMudadoNoMeioEDesfeitaPorInteiro)
{
    NotaDeEntrada n = nota({{10, "10", "8"}});
    stock::ConcluirNota(db(), n, {}, ambiente);
    const int nrreq = n.cabecalho.NrReq;
    db().command(QStringLiteral("DELETE FROM T_MOVEST WHERE NUMDOC = 123"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 10"));
    // The entry to be reverted has to come from the check itself, because the reversal works on
    // audited entries.
    ASSERT_EQ(stock::ConferirLancamento(db(), nrreq, 1, manutencao).lancados, 1);
    ASSERT_EQ(saldo(1, 10), m("10"));
    const qint64 nrlan = contar(QStringLiteral("SELECT NRLAN FROM t_auditoriaEstoque"));

    // Every lowering of the balance finds one unit more than it left.
    if (db().dialect().isSQLite()) {
        // The inner update raises the balance, so the WHEN condition keeps the trigger from acting
        // on its own change. Lowering 10 by 10 ends at 1 where the reversal expects 0.
        db().command(QStringLiteral("CREATE TRIGGER vx_outro_terminal AFTER UPDATE OF SALDO ON T_SALDOIT WHEN "
                                    "NEW.SALDO < OLD.SALDO BEGIN UPDATE T_SALDOIT SET SALDO = SALDO + 1 WHERE "
                                    "rowid = NEW.rowid; END"));
    } else {
        // PostgreSQL triggers call a function, which must exist first. Running before the update,
        // it changes the value about to be stored, with the same outcome as the SQLite branch: 1
        // instead of 0.
        db().command(QStringLiteral("CREATE FUNCTION vx_outro_terminal() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                    "IF NEW.saldo < OLD.saldo THEN NEW.saldo := NEW.saldo + 1; END IF; RETURN NEW; "
                                    "END $$"));
        db().command(QStringLiteral("CREATE TRIGGER vx_outro_terminal BEFORE UPDATE ON T_SALDOIT FOR EACH ROW "
                                    "EXECUTE FUNCTION vx_outro_terminal()"));
    }
    try {
        stock::ReverterLancamento(db(), nrreq, 1);
        ADD_FAILURE() << "reverted onto a balance that moved";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Falha na reversão do saldo do item 10 na empresa 1."));
    }
    // The trigger must be gone before the second reversal, or that one would fail the same way. In
    // PostgreSQL the function goes last, since the trigger depends on it.
    if (db().dialect().isSQLite()) {
        db().command(QStringLiteral("DROP TRIGGER vx_outro_terminal"));
    } else {
        db().command(QStringLiteral("DROP TRIGGER vx_outro_terminal ON T_SALDOIT"));
        db().command(QStringLiteral("DROP FUNCTION vx_outro_terminal()"));
    }
    // Balance, movement and audited state are all as before the attempt, so nothing of the failed
    // reversal remains.
    EXPECT_EQ(saldo(1, 10), m("10"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE NRLAN = ?"), {nrlan}), 1);
    EXPECT_TRUE(stock::ExisteLancamentoAuditado(db(), nrreq, 1));

    // The same call succeeds once the balance ends where expected, which shows that the failed
    // attempt left the entry fit to be reverted.
    EXPECT_EQ(stock::ReverterLancamento(db(), nrreq, 1), 1);
    EXPECT_EQ(saldo(1, 10), m("0"));
}

// GoogleTest runs TEST_P cases only for a suite that has been instantiated, so a fixture like this
// one needs its line here.
VX_DB_TEST_SUITE(ManutencaoDaEntradaTest);

} // namespace
} // namespace vx::test
