/*
 * Checks the stock position query against a small shop seeded row by row: which products each
 * filter keeps, and the balance, minimum, turnover and purchase suggestion worked out for them.
 * semear() lays down products, balances and sales that make the rules show in the numbers,
 * filtro() gives the plain filter that a test then narrows, and linhas() flattens the result into
 * strings compared in one go, order included. Other tests cover the group and manufacturer lists,
 * paging by key, the refusal of bad month counts, and the conversion of a row into an order or
 * transfer line.
 */
#include "stock/inventory/Transferencias.h"
#include "stock/purchasing/PedidoDeCompra.h"
#include "stock/purchasing/PosicaoDeEstoque.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace vx::test {
namespace {

using Qt::StringLiterals::operator""_s;
using stock::FiltroDaPosicao;
using stock::LinhaDaPosicao;

// Products, by description: "CAIXA PARAFUSO" 50 (store 1: 0, minimum 0),
// "CANETA" 10 (store 1: 3, store 2: 1; minimum 10, store 1's 5; sold 60 in
// the last 180 days), "PAPEL" 20 (no stock rows, minimum 4), "PARAFUSO X"
// 30 (store 1: 12, minimum 12; sold 60). Product 40 is inactive.
class PosicaoDeEstoqueTest : public RecebimentoTest
{
protected:
    void semear() override
    {
        // Products 10 and 20 are not inserted below, so the base seeding has to come first;
        // otherwise the UPDATEs that prepare them would find no rows to change.
        RecebimentoTest::semear();
        Session &s = db();
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO, VALCMP, ATIVOSN, MRCITEM, CDFOR) "
                  "VALUES (30, 1, 'PARAFUSO X', 'CX', 3, 2, 1.5, 'S', 'CISER', 7), "
                  "(40, 1, 'CANETA VELHA', 'UN', 3, 2, 1.5, 'N', 'BIC', 7), "
                  "(50, 1, 'CAIXA PARAFUSO', 'UN', 3, 2, 1.5, 'S', 'CISER', 8)"_s);
        s.command(u"UPDATE T_ITENS SET ATIVOSN = 'S', MRCITEM = 'BIC', CDFOR = 7 WHERE CDITEM IN (10, 20)"_s);
        s.command(u"UPDATE T_ITENS SET EMINITEM = 10, PESOBR = 0.5, QTEMBITEM = 12, SALDOULTENT = 8, "
                  "DATAULTENT = '2024-01-10 00:00:00' WHERE CDITEM = 10"_s);
        s.command(u"UPDATE T_ITENS SET EMINITEM = 4 WHERE CDITEM = 20"_s);
        s.command(u"UPDATE T_ITENS SET EMINITEM = 12 WHERE CDITEM = 30"_s);
        // The register opens balance rows for new products; these are the
        // shop's own.
        s.command(u"DELETE FROM T_SALDOIT"_s);
        // General and store figures differ for product 10: balance 3 + 1 = 4 and minimum 10 in
        // general, balance 3 and minimum 5 at store 1. Product 20 gets no row at all, which is a
        // different case from product 50's row holding 0.
        s.command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO, ESTMIN) VALUES (1, 10, 1, 3, 5), "
                  "(2, 10, 1, 1, 0), (1, 30, 1, 12, 12), (1, 50, 1, 0, 0)"_s);
        // Within 180 days of 25/03/2024: 60 of each; a cancelled sale, an
        // older one and an entry line ("E") do not count.
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V) VALUES "
                  "(1, 1, '2024-02-01 10:00:00', 'E'), (2, 2, '2023-11-01 10:00:00', NULL), "
                  "(3, 1, '2024-03-01 10:00:00', 'C'), (4, 1, '2023-06-01 10:00:00', 'E'), "
                  "(5, 1, '2024-03-20 10:00:00', 'E')"_s);
        // Product 10 reaches 60 with 40 from sale 1 and 20 from sale 2, whose status and line
        // status are both NULL, so NULL has to count as sold; a bare SQL inequality would drop it.
        // 60 in 180 days is a turnover of 10 a month. Sale 2 belongs to store 2, yet the store's
        // own position also expects 10, so turnover is not split by store.
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                  "(1, 1, 10, 1, 40, 'S'), (2, 2, 10, 1, 20, NULL), (3, 1, 10, 1, 100, 'S'), (4, 1, 10, 1, 30, 'S'), "
                  "(5, 1, 10, 1, 7, 'E'), (1, 1, 30, 1, 60, 'S')"_s);
    }

    FiltroDaPosicao filtro() const
    {
        FiltroDaPosicao f;
        f.empresa = 1;
        // The date comes from the fixture's clock, which keeps the seeded sales inside or outside
        // the 180 days whatever the real date is.
        f.hoje = relogio.now().date();
        return f;
    }

    // A product without stock rows has no balance, shown as "-", and must stay distinct from a
    // balance of 0,00.
    static QString optional(const std::optional<Currency> &v) { return v ? v->toString(2) : u"-"_s; }

    // Each row as "code balance minimum turnover suggestion".
    QStringList linhas(const FiltroDaPosicao &f)
    {
        QStringList r;
        // Rows keep the order the query gave them, so comparing the lists checks the sort by
        // description too.
        for (const LinhaDaPosicao &l : stock::PosicaoDeEstoque(db(), f))
            r << u"%1 %2 %3 %4 %5"_s.arg(l.cditem)
                     .arg(optional(l.sldatual), l.eminitem.toString(2), l.giro.toString(2), l.qtdsug.toString(2));
        return r;
    }
};

TEST_P(PosicaoDeEstoqueTest, ModosDaPosicao)
{
    // In the description cases the leading space stays part of the text searched: " PARAF" finds
    // CAIXA PARAFUSO but not PARAFUSO X, which has no space before that word.
    struct Caso
    {
        const char *nome;
        std::function<void(FiltroDaPosicao &)> ajustar;
        QStringList esperado;
    };
    // The suggestion is the target less the balance, or 0 when the balance covers it. The target
    // is the monthly turnover times the months, or the minimum when minimo is set. Product 10
    // gives 10 - 4 = 6 in general, 10 - 3 = 7 for the store, 5 - 3 = 2 against the store's minimum
    // and 2 x 10 - 4 = 16 for two months. Product 30 holds 12 against 10, hence 0.
    const Caso casos[] = {
        {"giro, saldo geral",
         [](FiltroDaPosicao &) {},
         {u"50 0,00 0,00 0,00 0,00"_s, u"10 4,00 10,00 10,00 6,00"_s, u"20 - 4,00 0,00 0,00"_s,
          u"30 12,00 12,00 10,00 0,00"_s}},
        {"mínimo, saldo geral: sem linhas de estoque e saldo igual ao mínimo saem",
         [](FiltroDaPosicao &f) { f.minimo = true; },
         {u"10 4,00 10,00 10,00 6,00"_s}},
        {"giro, saldo da loja",
         [](FiltroDaPosicao &f) { f.saldoGeral = false; },
         {u"50 0,00 0,00 0,00 0,00"_s, u"10 3,00 5,00 10,00 7,00"_s, u"30 12,00 12,00 10,00 0,00"_s}},
        {"mínimo da loja",
         [](FiltroDaPosicao &f) {
             f.saldoGeral = false;
             f.minimo = true;
         },
         {u"10 3,00 5,00 10,00 2,00"_s}},
        {"transferência: a loja, saldo positivo, mesmo com saldo geral",
         [](FiltroDaPosicao &f) { f.transferencia = true; },
         {u"10 3,00 5,00 10,00 7,00"_s, u"30 12,00 12,00 10,00 0,00"_s}},
        {"giro de 2 meses", [](FiltroDaPosicao &f) { f.meses = 2; f.descricao = u"CANETA"_s; },
         {u"10 4,00 10,00 20,00 16,00"_s}},
        {"descrição que começa com espaço: contém", [](FiltroDaPosicao &f) { f.descricao = u" PARAF"_s; },
         {u"50 0,00 0,00 0,00 0,00"_s}},
        {"descrição: começa com", [](FiltroDaPosicao &f) { f.descricao = u"PARAF"_s; },
         {u"30 12,00 12,00 10,00 0,00"_s}},
        {"fabricante", [](FiltroDaPosicao &f) { f.fabricante = u"CISER"_s; },
         {u"50 0,00 0,00 0,00 0,00"_s, u"30 12,00 12,00 10,00 0,00"_s}},
        {"fornecedor", [](FiltroDaPosicao &f) { f.fornecedor = 8; }, {u"50 0,00 0,00 0,00 0,00"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new filter for each case, so that one case's changes do not leak into the next.
        FiltroDaPosicao f = filtro();
        k.ajustar(f);
        EXPECT_EQ(linhas(f), k.esperado);
    }
}

TEST_P(PosicaoDeEstoqueTest, GrupoUltimaVendaEEntrada)
{
    // Code 3 is expected ahead of code 1 because the list goes by name, and the group whose name
    // is only spaces is left out.
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (3, 'FERRAGENS'), (1, 'PAPELARIA'), (9, '  ')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 3 WHERE CDITEM IN (30, 50)"_s);
    EXPECT_EQ(stock::GruposDaPosicao(db()), (QStringList{u"< Todos >"_s, u"0003-FERRAGENS"_s, u"0001-PAPELARIA"_s}));
    EXPECT_EQ(stock::FabricantesDaPosicao(db()), (QStringList{u"< Todos >"_s, u"BIC"_s, u"CISER"_s}));
    FiltroDaPosicao f = filtro();
    f.grupo = 3;
    EXPECT_EQ(linhas(f), (QStringList{u"50 0,00 0,00 0,00 0,00"_s, u"30 12,00 12,00 10,00 0,00"_s}));

    f = filtro();
    f.descricao = u"CANETA"_s;
    // The last argument makes the rows come back already marked, as the check on marcado shows.
    const QList<LinhaDaPosicao> l = stock::PosicaoDeEstoque(db(), f, {}, true);
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l.at(0).marcado);
    // The last sale counts cancelled sales too, not entry lines.
    EXPECT_EQ(l.at(0).ultVen, QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    EXPECT_EQ(l.at(0).dataUltEnt, QDateTime(QDate(2024, 1, 10), QTime(0, 0)));
    EXPECT_EQ(l.at(0).saldoUltEnt, m("8"));
    // Weights are quantity times the unit weight of 0.5: the balance of 4 weighs 2 and the
    // suggestion of 6 weighs 3.
    EXPECT_EQ(l.at(0).saldoPeso(), m("2"));
    EXPECT_EQ(l.at(0).pesoSug(), m("3"));
    EXPECT_EQ(l.at(0).cor(), LinhaDaPosicao::Cor::Verde);
    f.descricao = u"PAPEL"_s;
    const QList<LinhaDaPosicao> papel = stock::PosicaoDeEstoque(db(), f);
    ASSERT_EQ(papel.size(), 1);
    // With no sale and no entry, both dates come back as 1 January 1900 rather than as an invalid
    // date.
    EXPECT_EQ(papel.at(0).ultVen, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(papel.at(0).dataUltEnt, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(papel.at(0).cor(), LinhaDaPosicao::Cor::Vermelho);
}

TEST_P(PosicaoDeEstoqueTest, PaginasSeguemADescricaoSemRepetir)
{
    // Two products of the same description, told apart by code.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, ATIVOSN) VALUES (11, 1, 'CANETA', 'UN', 'S')"_s);
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 11"_s);
    stock::PaginaDaPosicao p;
    p.quantidade = 2;
    QList<qint64> vistos;
    // The pages are {50, 10}, {11, 20} and {30}; the short third one ends the loop. The limit of
    // four keeps a key that fails to advance from looping forever.
    for (int pagina = 0; pagina < 4; ++pagina) {
        const QList<LinhaDaPosicao> l = stock::PosicaoDeEstoque(db(), filtro(), p);
        for (const LinhaDaPosicao &x : l)
            vistos << x.cditem;
        if (l.size() < p.quantidade)
            break;
        // The key must carry the code besides the description: the first page ends at CANETA 10,
        // and by description alone CANETA 11 would be skipped or 10 repeated. The size check above
        // guarantees that the list is not empty here.
        p.depoisDe = stock::ChaveDe(l.last());
    }
    EXPECT_EQ(vistos, (QList<qint64>{50, 10, 11, 20, 30}));
}

TEST_P(PosicaoDeEstoqueTest, MesesAbaixoDeUmRecusados)
{
    for (int meses : {0, -1}) {
        FiltroDaPosicao f = filtro();
        f.meses = meses;
        try {
            stock::PosicaoDeEstoque(db(), f);
            // Reached only if the query accepted the month count instead of throwing.
            ADD_FAILURE() << meses;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), stock::MesesInvalidos);
        }
    }
}

TEST_P(PosicaoDeEstoqueTest, LinhasEntreguesAoPedidoEATransferencia)
{
    FiltroDaPosicao f = filtro();
    f.descricao = u"CANETA"_s;
    LinhaDaPosicao l = stock::PosicaoDeEstoque(db(), f).at(0);
    struct Caso
    {
        const char *digitado, *pedido;
    };
    for (const Caso &k : {Caso{"2.999", "2.99"}, Caso{"6", "6"}, Caso{"0.009", "0"}}) {
        // Extra decimals are cut when the order line is made, not rounded: 2.999 becomes 2.99, and
        // 0.009 becomes 0.
        l.qtdsug = stock::SugestaoDigitada(m(k.digitado));
        const stock::LinhaDoPedido p = stock::LinhaDoPedidoDaPosicao(l);
        EXPECT_EQ(p.qtdeSol, m(k.pedido)) << k.digitado;
        EXPECT_EQ(p.cditem, 10);
        EXPECT_EQ(p.valcmp, m("6.9"));
        EXPECT_EQ(p.precpra, m("6.9"));
        EXPECT_EQ(p.marca, u"BIC"_s);
        EXPECT_EQ(p.saldoUltEnt, m("8"));
    }
    EXPECT_EQ(stock::SugestaoDigitada(m("-3")), m("0"));
    // The suggestion left in l by the loop is 0.009, yet the transfer line carries 4: it takes the
    // balance and ignores the suggestion.
    const stock::LinhaDaTransferencia t = stock::LinhaDaTransferenciaDaPosicao(l);
    EXPECT_EQ(t.cditem, 10);
    EXPECT_EQ(t.qtde, m("4")) << "the whole balance";
    EXPECT_EQ(t.deitem, u"CANETA"_s);
}

VX_DB_TEST_SUITE(PosicaoDeEstoqueTest);

} // namespace
} // namespace vx::test
