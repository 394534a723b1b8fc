/*
 * Checks the two ways of finding products in the database: BuscaDeProdutos, which searches one
 * typed text across several columns, and the quick view, which lists what MontarFiltro makes of
 * the filter's boxes. Both run on the products of the base fixture, 10 and 20, plus four more
 * inserted here. Results are reduced to lists of codes, so a failure shows at once which product
 * is missing, extra or out of order.
 */
#include "core/shell/VisaoRapidaDeProdutos.h"
#include "core/util/Error.h"
#include "stock/products/BuscaDeProdutos.h"
#include "stock/products/CriteriosDoFiltro.h"
#include "tests/products/ProductFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::BuscaDeProdutos;
using stock::PedidoDeBusca;

// Expected lists throughout the tests name all six products, so adding a row here or in the base
// fixture means going through them again.
class ProductSearchTest : public ProductDbTest
{
protected:
    void SetUp() override
    {
        ProductDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rows differ just where a test needs it. CAFE stands at the start in 31 and 34 but
        // inside in 32, 32 is inactive, EMPIT is 0, 2 or 3, and the registration dates run from
        // March to May.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, COD_DO_FAB, BARCODEIT, ATIVOSN, CDFOR, "
                     "CLASFIS, CODCST, EMPIT, DATACADIT, PRECO) VALUES "
                     "(31, 1, 'CAFE TORRADO 500G', 'SANTA CLARA', 'ST-500', '7891000100103', 'S', 5, '09012100', "
                     "'000', 0, '2026-03-01 08:00:00', 15), "
                     "(32, 1, 'PO DE CAFE EXTRA FORTE', 'MELITTA', 'MF-250', '7891000200200', 'N', 6, '09012100', "
                     "'060', 2, '2026-04-10 09:00:00', 12), "
                     "(33, 1, 'ACUCAR CRISTAL 1KG', 'UNIAO', 'UC1000', '7896000300300', 'S', 5, '17019900', '000', 3, "
                     "'2026-04-20 10:00:00', 5), "
                     "(34, 1, 'CAFEZINHO DOCE', 'SANTA CLARA', 'ST-CAF', '7891000400400', 'S', 5, '21011100', "
                     "'000', 0, '2026-05-01 11:00:00', 3)"_s);
    }
    // Keeps the order of the list, since some tests compare order and not only content.
    QList<int> codigos(const QList<stock::ProdutoEncontrado> &lista)
    {
        QList<int> r;
        for (const auto &p : lista)
            r << p.cditem;
        return r;
    }
    QList<int> buscar(const QString &texto, PedidoDeBusca::Modo modo)
    {
        PedidoDeBusca p;
        p.texto = texto;
        p.modo = modo;
        return codigos(BuscaDeProdutos(db()).Pagina(p));
    }
};

TEST_P(ProductSearchTest, BeginsWithAndContains)
{
    using M = PedidoDeBusca::Modo;
    // Each case runs separately, and its name goes into the trace so that a failure can be told
    // from the others.
    const struct
    {
        const char *nome;
        QString texto;
        M modo;
        QList<int> esperado;
    } casos[] = {
        {"begins with, by description", u"caf"_s, M::ComecaCom, {31, 34}},
        {"contains, anywhere in the description", u"caf"_s, M::Contem, {31, 34, 32}},
        {"typed accents fold as stored", u"Café"_s, M::Contem, {31, 34, 32}},
        {"the maker", u"santa"_s, M::ComecaCom, {31, 34}},
        {"the supplier's invoice code", u"mf-2"_s, M::ComecaCom, {32}},
        {"the barcode inside", u"0400"_s, M::Contem, {34}},
        {"under three characters only the beginning", u"af"_s, M::Contem, {}},
        {"two characters at the beginning", u"ac"_s, M::Contem, {33}},
        {"nothing matches", u"xyz"_s, M::Contem, {}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        QList<int> r = buscar(k.texto, k.modo);
        QList<int> e = k.esperado;
        // Both sides are sorted because the table only states which products match. The order is
        // checked once, after the loop.
        std::sort(r.begin(), r.end());
        std::sort(e.begin(), e.end());
        EXPECT_EQ(r, e);
    }
    // Pages come in description order.
    EXPECT_EQ(buscar(u"caf"_s, M::Contem), (QList<int>{31, 34, 32}));
}

// Reads pages by the last row seen instead of by an offset, then changes rows behind the search's
// back.
TEST_P(ProductSearchTest, PagesByKeysetAndFollowsChanges)
{
    PedidoDeBusca p;
    p.quantidade = 2;
    BuscaDeProdutos busca(db());
    QList<stock::ProdutoEncontrado> pagina = busca.Pagina(p);
    ASSERT_EQ(codigos(pagina), (QList<int>{33, 20}));
    // The key is description and code together. The code separates products with the same
    // description, which the description alone would skip or repeat.
    p.depoisDe = QPair<QString, int>(pagina.last().deitem, pagina.last().cditem);
    pagina = busca.Pagina(p);
    EXPECT_EQ(codigos(pagina), (QList<int>{31, 34}));

    // A renamed product is found by its new name at once.
    db().command(u"UPDATE T_ITENS SET DEITEM = 'CHA MATE LIMAO' WHERE CDITEM = 33"_s);
    // The change was made by plain SQL and not through a product screen, so what the search reads
    // must follow the table itself.
    EXPECT_EQ(buscar(u"mate"_s, PedidoDeBusca::Modo::Contem), QList<int>{33});
    EXPECT_TRUE(buscar(u"cristal"_s, PedidoDeBusca::Modo::Contem).isEmpty());
    db().command(u"DELETE FROM T_ITENS WHERE CDITEM = 33"_s);
    EXPECT_TRUE(buscar(u"mate"_s, PedidoDeBusca::Modo::Contem).isEmpty());

    const auto porCodigo = busca.PorCodigo(31);
    ASSERT_TRUE(porCodigo.has_value());
    EXPECT_EQ(porCodigo->deitem, u"CAFE TORRADO 500G"_s);
    EXPECT_FALSE(busca.PorCodigo(999).has_value());
}

// Sets the boxes one at a time and then together. Assigning {} between cases returns every box to
// its default, the order by description included.
TEST_P(ProductSearchTest, FilterCriteria)
{
    shell::VisaoRapidaDeProdutos visao(db(), relogio);
    // The page of 100 is far larger than the six products, so the list is complete.
    auto listar = [&](const stock::CriteriosDoFiltro &c) {
        QList<int> r;
        for (const auto &l : visao.Pagina(stock::MontarFiltro(db(), c), 0, 100))
            r << l.cditem;
        return r;
    };
    stock::CriteriosDoFiltro c;
    EXPECT_EQ(listar(c), (QList<int>{33, 20, 31, 34, 10, 32})) << "every box empty: all, by description";
    c.ordemPorDescricao = false;
    EXPECT_EQ(listar(c), (QList<int>{10, 20, 31, 32, 33, 34})) << "by code";
    c = {};
    c.descricao = u"CAFE"_s;
    EXPECT_EQ(listar(c), (QList<int>{31, 34})) << "begins with";
    c.descricao = u" CAFE"_s;
    EXPECT_EQ(listar(c), (QList<int>{32})) << "after a blank inside, not at the beginning";
    c = {};
    c.cst = u"060"_s;
    EXPECT_EQ(listar(c), (QList<int>{32}));
    // The flag turns the condition round: everything but 32 is listed, the products of the base
    // fixture included.
    c.cstDiferente = true;
    EXPECT_EQ(listar(c), (QList<int>{33, 20, 31, 34, 10}));
    c = {};
    c.empresa = u"CENTRO"_s;
    // Products 31 and 34 have EMPIT 0 and are left out, so a company condition lists only products
    // tied to a matching company.
    EXPECT_EQ(listar(c), (QList<int>{32})) << "CENTRO and CENTRO SUL both begin with it; only 32 is exclusive to one";
    c.empresa = u"INTERIOR"_s;
    EXPECT_EQ(listar(c), (QList<int>{33}));
    c = {};
    c.inicio = u"01/04/2026"_s;
    // This is what an empty date mask contains. It has to count as no date and not as a bad one.
    c.fim = u"  /  /    "_s;
    EXPECT_EQ(listar(c), (QList<int>{33, 34, 32})) << "an open end";
    c.fim = u"20/04/2026"_s;
    // Product 33 was registered on the end day at 10:00, so a limit at midnight would lose it.
    EXPECT_EQ(listar(c), (QList<int>{33, 32})) << "the end day counts until 23:59:59";
    c.inicio = u"10/04/2026"_s;
    c.fim = u"10/04/2026"_s;
    EXPECT_EQ(listar(c), (QList<int>{32})) << "one day, from 00:00:00";
    c = {};
    // All conditions must hold together. Supplier 5 leaves 31, 33 and 34, the barcode drops 33,
    // and the classification drops 34, which has 21011100.
    c.fornecedor = u"5"_s;
    c.barras = u"7891"_s;
    c.codigoNoFab = u"ST-"_s;
    c.classificacao = u"0901"_s;
    EXPECT_EQ(listar(c), (QList<int>{31}));
    c = {};
    c.inicio = u"31/02/2026"_s;
    // A date that cannot be read raises an error. Ignoring it would silently list more than was
    // asked for.
    EXPECT_THROW(stock::MontarFiltro(db(), c), Error) << "an impossible date";
    c.inicio = u"01/04/20"_s;
    EXPECT_THROW(stock::MontarFiltro(db(), c), Error) << "an incomplete date";
    c = {};
    // A code that is not a number is refused, not cut down to 3.
    c.codigo = u"3X"_s;
    EXPECT_THROW(stock::MontarFiltro(db(), c), Error);
}

VX_DB_TEST_SUITE(ProductSearchTest);

} // namespace
} // namespace vx::test
