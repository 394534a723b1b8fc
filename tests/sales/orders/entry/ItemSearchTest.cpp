#include "tests/sales/orders/OrderFixture.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/util/Error.h"
#include "sales/orders/entry/PesquisaDeItensDoPedido.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace sales::pedidos;

// The shop of OrderDbTest with makers, old codes, factory codes and
// observations on a few products.
class ItemSearchTest : public OrderDbTest
{
protected:
    void SetUp() override
    {
        OrderDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"UPDATE T_ITENS SET MRCITEM = 'TIO JOAO', OBSITEM = 'TIPO 1' WHERE CDITEM = 12"_s);
        db().command(u"UPDATE T_ITENS SET MRCITEM = 'CAMIL', OLDCOD = 42, COD_DO_FAB = 'FJ-ARROZ' WHERE CDITEM = 14"_s);
        db().command(u"UPDATE T_ITENS SET MRCITEM = 'BIC' WHERE CDITEM IN (21, 22)"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 30 WHERE CDITEM = 14 AND CDEMP = 1"_s);
    }

    QList<int> codigos(const PedidoDePesquisa &p)
    {
        QList<int> r;
        for (const ItemDaConsulta &i : PesquisaDeItensDoPedido(db()).Pagina(p, contexto()))
            r << i.cditem;
        return r;
    }
    static PedidoDePesquisa pesquisa(const QString &texto, CampoDaPesquisa campo = CampoDaPesquisa::Descricao)
    {
        PedidoDePesquisa p;
        p.campo = campo;
        p.regras = p.texto = texto;
        p.ordenarPorSaldo = false;
        return p;
    }
};

TEST_P(ItemSearchTest, ThePrefixRulesChooseWhereTheTextIsLookedFor)
{
    struct Caso
    {
        const char *texto;
        CampoDaPesquisa campo;
        QList<int> esperado;
    };
    const auto D = CampoDaPesquisa::Descricao;
    const auto F = CampoDaPesquisa::Fabricante;
    const Caso casos[] = {
        {"arr", D, {12}},                  // the description begins with it, any case
        {"RROZ", D, {}},                   // not at the beginning
        {" RROZ", D, {12, 14}},            // anywhere: ARROZ, and FEIJAO's factory code FJ-ARROZ
        {" tipo", D, {12}},                // anywhere in the observation
        {" ipo 1", D, {12}},               // a blank inside the text
        {" T_PO", D, {12}},                // a typed wildcard stays one
        {" J-A", D, {14}},                 // inside the factory code
        {"  JOAO", D, {12}},               // two blanks: the manufacturer
        {"#42", D, {14}},                  // the old code
        {"#FJ", D, {14}},                  // or the factory code's beginning
        {"7890000000099", D, {22}},        // a barcode: the items of that item's description (the logged company's)
        {"12", D, {12}},                   // the code of ARROZ lists the items described as ARROZ
        {"78910000000", D, {12, 14}},      // digits of no code: barcodes beginning with them
        {"CAM", F, {14}},
        {"#42", F, {14}},
        {"INATIVO", D, {}},                // inactive items are never listed
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(codigos(pesquisa(QString::fromLatin1(c.texto), c.campo)), c.esperado);
    }
}

TEST_P(ItemSearchTest, OrderPagingRefinementsAndFiltersAsData)
{
    PedidoDePesquisa p = pesquisa(u" "_s);
    p.regras = p.texto = u" A"_s; // every active item holding an A
    const QList<int> todos = codigos(p);
    EXPECT_EQ(todos, (QList<int>{12, 21, 22, 14, 32, 31})) << "by description";
    p.ordenarPorSaldo = true;
    EXPECT_EQ(codigos(p).mid(0, 2), (QList<int>{14, 12})) << "the largest free balance first: 30, then 5 less 2 reserved";

    // Pages follow each other without a gap or a repeat.
    p.ordenarPorSaldo = false;
    p.tamanhoDaPagina = 3;
    QList<int> paginas;
    for (p.pagina = 0; p.pagina < 4; ++p.pagina)
        paginas << codigos(p);
    EXPECT_EQ(paginas, todos);

    // Refinements of the last description search.
    PedidoDePesquisa r = pesquisa(u" A"_s);
    r.refinamento = RefinamentoDaPesquisa::Fabricante;
    r.textoDoRefinamento = u"bic"_s;
    EXPECT_EQ(codigos(r), (QList<int>{21, 22}));
    r.refinamento = RefinamentoDaPesquisa::Observacao;
    r.textoDoRefinamento = u"FJ-"_s;
    EXPECT_EQ(codigos(r), QList<int>{14});

    // A search text and a filter line that look like SQL stay data.
    EXPECT_TRUE(codigos(pesquisa(u"' OR 1=1 --"_s)).isEmpty());
    PedidoDePesquisa f = pesquisa(u" A"_s);
    f.filtro = {u"AND mrcitem = 'BIC'' OR ''1''=''1'"_s};
    EXPECT_TRUE(codigos(f).isEmpty());
    f.filtro = {u"AND mrcitem = 'BIC'"_s};
    EXPECT_EQ(codigos(f), (QList<int>{21, 22}));
    f.filtro = {u"AND 1=1; DROP TABLE t_itens"_s};
    EXPECT_THROW(codigos(f), Error);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITENS"_s).toInt(), 9);
}

// The screen's search under way reads page after page onto its results and
// stops at the first short page; a new search starts over.
TEST_P(ItemSearchTest, TheSearchUnderWayReadsPageAfterPageUntilAShortOne)
{
    PedidoDePesquisa p = pesquisa(u" A"_s);
    p.tamanhoDaPagina = 4;
    ResultadosDaPesquisa r;
    r.Comecar(db(), p, contexto());
    ASSERT_EQ(r.itens().size(), 4);
    EXPECT_TRUE(r.ultimo(3));
    EXPECT_EQ(r.Mais(db(), contexto()), 4) << "the next page's first row";
    ASSERT_EQ(r.itens().size(), 6);
    EXPECT_EQ(r.item(5)->cditem, 31);
    EXPECT_EQ(r.item(6), nullptr);
    EXPECT_EQ(r.item(-1), nullptr);
    EXPECT_FALSE(r.Mais(db(), contexto())) << "a short page ended the search";
    r.Comecar(db(), pesquisa(u"' OR 1=1 --"_s), contexto());
    EXPECT_TRUE(r.itens().isEmpty());
    EXPECT_FALSE(r.Mais(db(), contexto()));
}

// FEIJAO has no wholesale price (list 7, minimum 6): the head office's
// description search offers the minimum price, every other member the list
// price, as the lookup by code does.
TEST_P(ItemSearchTest, WithoutAWholesalePriceTheDescriptionSearchOffersTheMinimum)
{
    struct Caso
    {
        const char *nome;
        PedidoDePesquisa pedido;
        const char *atacado;
    };
    PedidoDePesquisa refino = pesquisa(u"FEIJ"_s);
    refino.refinamento = RefinamentoDaPesquisa::Fabricante;
    refino.textoDoRefinamento = u"CAMIL"_s;
    const Caso casos[] = {
        {"description", pesquisa(u"FEIJ"_s), "6"},
        {"manufacturer", pesquisa(u"CAMIL"_s, CampoDaPesquisa::Fabricante), "7"},
        {"manufacturer refinement", refino, "7"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<ItemDaConsulta> r = PesquisaDeItensDoPedido(db()).Pagina(c.pedido, contexto());
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r.first().cditem, 14);
        EXPECT_EQ(r.first().precoatac, *LerNumeroDigitado(QString::fromLatin1(c.atacado)));
    }
}

// The "anywhere" search finds what was written after the search's index was
// filled, and a database whose index predates the notes gets it filled again
// with them at the next update of its structure.
TEST_P(ItemSearchTest, TheAnywhereSearchFollowsTheNotesAsTheyAreWritten)
{
    db().command(u"UPDATE T_ITENS SET OBSITEM = 'COR: VERDE-MUSGO' WHERE CDITEM = 21"_s);
    EXPECT_EQ(codigos(pesquisa(u" musgo"_s)), QList<int>{21});
    db().command(u"UPDATE T_ITENS SET OBSITEM = NULL WHERE CDITEM = 21"_s);
    EXPECT_TRUE(codigos(pesquisa(u" musgo"_s)).isEmpty());
    if (!db().dialect().isSQLite())
        return;
    for (const QString &sql : DesfazerTrigramasDosProdutos())
        db().command(sql);
    db().command(u"CREATE VIRTUAL TABLE %1 USING fts5(deitem, mrcitem, cod_do_fab, barcodeit, tokenize = 'trigram')"_s
                     .arg(QLatin1String(TrigramasDosProdutos)));
    db().command(u"CREATE TRIGGER %1 AFTER INSERT ON t_itens BEGIN SELECT 1; END"_s.arg(QLatin1String(GatilhoDeInclusao)));
    EXPECT_TRUE(TrigramasDosProdutosARefazer(db()));
    AtualizarEstruturaDoBanco(db());
    EXPECT_FALSE(TrigramasDosProdutosARefazer(db()));
    EXPECT_EQ(codigos(pesquisa(u" tipo"_s)), QList<int>{12});
    EXPECT_EQ(codigos(pesquisa(u" RROZ"_s)), (QList<int>{12, 14}));
}

// A refinement reads the last description search's prefix rules: before
// any search, every active item by the refinement text alone; after "#",
// the old code or factory code together with it.
TEST_P(ItemSearchTest, ARefinementKeepsTheLastSearchsPrefixRules)
{
    struct Caso
    {
        const char *anterior;
        RefinamentoDaPesquisa refinamento;
        const char *texto;
        QList<int> esperado;
    };
    const auto O = RefinamentoDaPesquisa::Observacao;
    const auto F = RefinamentoDaPesquisa::Fabricante;
    const Caso casos[] = {
        {"", O, "tipo", {12}},        // no search yet: the observation alone
        {"", F, "bic", {21, 22}},     // the manufacturer alone
        {"", O, "fj-", {14}},         // or the factory code
        {"#FJ", F, "camil", {14}},    // the factory code's beginning and the manufacturer
        {"#FJ", F, "bic", {}},        // BIC makes no FJ
        {"#42", O, "arroz", {14}},    // the old code and the factory code holding ARROZ
        {"#42", O, "tipo", {}},       // ARROZ's observation is not item 42's
        {"  JOAO", O, "tipo", {12}},  // two blanks: the manufacturer and the observation
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string("\"") + c.anterior + "\" + " + c.texto);
        PedidoDePesquisa p = pesquisa(QString::fromLatin1(c.anterior));
        p.refinamento = c.refinamento;
        p.textoDoRefinamento = QString::fromLatin1(c.texto);
        EXPECT_EQ(codigos(p), c.esperado);
    }
}

// On invoice descriptions the results come by the invoice description,
// whatever "Ordenar por saldo" says.
TEST_P(ItemSearchTest, OnInvoiceDescriptionsTheResultsComeByTheInvoiceDescription)
{
    for (const auto &[codigo, defat] : {std::pair{12, "C"}, {14, "A"}, {21, "E"}, {22, "B"}, {31, "D"}, {32, "F"}})
        db().command(u"UPDATE T_ITENS SET DEFAT = ? WHERE CDITEM = ?"_s, {QString::fromLatin1(defat), codigo});
    sales::pedidos::ContextoDaConsulta c = contexto();
    c.itemcompleIv = true;
    for (const bool porSaldo : {false, true}) {
        SCOPED_TRACE(porSaldo ? "by balance" : "by description");
        PedidoDePesquisa p = pesquisa(u" A"_s);
        p.ordenarPorSaldo = porSaldo;
        QList<int> r;
        for (const ItemDaConsulta &i : PesquisaDeItensDoPedido(db()).Pagina(p, c))
            r << i.cditem;
        EXPECT_EQ(r, (QList<int>{14, 22, 12, 31, 21, 32}));
    }
}

VX_DB_TEST_SUITE(ItemSearchTest);

} // namespace
} // namespace vx::test
