/*
 * Checks the list of items that external sales have requisitioned, its filters, the write-off and
 * the details of one product. SetUp adds three requisition lines to the seeded shop: two open ones
 * of product 10 and a written-off one of product 20. The filter tests turn a filter into the
 * product codes it lists and compare them with a table of cases. The write-off test runs in
 * sequence on the same three lines, so each of its steps depends on the state and moments left by
 * the one before.
 */
#include "stock/purchasing/RequisicoesDeVendasExternas.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using Qt::StringLiterals::operator""_s;

class RequisicoesTest : public RecebimentoTest
{
protected:
    void SetUp() override
    {
        RecebimentoTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so it has to be
        // looked at here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (4, 'JOANA')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (30, 1, 'MERCADO BOM')"_s);
        // Pens: 10 asked with 3 attended and 4 more; paper: 5, written off.
        db().command(u"INSERT INTO T_ITSREQ (CODREQ, CDEMP, CDITEM, EMPITEM, QTDE_SOL, QTDE_ATE, CDVEN, NRVEN, EMPVEN, "
                     "CDCLI, EMPCLI, DATA, ST, DTALTREQ) VALUES "
                     "(1, 1, 10, 1, 10, 3, 4, 500, 1, 30, 1, '2024-03-25 09:00:00', 'A', NULL), "
                     "(2, 1, 10, 1, 4, NULL, 4, 501, 1, 30, 1, '2024-03-25 11:00:00', 'A', NULL), "
                     "(3, 1, 20, 1, 5, 0, 4, 502, 1, 30, 1, '2024-03-24 11:00:00', 'Q', '2024-03-24 12:00:00')"_s);
    }
    // Keeps the order of the list, so a case that expects {10, 20} checks the sorting as well as
    // the contents.
    QList<int> produtos(const stock::FiltroDasRequisicoes &f)
    {
        QList<int> r;
        for (const stock::ItemRequisitado &i : stock::ListarItensRequisitados(db(), f))
            r << i.cditem;
        return r;
    }
};

TEST_P(RequisicoesTest, OQueFaltaPorProdutoComOsFiltros)
{
    stock::FiltroDasRequisicoes f;
    const QList<stock::ItemRequisitado> l = stock::ListarItensRequisitados(db(), f);
    ASSERT_EQ(l.size(), 1) << "open lines only";
    EXPECT_EQ(l.at(0).cditem, 10);
    // The second line has NULL as its attended quantity, which must count as zero: (10 - 3) + (4 -
    // 0) = 11. A plain subtraction would give NULL for that line and lose its 4.
    EXPECT_EQ(l.at(0).solicitado, m("11")) << "10 + 4 asked, 3 attended";
    EXPECT_EQ(l.at(0).deitem, u"CANETA"_s);

    struct Caso
    {
        const char *nome;
        // Changes a filter that is otherwise at its defaults, so a case shows only the fields it
        // depends on.
        std::function<void(stock::FiltroDasRequisicoes &)> mudar;
        QList<int> esperados;
    };
    // "CANETA" holds "NET" without a blank before it; "PAPEL NETO" holds " NET".
    db().command(u"UPDATE T_ITENS SET DEITEM = 'PAPEL NETO' WHERE CDITEM = 20"_s);
    const Caso casos[] = {
        {"written off shown", [](auto &f) { f.mostrarBaixadas = true; }, {10, 20}},
        {"pre-sale", [](auto &f) { f.preVenda = u"501"_s; }, {10}},
        {"another pre-sale", [](auto &f) { f.preVenda = u"999"_s; }, {}},
        {"salesperson", [](auto &f) { f.vendedor = u"4"_s; }, {10}},
        {"customer of another register", [](auto &f) {
             f.cliente = u"30"_s;
             // Customer 30 belongs to company 1, so the same code looked up in company 2 matches
             // nothing.
             f.empresaCadastro = 2;
         },
         {}},
        {"description contained, its leading blank included", [](auto &f) {
             // A leading blank turns the search from "begins with" into "contains", and the blank
             // itself is part of the text sought. " NET" is found in "PAPEL NETO" but not in
             // "CANETA".
             f.produto = u" NET"_s;
             f.mostrarBaixadas = true;
         },
         {20}},
        {"description contained, typed in small letters", [](auto &f) {
             f.produto = u" neto"_s;
             f.mostrarBaixadas = true;
         },
         {20}},
        {"description begins", [](auto &f) { f.produto = u"NET"_s; }, {}},
        {"description begins with a blank inside", [](auto &f) {
             // Only a blank in front changes the kind of search. This one is inside, so the
             // description must still begin with the text.
             f.produto = u"PAPEL N"_s;
             f.mostrarBaixadas = true;
         },
         {20}},
        {"period", [](auto &f) {
             // The paper line is dated 24 March at 11:00. With both ends on that day it is found
             // only if the last day counts in full, not just up to midnight.
             f.de = f.ate = QDate(2024, 3, 24);
             f.mostrarBaixadas = true;
         },
         {20}},
    };
    for (const Caso &c : casos) {
        // A fresh filter for each case, so that nothing set by the one before carries over.
        stock::FiltroDasRequisicoes g;
        c.mudar(g);
        EXPECT_EQ(produtos(g), c.esperados) << c.nome;
    }
}

// The filters on the requisition's company, external order, customer and
// product code, and on the product's group, supplier and maker: each one
// set alone, with a value that one product has and the other has not.
TEST_P(RequisicoesTest, CadaFiltroDaRequisicaoEDoProduto)
{
    // Gives the external orders 9001 to 9003, well apart from the pre-sale numbers 500 to 502, so
    // a search in the wrong column finds nothing.
    db().command(u"UPDATE T_ITSREQ SET NRVENEXT = 9000 + CODREQ"_s);
    // The paper line moves to customer 31, for whom neither this fixture nor semear adds a row.
    // The cases that expect 20 thus also need the list to keep a line without its customer's
    // record.
    db().command(u"UPDATE T_ITSREQ SET CDEMP = 2, CDCLI = 31 WHERE CODREQ = 3"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 3, CDFOR = 7, MRCITEM = 'BIC' WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 5, CDFOR = 9, MRCITEM = 'TILIBRA' WHERE CDITEM = 20"_s);
    struct Caso
    {
        const char *nome;
        std::function<void(stock::FiltroDasRequisicoes &)> mudar;
        QList<int> esperados;
    };
    const Caso casos[] = {
        {"requisition's company", [](auto &f) { f.empresa = u"2"_s; }, {20}},
        {"the other company", [](auto &f) { f.empresa = u"1"_s; }, {10}},
        {"external order with the box", [](auto &f) {
             f.preVenda = u"9003"_s;
             // The box decides which column the number is compared with: 9003 finds the paper line
             // as an external order and, in the next case, nothing as a pre-sale.
             f.vendaExterna = true;
         },
         {20}},
        {"the same number as a pre-sale", [](auto &f) { f.preVenda = u"9003"_s; }, {}},
        {"pre-sale number, not the external one", [](auto &f) { f.preVenda = u"502"_s; }, {20}},
        {"customer in the register company", [](auto &f) { f.cliente = u"30"_s; }, {10}},
        {"product group", [](auto &f) { f.grupo = u"5"_s; }, {20}},
        {"supplier in the register company", [](auto &f) { f.fornecedor = u"9"_s; }, {20}},
        {"supplier of another register company", [](auto &f) {
             f.fornecedor = u"9"_s;
             f.empresaCadastro = 2;
         },
         {}},
        {"maker contained", [](auto &f) { f.fabricante = u"LIBR"_s; }, {20}},
        {"maker typed in small letters", [](auto &f) { f.fabricante = u"bi"_s; }, {10}},
        {"product code, blanks around", [](auto &f) { f.codigo = u" 20 "_s; }, {20}},
    };
    for (const Caso &c : casos) {
        stock::FiltroDasRequisicoes g;
        // Product 20 has only a written-off line, so without this the cases that expect it would
        // come back empty. It is set before the case's own change, which could still override it.
        g.mostrarBaixadas = true;
        c.mudar(g);
        EXPECT_EQ(produtos(g), c.esperados) << c.nome;
    }
}

TEST_P(RequisicoesTest, BaixaSoAsLinhasAbertasEmUmaTransacao)
{
    stock::FiltroDasRequisicoes f;
    // Both products are marked, but only the two open pen lines change and are counted; the paper
    // line was already at 'Q'.
    EXPECT_EQ(stock::BaixarRequisicoes(db(), f, {{10, 1}, {20, 1}}, relogio), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSREQ WHERE ST = 'Q'"_s), 3);
    EXPECT_TRUE(db().scalar(u"SELECT DTALTREQ FROM T_ITSREQ WHERE CODREQ = 3"_s).toString().startsWith(u"2024-03-24"_s))
        << "without the written-off lines shown, a line written off before keeps its moment";
    // DTALTREQ was NULL on this line, so the date can only come from the clock handed to the
    // write-off, which stands at 25 March.
    EXPECT_TRUE(db().scalar(u"SELECT DTALTREQ FROM T_ITSREQ WHERE CODREQ = 2"_s).toString().startsWith(u"2024-03-25"_s));
    EXPECT_TRUE(stock::ListarItensRequisitados(db(), {}).isEmpty());

    // With "Mostrar requisições Baixadas" the written-off lines of the
    // marked product take the new moment too; the other product's stay.
    db().command(u"UPDATE T_ITSREQ SET DTALTREQ = '2024-03-20 08:00:00' WHERE CODREQ = 1"_s);
    f.mostrarBaixadas = true;
    EXPECT_EQ(stock::BaixarRequisicoes(db(), f, {{20, 1}}, relogio), 1);
    EXPECT_TRUE(db().scalar(u"SELECT DTALTREQ FROM T_ITSREQ WHERE CODREQ = 3"_s).toString().startsWith(u"2024-03-25"_s));
    EXPECT_TRUE(db().scalar(u"SELECT DTALTREQ FROM T_ITSREQ WHERE CODREQ = 1"_s).toString().startsWith(u"2024-03-20"_s));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSREQ WHERE ST = 'Q'"_s), 3);

    // The details list the product's open lines whatever else is filtered.
    db().command(u"UPDATE T_ITSREQ SET ST = 'A' WHERE CODREQ = 2"_s);
    const QList<stock::LinhaDaRequisicaoExterna> d = stock::DetalhesDaRequisicao(db(), 10, 1, {}, {});
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d.at(0).nrven, 501);
    EXPECT_EQ(d.at(0).decli, u"MERCADO BOM"_s);
    EXPECT_EQ(d.at(0).deven, u"JOANA"_s);
}

VX_DB_TEST_SUITE(RequisicoesTest);

} // namespace
} // namespace vx::test
