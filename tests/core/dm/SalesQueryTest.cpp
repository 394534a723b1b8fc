/*
 * Tests the sales queries of TDM against rows written straight into a database: customer balances,
 * open sales, the cash book, stock entries and the item list of a sale. SalesQueryTest creates a
 * chosen set of tables itself and opens TDM without migration, while SaleItemsTest lets TDM build
 * the schema on its first connect. In both, the connection file has to point at the test database
 * and the login connection has to be authorised before Conexao is called.
 */
#include "core/db/ConnectionFile.h"
#include "core/dm/TDM.h"
#include "core/entities/Tables.h"
#include "core/orm/Ddl.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace vx;

namespace {

class SalesQueryTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Names are matched without regard to case, and definitions marked secondary are passed
        // over so that they issue no CREATE TABLE of their own.
        for (const char *name : {"T_VENDAS", "T_PGCAIXA", "T_DEBCRECLI", "T_CXDOC", "T_MOVEST", "T_ITENS", "T_CLI",
                                 "T_VENDE", "T_TPGTO", "T_FPGTO", "T_PLACON"})
            for (const orm::TableDef *t : entities::allTables())
                if (t->tableName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && !t->isSecondary())
                    db().command(orm::Ddl::createTable(*t, dialect()));
        test::ApontarArquivoDeConexao(info());
        TSessaoDoLogin s;
        s.CDEMP = 1;
        // Customer 99 becomes the session's CODCONS, the one BalancesOfACustomer expects to owe
        // nothing.
        s.CODCONS = 99;
        dm.DefinirSessao(s);
        dm.AutorizarConexaoPorLogin();
        dm.Conexao();
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    // Gives the local time n days from now as text; a negative n lies in the past.
    QString dias(int n) const
    {
        return QDateTime::currentDateTime().addDays(n).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // Writes a sale of company 1 issued diasAtras days ago. The total is passed as text, so no
    // binary rounding touches it.
    void venda(int nr, int cli, const char *total, int diasAtras = 0, const char *status = "A")
    {
        db().command(QStringLiteral("INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, totven_v, status_v, emisven_v)"
                                    " VALUES (?, 1, ?, 1, ?, ?, ?)"),
                     {nr, cli, QString::fromLatin1(total), QString::fromLatin1(status), dias(-diasAtras)});
    }
    // Declared before dm, so it is built first and outlives it.
    test::ScopedHome home;
    TDM dm{TDM::Migracao::Nenhuma};
};

TEST_P(SalesQueryTest, BalancesOfACustomer)
{
    // Sale 1 is paid in full (100.10 - 100.10 = 0), sale 2 is overpaid (50 - 60 = -10) and sale 3
    // has status C and is left out, which gives -10. Counting sale 3 would give 60.
    venda(1, 5, "100.10");
    venda(2, 5, "50.00");
    venda(3, 5, "70.00", 0, "C");
    db().command(QStringLiteral("INSERT INTO t_pgcaixa (nrven, empven, valor) VALUES (1, 1, 100.10), (2, 1, 60.00)"));
    // Credits less debits: 30.25 - 10.05 = 20.20, which is 202000 in the raw form with four
    // decimals. The 99 with status X counts on neither side.
    db().command(QStringLiteral("INSERT INTO t_debcrecli (cdemp, nrlan, cdcli, empcli, valor, status) VALUES "
                                "(1, 1, 5, 1, 30.25, 'C'), (1, 2, 5, 1, 10.05, 'D'), (1, 3, 5, 1, 99, 'X')"));
    TT_CLI cli;
    cli.SetCDCLI(5);
    cli.SetCDEMP(1);
    TConsultasDeVenda v = dm.Vendas();
    // Paid in full counts 0; overpaid lowers the total.
    EXPECT_EQ(v.SaldoDevedorDoCliente(cli), -Currency::fromInt(10));
    EXPECT_EQ(v.BuscarSaldoDoCliente(cli), Currency::fromRaw(202000));
    TT_CLI consumidor;
    consumidor.SetCDCLI(99);
    consumidor.SetCDEMP(1);
    // An unpaid sale of 10.00 would be a debt for another customer; for the session's CODCONS both
    // balances still have to be zero.
    venda(4, 99, "10.00");
    EXPECT_TRUE(v.SaldoDevedorDoCliente(consumidor).isZero());
    EXPECT_TRUE(v.BuscarSaldoDoCliente(consumidor).isZero());
}

TEST_P(SalesQueryTest, OpenSalesOfTheLastTenDays)
{
    // Sales 9 and 1 days old fall inside the window and the one 11 days old falls outside. Sale 12
    // must come before sale 10, having both the later date and the higher number.
    venda(10, 5, "1.00", 9);
    venda(11, 5, "1.00", 11);
    venda(12, 5, "1.00", 1);
    const QJsonArray a = dm.Vendas().GetVendasEmAberto(QStringLiteral("1"));
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].toObject().value(QStringLiteral("nrven_v")).toInt(), 12);
    EXPECT_EQ(a[1].toObject().value(QStringLiteral("nrven_v")).toInt(), 10);
    EXPECT_EQ(a[0].toObject().value(QStringLiteral("PedAutSN")).toString(), QStringLiteral("S"));
    EXPECT_TRUE(dm.Vendas().GetVendasEmAberto(QStringLiteral("2")).isEmpty());
}

TEST_P(SalesQueryTest, CashBookAndStockEntriesBounds)
{
    // The bounds of the cash book: midnight of the first day is in, 23:58:59 of the last day is in
    // and 23:59:30 is out. The row of company 2 is ignored, which leaves 100 - 40 = 60.
    db().command(QStringLiteral("INSERT INTO t_cxdoc (cdemp, nrlan, valor, status, datareg) VALUES "
                                "(1, 1, 100, 'C', '2026-03-31 23:58:59'), (1, 2, 40, 'D', '2026-03-01 00:00:00'),"
                                "(1, 3, 500, 'C', '2026-03-31 23:59:30'), (2, 4, 7, 'C', '2026-03-10 10:00:00')"));
    TConsultaDeCaixa c = dm.Vendas().ConsultarCaixa(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    EXPECT_EQ(c.creditos, Currency::fromInt(100));
    EXPECT_EQ(c.debitos, Currency::fromInt(40));
    EXPECT_EQ(c.qrTotalCaixa, QStringLiteral("60,00"));
    int linhas = 0;
    while (c.linhas.next())
        ++linhas;
    EXPECT_EQ(linhas, 2);
    // A day that does not exist must raise an error instead of running the query with some other
    // period.
    EXPECT_THROW(dm.Vendas().ConsultarCaixa(QStringLiteral("32/03/2026"), QStringLiteral("31/03/2026")), Error);

    db().command(QStringLiteral("INSERT INTO t_itens (cditem, cdemp, deitem, preco) VALUES (7, 1, 'CABO', 10)"));
    // Unlike the cash book, stock keeps the entry at 23:59:30. Entries give 2 + 2 = 4 units, a
    // purchase price of 5 between 4 and 6, and 2 x 4 + 2 x 6 = 20 in total; the exit of 5 units is
    // not counted.
    db().command(QStringLiteral("INSERT INTO t_movest (nrlan, cdemp, cditem, empitem, st, qtde, valor, data) VALUES "
                                "(1, 1, 7, 1, 'E', 2, 4, '2026-03-31 23:59:30'), (2, 1, 7, 1, 'E', 2, 6, '2026-03-05 08:00:00'),"
                                "(3, 1, 7, 1, 'S', 5, 6, '2026-03-05 08:00:00')"));
    QSqlQuery q = dm.Vendas().ConsultarEstoque(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), QStringLiteral("0"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Currency::fromVariant(q.value(QStringLiteral("Qtde"))), Currency::fromInt(4));
    EXPECT_EQ(Currency::fromVariant(q.value(QStringLiteral("compra"))), Currency::fromInt(5));
    EXPECT_EQ(Currency::fromVariant(q.value(QStringLiteral("TotalFaturamento"))), Currency::fromInt(20));
    EXPECT_FALSE(q.next());
    // Blank date masks must be accepted as no period at all. Asked this way for item 7, the same
    // movements come in two groups, where the dated query gave one.
    QSqlQuery porItem = dm.Vendas().ConsultarEstoque(QStringLiteral("  /  /    "), QStringLiteral("  /  /    "), QStringLiteral("7"));
    int grupos = 0;
    while (porItem.next())
        ++grupos;
    EXPECT_EQ(grupos, 2);
}

class SaleItemsTest : public test::DbTest
{
protected:
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    test::ScopedHome home;
};

TEST_P(SaleItemsTest, ItemsOfASaleFillTheMainWindowList)
{
    // Must come before dm connects, since dm finds the test database through this file.
    test::ApontarArquivoDeConexao(info());
    TDM dm;  // the program's schema, created on the first connect
    dm.AutorizarConexaoPorLogin();
    Session &s = dm.Conexao();
    s.command(QStringLiteral("INSERT INTO t_itens (cditem, cdemp, deitem, codcst, clasfis, barcodeit, pesobr) "
                             "VALUES (7, 1, 'CABO', '000', '85444200', '789000', 0.25)"));
    s.command(QStringLiteral("INSERT INTO t_cst (codcst, icms_l, cfopint, cfopext) VALUES ('000', 18, '5102', '6102')"));
    s.command(QStringLiteral("INSERT INTO t_ecfcst (nomepc, codcst, codecf) VALUES ('CAIXA1', '000', 'T18')"));
    // Two rows alike except for st, of which the list may show one. The spaces around the name are
    // there to be trimmed.
    for (const char *st : {"S", "C"})
        s.command(QStringLiteral("INSERT INTO t_itsven (nrven_iv, empven, cditem_iv, empitem, cdemp_iv, deitem_iv, "
                                 "precpra_iv, qtdesol_iv, st) VALUES (50, 1, 7, 1, 1, ' CABO ', 12.5, 2, ?)"),
                  {QString::fromLatin1(st)});
    // The row already in the list shows both outcomes: a sale without items leaves it alone, and a
    // sale with items replaces it instead of adding to it.
    QList<QStringList> lista{{QStringLiteral("antes")}};
    dm.carregarItemDaVenda(51, 1, QStringLiteral("CAIXA1"), lista);
    EXPECT_EQ(lista.size(), 1) << "an empty sale leaves the list as it was";
    dm.carregarItemDaVenda(50, 1, QStringLiteral("CAIXA1"), lista);
    ASSERT_EQ(lista.size(), 1);
    // Fixed positions up to 36 are read next, so the length is asserted first.
    ASSERT_EQ(lista[0].size(), 39);
    EXPECT_EQ(lista[0][0], QStringLiteral("7"));
    EXPECT_EQ(lista[0][1], QStringLiteral("CABO"));
    // Numbers come as text with a decimal comma and no padding: 12.5 gives "12,5".
    EXPECT_EQ(lista[0][2], QStringLiteral("12,5"));
    EXPECT_EQ(lista[0][4], QStringLiteral("T18"));
    EXPECT_EQ(lista[0][5], QStringLiteral("18"));
    EXPECT_EQ(lista[0][10], QStringLiteral("5102"));
    EXPECT_EQ(lista[0][29], QStringLiteral("0,25"));
    EXPECT_EQ(lista[0][18].size(), 8);
    EXPECT_EQ(lista[0][36], QStringLiteral("50"));
    // The call closes the connection behind it, so the session reference s must not be used from
    // here on.
    EXPECT_FALSE(dm.Conectado());
}

VX_DB_TEST_SUITE(SalesQueryTest);
VX_DB_TEST_SUITE(SaleItemsTest);

} // namespace
