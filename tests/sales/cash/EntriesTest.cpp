/*
 * Runs cash-register entries and their cancellation against a database and checks the rows left
 * behind. EntriesTest writes withdrawals and supplies and settles orders picked from the list of
 * CarregarOrdens. CancellationTest undoes such orders, and also covers cheques, the cash check
 * report and the reading of payment conditions. Their TEST_P cases run through VX_DB_TEST_SUITE,
 * while the value limits are checked without a database. Dates in the inserted rows are chosen
 * around the fixture's clock, so moving that clock changes what counts as overdue or recent.
 */
#include "tests/sales/CashFixture.h"
#include "tests/support/GoldenFolder.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "registers/customers/TFPgto.h"
#include "sales/cash/CancelamentoDeOrdem.h"
#include "sales/cash/LancamentoDeCaixa.h"
#include "sales/cash/TF_RelColeta.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The path is fixed at build time through VX_SOURCE_DIR, so the expected text comes from the
// source tree whatever the working directory is.
QString golden(const QString &caso)
{
    return QString::fromUtf8(readGoldenFile(QStringLiteral(VX_SOURCE_DIR "/tests/sales/data/%1/esperado.txt").arg(caso)));
}

class EntriesTest : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        // SALSAI starts at 0, so after a test it equals what that test withdrew from register 12.
        s.command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALABE, SALSAI) VALUES (12, 1, 'CAIXA1', "
                  "'2024-03-25', 100, 0)"_s);
    }
    // A complete withdrawal of 50,00 that tests alter field by field. histo is in lower case on
    // purpose of the checks: the stored text is expected in upper case.
    sales::EntradaDeCaixa retirada(sales::ModoDoLancamento modo)
    {
        sales::EntradaDeCaixa e;
        e.modo = modo;
        e.codabe = 12;
        e.nrdoc = u"R-77"_s;
        e.codred = 5;
        e.histo = u"troco para o banco"_s;
        e.valor = reais("50.00");
        e.cdtpg = 1;
        e.cdban = 3;
        return e;
    }
    // The third value is the machine name that ends up in T_CXDOC.HOSTNAME.
    sales::OperadorDoLancamento operador{1, u"CAIXA1"_s, u"PDV01"_s};
    // Value and description repeat those of retirada(), the description already in upper case, so
    // the slip matches the entry that was stored. registro is the register to print, or -1 for
    // none.
    sales::DadosDaRetirada impressao(int nrlan, int registro)
    {
        return {u"RETIRADA DE CAIXA"_s, u"12345678000195"_s, u"LOJA CENTRO"_s, u"RUA DAS FLORES"_s, u"120"_s,
                u"CENTRO"_s, u"CAMPINAS"_s, u"SP"_s, nrlan, reais("50.00"), u"TROCO PARA O BANCO"_s, QString(),
                registro, m_relogio.now()};
    }
};

TEST_P(EntriesTest, WithdrawalOnTheCounterRegister)
{
    sales::LancamentoDeCaixa l(db(), m_relogio);
    // Gravar returns the number of the new entry, which the query and the printed slip both need.
    const int nrlan = l.Gravar(retirada(sales::ModoDoLancamento::Balcao), operador);
    QSqlQuery q = db().exec(u"SELECT CODCX, STATUS, ST, VALOR, HISTO, HOSTNAME, CDEMP FROM T_CXDOC WHERE NRLAN = ?"_s, {nrlan});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 12);
    EXPECT_EQ(q.value(1).toString(), u"D"_s);
    EXPECT_EQ(q.value(2).toString(), u"N"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(3)), reais("50"));
    EXPECT_EQ(q.value(4).toString(), u"TROCO PARA O BANCO"_s);
    EXPECT_EQ(q.value(5).toString(), u"PDV01"_s);
    // Ends the read before other statements use the same connection.
    q.finish();
    EXPECT_EQ(money(u"SELECT SALSAI FROM T_CXABE WHERE CODABE = 12"_s), reais("50"));

    const QStringList linhas = sales::LinhasDaRetirada(impressao(nrlan, 12));
    const QString impresso = linhas.join(u'\n') + u'\n';
    // Stored before the comparison, so the slip can be looked at when the texts differ.
    writeArtifact(u"sales"_s, u"retirada.txt"_s, impresso.toUtf8());
    // The database hands out the entry number, so the expected text holds a placeholder that is
    // filled in here.
    EXPECT_EQ(impresso, golden(u"retirada"_s).replace(u"{NRLAN}"_s, QString::number(nrlan)));
    EXPECT_TRUE(linhas.join(u'\n').contains(u"CAIXA Nr.: 0000012"_s));
}

TEST_P(EntriesTest, OutsideARegisterTheEntryCarriesMinusOne)
{
    sales::LancamentoDeCaixa l(db(), m_relogio);
    l.Gravar(retirada(sales::ModoDoLancamento::Geral), operador);
    EXPECT_EQ(db().scalar(u"SELECT CODCX FROM T_CXDOC"_s).toInt(), -1);
    // A withdrawal outside a register must not touch the balance of register 12, even though
    // codabe still names it.
    EXPECT_EQ(money(u"SELECT SALSAI FROM T_CXABE WHERE CODABE = 12"_s), Currency());
    const QStringList linhas = sales::LinhasDaRetirada(impressao(1, -1));
    // The sign stands before the seven padded digits, so -1 prints as -0000001.
    EXPECT_TRUE(linhas.join(u'\n').contains(u"CAIXA Nr.: -0000001"_s));

    // A supply (an account of nature "C") leaves SALSAI as it was.
    sales::EntradaDeCaixa suprimento = retirada(sales::ModoDoLancamento::Balcao);
    // The account, not the caller, decides the nature of the entry: the same record with account 6
    // is stored with STATUS C, where account 5 gives D.
    suprimento.codred = 6;
    l.Gravar(suprimento, operador);
    EXPECT_EQ(money(u"SELECT SALSAI FROM T_CXABE WHERE CODABE = 12"_s), Currency());
    EXPECT_EQ(db().scalar(u"SELECT STATUS FROM T_CXDOC WHERE CODRED = 6"_s).toString(), u"C"_s);
    // A synthetic account is refused before anything is written.
    suprimento.codred = 50;
    EXPECT_THROW(l.Gravar(suprimento, operador), Error);
    // The two rows are the first withdrawal and the supply; the refused entry added none.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC"_s), 2);
}

TEST_P(EntriesTest, AReceivableIsSettledWhenWhatWasPaidReachesItsValue)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (5, 1, 'maria souza')"_s);
    db().command(u"INSERT INTO T_LOCACAO (AUTOCOD, STATUSLOC) VALUES (9, 'A')"_s);
    // LOCACAO 9 ties the receivable to the row above, so settling one has to settle the other as
    // well.
    db().command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NRTIT, CODCLI, VALTIT, PCTIT, VENTIT, STATIT, AUTRECCAIXA, LOCACAO) "
                 "VALUES (70, 1, 555, 5, 100, 0, '2024-03-20', 'A', 'S', 9)"_s);
    sales::LancamentoDeCaixa l(db(), m_relogio);
    // Each row holds the amount paid now, then the expected status, the total paid so far and the
    // rental's status. After 60,00 the receivable is still open; the further 40,00 brings PCTIT to
    // 100, equal to VALTIT, and both rows turn to Q.
    for (const auto &[valor, status, pago, locacao] :
         {std::tuple{"60.00", "A", "60", "A"}, std::tuple{"40.00", "Q", "100", "Q"}}) {
        SCOPED_TRACE(valor);
        // Read again on each pass, because the order handed to Gravar should reflect what earlier
        // payments left. It also shows that a partly paid receivable stays in the list.
        const QList<sales::OrdemDePagamento> ordens = l.CarregarOrdens(1, 3);
        ASSERT_EQ(ordens.size(), 1);
        EXPECT_EQ(ordens[0].TIPO, u"RC"_s);
        EXPECT_EQ(ordens[0].HISTO, u"MARIA SOUZA"_s);
        EXPECT_EQ(ordens[0].CODRED, 10);
        sales::EntradaDeCaixa e = retirada(sales::ModoDoLancamento::Balcao);
        e.codred = 10;
        e.valor = reais(valor);
        e.ordem = ordens[0];
        l.Gravar(e, operador);
        EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = 70"_s).toString(), QString::fromLatin1(status));
        EXPECT_EQ(money(u"SELECT PCTIT FROM T_REC WHERE AUTOCOD = 70"_s), reais(pago));
        EXPECT_EQ(db().scalar(u"SELECT STATUSLOC FROM T_LOCACAO WHERE AUTOCOD = 9"_s).toString(), QString::fromLatin1(locacao));
    }
    // Each payment leaves its own T_RECB row, so the sum has to match PCTIT.
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_RECB WHERE CODREC = 70"_s), reais("100"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC WHERE TIPO = 'RC' AND CODORDEM = 70"_s), 2);
    // Once settled, the receivable is no longer offered, so it cannot be picked and paid twice
    // from the list.
    EXPECT_TRUE(l.CarregarOrdens(1, 3).isEmpty());
}

TEST_P(EntriesTest, PayablesAndCollectionsInTheOrderList)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED) VALUES (8, 1, 'reciclagem sul', 0)"_s);
    // Ten days overdue at 1 % a day and a 2 % fine: 100 + 10 + 2 - 5 = 107.
    db().command(u"INSERT INTO T_PAG (AUTOCOD, CDEMP, CDTIT, CDFOR, VALTIT, VENTIT, JURDIA, MULVEN, VLDESC, PCTIT, "
                 "STATIT, AUTPAGCAIXA, USUSTA) VALUES (31, 1, 'DP-31', 8, 100, '2024-03-15', 1, 2, 5, 0, 'A', 'S', 'ANA')"_s);
    db().command(u"INSERT INTO T_PAG (AUTOCOD, CDEMP, CDTIT, CDFOR, VALTIT, VENTIT, STATIT, AUTPAGCAIXA) "
                 "VALUES (32, 1, 'DP-32', 8, 50, '2024-04-15', 'A', NULL)"_s);
    db().command(u"INSERT INTO T_COLETA (CDCOLETA, CDEMP, EMISSAO, CDFOR, TOTAL, ST, NOME, CDUSU) VALUES "
                 "(41, 1, '2024-03-24 09:30:00', 8, 33.5, 'A', 'joao coletor', 'ANA'), "
                 "(42, 1, '2024-03-19 09:30:00', 8, 10, 'A', 'antiga', 'ANA')"_s);
    sales::LancamentoDeCaixa l(db(), m_relogio);
    const QList<sales::OrdemDePagamento> ordens = l.CarregarOrdens(1, 3);
    // DP-32, whose AUTPAGCAIXA is NULL, and collection 42, of the 19th, are both kept out, which
    // leaves two of the four rows.
    ASSERT_EQ(ordens.size(), 2);
    EXPECT_EQ(ordens[0].TIPO, u"CL"_s);
    EXPECT_EQ(ordens[0].SEQ, 41);
    EXPECT_EQ(ordens[0].HISTO, u"JOAO COLETOR"_s);
    EXPECT_EQ(ordens[0].HORA, u"09:30"_s);
    // Supplier 8 has CODRED 0, yet the order arrives with account 19, so a caller gets a usable
    // account even when the supplier has none.
    EXPECT_EQ(ordens[0].CODRED, 19);
    EXPECT_EQ(ordens[1].TIPO, u"PG"_s);
    EXPECT_EQ(ordens[1].VALOR, reais("107"));
    EXPECT_EQ(ordens[1].NRDOC, u"DP-31"_s);

    // The payable is settled with the amount typed, in one go here.
    sales::EntradaDeCaixa e = retirada(sales::ModoDoLancamento::Geral);
    e.codred = 19;
    // This is 0,50 below the order's 107. Geral mode accepts a small shortfall like this one, as
    // ValueLimitsPerMode shows with 99,50 against 100.
    e.valor = reais("106.50");
    e.ordem = ordens[1];
    l.Gravar(e, operador);
    EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_PAG WHERE AUTOCOD = 31"_s).toString(), u"A"_s);
    EXPECT_EQ(money(u"SELECT VALOR FROM T_PAGB WHERE CODPAG = 31"_s), reais("106.50"));
    // The payment takes the same -1 as an entry made outside a register.
    EXPECT_EQ(db().scalar(u"SELECT CODCX FROM T_PAGB WHERE CODPAG = 31"_s).toInt(), -1);

    // The list loaded before the first payment is still good here, since paying the title did not
    // alter the collection.
    e.ordem = ordens[0];
    e.valor = reais("33.50");
    l.Gravar(e, operador);
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_COLETA WHERE CDCOLETA = 41"_s).toString(), u"Q"_s);
    EXPECT_EQ(db().scalar(u"SELECT CAIXA FROM T_COLETA WHERE CDCOLETA = 41"_s).toInt(), -1);
}

TEST_P(EntriesTest, AFailedSettlementLeavesNoEntry)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (5, 1, 'MARIA')"_s);
    db().command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NRTIT, CODCLI, VALTIT, PCTIT, STATIT, AUTRECCAIXA) "
                 "VALUES (70, 1, 555, 5, 100, 0, 'A', 'S')"_s);
    sales::LancamentoDeCaixa l(db(), m_relogio);
    const auto ordens = l.CarregarOrdens(1, 3);
    ASSERT_EQ(ordens.size(), 1);
    // The failure is placed on the settlement row. For the checks below to hold, whatever Gravar
    // wrote around it must be undone with it, so entry, settlement and balance have to share one
    // transaction.
    injetarFalha(u"T_RECB"_s, u"INSERT"_s);
    sales::EntradaDeCaixa e = retirada(sales::ModoDoLancamento::Balcao);
    e.ordem = ordens[0];
    // DbError and not just Error: a refusal by a business rule would leave the tables untouched as
    // well and prove nothing about the rollback.
    EXPECT_THROW(l.Gravar(e, operador), DbError);
    // Removed right after the call, so the failure does not outlast the step it was meant for.
    removerFalha(u"T_RECB"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC"_s), 0);
    EXPECT_EQ(money(u"SELECT PCTIT FROM T_REC WHERE AUTOCOD = 70"_s), Currency());
    EXPECT_EQ(money(u"SELECT SALSAI FROM T_CXABE WHERE CODABE = 12"_s), Currency());
}

// In Geral mode 80 against an order of 100 is refused and 99,50 passes; in Balcao mode any of the
// lower amounts passes, which allows paying in parts. Neither mode takes 100,01.
TEST(EntryLimitsTest, ValueLimitsPerMode)
{
    sales::OrdemDePagamento ordem;
    ordem.TIPO = u"PG"_s;
    ordem.VALOR = *Currency::parseInvariant(u"100.00");
    struct Caso
    {
        const char *valor;
        sales::ModoDoLancamento modo;
        // Null means that the amount is accepted.
        const char *erro;
    } casos[] = {
        {"80.00", sales::ModoDoLancamento::Geral, "Valor não pode ser menor que o da Ordem de Pagamento!"},
        {"99.50", sales::ModoDoLancamento::Geral, nullptr},
        {"100.01", sales::ModoDoLancamento::Geral, "Valor não pode ser maior que o da Ordem de Pagamento!"},
        {"80.00", sales::ModoDoLancamento::Balcao, nullptr},
        {"99.50", sales::ModoDoLancamento::Balcao, nullptr},
        {"100.01", sales::ModoDoLancamento::Balcao, "Valor não pode ser maior que o da Ordem de Pagamento!"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.valor) + (k.modo == sales::ModoDoLancamento::Geral ? " mode 0" : " mode 2"));
        sales::EntradaDeCaixa e;
        e.modo = k.modo;
        e.valor = *Currency::parseInvariant(QString::fromLatin1(k.valor));
        e.ordem = ordem;
        try {
            sales::LancamentoDeCaixa::ConferirLimites(e);
            // Reached when nothing was thrown, so a case that expects a message fails at this
            // point.
            EXPECT_EQ(k.erro, nullptr);
        } catch (const Error &erro) {
            // Stops an unexpected refusal here, before the null message would be compared as text.
            ASSERT_NE(k.erro, nullptr);
            EXPECT_EQ(erro.message(), QString::fromUtf8(k.erro));
        }
    }
}

// TEST_P bodies run just for the parameters their suite is instantiated with, so without this line
// the cases of EntriesTest would not run.
VX_DB_TEST_SUITE(EntriesTest);

class CancellationTest : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO) VALUES (700, 1, 'COBRE', 'KG', 30, 20)"_s);
        // The product's trigger made its balance row.
        s.command(u"UPDATE T_SALDOIT SET SALDO = 25 WHERE CDEMP = 1 AND CDITEM = 700 AND EMPITEM = 1"_s);
        s.command(u"INSERT INTO T_COLETA (CDCOLETA, CDEMP, EMISSAO, CDFOR, EMPFOR, TOTAL, ST, NOME) "
                  "VALUES (41, 1, '2024-03-24 09:30:00', 8, 1, 60, 'A', 'JOAO')"_s);
        // 2,5 x 24 = 60, the TOTAL of the collection above. The weight is also what a cancellation
        // takes out of the stock.
        s.command(u"INSERT INTO T_COLETAITEM (NRCOLETA, EMPCOLETA, CDITEM, CDEMP, EMPITEM, PESO, PRECO) "
                  "VALUES (41, 1, 700, 1, 1, 2.5, 24)"_s);
        // The 80 already withdrawn include the 50 of the entry that the reversal test inserts, so
        // undoing that entry can bring the balance down to 30.
        s.command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALSAI) VALUES (12, 1, 'CAIXA1', '2024-03-25', 80)"_s);
    }
    // The first account receives the reversal of a credit, the second that of a debit, as the
    // cases of the reversal test show.
    sales::ContasDeEstorno contas{300, 301};
};

TEST_P(CancellationTest, AnUnpaidCollectionIsCancelledAndItsGoodsLeaveTheStock)
{
    sales::CancelamentoDeOrdem c(db(), m_relogio);
    // An empty status, entry number 0 and register 0 describe a collection that was never paid, so
    // there is no cash entry to reverse. The authorising user is given in lower case and still
    // accepted.
    c.Cancelar({41, u"CL"_s, {}, 0, 0}, u"material errado"_s, u"gerente"_s, u"Gerente#1"_s, u"CAIXA1"_s, 1, u"PDV01"_s,
               contas);
    QSqlQuery q = db().exec(u"SELECT ST, MOTIVOCANC, CDUSUCANC, COMPUTADOR FROM T_COLETA WHERE CDCOLETA = 41"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"C"_s);
    EXPECT_EQ(q.value(1).toString(), u"material errado"_s);
    // The row keeps the operator who asked for the cancellation, not the user who authorised it.
    EXPECT_EQ(q.value(2).toString(), u"CAIXA1"_s);
    EXPECT_EQ(q.value(3).toString(), u"PDV01"_s);
    q.finish();
    // 25 in stock less the 2,5 of the collection.
    EXPECT_EQ(money(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 700"_s), reais("22.5"));
    QSqlQuery m = db().exec(u"SELECT ESPECIE, OBS, QTDE, NUMDOC, CLIFOR FROM T_MOVEST WHERE CDITEM = 700"_s);
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toString(), u"C"_s);
    EXPECT_EQ(m.value(1).toString(), u"CANCELAMENTO DE COLETA"_s);
    EXPECT_EQ(Currency::fromVariant(m.value(2)), reais("2.5"));
    EXPECT_EQ(m.value(3).toString(), u"41"_s);
    // The movement names supplier 8, taken from the collection's CDFOR, and NUMDOC above holds the
    // collection number, so the stock history leads back to it.
    EXPECT_EQ(m.value(4).toInt(), 8);
}

TEST_P(CancellationTest, APaidCollectionIsReopenedAndItsEntryReversed)
{
    // What happens depends on the entry's ST. With S it stays, is marked C and gets an opposite
    // row in the cash book, while SALSAI keeps its 80. With N it is deleted and its 50 is taken
    // back from SALSAI: 80 - 50 = 30.
    struct Caso
    {
        const char *nome;
        const char *status, *st;
        const char *livroStatus; // null: no cash-book row
        int conta;
        const char *salsai;
        bool entradaFica;
    } casos[] = {
        {"posted credit", "C", "S", "D", 300, "80", true},
        {"posted debit", "D", "S", "C", 301, "80", true},
        {"not yet posted", "D", "N", nullptr, 0, "30", false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Puts back what the previous pass changed. T_CXDOC is not emptied, so entries kept by
        // earlier passes remain and the checks on it have to go by NRLAN.
        db().command(u"DELETE FROM T_FLUXOCX"_s);
        db().command(u"UPDATE T_CXABE SET SALSAI = 80"_s);
        db().command(u"UPDATE T_COLETA SET ST = 'Q'"_s);
        // The number comes from the database, and RETURNING hands it back in the same statement,
        // ready to be passed to Cancelar.
        QSqlQuery ins = db().exec(u"INSERT INTO T_CXDOC (CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDTPG, CDBAN, ST, "
                                  "TIPO, CODORDEM) VALUES (1, 12, '41', 19, 'JOAO', 50, ?, 1, 3, ?, 'CL', 41) RETURNING NRLAN"_s,
                                  {QString::fromLatin1(k.status), QString::fromLatin1(k.st)});
        ASSERT_TRUE(ins.next());
        const int nrlan = ins.value(0).toInt();
        // Closes the insert's result before Cancelar starts writing on the same connection.
        ins.finish();
        sales::CancelamentoDeOrdem c(db(), m_relogio);
        c.Cancelar({41, u"CL"_s, QString::fromLatin1(k.st), nrlan, 12}, u"x"_s, u"ADMIN"_s, u"Admin#2026"_s,
                   u"CAIXA1"_s, 1, u"PDV01"_s, contas);
        // A paid collection goes back to A, open, and not to C: the first cancellation undoes the
        // payment and leaves the purchase in place.
        EXPECT_EQ(db().scalar(u"SELECT ST FROM T_COLETA"_s).toString(), u"A"_s);
        EXPECT_EQ(db().scalar(u"SELECT MOTIVOCANC FROM T_COLETA"_s).toString(), u"ESTORNO DE LANCAMENTO DE CAIXA"_s);
        EXPECT_EQ(money(u"SELECT SALSAI FROM T_CXABE"_s), reais(k.salsai));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC WHERE NRLAN = ?"_s, {nrlan}), k.entradaFica ? 1 : 0);
        if (k.livroStatus) {
            EXPECT_EQ(db().scalar(u"SELECT ST FROM T_CXDOC WHERE NRLAN = ?"_s, {nrlan}).toString(), u"C"_s);
            QSqlQuery l = db().exec(u"SELECT STATUS, CODRED, VALOR FROM T_FLUXOCX"_s);
            ASSERT_TRUE(l.next());
            // The opposite of the entry's own nature: a credit of 50 is balanced by a debit of 50,
            // and the other way round.
            EXPECT_EQ(l.value(0).toString(), QString::fromLatin1(k.livroStatus));
            EXPECT_EQ(l.value(1).toInt(), k.conta);
            EXPECT_EQ(Currency::fromVariant(l.value(2)), reais("50"));
        } else {
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
        }
        // Reversing never touches the stock.
        EXPECT_EQ(money(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 700"_s), reais("25"));
    }
}

TEST_P(CancellationTest, RefusalsLeaveEverythingAsItWas)
{
    sales::CancelamentoDeOrdem c(db(), m_relogio);
    const struct
    {
        QString motivo, usuario, senha, mensagem;
    } casos[] = {
        {u"  "_s, u"GERENTE"_s, u"Gerente#1"_s, u"O motivo é obrigatório!"_s},
        {u"x"_s, u"%"_s, u"Gerente#1"_s, u"Não autorizado!"_s},
        {u"x"_s, u"CAIXA1"_s, u"Caixa#2026"_s, u"Não autorizado!"_s},
    };
    for (const auto &k : casos) {
        try {
            c.Cancelar({41, u"CL"_s, {}, 0, 0}, k.motivo, k.usuario, k.senha, u"CAIXA1"_s, 1, u"PDV01"_s, contas);
            // Reached when the call came back without throwing, which would mean that a refusal
            // was missed.
            ADD_FAILURE() << "accepted " << k.usuario.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), k.mensagem);
        }
    }
    // Checked after the three attempts together: none of them may have changed the status or moved
    // stock.
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_COLETA"_s).toString(), u"A"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MOVEST"_s), 0);
}

TEST_P(CancellationTest, ChequesOfASaleAndTheirDeletion)
{
    // One row fits sale 900 and customer 5 with TIPO V. The second differs in TIPO and the third
    // in customer, so dropping either condition would return two cheques.
    db().command(u"INSERT INTO T_CHEQUES (AUTOCOD, CDEMP, CDCLI, NRCHEQUE, BANCO, CONTA, EMISSAO, VALOR, VENCTO, NRVEN, TIPO) "
                 "VALUES (1, 1, 5, '000123', '001', '4455-6', '2024-03-25', 150.5, '2024-04-25', '900', 'V'), "
                 "(2, 1, 5, '000124', '001', '4455-6', '2024-03-25', 10, '2024-04-25', '900', 'P'), "
                 "(3, 1, 6, '000125', '001', '4455-6', '2024-03-25', 10, '2024-04-25', '900', 'V')"_s);
    const auto cheques = sales::ChequesDaVenda(db(), u"900"_s, 5);
    ASSERT_EQ(cheques.size(), 1);
    EXPECT_EQ(cheques[0].nrcheque, u"000123"_s);
    // The value arrives as display text with a decimal comma, not as an amount to calculate with.
    EXPECT_EQ(cheques[0].valor, u"150,50"_s);
    EXPECT_EQ(cheques[0].vencto, QDate(2024, 4, 25));
    sales::ExcluirCheque(db(), cheques[0].autocod);
    EXPECT_TRUE(sales::ChequesDaVenda(db(), u"900"_s, 5).isEmpty());
    // Deletion goes by AUTOCOD, so the other two cheques of the same sale number remain.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHEQUES"_s), 2);
}

TEST_P(CancellationTest, CashCheckReportIsWrittenAsRelatorioPdf)
{
    ScopedHome home;
    // R1, at 23:59:30, falls outside a period that ends on the 25th and inside one that ends on
    // the 26th. That is why the first query finds a single line.
    db().command(u"INSERT INTO T_CXDOC (CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDTPG, DATAREG) VALUES "
                 "(1, 12, 'S1', 6, 'SUPRIMENTO DE TROCO', 125.5, 'C', 1, '2024-03-25 08:00:00'), "
                 "(1, 12, 'R1', 5, 'RETIRADA PARA BANCO', 40, 'D', 1, '2024-03-25 23:59:30'), "
                 "(1, 12, 'R2', 5, 'RETIRADA DE OUTRO DIA', 99, 'D', 1, '2024-03-26 08:00:00')"_s);
    const auto c = sales::TF_RelColeta::ConsultarCaixa(db(), 1, QDate(2024, 3, 25), QDate(2024, 3, 25));
    ASSERT_EQ(c.linhas.size(), 1);
    EXPECT_EQ(c.total(), reais("125.5"));
    const QString arquivo = sales::TF_RelColeta::ExportarConferencia(c);
    EXPECT_EQ(QFileInfo(arquivo).fileName(), u"Relatorio.pdf"_s);
    // Reads the file anew on each call, so the same lambda shows the first export and later the
    // one that replaced it.
    auto texto = [&] {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
        // compile in a lambda that returns a text.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString primeiro = texto();
    EXPECT_TRUE(primeiro.contains(u"RELATÓRIO DE CONFERÊNCIA"_s)) << primeiro.toStdString();
    EXPECT_TRUE(primeiro.contains(u"Período entre: 25/03/2024 e 25/03/2024"_s));
    EXPECT_TRUE(primeiro.contains(u"SUPRIMENTO DE TROCO"_s));
    EXPECT_TRUE(primeiro.contains(u"125,50"_s));
    EXPECT_FALSE(primeiro.contains(u"RETIRADA PARA BANCO"_s));
    // Again over two days: the file is replaced by the new export.
    const auto dois = sales::TF_RelColeta::ConsultarCaixa(db(), 1, QDate(2024, 3, 25), QDate(2024, 3, 26));
    sales::TF_RelColeta::ExportarConferencia(dois);
    const QString segundo = texto();
    EXPECT_TRUE(segundo.contains(u"RETIRADA DE OUTRO DIA"_s));
    // Debits count as negative in the total: 125,50 - 40 - 99 = -13,50.
    EXPECT_TRUE(segundo.contains(u"-13,50"_s)) << segundo.toStdString();
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    writeArtifact(u"sales"_s, u"Relatorio.pdf"_s, pdf.readAll());
}

TEST_P(CancellationTest, PaymentConditionReadWithItsDefaults)
{
    // Condition 7 leaves its optional columns NULL to show the defaults; condition 8 fills them,
    // so a default that overrode a stored value would be noticed.
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, RESTRV, DISP_BLOQ, CODRED, IMPEXPSN, DISPVEN, ENVIAPALM, CODTAB, "
                 "ATIVOSN) VALUES (7, '3X', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                 "(8, '  3X CARTAO SEM JUROS COM UMA DESCRICAO LONGA  ', 'N', 'S', 4, 'P', 'S', 'S', 2, 'S')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC) VALUES (8, 30, 1), (8, 60, 2)"_s);
    const auto a = registers::CarregarFormaPagamento(db(), 7);
    ASSERT_TRUE(a);
    // The defaults are not uniform: a NULL RESTRV reads as S, while DISP_BLOQ and ATIVOSN read as
    // N and the codes as 0.
    EXPECT_EQ(a->getRestrv(), u"S"_s);
    EXPECT_EQ(a->getdisp_bloq(), u"N"_s);
    EXPECT_EQ(a->getativosn(), u"N"_s);
    EXPECT_EQ(a->getcodred(), 0);
    EXPECT_EQ(a->getcodtab(), 0);
    EXPECT_TRUE(a->getDtAltFPG().isValid());
    // No T_FPGTO2 rows exist for condition 7, so the 3 in its name makes it a card in three
    // instalments.
    EXPECT_EQ(a->getCartao(), u"S"_s);
    EXPECT_EQ(a->getParcelasCartao(), 3);
    const auto b = registers::CarregarFormaPagamento(db(), 8);
    ASSERT_TRUE(b);
    // Outer blanks are removed first and the rest is cut to 30 characters, which ends the text in
    // the middle of a word.
    EXPECT_EQ(b->getdefpg(), u"3X CARTAO SEM JUROS COM UMA DE"_s);
    // The name also starts with 3X, but the two T_FPGTO2 rows take precedence and make it a boleto
    // with 2 instalments.
    EXPECT_EQ(b->getCartao(), u"N"_s);
    EXPECT_EQ(b->getParcelasBoleto(), 2);
    EXPECT_EQ(b->getRestrv(), u"N"_s);
    // An unknown code gives an empty result and no exception, so callers have to test it before
    // use.
    EXPECT_FALSE(registers::CarregarFormaPagamento(db(), 99));
}

VX_DB_TEST_SUITE(CancellationTest);

} // namespace
} // namespace vx::test
