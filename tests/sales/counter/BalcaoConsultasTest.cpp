/*
 * Seeds a few sales and tab rows, then calls the sales functions and compares what they return or
 * leave in the tables. Where a function gives nothing back, the test reads the column itself with
 * plain SQL. The seed repeats numbers across two companies, so a query that ignored the company
 * would pick up a foreign row. The balance test brings its own ledger rows and does not depend on
 * the seed.
 */
#include "sales/cash/comandas/TDMComanda.h"
#include "sales/counter/ConsultasDoPdv.h"
#include "sales/counter/FechamentoDaVenda.h"
#include "sales/counter/NotaDoCupom.h"
#include "sales/optical/ImpressaoOtica.h"

#include "core/db/Session.h"
#include "tests/support/BancoAtualizadoTest.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::sales;
using namespace Qt::StringLiterals;

namespace {

// What the counter, the tabs and the optical pre-sale read and record by
// their rules: sales 100 of company 1 and 101 of company 2 by seller 5, tab 7 of
// company 1 with a cancelled item between two launched ones.
class BalcaoConsultasTest : public test::BancoAtualizadoTest
{
protected:
    void semear() override
    {
        // Sale 100 starts with a NULL print count and sale 101 with 2, so counting is checked from
        // both starts. Row 4 repeats tab 7 under company 2, and rows 2 and 3 carry the statuses
        // 'C' and NULL.
        Session &s = db();
        s.command(u"INSERT INTO t_vende (cdven, deven) VALUES (5, 'ANA')"_s);
        s.command(u"INSERT INTO t_itens (cditem, cdemp, deitem) VALUES (40, 1, 'ARROZ'), (41, 1, 'SABAO')"_s);
        s.command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdven_v, status_v, totven_v, qtdimpres) VALUES "
                  "(100, 1, 5, 'E', 10, NULL), (101, 2, 5, 'E', 20, 2)"_s);
        s.command(u"INSERT INTO T_COMANDAIT (AUTOCOD, CDEMP, NRCOMAN, CODCOMAN, CDITEM, QTDITEM, PRECO, CDVEN, ST) VALUES "
                  "(1, 1, '7', 7, 40, 2, 10.5, 5, 'A'), (2, 1, '7', 7, 41, 1, 3, NULL, 'C'), "
                  "(3, 1, '7', 7, 41, 3, 4, NULL, NULL), (4, 2, '7', 7, 40, 1, 1, 5, 'A')"_s);
    }
};

TEST_P(BalcaoConsultasTest, TheSaleOfACompanyAndItsAttendanceMark)
{
    const std::optional<TT_VENDAS> venda = VendaDaEmpresa(db(), 101, 2);
    ASSERT_TRUE(venda);
    EXPECT_EQ(venda->TOTVEN_V(), Currency::fromInt(20));
    EXPECT_FALSE(VendaDaEmpresa(db(), 101, 1)) << "a sale belongs to its company";

    const QDateTime agora(QDate(2026, 5, 4), QTime(10, 0));
    // Seller 5 made both sales. This call names that seller and its mark 4 is stored; the next
    // names seller 6 and must change nothing.
    GravarAvaliacaoDoAtendimento(db(), 100, 1, 5, 4, agora);
    GravarAvaliacaoDoAtendimento(db(), 101, 2, 6, 1, agora);
    EXPECT_EQ(db().scalar(u"SELECT avalatd FROM t_vendas WHERE nrven_v = 100 AND cdemp_v = 1"_s).toInt(), 4);
    // COALESCE lets a mark that was never written compare as 0.
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(avalatd, 0) FROM t_vendas WHERE nrven_v = 101"_s).toInt(), 0)
        << "another seller's sale keeps no mark";

    // NULL must count as zero prints: sale 100 goes to 1, while in SQL NULL + 1 would stay NULL.
    // Sale 101 goes from 2 to 3.
    otica::ContarImpressao(db(), 100, agora);
    otica::ContarImpressao(db(), 101, agora);
    EXPECT_EQ(db().scalar(u"SELECT qtdimpres FROM t_vendas WHERE nrven_v = 100 AND cdemp_v = 1"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT qtdimpres FROM t_vendas WHERE nrven_v = 101"_s).toInt(), 3);
}

TEST_P(BalcaoConsultasTest, TheTabsItemsLeaveTheCancelledOut)
{
    TDMComanda dm(db());
    const QList<ItemLancadoNaComanda> itens = dm.ItensDaComanda(7, 1);
    // Company 1 has three rows on tab 7; row 2, with status 'C', drops out.
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].autocod, 1);
    EXPECT_EQ(itens[0].deitem, u"ARROZ"_s);
    EXPECT_EQ(itens[0].vendedor, u"ANA"_s);
    EXPECT_EQ(itens[0].qtd * itens[0].preco, Currency::fromInt(21));
    EXPECT_EQ(itens[1].autocod, 3) << "an item without a status is launched";
    // Row 3 has no seller, and it must still be listed, with an empty name.
    EXPECT_EQ(itens[1].vendedor, QString());
    EXPECT_EQ(dm.ItensDaComanda(7, 2).size(), 1);
}

// The customer's balance at the counter: the credits less the debits when
// there are credits, settled rows left out, negative when the debits are
// larger; a customer with debits only, or nothing, has none.
TEST_P(BalcaoConsultasTest, TheCustomersBalanceIsTheCreditsLessTheDebits)
{
    // For the case with several rows, credits are 10.00 + 5.00 = 15.00 and debits 4.50 + 20.50 =
    // 25.00, which gives -10.00.
    struct Caso
    {
        const char *regra;
        QList<QPair<const char *, const char *>> linhas; // status, amount
        const char *saldo;
    } casos[] = {
        {"credits and smaller debits", {{"C", "50.00"}, {"D", "20.00"}}, "30.00"},
        {"debits beyond the credits give the negative difference", {{"C", "20.00"}, {"D", "50.00"}}, "-30.00"},
        {"several rows of each", {{"C", "10.00"}, {"D", "4.50"}, {"C", "5.00"}, {"D", "20.50"}}, "-10.00"},
        {"credits only", {{"C", "12.34"}}, "12.34"},
        {"debits only", {{"D", "20.00"}}, "0.00"},
        {"settled rows left out", {{"C", "20.00"}, {"B", "100.00"}, {"D", "5.00"}}, "15.00"},
        {"nothing", {}, "0.00"},
    };
    int cliente = 500;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        // Each case gets its own customer code, starting at 501, so the rows of earlier cases do
        // not add to its balance.
        ++cliente;
        for (const auto &[status, valor] : k.linhas)
            db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, STATUS, VALOR) VALUES (1, ?, 1, ?, ?)"_s,
                         {cliente, QString::fromLatin1(status), QString::fromLatin1(valor)});
        // Another company's customer of the same code is not this one.
        db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, STATUS, VALOR) VALUES (1, ?, 2, 'C', 999)"_s,
                     {cliente});
        ConsultasDoPdv consultas(db(), 1, QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
        // The expected text uses a decimal point and is dereferenced unchecked, so each amount in
        // the table must parse.
        EXPECT_EQ(consultas.SaldoDoCliente(cliente, 1), *Currency::parseInvariant(QString::fromLatin1(k.saldo)));
    }
}

VX_DB_TEST_SUITE(BalcaoConsultasTest);

} // namespace
