/*
 * Exercises the product selector against the fixture's database, from finding a product to handing
 * the chosen rows to an invoice. A test usually seeds catalogue, stock or city-price rows, sets
 * the selector's public switches, looks products up and includes them in the list. AplicarTabela
 * sets the rate that later inclusions use and reprices the rows already in the list, so its place
 * before or after Incluir decides which of the two paths runs. Devolver then appends the list to
 * the invoice held by regras(), which is shared across the loops of a test and is cleared where
 * item counts matter.
 */
#include "tests/fiscal/nfe/emissao/NotaFixture.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "fiscal/nfe/emissao/SeletorDeProdutos.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using nfe::SeletorDeProdutos;

// Gives products 1 and 2 known minimums, makers and codes on top of the fixture's list prices of
// 100 and 50. Kind 'A' adds the 10 % of its table and 'D' takes it off, so product 1 sells at 110
// or 90. Former code 42 and maker's code "42-A" overlap on purpose of the "#42" searches, so
// changing either changes their expected results.
void tabelas(Session &s)
{
    s.command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'MAIS DEZ', 10, 'A'), "
              "(2, 'MENOS DEZ', 10, 'D')"_s);
    s.command(u"UPDATE T_ITENS SET PRECOMIN = 80, MRCITEM = 'ACME', BARCODEIT = '7891234567895', OLDCOD = 42 "
              "WHERE CDITEM = 1"_s);
    s.command(u"UPDATE T_ITENS SET PRECOMIN = 40, MRCITEM = 'ZETA', COD_DO_FAB = '42-A' WHERE CDITEM = 2"_s);
}

TEST_P(NotaTest, TabelaDePrecoAjustaListaEMinimo)
{
    tabelas(db());
    SeletorDeProdutos s(db(), 1);
    // The label is the table's code padded to three digits, a dash and its description.
    // AplicarTabela takes the same text back, so the two formats have to stay in step.
    EXPECT_EQ(s.Tabelas(), (QStringList{u"001-MAIS DEZ"_s, u"002-MENOS DEZ"_s}));
    // No table is in force yet, so the row enters at the plain list price of 100. The next call
    // reprices a row that is already there.
    ASSERT_EQ(s.Incluir(*s.BuscarPorCodigo(u"1"_s), false), SeletorDeProdutos::Resultado::Incluido);
    EXPECT_EQ(s.linhas[0].precpra, preco("100"));
    s.AplicarTabela(u"001-MAIS DEZ"_s, false);
    // The pass adjusts list price and minimum alike: 100 + 10 % = 110 and 80 + 10 % = 88. The
    // selling price follows the list price, being above the minimum.
    EXPECT_EQ(s.linhas[0].precven, preco("110"));
    EXPECT_EQ(s.linhas[0].precmin, preco("88"));
    EXPECT_EQ(s.linhas[0].precpra, preco("110"));
    EXPECT_EQ(s.Total(), money("110"));

    struct Caso
    {
        const char *nome;
        bool minimo;
        const char *esperado;
    } casos[] = {{"Enter ou 1 toma o preco da tabela", false, "45"}, {"2 toma o minimo da tabela", true, "36"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SeletorDeProdutos m(db(), 1);
        // Here the table comes before the row, so Incluir itself has to apply the rate: 50 less 10
        // % is 45, and the minimum of 40 less 10 % is 36.
        m.AplicarTabela(u"002-MENOS DEZ"_s, false);
        const auto achados = m.BuscarPorDescricao(u"ARRUELA"_s);
        ASSERT_EQ(achados.size(), 1u);
        m.Incluir(achados.front(), c.minimo);
        EXPECT_EQ(m.linhas[0].precpra, preco(c.esperado));
    }
}

TEST_P(NotaTest, PrecosDaCidadeDaLoja)
{
    tabelas(db());
    // Only product 1 has a price row for the branch's city.
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOMIN, CUSTO, CODCST) VALUES "
                 "(3106200, 1, 1, 120, 90, 85, '020'), (3550308, 2, 1, 55, 45, 41, '000')"_s);
    // Two different city codes put the selector on city prices. Product 2 does have a row, but for
    // 3550308, the head office's city, and that must not stand in for the branch's 3106200.
    SeletorDeProdutos s(db(), 1);
    s.ibgeMatriz = 3550308;
    s.ibgeEmpresa = 3106200;
    const auto p = s.BuscarPorCodigo(u"1"_s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->preco, money("120"));
    EXPECT_EQ(p->precomin, money("90"));
    EXPECT_EQ(p->custo, money("85"));
    EXPECT_EQ(p->codcst, u"020"_s);
    // With city prices the row is a condition for finding the product at all: there is no falling
    // back to the catalogue's 50, in the code lookup or in the search.
    EXPECT_FALSE(s.BuscarPorCodigo(u"2"_s)) << "no price row for this city: not found";
    EXPECT_TRUE(s.BuscarPorDescricao(u"ARRUELA"_s).empty());
    ASSERT_EQ(s.Incluir(*p, false), SeletorDeProdutos::Resultado::Incluido);
    // The pass has to start from the city's figures again, not the catalogue's: 120 + 10 % = 132
    // and 90 + 10 % = 99. Catalogue prices would give 110 and 88.
    s.AplicarTabela(u"001-MAIS DEZ"_s, false);
    EXPECT_EQ(s.linhas[0].precven, preco("132"));
    EXPECT_EQ(s.linhas[0].precmin, preco("99"));

    // At the head office the product's own prices count.
    SeletorDeProdutos matriz(db(), 1);
    // Equal city codes switch city prices off, even though a row for 3550308 exists: product 2
    // costs the catalogue's 50, not that row's 55.
    matriz.ibgeMatriz = matriz.ibgeEmpresa = 3550308;
    EXPECT_EQ(matriz.BuscarPorCodigo(u"1"_s)->preco, money("100"));
    EXPECT_EQ(matriz.BuscarPorCodigo(u"2"_s)->preco, money("50"));
}

TEST_P(NotaTest, SaldoMenosReservasECorDoResultado)
{
    // Stock rows already present for these products would add to the sums below, so they go first.
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM IN (1, 2)"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDITEM, EMPITEM, CDEMP, SALDO, ESTMIN) VALUES (1, 1, 1, 10, 0), "
                 "(1, 1, 2, 7, 0), (2, 1, 1, 3, 5)"_s);
    // These rows name no CDEMP, so the requester in EMPSOLIC holds them. Of the three, store 1
    // loses only the 4: the 100 has status 'B', not the active 'A', and the 2 belongs to store 2.
    db().command(u"INSERT INTO t_itreserv (cditem, empitem, empsolic, qtde, st) VALUES (1, 1, 1, 4, 'A'), "
                 "(1, 1, 1, 100, 'B'), (1, 1, 2, 2, 'A')"_s);
    SeletorDeProdutos s(db(), 1);
    auto p = *s.BuscarPorCodigo(u"1"_s);
    EXPECT_EQ(p.saldoLocal, money("6")) << "10 less the logged company's active reservation of 4";
    EXPECT_EQ(p.saldo, money("6"));
    // The switch widens saldo to all stores, 10 + 7 - 4 = 13, while saldoLocal stays at the logged
    // store's 6. It takes effect at the next lookup, so the product is read again.
    s.todosOsSaldos = true;
    p = *s.BuscarPorCodigo(u"1"_s);
    EXPECT_EQ(p.saldo, money("13")) << "every company's 17 less the logged company's reservations";
    EXPECT_EQ(p.saldoLocal, money("6"));
    const auto arruela = *s.BuscarPorCodigo(u"2"_s);
    EXPECT_EQ(arruela.eminitem, money("5")) << "the store's own minimum";

    // Builds a result by hand, because the colour depends on these five values alone and needs
    // neither a selector nor a database row.
    const auto com = [](const char *saldo, const char *minimo, const char *minimoDaLoja, const char *maximo, bool marca) {
        nfe::ProdutoEncontrado r;
        r.saldo = money(saldo);
        r.estmin = money(minimo);
        r.eminitem = money(minimoDaLoja);
        r.emaxitem = money(maximo);
        r.difEstMax = marca;
        return SeletorDeProdutos::CorDoResultado(r);
    };
    using C = nfe::CorDoSaldo;
    // The order of the rules matters where several could apply. Stock of -1 with a marked maximum
    // is still red, and a maximum counts only when difEstMax is set: 11 against 10 is blue with
    // the mark and plain without it. Either of the two minimums is enough for green.
    const struct
    {
        const char *regra;
        C cor, esperada;
    } casos[] = {
        {"no stock is red", com("0", "0", "0", "0", false), C::SemEstoque},
        {"negative stock is red", com("-1", "0", "0", "10", true), C::SemEstoque},
        {"above a marked maximum is blue", com("11", "0", "0", "10", true), C::AcimaDoMaximo},
        {"above an unmarked maximum is plain", com("11", "0", "0", "10", false), C::Padrao},
        {"below the product's minimum is green", com("2", "3", "0", "10", false), C::AbaixoDoMinimo},
        {"below the store's minimum is green", com("2", "0", "3", "10", false), C::AbaixoDoMinimo},
        {"between is plain", com("5", "3", "3", "10", true), C::Padrao},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.cor, c.esperada) << c.regra;
}

TEST_P(NotaTest, BuscasDoSeletor)
{
    tabelas(db());
    db().command(u"UPDATE T_ITENS SET ATIVOSN = 'N' WHERE CDITEM = 3"_s);
    SeletorDeProdutos s(db(), 1);
    // Keeps the order of the results, so the comparisons below check the sorting as well as which
    // products were found.
    const auto codigos = [](const std::vector<nfe::ProdutoEncontrado> &v) {
        QList<int> r;
        for (const auto &p : v)
            r << p.cditem;
        return r;
    };
    // The same lookup takes a barcode or a product code. Both calls dereference the result at
    // once, so a product not found here would break the test instead of reporting a failed
    // expectation.
    EXPECT_EQ(s.BuscarPorCodigo(u"7891234567895"_s)->cditem, 1);
    EXPECT_EQ(s.BuscarPorCodigo(u"2"_s)->cditem, 2);
    EXPECT_FALSE(s.BuscarPorCodigo(u"3"_s)) << "inactive";
    EXPECT_FALSE(s.BuscarPorCodigo(u"999"_s));
    // "#" looks for a former code or a maker's code: product 1 has former code 42 and product 2
    // has "42-A". ARRUELA comes before PARAFUSO, hence 2 before 1.
    EXPECT_EQ(codigos(s.BuscarPorDescricao(u"#42"_s)), (QList<int>{2, 1}));
    // Leading blanks choose the field. Two blanks search the maker, so "CM" is found inside ACME;
    // one blank searches inside the description; none matches its beginning, whatever the case, so
    // "par" finds PARAFUSO.
    EXPECT_EQ(codigos(s.BuscarPorDescricao(u"  CM"_s)), QList<int>{1});
    EXPECT_EQ(codigos(s.BuscarPorDescricao(u" SEXTA"_s)), QList<int>{1});
    EXPECT_EQ(codigos(s.BuscarPorDescricao(u"par"_s)), QList<int>{1});
    EXPECT_EQ(codigos(s.BuscarPorFabricante(u"ZE"_s)), QList<int>{2});

    // The user's filter lines, bound as values.
    db().command(u"INSERT INTO T_FILVEN (CDUSU, FILTRO) VALUES ('ADMIN', 'AND mrcitem = ''ACME''')"_s);
    // The stored lines reach the searches only once loaded, so this call has to follow the insert.
    // " A" alone would also match ARRUELA, which the maker condition now leaves out.
    s.CarregarFiltro(u"ADMIN"_s);
    EXPECT_EQ(codigos(s.BuscarPorDescricao(u" A"_s)), QList<int>{1});
    db().command(u"INSERT INTO T_FILVEN (CDUSU, FILTRO) VALUES ('ADMIN', 'AND 1=1; DROP TABLE T_ITENS')"_s);
    // Loading such a line raises nothing; it is the search that refuses it with an Error. The
    // count afterwards shows that the statement after the semicolon did not run and the five
    // products are still there.
    s.CarregarFiltro(u"ADMIN"_s);
    EXPECT_THROW(s.BuscarPorDescricao(u" A"_s), Error);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITENS"_s).toInt(), 5);
}

TEST_P(NotaTest, BuscasComCerquilhaEBrancos)
{
    tabelas(db());
    // 1: former code 42; 2: maker's code "42-A"; 3: a manufacturer that
    // starts with 42; 4: one that holds "#42"; 5: former code 0.
    db().command(u"UPDATE T_ITENS SET MRCITEM = '42 MARCA' WHERE CDITEM = 3"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'X#42' WHERE CDITEM = 4"_s);
    db().command(u"UPDATE T_ITENS SET OLDCOD = 0 WHERE CDITEM = 5"_s);
    SeletorDeProdutos s(db(), 1);
    const auto codigos = [](const std::vector<nfe::ProdutoEncontrado> &v) {
        QList<int> r;
        for (const auto &p : v)
            r << p.cditem;
        return r;
    };
    // The same text means different things by field and by leading blanks. "#42" as a maker search
    // gives only the former code, without the maker's code "42-A" that the description search
    // adds.
    const struct
    {
        const char *texto;
        bool porFabricante;
        QList<int> esperados;
    } casos[] = {
        {"#42", false, {2, 1}},
        {"  #42", false, {3}},  // the manufacturer, by the text after "#"
        {" #42", false, {2}},   // description, maker's code or observation
        {"#ABC", false, {}},    // not a number: no product of former code 0
        {"#0", false, {5}},
        {"#42", true, {1}},
        {" #42", true, {4}},    // the manufacturer holding the text as typed
        {"#ABC", true, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + (c.porFabricante ? " no fabricante" : " na descricao"));
        // The blanks at the start are part of the query, so the text must reach the search
        // untrimmed.
        const QString texto = QString::fromLatin1(c.texto);
        EXPECT_EQ(codigos(c.porFabricante ? s.BuscarPorFabricante(texto) : s.BuscarPorDescricao(texto)), c.esperados);
    }
}

TEST_P(NotaTest, FabricantePeloCodigoSoParaQuemPodeVer)
{
    tabelas(db());
    // Blanks around the stored name tell the two paths apart from a plain copy: the row entered by
    // code is expected to hold it trimmed.
    db().command(u"UPDATE T_ITENS SET MRCITEM = ' ACME ' WHERE CDITEM = 1"_s);
    for (const bool pode : {false, true}) {
        SCOPED_TRACE(pode ? "pode ver o fabricante" : "nao pode");
        SeletorDeProdutos s(db(), 1);
        s.verFabricante = pode;
        // IncluirPeloCodigo leaves the maker empty unless verFabricante is set, so the flag has to
        // be set before the row is added; Incluir, used for a search's choice, pays it no heed.
        ASSERT_EQ(s.IncluirPeloCodigo(*s.BuscarPorCodigo(u"1"_s)), SeletorDeProdutos::Resultado::Incluido);
        EXPECT_EQ(s.linhas.back().marca, pode ? u"ACME"_s : QString());
        // A search's choice shows it as read, whoever the user is.
        s.Incluir(s.BuscarPorDescricao(u"ARRUELA"_s).front(), false);
        EXPECT_EQ(s.linhas.back().marca, u"ZETA"_s);
    }
}

TEST_P(NotaTest, ListaDoSeletorDuplicadosComplementosEDevolucao)
{
    tabelas(db());
    // PEDCOMPLSN = 'S' makes Incluir ask for a complement to the description through the callback
    // passed as its third argument.
    db().command(u"UPDATE T_ITENS SET PEDCOMPLSN = 'S' WHERE CDITEM = 2"_s);
    SeletorDeProdutos s(db(), 1);
    const auto um = *s.BuscarPorCodigo(u"1"_s);
    EXPECT_EQ(s.Incluir(um, false), SeletorDeProdutos::Resultado::Incluido);
    // Duplicates are told by the product and not by the text typed: the barcode leads to product
    // 1, which is already in the list.
    EXPECT_EQ(s.Incluir(*s.BuscarPorCodigo(u"7891234567895"_s), false), SeletorDeProdutos::Resultado::Duplicado);
    const auto arruela = *s.BuscarPorCodigo(u"2"_s);
    int maximo = -1;
    // Records the length the selector offers. Starting from -1, the variable also shows that the
    // callback was really called.
    const auto azul = [&](int m) -> std::optional<QString> {
        maximo = m;
        return u"azul"_s;
    };
    EXPECT_EQ(s.Incluir(arruela, false, azul), SeletorDeProdutos::Resultado::Incluido);
    // ARRUELA takes 7 characters, and the space before the complement one more, so 52 are left: 7
    // + 1 + 52 = 60. The complement is joined in upper case.
    EXPECT_EQ(maximo, 59 - 7);
    EXPECT_EQ(s.linhas.back().deitem, u"ARRUELA AZUL"_s);
    // The complement is part of what makes a row a duplicate: a second "azul" is refused, while
    // "verde" enters as a row of its own for the same product.
    EXPECT_EQ(s.Incluir(arruela, false, azul), SeletorDeProdutos::Resultado::Duplicado);
    EXPECT_EQ(s.Incluir(arruela, false, [](int) { return std::optional<QString>(u"verde"_s); }),
              SeletorDeProdutos::Resultado::Incluido);
    ASSERT_EQ(s.linhas.size(), 3u);
    // Ten per cent off the whole list: 100 becomes 90 and each ARRUELA row goes from 50 to 45.
    s.DescontoGeral(money("10"));
    EXPECT_EQ(s.linhas[1].precpra, preco("45"));
    EXPECT_EQ(s.linhas[2].precpra, preco("45"));
    // Validar drops rows without a quantity, so the "verde" row goes and the total is 90 + 45 =
    // 135.
    s.linhas[2].qtde = {};
    s.Validar();
    EXPECT_EQ(s.linhas.size(), 2u);
    EXPECT_EQ(s.Total(), money("135"));

    auto &r = regras();
    r.cab.cfop = u"5102"_s;
    r.itens = {linha(u"1"_s, u"10"_s, u"18"_s)};
    // Devolver adds to the items the invoice already has, so the one typed stays at index 0 and
    // the list follows in its own order. The new items take the header's CFOP, and taxes and
    // totals are worked out too: 18 % of 90 is 16,20, and the products come to 10 + 135 = 145.
    s.Devolver(r);
    ASSERT_EQ(r.itens.size(), 3u);
    EXPECT_EQ(r.itens[1].cditem, 1);
    EXPECT_EQ(r.itens[1].cfop, u"5102"_s);
    EXPECT_EQ(r.itens[1].picms, money("18"));
    EXPECT_EQ(r.itens[1].peso, money("2,5"));
    EXPECT_EQ(r.itens[1].barcodeit, u"7891234567895"_s);
    EXPECT_EQ(r.itens[1].vICMS, money("16,20"));
    EXPECT_EQ(r.cab.vlpro, money("10") + money("135"));
}

// Reservations as the stock screens write them: one made by hand holds the
// stock of the store where it is made (CDEMP) for the store that asked for
// it (EMPSOLIC); a transfer's holds its origin in both; an older row without
// CDEMP is held by its requester. Only the active ones held at the logged
// store leave its available stock, every amount its own so a swap shows.
TEST_P(NotaTest, ReservasSeguradasPelaEmpresaLogada)
{
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 1"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDITEM, EMPITEM, CDEMP, SALDO, ESTMIN) VALUES (1, 1, 1, 100, 0), "
                 "(1, 1, 2, 50, 0)"_s);
    // The amounts are powers of two, so a wrong sum tells exactly which rows were counted. The 32
    // has status 'C' and must not appear in any result.
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, EMPSOLIC, QTDE, ST) VALUES "
                 "(1, 1, 1, 2, 4, 'A'), (1, 1, 2, 1, 8, 'A'), (1, 1, 1, 1, 16, 'A'), (1, 1, 1, 2, 32, 'C'), "
                 "(1, 1, NULL, 1, 64, 'A'), (1, 1, NULL, 2, 128, 'A')"_s);
    const struct
    {
        const char *caso;
        int empresa;
        bool todos;
        const char *local, *disponivel;
    } casos[] = {
        {"store 1: 100 less 4 + 16 + 64", 1, false, "16", "16"},
        {"store 1 seeing every store: 150 less its own 84", 1, true, "16", "66"},
        {"store 2: 50 less 8 + 128", 2, false, "-86", "-86"},
    };
    // The balance is not held at zero: store 2 has 50 and 136 reserved, which gives -86.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        SeletorDeProdutos s(db(), c.empresa);
        s.todosOsSaldos = c.todos;
        const auto p = s.BuscarPorCodigo(u"1"_s);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->saldoLocal, money(c.local));
        EXPECT_EQ(p->saldo, money(c.disponivel));
        const auto achados = s.BuscarPorDescricao(u"PARAFUSO"_s);
        ASSERT_EQ(achados.size(), 1u);
        EXPECT_EQ(achados.front().saldo, money(c.disponivel)) << "the search reads the same";
    }
}

// Which products each lookup returns: the company restriction counts in
// the searches only, an empty tax situation is "060" (from the product or
// from its city row), and a long code finds a maker's code too.
TEST_P(NotaTest, RestricaoDeEmpresaESituacaoVaziaNasBuscas)
{
    // EMPIT ties a product to one store, while NULL and 0 both leave it open to all. Products 1, 4
    // and 5 are therefore in both lists below, and 2 and 3 in one each.
    db().command(u"UPDATE T_ITENS SET EMPIT = 2 WHERE CDITEM = 3"_s);
    db().command(u"UPDATE T_ITENS SET EMPIT = 1 WHERE CDITEM = 2"_s);
    db().command(u"UPDATE T_ITENS SET EMPIT = NULL WHERE CDITEM = 1"_s);
    db().command(u"UPDATE T_ITENS SET EMPIT = 0, CODCST = '', COD_DO_FAB = '1234567' WHERE CDITEM = 4"_s);
    db().command(u"UPDATE T_ITENS SET EMPIT = 0 WHERE CDITEM = 5"_s);
    const auto codigos = [](const std::vector<nfe::ProdutoEncontrado> &v) {
        QList<int> r;
        for (const auto &p : v)
            r << p.cditem;
        return r;
    };
    // " " + a word: description, maker's code or observation anywhere; "%"
    // alone finds every description.
    SeletorDeProdutos loja1(db(), 1), loja2(db(), 2);
    EXPECT_EQ(codigos(loja1.BuscarPorDescricao(u"%"_s)), (QList<int>{2, 4, 5, 1})) << "not REFRIGERANTE of store 2";
    EXPECT_EQ(codigos(loja2.BuscarPorDescricao(u"%"_s)), (QList<int>{4, 5, 1, 3})) << "not ARRUELA of store 1";
    EXPECT_TRUE(loja1.BuscarPorFabricante(u"#0"_s).empty());
    ASSERT_TRUE(loja1.BuscarPorCodigo(u"3"_s)) << "a typed code is the product's, whatever store it is kept for";
    // Short codes such as "1" and "3" are read as product codes; this one is product 4's
    // COD_DO_FAB, set above.
    const auto montagem = loja1.BuscarPorCodigo(u"1234567"_s);
    ASSERT_TRUE(montagem) << "seven characters: the maker's code";
    EXPECT_EQ(montagem->cditem, 4);
    EXPECT_EQ(montagem->codcst, u"060"_s);
    EXPECT_EQ(loja1.BuscarPorCodigo(u"1"_s)->codcst, u"000"_s);

    // Product 1 has "000" in the catalogue, so the NULL in its city row shows that an empty
    // situation becomes "060" and is not filled in from the product.
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOMIN, CUSTO, CODCST) VALUES "
                 "(3106200, 1, 1, 120, 90, 85, NULL), (3106200, 2, 1, 55, 45, 41, '020')"_s);
    SeletorDeProdutos cidade(db(), 1);
    cidade.ibgeMatriz = 3550308;
    cidade.ibgeEmpresa = 3106200;
    EXPECT_EQ(cidade.BuscarPorCodigo(u"1"_s)->codcst, u"060"_s) << "the city row's empty situation";
    EXPECT_EQ(cidade.BuscarPorCodigo(u"2"_s)->codcst, u"020"_s);
}

// The row of a product found and its hand-back to the invoice, read field
// by field on a product whose every price, cost and code differs: list 100,
// minimum 80, cost 61 in the catalogue; 120, 90, 85 and CST "020" in the
// branch's city; key "2" takes the minimum, never the cost.
TEST_P(NotaTest, LinhaEDevolucaoCampoACampo)
{
    tabelas(db());
    db().command(u"UPDATE T_ITENS SET CUSTO = 61, OBSITEM = 'FRAGIL', CLASFIS = '22222222' WHERE CDITEM = 1"_s);
    db().command(u"UPDATE T_ITENS SET CUSTO = 33 WHERE CDITEM = 2"_s);
    // The second row is for the head office's own city. Its 130, 95, 87 and "060" must turn up in
    // neither case, as the catalogue rules there.
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOMIN, CUSTO, CODCST) VALUES "
                 "(3106200, 1, 1, 120, 90, 85, '020'), (3550308, 1, 1, 130, 95, 87, '060')"_s);
    const struct
    {
        const char *caso;
        int matriz, loja;
        const char *precpra, *precmin, *custo, *cst;
    } casos[] = {
        {"at the head office: the catalogue's", 3550308, 3550308, "90", "72", "61", "000"},
        {"in a branch of another city: that city's", 3550308, 3106200, "108", "81", "85", "020"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        SeletorDeProdutos s(db(), 1);
        s.ibgeMatriz = c.matriz;
        s.ibgeEmpresa = c.loja;
        // With 10 % off, the catalogue's 100 and 80 become 90 and 72, and the city's 120 and 90
        // become 108 and 81. The cost is not touched by the table.
        s.AplicarTabela(u"002-MENOS DEZ"_s, false);
        const auto p = s.BuscarPorCodigo(u"1"_s);
        ASSERT_TRUE(p);
        ASSERT_EQ(s.IncluirPeloCodigo(*p), SeletorDeProdutos::Resultado::Incluido);
        const auto &l = s.linhas.back();
        EXPECT_EQ(l.precpra, preco(c.precpra));
        EXPECT_EQ(l.precmin, preco(c.precmin));
        // On entry precven keeps the unadjusted list price and only precpra carries the table. A
        // later AplicarTabela pass puts the adjusted price in precven as well.
        EXPECT_EQ(l.precven, nfe::Decimal::fromCurrency(p->preco)) << "the list price";
        // The signed difference between selling and list price: 90 - 100 = -10 at the head office,
        // 108 - 120 = -12 in the branch.
        EXPECT_EQ(l.precopig, preco(c.precpra) - nfe::Decimal::fromCurrency(p->preco));
        EXPECT_EQ(l.custo, money(c.custo));
        EXPECT_EQ(l.codcst, QString::fromLatin1(c.cst));
        EXPECT_EQ(l.qtde, Currency::fromInt(1));
        EXPECT_EQ(l.cdemp, 1);
        // A quantity other than the default 1, and other than the weight of 2,5, so that neither
        // can pass for it in the item handed back.
        s.linhas.back().qtde = money("3,5");

        auto &r = regras();
        // The invoice outlives each turn of the loop, so the items of the previous case have to go
        // before they are counted.
        r.itens.clear();
        r.cab.cfop = u"5405"_s;
        s.Devolver(r);
        ASSERT_EQ(r.itens.size(), 1u);
        const nfe::ItemDaNota &it = r.itens[0];
        EXPECT_EQ(it.empitem, 1);
        EXPECT_EQ(it.cditem, 1);
        // The blanks inside the description and its accented letters come through unchanged, and
        // nothing spills over into the additional fields.
        EXPECT_EQ(it.deitem, u"PARAFUSO  SEXTAVADO   AÇO"_s);
        EXPECT_TRUE(it.infoAdic.isEmpty());
        EXPECT_TRUE(it.infoAdic2.isEmpty());
        EXPECT_EQ(it.und, u"UN"_s);
        EXPECT_EQ(it.codcst, QString::fromLatin1(c.cst));
        EXPECT_EQ(it.cfop, u"5405"_s) << "the header's operation";
        EXPECT_EQ(it.qtde, money("3,5"));
        EXPECT_EQ(it.preco, preco(c.precpra));
        // The one CLASFIS value fills both clasfis and codcla.
        EXPECT_EQ(it.clasfis, u"22222222"_s);
        EXPECT_EQ(it.codcla, u"22222222"_s);
        EXPECT_EQ(it.custo, money(c.custo));
        EXPECT_EQ(it.peso, money("2,5")) << "the product's gross weight, not the quantity";
        EXPECT_EQ(it.barcodeit, u"7891234567895"_s);
        EXPECT_EQ(it.obs, u"FRAGIL"_s);
    }

    // No city codes are set on this selector, so it works with the catalogue's prices.
    SeletorDeProdutos s(db(), 1);
    s.AplicarTabela(u"002-MENOS DEZ"_s, false);
    const auto arruela = s.BuscarPorDescricao(u"ARRUELA"_s);
    ASSERT_EQ(arruela.size(), 1u);
    ASSERT_EQ(s.Incluir(arruela.front(), true), SeletorDeProdutos::Resultado::Incluido);
    EXPECT_EQ(s.linhas.back().precpra, preco("36")) << "the minimum 40 less 10 %, not the cost 33";
    EXPECT_EQ(s.linhas.back().custo, money("33"));
    // Handed back, its code and its catalogue company each in its place.
    auto &r = regras();
    r.itens.clear();
    s.Devolver(r);
    ASSERT_EQ(r.itens.size(), 1u);
    EXPECT_EQ(r.itens[0].cditem, 2);
    EXPECT_EQ(r.itens[0].empitem, 1);
    EXPECT_EQ(r.itens[0].preco, preco("36"));
    EXPECT_EQ(r.itens[0].custo, money("33"));
}

// A minimum above the list price: the price-table pass raises the price to
// the adjusted minimum, unless the user may sell below the minimum.
TEST_P(NotaTest, MinimoAcimaDaListaNaPassagemDaTabela)
{
    tabelas(db());
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 130 WHERE CDITEM = 1"_s);
    for (const bool podeAbaixo : {false, true}) {
        SCOPED_TRACE(podeAbaixo ? "may sell below the minimum" : "may not");
        SeletorDeProdutos s(db(), 1);
        ASSERT_EQ(s.Incluir(*s.BuscarPorCodigo(u"1"_s), false), SeletorDeProdutos::Resultado::Incluido);
        // Incluir does not apply the floor: the row enters at 100 although the minimum is 130. The
        // floor belongs to the table pass.
        ASSERT_EQ(s.linhas[0].precpra, preco("100"));
        // The minimum is adjusted first and then compared: 130 + 10 % = 143 against 100 + 10 % =
        // 110. The second argument set to true leaves the price at 110.
        s.AplicarTabela(u"001-MAIS DEZ"_s, podeAbaixo);
        EXPECT_EQ(s.linhas[0].precmin, preco("143"));
        EXPECT_EQ(s.linhas[0].precven, podeAbaixo ? preco("110") : preco("143"));
        EXPECT_EQ(s.linhas[0].precpra, podeAbaixo ? preco("110") : preco("143"));
    }
}

// The ICMS rate of a row handed back is the one the invoice gives the same
// product typed on it: the internal rate in the company's state, the
// interstate one only for a customer who calculates ICMS-ST, none for a
// company of the Simples Nacional or a CST without a rate.
TEST_P(NotaTest, AliquotaDaDevolucaoComoADaNota)
{
    const struct
    {
        const char *caso, *uf, *calculaST, *regime;
        int cditem;
        const char *picms;
    } casos[] = {
        {"same state: the internal rate", "SP", "N", "LR", 1, "18"},
        {"another state without ICMS-ST: none", "MG", "N", "LR", 1, "0"},
        {"another state with ICMS-ST: the interstate rate", "MG", "S", "LR", 1, "12"},
        {"Simples Nacional in the state: none", "SP", "N", "SN", 1, "0"},
        {"Simples Nacional out of it: none", "MG", "S", "SN", 1, "0"},
        {"a CST without a rate", "SP", "N", "LR", 3, "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Company and customer have to be in place before the item is typed, since the invoice
        // works out its rate from both.
        alterarEmpresa({{u"REGFISC"_s, QString::fromLatin1(c.regime)}});
        usarCliente(inserirCliente(QString::fromLatin1(c.uf), {{u"CalcularIcmsST"_s, QString::fromLatin1(c.calculaST)}}));
        regras().itens.clear();
        regras().cab.cfop = u"5102"_s;
        const std::size_t digitado = incluirItem(c.cditem);
        // Checks the invoice's rate against a fixed number first. Comparing only the two items
        // would also pass if both had the same wrong rate.
        ASSERT_EQ(regras().itens[digitado].picms, *Currency::parseInvariant(QString::fromLatin1(c.picms)))
            << "the invoice's own rate";
        SeletorDeProdutos s(db(), 1);
        ASSERT_EQ(s.Incluir(*s.BuscarPorCodigo(QString::number(c.cditem)), false),
                  SeletorDeProdutos::Resultado::Incluido);
        s.Devolver(regras());
        ASSERT_EQ(regras().itens.size(), 2u);
        // Index 0 is the typed item and index 1 the one Devolver appended, for the same product
        // under the same header.
        EXPECT_EQ(regras().itens[1].picms, regras().itens[digitado].picms);
    }
}

// A table whose row is gone applies none (rate 0, kind "X": the list
// price); a product whose price row is gone (with city prices, its city's
// row) gets list and minimum 0 in the pass.
TEST_P(NotaTest, TabelaOuPrecoQueNaoSeLe)
{
    tabelas(db());
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOMIN, CUSTO, CODCST) VALUES "
                 "(3106200, 1, 1, 120, 90, 85, '020'), (3106200, 2, 1, 55, 45, 41, '020')"_s);
    SeletorDeProdutos s(db(), 1);
    s.ibgeMatriz = 3550308;
    s.ibgeEmpresa = 3106200;
    ASSERT_EQ(s.Incluir(*s.BuscarPorCodigo(u"1"_s), false), SeletorDeProdutos::Resultado::Incluido);
    ASSERT_EQ(s.Incluir(*s.BuscarPorCodigo(u"2"_s), false), SeletorDeProdutos::Resultado::Incluido);
    s.AplicarTabela(u"001-MAIS DEZ"_s, false);
    ASSERT_EQ(s.linhas[0].precpra, preco("132"));
    // The label is well formed but no table has code 9. The 10 % of the table before must not
    // linger: 132 goes back to 120.
    s.AplicarTabela(u"009-APAGADA"_s, false);
    EXPECT_EQ(s.tabpreco, Currency());
    EXPECT_EQ(s.tipotabpreco, u"X"_s);
    EXPECT_EQ(s.linhas[0].precpra, preco("120")) << "back at the city's list price";
    EXPECT_EQ(s.linhas[1].precpra, preco("55"));
    // The product is already in the list when its price row goes. The pass reads prices from the
    // database again and not from the row, so the row stays but drops to 0.
    db().command(u"DELETE FROM T_CUSTOCID WHERE CDITEM = 2"_s);
    s.AplicarTabela(u"002-MENOS DEZ"_s, false);
    EXPECT_EQ(s.linhas[0].precpra, preco("108"));
    EXPECT_EQ(s.linhas[1].precven, preco("0"));
    EXPECT_EQ(s.linhas[1].precmin, preco("0"));
    EXPECT_EQ(s.linhas[1].precpra, preco("0"));
}

// A table picked after rows were entered under another prices every row
// by the table picked: what the earlier table added is not carried on top
// (entered under +10 % and then -10 % is 90, as entered under -10 %).
TEST_P(NotaTest, TabelaTrocadaDepoisDaEntrada)
{
    tabelas(db());
    // Were the tables applied on top of each other, +10 % and then -10 % would give 99, +10 %
    // twice 121 and -10 % twice 81. The pass has to start from the list price of 100 each time.
    const struct
    {
        const char *caso, *naEntrada, *depois, *precpra;
    } casos[] = {
        {"no table, then +10 %", "", "001-MAIS DEZ", "110"},
        {"no table, then -10 %", "", "002-MENOS DEZ", "90"},
        {"+10 %, then -10 %", "001-MAIS DEZ", "002-MENOS DEZ", "90"},
        {"-10 %, then +10 %", "002-MENOS DEZ", "001-MAIS DEZ", "110"},
        {"+10 %, then +10 % again", "001-MAIS DEZ", "001-MAIS DEZ", "110"},
        {"-10 %, then -10 % again", "002-MENOS DEZ", "002-MENOS DEZ", "90"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        SeletorDeProdutos s(db(), 1);
        // The list is still empty, so this only sets the rate that the next Incluir uses.
        s.AplicarTabela(QString::fromLatin1(c.naEntrada), false);
        ASSERT_EQ(s.Incluir(*s.BuscarPorCodigo(u"1"_s), false), SeletorDeProdutos::Resultado::Incluido);
        s.AplicarTabela(QString::fromLatin1(c.depois), false);
        EXPECT_EQ(s.linhas[0].precpra, preco(c.precpra));
        // Entered now, under the same table, it is priced the same.
        SeletorDeProdutos agora(db(), 1);
        agora.AplicarTabela(QString::fromLatin1(c.depois), false);
        agora.Incluir(*agora.BuscarPorCodigo(u"1"_s), false);
        EXPECT_EQ(agora.linhas[0].precpra, s.linhas[0].precpra);
        // And again: the pass changes nothing more.
        s.AplicarTabela(QString::fromLatin1(c.depois), false);
        EXPECT_EQ(s.linhas[0].precpra, preco(c.precpra));
    }
}

} // namespace
} // namespace vx::test
