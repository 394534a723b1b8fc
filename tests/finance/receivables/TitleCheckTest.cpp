/*
 * Checks the listing that sets the titles of a sale against its payment condition, the mark that
 * moves a sale to the reviewed list, and the printed summary of that list. The database tests
 * start from the sales seeded in SetUp and flatten each result row into one string, so a single
 * comparison covers the fields and their order. The mark is observed through the same listing,
 * with jaConferidos off and on. The print test needs no database: it builds its rows in memory,
 * writes a PDF and reads the lines back.
 */
#include "tests/finance/FinanceFixture.h"
#include "tests/finance/TitleCheckFixture.h"

#include "finance/receivables/ConferenciaDeTitulos.h"
#include "finance/receivables/HoraDoServidor.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TitleCheckTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        // A skip or fatal failure in the base returns only from the base's own function, so its
        // outcome must be asked for here; otherwise the seeding would go on after a set-up that
        // did not finish.
        if (IsSkipped() || HasFatalFailure())
            return;
        VendasParaConferencia(db());
    }
    // pedido|cliente|receber|parc|titulos|marca
    QStringList listar(const finance::FiltroDaConferencia &f)
    {
        // The order of the query is kept, so the expectations fix it too. An unmarked sale ends in
        // an empty field, as in "6002|MARIA SOUZA|80.00|3|2|": 80.00 in titles, three instalments
        // due, two titles counted.
        QStringList out;
        for (const finance::VendaParaConferir &v : finance::VendasParaConferir(db(), f))
            out << u"%1|%2|%3|%4|%5|%6"_s.arg(v.pedido)
                       .arg(v.cliente)
                       .arg(v.receber.toInvariantString(2))
                       .arg(v.parcelas)
                       .arg(v.titulos)
                       .arg(v.marcada ? u"*"_s : QString());
        return out;
    }
};

TEST_P(TitleCheckTest, SalesWhoseOwnLiveTitlesDifferFromTheirConditionAreListed)
{
    struct Caso
    {
        const char *nome;
        finance::FiltroDaConferencia filtro;
        QStringList esperadas;
    };
    finance::FiltroDaConferencia dia;
    dia.empresa = 1;
    dia.de = dia.ate = QDate(2024, 3, 20);
    // Each further filter is a copy of dia with one thing changed, so a different result can only
    // come from that change.
    finance::FiltroDaConferencia semTitulos = dia;
    semTitulos.semTitulos = true;
    finance::FiltroDaConferencia pedido = dia;
    pedido.pedido = 6002;
    finance::FiltroDaConferencia outraEmpresa = dia;
    outraEmpresa.empresa = 2;
    finance::FiltroDaConferencia diaSeguinte = dia;
    diaSeguinte.de = diaSeguinte.ate = QDate(2024, 3, 21);
    // Sale 6002 has two of its three titles, so it is listed for the day but drops out once only
    // sales without titles are asked for.
    const QList<Caso> casos{
        {"a cancelled title does not count; another sale's title under the same number neither",
         dia,
         {u"6002|MARIA SOUZA|80.00|3|2|"_s, u"6005|JOAO LIMA|0.00|3|0|"_s, u"6007|MARIA SOUZA|0.00|3|0|"_s}},
        {"no title at all", semTitulos, {u"6005|JOAO LIMA|0.00|3|0|"_s, u"6007|MARIA SOUZA|0.00|3|0|"_s}},
        {"one sale", pedido, {u"6002|MARIA SOUZA|80.00|3|2|"_s}},
        {"another company", outraEmpresa, {}},
        {"the whole day only", diaSeguinte, {}},
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the name tells which one
    // failed.
    for (const Caso &c : casos)
        EXPECT_EQ(listar(c.filtro), c.esperadas) << c.nome;
}

// The titles the order billing makes up for a sale ("V") are the sale's
// titles as much as those the sale wrote; a title of the same number under
// another company is not.
TEST_P(TitleCheckTest, TitlesMadeUpByTheOrderBillingCountAsTheSales)
{
    // Both rows carry 'V'. The first gives sale 6005 one title of 30.00; the second belongs to
    // company 2 and must leave 6007 at zero.
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, STATIT, NRVEN, EMPVEN, GERADOPOR) "
                 "VALUES (1, 81005, 1, 30, 1, 30, 'A', 6005, 1, 'V'), (2, 81007, 1, 10, 1, 15, 'A', 6007, 2, 'V')"_s);
    finance::FiltroDaConferencia dia;
    dia.empresa = 1;
    dia.de = dia.ate = QDate(2024, 3, 20);
    EXPECT_EQ(listar(dia), (QStringList{u"6002|MARIA SOUZA|80.00|3|2|"_s, u"6005|JOAO LIMA|30.00|3|1|"_s,
                                        u"6007|MARIA SOUZA|0.00|3|0|"_s}));
    // One title is enough to take 6005 out of this filter, though it is still two short of its
    // condition.
    dia.semTitulos = true;
    EXPECT_EQ(listar(dia), QStringList{u"6007|MARIA SOUZA|0.00|3|0|"_s});

    // Billed in full, it leaves the list.
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, STATIT, NRVEN, EMPVEN, GERADOPOR) "
                 "VALUES (1, 81005, 2, 30, 1, 25, 'A', 6005, 1, 'V'), (1, 81005, 3, 30, 1, 20, 'A', 6005, 1, 'V')"_s);
    // The filter has to be cleared first: with it on, 6005 would be absent for having titles at
    // all, not for having its three (30 + 25 + 20 = 75.00).
    dia.semTitulos = false;
    EXPECT_EQ(listar(dia), (QStringList{u"6002|MARIA SOUZA|80.00|3|2|"_s, u"6007|MARIA SOUZA|0.00|3|0|"_s}));
}

TEST_P(TitleCheckTest, AMarkedSaleMovesToTheReviewedListWithItsMarkAndBackWhenUnmarked)
{
    finance::FiltroDaConferencia dia;
    dia.de = dia.ate = QDate(2024, 3, 20);
    finance::FiltroDaConferencia conferidos = dia;
    conferidos.jaConferidos = true;
    // An old moment is written first, so that the date check below can pass only if the marking
    // itself renews it.
    db().command(u"UPDATE T_VENDAS SET DTSTAT_V = ? WHERE NRVEN_V = 6002"_s,
                 {procedures::sql::bind(QDateTime(QDate(2001, 2, 3), QTime(4, 5)))});

    finance::MarcarConferencia(db(), 6002, true);
    EXPECT_EQ(rows(u"SELECT JACONF FROM T_VENDAS WHERE NRVEN_V = 6002"_s), QStringList{u"S"_s});
    // Stamped with the server's moment.
    EXPECT_EQ(procedures::sql::dateTime(db().scalar(u"SELECT DTSTAT_V FROM T_VENDAS WHERE NRVEN_V = 6002"_s)).date(),
              finance::DataDoServidor(db()));
    EXPECT_EQ(listar(conferidos), QStringList{u"6002|MARIA SOUZA|80.00|3|2|*"_s});
    EXPECT_EQ(listar(dia), (QStringList{u"6005|JOAO LIMA|0.00|3|0|"_s, u"6007|MARIA SOUZA|0.00|3|0|"_s}));

    finance::MarcarConferencia(db(), 6002, false);
    EXPECT_TRUE(listar(conferidos).isEmpty());
    EXPECT_EQ(listar(dia).size(), 3);
    // A number that matches no sale is an error, not a silent update of nothing.
    EXPECT_THROW(finance::MarcarConferencia(db(), 7777, true), Error);
}

VX_DB_TEST_SUITE(TitleCheckTest);

// The summary of a long list: both figures under the mask ",0.##", the
// count grouped in thousands as the total is.
TEST(TitleCheckPrintTest, ALongListCountsItsLinesUnderTheSummaryMask)
{
    // 1234 rows of 1.00 make the total equal the count, so both figures must come out as "1.234",
    // grouped and without decimals.
    QList<finance::VendaParaConferir> vendas;
    for (int i = 0; i < 1234; ++i) {
        finance::VendaParaConferir v;
        v.pedido = 10000 + i;
        v.codcli = 7;
        v.cliente = u"CLIENTE %1"_s.arg(i);
        v.total = Currency::fromInt(1);
        v.emissao = QDateTime(QDate(2024, 3, 20), QTime(9, 0));
        v.condicao = u"3X"_s;
        v.tipo = u"BOLETO"_s;
        v.parcelas = 3;
        vendas << v;
    }
    // The directory is removed with this object, so it has to outlive the reading of the PDF.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"conferencia.pdf"_s);
    report::writePdf(finance::RelatorioDaConferencia(vendas, QString(), QString(), QString())->build(), arquivo);
    const QStringList linhas = LinhasDoPdf(arquivo);
    // Fatal on purpose: the next check indexes the line before the last. The summary stands there,
    // above the closing footer line.
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas[linhas.size() - 2], u"ValorTotal: R$ 1.234 Docs: 1.234"_s);
    EXPECT_EQ(linhas.last(), u"Sistema Vendrix"_s);
}

} // namespace
} // namespace vx::test
