/*
 * Drives PesquisaDaConsulta, the search behind the lookups, from a request to its rows, cell texts
 * and return codes. A PedidoDeConsulta names the table, columns, titles, return column and
 * filters; the constructor checks it and throws on a bad one, Pesquisar reads the first page,
 * BuscarMais adds the next while HaMais holds, and Fechar ends the result. SetUp gives each
 * database test the same few rows, from which most expected codes follow; tests that need more
 * rows insert their own. The last tests check the telephone variants and the title repair without
 * a database.
 */
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/Visoes.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/VariantesDoTelefone.h"
#include "core/db/ValoresSql.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "tests/support/DbFixture.h"

#include <gmock/gmock.h>

#include <QSqlQuery>

#include <algorithm>

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;
using ::testing::ElementsAre;

namespace {

// The relations of the lookups below, made from the schema's own
// definitions, with a few customers, products, balances and districts.
class LookupTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base's SetUp returns from that function only, so this one must look
        // for it and stop before it uses the database.
        if (IsSkipped())
            return;
        for (const char *t : {"T_CLI", "T_ITENS", "T_SALDOIT", "T_BAI", "T_CID", "T_USERS", "t_itreserv"})
            db().command(EsquemaBase::Tabela(QString::fromLatin1(t))->criar(dialect()));
        // The search structures are made before any product exists, and products inserted later,
        // here or inside a test, must still be found through them.
        for (const QString &sql : CriarBuscaDeProdutos(dialect()))
            db().command(sql);
        for (const DefinicaoDeVisao &v : VisoesDoEsquema())
            if (v.nome == u"ViewSaldoEstPorEmp")
                db().command(CriarVisao(v, dialect()));

        // Customers 1 and 3 share area code 11 and the last eight digits 87654321, one with the
        // mobile 9 and one without. Customer 3 is the only one not active, customer 4 has a quote
        // in the name, and customer 5 is written in mixed case. The tests lean on each of these,
        // so a change here moves their expected lists.
        cliente(1, u"ABC MOVEIS"_s, u"11"_s, u"987654321"_s, u"S"_s);
        cliente(2, u"CASA ABC"_s, u"21"_s, u"33334444"_s, u"S"_s);
        cliente(3, u"ZETA"_s, u"11"_s, u"87654321"_s, u"N"_s);
        cliente(4, u"O'BRIEN LTDA"_s, u"31"_s, u"55556666"_s, u"S"_s);
        cliente(5, u"Abc Papelaria"_s, u"41"_s, u"912345678"_s, u"S"_s);

        produto(10, 1, u"CADEIRA"_s, u"7891234567895"_s);
        produto(11, 1, u"MESA"_s, u"7891234567901"_s);
        // Company 1 holds a balance of product 10 only, company 2 of both. A product with no
        // balance in the searched company is not listed, so 11 shows up only under company 2.
        saldo(10, 1, 1, 5);
        saldo(10, 2, 1, 7);
        saldo(11, 2, 1, 3);

        // The keys are crossed on purpose of the join: district 7 lies in city 2 and district 8 in
        // city 1, and no district shares a key with a city, so a wrong join or the wrong autocod
        // gives a visibly different result.
        db().command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (1, 'CURITIBA', 'PR'), (2, 'LONDRINA', 'PR')"_s);
        db().command(u"INSERT INTO t_bai (autocod, codcid, debai) VALUES (7, 2, 'CENTRO'), (8, 1, 'BATEL')"_s);
        db().command(u"INSERT INTO t_users (codigo, cdusu, deusu, senha) VALUES (1, 'ADM', 'Administrador', 'x')"_s);
    }

    void cliente(int cd, const QString &nome, const QString &ddd, const QString &fone, const QString &ativo)
    {
        db().command(u"INSERT INTO t_cli (cdcli, decli, dddcli, fonecli, ativocli) VALUES (?, ?, ?, ?, ?)"_s,
                     {cd, nome, ddd, fone, ativo});
    }
    void produto(int cd, int emp, const QString &nome, const QString &barras)
    {
        db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, barcodeit, isdeleted) VALUES (?, ?, ?, ?, ?)"_s,
                     {cd, emp, nome, barras, false});
    }
    // The company holding the balance is emp; empitem is the company the product was registered
    // under, and has to equal the emp given to produto, which is 1 throughout.
    void saldo(int item, int emp, int empitem, int quantidade)
    {
        db().command(u"INSERT INTO t_saldoit (cditem, cdemp, empitem, saldo) VALUES (?, ?, ?, ?)"_s,
                     {item, emp, empitem, quantidade});
    }

    // The column passed in goes first, and the first column is the one the typed text is compared
    // with and the rows are ordered by.
    static PedidoDeConsulta clientes(const QString &primeiro = u"decli"_s)
    {
        PedidoDeConsulta p;
        p.tabela = u"t_cli"_s;
        p.campos = {primeiro, u"cdcli"_s};
        p.titulos = {u"Nome"_s, u"Código"_s};
        p.campoRetorno = u"cdcli"_s;
        return p;
    }

    // Products by description (with a balance column when named), returning the code.
    static PedidoDeConsulta produtos(const QString &tabela, const QString &saldo = {})
    {
        PedidoDeConsulta p;
        p.tabela = tabela;
        p.campos = {u"deitem"_s, u"cditem"_s};
        p.titulos = {u"Descrição"_s, u"Código"_s};
        if (!saldo.isEmpty()) {
            // Inserted at position 1 so that the description stays the first, searched column. The
            // titles grow with the columns because a request with fewer titles than columns is
            // refused.
            p.campos.insert(1, saldo);
            p.titulos.insert(1, u"Saldo"_s);
        }
        p.campoRetorno = u"cditem"_s;
        return p;
    }

    // A text typed in the search box and the return column of each row it
    // finds, in order.
    struct CasoDeBusca
    {
        const char *regra;
        QString texto;
        QStringList esperado;
    };

    // The return column of every row found for the text.
    QStringList achados(const PedidoDeConsulta &pedido, const QString &texto, int empresa = 1)
    {
        // Makes a new search each time and reads only its first page, so it suits expected lists
        // shorter than a page. The order of the codes is part of what callers compare.
        PesquisaDaConsulta p(db(), pedido, empresa);
        p.Pesquisar(texto);
        QStringList r;
        for (int i = 0; i < p.QuantidadeDeLinhas(); ++i)
            r << p.Resultado(i).valor;
        return r;
    }
};

TEST_P(LookupTest, TypedTextAgainstTheFirstColumn)
{
    // The typed text is a beginning unless a blank leads it: "abc" finds ABC MOVEIS and Abc
    // Papelaria, while " abc" also reaches CASA ABC. In "%moveis" the user's % stands for "ABC ",
    // so customer 1 is found without a leading blank.
    const CasoDeBusca casos[] = {
        {"a prefix, case ignored, ordered by the column", u"abc"_s, {u"1"_s, u"5"_s}},
        {"a leading blank searches anywhere", u" abc"_s, {u"1"_s, u"5"_s, u"2"_s}},
        {"an empty box lists every row", QString(), {u"1"_s, u"5"_s, u"2"_s, u"4"_s, u"3"_s}},
        {"a quote is text", u"O'B"_s, {u"4"_s}},
        {"SQL in the box is only text", u"x' OR '1'='1"_s, {}},
        {"the user's own % keeps its meaning", u"%moveis"_s, {u"1"_s}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(achados(clientes(), c.texto), c.esperado) << c.regra;
}

// An amount column is searched by the amount as the grid shows it, or by
// the digits it begins with, alike on both engines.
TEST_P(LookupTest, AnAmountIsTypedAsItIsShown)
{
    db().command(EsquemaBase::Tabela(u"T_INSULMOSALARIOFUNCIONARIO"_s)->criar(dialect()));
    // The amounts tell numeric order from text order: by value 412.5 comes first and 14120 last,
    // whereas as text 14120 would come before 2000 and 412.5 would end the list.
    for (const auto &[chave, salario] : {std::pair{1, "1412.5"}, std::pair{2, "2000"}, std::pair{3, "1412.55"},
                                         std::pair{4, "412.5"}, std::pair{5, "14120"}})
        db().command(u"INSERT INTO t_insulmoSalarioFuncionario (autocod, salario, codred) VALUES (?, ?, 105)"_s,
                     {chave, Currency::parseInvariant(QString::fromLatin1(salario))->toVariant()});
    PedidoDeConsulta faixas;
    faixas.tabela = u"t_insulmoSalarioFuncionario"_s;
    faixas.campos = {u"salario"_s};
    faixas.titulos = {u"Salário"_s};
    faixas.campoRetorno = u"autocod"_s;
    // Typed digits are a beginning of the amount with its two cents: "1412,5" fits both 1412,50
    // and 1412,55, "1.412,50" only the former, and "1412" also fits 14120,00. With a leading
    // blank, " 412,5" is found inside 1412,50 and 1412,55 as well.
    const CasoDeBusca casos[] = {
        {"the whole amount as shown", u"1.412,50"_s, {u"1"_s}},
        {"the amount with its cents in part", u"1412,5"_s, {u"1"_s, u"3"_s}},
        {"a whole amount with its cents", u"2.000,00"_s, {u"2"_s}},
        {"a whole amount", u"2000"_s, {u"2"_s}},
        {"the digits it begins with", u"1412"_s, {u"1"_s, u"3"_s, u"5"_s}},
        {"a point typed as the engine writes the number", u"412.5"_s, {u"4"_s}},
        {"a leading blank searches anywhere", u" 412,5"_s, {u"4"_s, u"1"_s, u"3"_s}},
        {"an empty box lists every row", QString(), {u"4"_s, u"1"_s, u"3"_s, u"2"_s, u"5"_s}},
        {"a text that is no amount finds nothing", u"abc"_s, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(achados(faixas, c.texto), c.esperado) << c.regra;
}

TEST_P(LookupTest, TelephoneSearchWithItsVariantsAndTheRetryWithoutAreaCode)
{
    // Rows come in the order of the telephone as text, so 87654321 (customer 3) precedes 987654321
    // (customer 1). Area 99 has no customer, so that case passes only through the second search
    // without the area code. The seven digits 5555666 begin customer 4's 55556666 and still find
    // nothing: a number is compared whole, not as a beginning.
    const CasoDeBusca casos[] = {
        {"11 digits: area code, nine digits and the last eight", u"(11) 98765-4321"_s, {u"3"_s, u"1"_s}},
        {"11 digits of another area: the retry finds both", u"99987654321"_s, {u"3"_s, u"1"_s}},
        {"10 digits: area code, eight digits and 9 before them", u"2133334444"_s, {u"2"_s}},
        {"9 digits: no area code", u"987654321"_s, {u"3"_s, u"1"_s}},
        {"8 digits: the number and 9 before it", u"33334444"_s, {u"2"_s}},
        {"8 digits of a mobile typed without its 9", u"12345678"_s, {u"5"_s}},
        {"7 digits: the number alone", u"5555666"_s, {}},
        {"no digits: every row", u"abc"_s, {u"2"_s, u"4"_s, u"3"_s, u"5"_s, u"1"_s}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(achados(clientes(u"fonecli"_s), c.texto), c.esperado) << c.regra;
}

TEST_P(LookupTest, ScreenConditionsAreBoundValuesOnKnownColumns)
{
    PedidoDeConsulta p = clientes();
    // Only customer 3 is inactive, so this drops one row and keeps the order by name.
    p.filtros = {{u"ativocli"_s, FiltroDaConsulta::Operador::Igual, u"S"_s}};
    EXPECT_EQ(achados(p, QString()), (QStringList{u"1"_s, u"5"_s, u"2"_s, u"4"_s}));
    p.filtros = {{u"ativocli"_s, FiltroDaConsulta::Operador::Igual, u"S' OR 'x'='x"_s}};
    EXPECT_TRUE(achados(p, QString()).isEmpty());
    // Several filters must all hold: the list admits customers 2 and 3, and the area code
    // condition then removes 2, whose code is 21.
    p.filtros = {{u"cdcli"_s, FiltroDaConsulta::Operador::Em, QVariantList{2, 3}},
                 {u"dddcli"_s, FiltroDaConsulta::Operador::Diferente, u"21"_s}};
    EXPECT_EQ(achados(p, QString()), QStringList{u"3"_s});
    // An empty list of allowed values lets no row through; it does not mean that the condition is
    // absent.
    p.filtros = {{u"cdcli"_s, FiltroDaConsulta::Operador::Em, QVariantList{}}};
    EXPECT_TRUE(achados(p, QString()).isEmpty());
}

TEST_P(LookupTest, RequestsOutsideTheSchemaAreRefused)
{
    const struct
    {
        const char *regra;
        std::function<void(PedidoDeConsulta &)> mudar;
    } casos[] = {
        {"an unknown table", [](PedidoDeConsulta &p) { p.tabela = u"t_nada"_s; }},
        {"a statement as the table", [](PedidoDeConsulta &p) { p.tabela = u"t_cli; DELETE FROM t_cli"_s; }},
        {"an unknown column", [](PedidoDeConsulta &p) { p.campos[0] = u"decli2"_s; }},
        {"an expression as a column", [](PedidoDeConsulta &p) { p.campos[0] = u"decli || cdcli"_s; }},
        {"an unknown return column", [](PedidoDeConsulta &p) { p.campoRetorno = u"x"_s; }},
        {"a condition as a filter column",
         [](PedidoDeConsulta &p) { p.filtros = {{u"1=1 OR cdcli"_s, FiltroDaConsulta::Operador::Igual, 1}}; }},
        {"a column of a table the statement does not read",
         [](PedidoDeConsulta &p) { p.filtros = {{u"t_users.cdusu"_s, FiltroDaConsulta::Operador::Igual, 1}}; }},
        {"fewer titles than columns", [](PedidoDeConsulta &p) { p.titulos.removeLast(); }},
        {"129 columns", [](PedidoDeConsulta &p) {
             // The request starts with two columns, so 127 more make 129. Titles are added in
             // step, which keeps the rule on missing titles from being the one that refuses it.
             for (int i = 0; i < 127; ++i) {
                 p.campos << u"decli"_s;
                 p.titulos << u"Nome"_s;
             }
         }},
    };
    for (const auto &c : casos) {
        // Each case changes one thing in a fresh request that is otherwise valid, so the refusal
        // can come only from that change. The constructor itself throws, before any search is run.
        PedidoDeConsulta p = clientes();
        c.mudar(p);
        EXPECT_THROW(PesquisaDaConsulta(db(), p, 1), Error) << c.regra;
    }
    // Password hashes are never offered, not even by name.
    PedidoDeConsulta u;
    u.tabela = u"t_users"_s;
    // Unlike the unknown names above, senha is a real column of t_users, so this refusal concerns
    // the column itself.
    u.campos = {u"cdusu"_s, u"senha"_s};
    u.titulos = {u"Login"_s, u"Senha"_s};
    u.campoRetorno = u"codigo"_s;
    EXPECT_THROW(PesquisaDaConsulta(db(), u, 1), Error);
    // The same request without the password column is accepted, and -1 shows that the column was
    // not added to the result behind the caller's back.
    u.campos = {u"cdusu"_s};
    PesquisaDaConsulta ok(db(), u, 1);
    EXPECT_EQ(ok.IndiceDaColuna(u"senha"_s), -1);
}

TEST_P(LookupTest, ProductsCarryTheBalanceOfTheCurrentCompany)
{
    // The balance column is asked for as "Saldo" and read back below as "saldo": column names are
    // matched without regard to case.
    PedidoDeConsulta p = produtos(u"t_itens"_s, u"Saldo"_s);
    // Product 10 has 5 in company 1 and 7 in company 2, so the 5 below proves that the balance
    // belongs to the company given to the constructor.
    PesquisaDaConsulta empresa1(db(), p, 1);
    empresa1.Pesquisar(QString());
    ASSERT_EQ(empresa1.QuantidadeDeLinhas(), 1);
    EXPECT_EQ(empresa1.Valor(0, u"deitem"_s).toString(), u"CADEIRA");
    EXPECT_DOUBLE_EQ(empresa1.Valor(0, u"saldo"_s).toDouble(), 5.0);
    EXPECT_EQ(achados(p, QString(), 2), (QStringList{u"10"_s, u"11"_s}));

    // Company mode hands the balance's company back with the code.
    p.modoEmpresa = true;
    PesquisaDaConsulta modo(db(), p, 2);
    modo.Pesquisar(u"mes"_s);
    ASSERT_EQ(modo.QuantidadeDeLinhas(), 1);
    EXPECT_EQ(modo.Resultado(0).valor, u"11");
    EXPECT_EQ(modo.Resultado(0).cdemp, u"2");
    // The warehouse condition of the stock screens.
    p.filtros = {{u"t_saldoit.cdemp"_s, FiltroDaConsulta::Operador::Igual, 3}};
    EXPECT_TRUE(achados(p, QString(), 2).isEmpty());
    // A warehouse named so is searched in place of the logged company's.
    p.filtros = {{u"t_saldoit.cdemp"_s, FiltroDaConsulta::Operador::Igual, 2}};
    EXPECT_EQ(achados(p, QString(), 1), (QStringList{u"10"_s, u"11"_s}));
}

TEST_P(LookupTest, AProductSearchThatFindsNothingLooksForTheBarcode)
{
    PedidoDeConsulta p = produtos(u"t_itens"_s);
    // No description matches these digits, so the search falls back to the barcode, where the
    // blanks around the typed text do not count. The fallback still keeps to products with a
    // balance in the searched company.
    EXPECT_EQ(achados(p, u" 7891234567895 "_s), QStringList{u"10"_s});
    EXPECT_TRUE(achados(p, u"7891234567901"_s).isEmpty()) << "that product has no balance in company 1";
    EXPECT_EQ(achados(p, u"7891234567901"_s, 2), QStringList{u"11"_s});
}

TEST_P(LookupTest, ProductsAreSearchedAsTheProductSearchDoes)
{
    produto(12, 1, u"MESA DE CENTRO"_s, u"7890000000012"_s);
    produto(13, 1, u"BANQUETA ALTA"_s, u"7890000000013"_s);
    saldo(12, 1, 1, 1);
    saldo(13, 1, 1, 1);
    // MESA, product 11, has no balance in company 1, which is why " mes" gives only 12. The two
    // letters of " de" do occur inside MESA DE CENTRO, but a text that short is compared with the
    // beginning alone and finds nothing.
    const CasoDeBusca casos[] = {
        {"contains, by the index", u" centro"_s, {u"12"_s}},
        {"the typed accents folded as the stored text is", u" cêntro"_s, {u"12"_s}},
        {"contains with three characters", u" mes"_s, {u"12"_s}},
        {"under three characters only the beginning", u" de"_s, {}},
        {"the beginning", u"ban"_s, {u"13"_s}},
        {"the user's own % still works", u" a%ta"_s, {u"13"_s}},
    };
    const PedidoDeConsulta p = produtos(u"t_itens"_s);
    for (const auto &c : casos)
        EXPECT_EQ(achados(p, c.texto), c.esperado) << c.regra;
    PesquisaDaConsulta busca(db(), p, 1);
    busca.Pesquisar(u" centro"_s);
    // Only the SQLite statement is checked for MATCH, as that is SQLite's own full-text operator;
    // on the other engine the results above are the whole check.
    if (dialect().isSQLite()) {
        EXPECT_TRUE(busca.ComandoDaPagina(0).sql.contains(u"MATCH"_s)) << "through the trigram table";
    }
}

// A product text is first tested on the first products in order; every
// page, read that way or by the whole statement, is the whole statement's.
TEST_P(LookupTest, ProductPagesReadThroughTheFirstProductsAreTheWholeStatementsPages)
{
    // 3,000 products of four types (each type sorts together), 2,400 of
    // them with a balance in company 1: more than the first read holds.
    const QString serie = dialect().isSQLite()
                              ? u"(WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
                                "SELECT x FROM n)"_s
                              : u"(SELECT generate_series(1, 3000) AS x)"_s;
    // The type follows x % 4 and the brand x % 3. As 4, 3 and 5 share no factor, the balances
    // below fall evenly: each type has 750 products, 600 of them with a balance, and each brand
    // 1,000 products, 800 with one.
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, barcodeit, isdeleted) SELECT 100 + x, 1, "
                 "CASE x % 4 WHEN 0 THEN 'ARROZ ' WHEN 1 THEN 'FEIJAO ' WHEN 2 THEN 'SABAO ' ELSE 'VINAGRE ' END "
                 "|| CASE x % 3 WHEN 0 THEN 'CAMIL ' WHEN 1 THEN 'PIRAQUE ' ELSE 'YPE ' END || x, "
                 "'789' || (1000000 + x), ? FROM "_s
                     + serie + u" s"_s,
                 {false});
    // Products numbered above 100 are the ones just made, which leaves the balances from SetUp
    // alone. One in five gets none, so the search must skip products while it fills a page.
    db().command(u"INSERT INTO t_saldoit (cditem, cdemp, empitem, saldo) SELECT cditem, 1, 1, 1 FROM t_itens "
                 "WHERE cditem > 100 AND cditem % 5 <> 0"_s);
    PedidoDeConsulta porBarras = produtos(u"t_itens"_s);
    porBarras.campos = {u"barcodeit"_s, u"deitem"_s, u"cditem"_s};
    porBarras.titulos = {u"Barras"_s, u"Descrição"_s, u"Código"_s};
    const struct
    {
        const char *regra;
        PedidoDeConsulta pedido;
        QString texto;
        // How many rows the whole search would find. "E 1234" fits one product: 1234 % 4 is 2 and
        // 1234 % 3 is 1, which makes SABAO PIRAQUE 1234, and as 1234 is no multiple of 5 it has a
        // balance.
        int linhas;
    } casos[] = {
        {"common, sorting first", produtos(u"t_itens"_s), u"ARROZ"_s, 600},
        {"common inside, sorting first", produtos(u"t_itens"_s), u" RROZ"_s, 600},
        {"common, sorting last", produtos(u"t_itens"_s), u"VINAGRE"_s, 600},
        {"common inside, sorting last", produtos(u"t_itens"_s), u" NAGRE"_s, 600},
        {"spread over every type", produtos(u"t_itens"_s), u" PIRAQ"_s, 800},
        {"rare", produtos(u"t_itens"_s), u" E 1234"_s, 1},
        {"absent", produtos(u"t_itens"_s), u" XYZW"_s, 0},
        {"typed accents", produtos(u"t_itens"_s), u" feijão"_s, 600},
        {"the user's %", produtos(u"t_itens"_s), u" A%Z"_s, 600},
        {"the user's _", produtos(u"t_itens"_s), u"SAB_O"_s, 600},
        {"a barcode prefix", porBarras, u"789"_s, 2400},
        {"a piece of a barcode", porBarras, u" 02999"_s, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        PesquisaDaConsulta busca(db(), c.pedido, 1);
        busca.Pesquisar(c.texto);
        // Pesquisar has already read the first page, so at most three more calls bring the result
        // to four pages; a short result stops as soon as HaMais is false.
        for (int pagina = 1; pagina < 4 && busca.HaMais(); ++pagina)
            busca.BuscarMais();
        QList<QVariantList> inteiras;
        // The same pages are read again straight from the whole statement, one run for each page
        // start. The inner loop stops at the page size, so rows the statement returns beyond it
        // are not counted twice.
        for (int inicio = 0; inicio < busca.QuantidadeDeLinhas(); inicio += PesquisaDaConsulta::LinhasPorPagina) {
            const PesquisaDaConsulta::Comando plano = busca.ComandoDaPagina(inicio);
            QSqlQuery q = db().exec(plano.sql, plano.valores);
            for (int n = 0; n < PesquisaDaConsulta::LinhasPorPagina && q.next(); ++n) {
                QVariantList linha;
                for (int i = 0; i < busca.Colunas().size(); ++i)
                    linha << q.value(i);
                inteiras << linha;
            }
        }
        // Both the values and their order must agree, so a row lost, repeated or swapped where two
        // pages meet fails here.
        EXPECT_EQ(busca.Linhas(), inteiras);
        EXPECT_EQ(busca.QuantidadeDeLinhas(), std::min(c.linhas, 4 * PesquisaDaConsulta::LinhasPorPagina));
        EXPECT_EQ(busca.HaMais(), c.linhas > 4 * PesquisaDaConsulta::LinhasPorPagina);
    }
    // Both roads are taken: the late type's first pages come from the first
    // products, its third page no longer does.
    PesquisaDaConsulta busca(db(), produtos(u"t_itens"_s), 1);
    // VINAGRE sorts after the other three types, so its matches lie at the end of the products in
    // order, the hardest place for a read that begins with the first ones.
    busca.Pesquisar(u"VINAGRE"_s);
    const auto linhasDaJanela = [&](int inicio) {
        const PesquisaDaConsulta::Comando j = busca.ComandoDaJanela(inicio);
        int n = 0;
        for (QSqlQuery q = db().exec(j.sql, j.valores); q.next();)
            ++n;
        return n;
    };
    // A full window holds one row more than a page. From row 200, where the third page starts, it
    // comes up short, which is the case where the whole statement has to be used.
    EXPECT_EQ(linhasDaJanela(0), PesquisaDaConsulta::LinhasPorPagina + 1);
    EXPECT_LT(linhasDaJanela(200), PesquisaDaConsulta::LinhasPorPagina + 1);
    EXPECT_TRUE(busca.ComandoDaJanela(0).sql.contains(u"x.deitem"_s, Qt::CaseInsensitive));
}

TEST_P(LookupTest, TheStockViewInCompanyModeListsEachBalanceOnce)
{
    PedidoDeConsulta p = produtos(u"ViewSaldoEstPorEmp"_s, u"SaldoLocal"_s);
    EXPECT_EQ(achados(p, QString(), 2), (QStringList{u"10"_s, u"11"_s}));
    // Each product has one balance in company 2, so two rows are expected and a product repeated
    // for each company would make more. The first is CADEIRA, whose 7 is company 2's balance and
    // not the 5 of company 1.
    p.modoEmpresa = true;
    PesquisaDaConsulta c(db(), p, 2);
    c.Pesquisar(QString());
    ASSERT_EQ(c.QuantidadeDeLinhas(), 2);
    EXPECT_EQ(c.Resultado(0).cdemp, u"2");
    EXPECT_DOUBLE_EQ(c.Valor(0, u"Saldo"_s).toDouble(), 7.0);
}

TEST_P(LookupTest, DistrictsWithTheirCities)
{
    PedidoDeConsulta p;
    // The two names separated by a comma are a pair the search knows how to join. Both tables have
    // an autocod, so the return column has to be settled in favour of the district's.
    p.tabela = u"t_bai,t_cid"_s;
    p.campos = {u"debai"_s, u"decid"_s, u"uf"_s};
    p.titulos = {u"Bairro"_s, u"Cidade"_s, u"UF"_s};
    p.campoRetorno = u"autocod"_s;
    PesquisaDaConsulta c(db(), p, 1);
    c.Pesquisar(QString());
    ASSERT_EQ(c.QuantidadeDeLinhas(), 2);
    EXPECT_EQ(c.Valor(0, u"debai"_s).toString(), u"BATEL");
    EXPECT_EQ(c.Valor(0, u"decid"_s).toString(), u"CURITIBA");
    EXPECT_EQ(c.Resultado(0).valor, u"8") << "the district's own key";
    EXPECT_EQ(achados(p, u"cen"_s), QStringList{u"7"_s});
}

TEST_P(LookupTest, ResultsComePageByPageWithoutGapsOrRepeats)
{
    // The 250 cities share 50 names, five each, so equal values in the ordering column are common
    // and may straddle a page's end. The number is padded to two digits to make text order and
    // numeric order the same. The two cities from SetUp do not begin with "cidade" and stay out of
    // the count.
    for (int i = 0; i < 250; ++i)
        db().command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (?, ?, 'SP')"_s,
                     {100 + i, u"CIDADE %1"_s.arg(i % 50, 2, 10, QLatin1Char('0'))});
    PedidoDeConsulta p;
    p.tabela = u"t_cid"_s;
    p.campos = {u"decid"_s};
    p.titulos = {u"Cidade"_s};
    p.campoRetorno = u"autocod"_s;
    PesquisaDaConsulta c(db(), p, 1);
    c.Pesquisar(u"cidade"_s);
    EXPECT_EQ(c.QuantidadeDeLinhas(), PesquisaDaConsulta::LinhasPorPagina);
    EXPECT_TRUE(c.HaMais());
    while (c.HaMais())
        c.BuscarMais();
    ASSERT_EQ(c.QuantidadeDeLinhas(), 250);
    // Distinct keys together with the count of 250 prove that no row was repeated and none left
    // out. The names are compared with "less or equal", since neighbours may have the same one.
    QSet<QString> chaves;
    for (int i = 0; i < 250; ++i) {
        chaves.insert(c.Resultado(i).valor);
        if (i > 0) {
            EXPECT_LE(c.Valor(i - 1, u"decid"_s).toString(), c.Valor(i, u"decid"_s).toString());
        }
    }
    EXPECT_EQ(chaves.size(), 250);
    // After closing, asking for a row is still allowed and gives an empty result instead of
    // failing.
    c.Fechar();
    EXPECT_FALSE(c.Aberta());
    EXPECT_TRUE(c.Resultado(0).valor.isEmpty()) << "a closed result returns nothing";
}

// Every kind of column the lookups show, one row on both engines: each cell
// shows the same text whatever the engine hands back for its value (exact
// decimal text, an integer, a double, a moment or its text).
TEST_P(LookupTest, EachCellShowsOneTextOnBothEngines)
{
    for (const char *t : {"T_RECEITAS", "T_ENTIMED", "T_ENCARGOCALCULO"})
        db().command(EsquemaBase::Tabela(QString::fromLatin1(t))->criar(dialect()));
    // One moment serves several columns: its start of day goes into datamov, to show that midnight
    // is left out of the text, and the full value into the others.
    const QDateTime manha(QDate(2024, 5, 2), QTime(10, 11, 12));
    // Takes the amount with a point as decimal mark. The parse result is used without a check, so
    // each text passed in must be a valid amount.
    const auto valor = [](const char *texto) { return Currency::parseInvariant(QString::fromLatin1(texto))->toVariant(); };
    db().command(u"INSERT INTO t_receitas (autocod, codcli, datamov, horamov, dataent, numloja, esfe_lod, cili_lod, "
                 u"eixo_lod, dnp_lod, aco_lod, doutor, obs) VALUES (7, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {sql::momento(manha.date().startOfDay()), sql::momento(manha), sql::momento(manha), valor("1"),
                  valor("1.25"), valor("2"), valor("1234.5"), valor("0.1234"), valor("-0.75"), u""_s, sql::nulo()});
    db().command(u"INSERT INTO t_entimed (autocod, emissao, hora) VALUES (3, ?, ?)"_s,
                 {sql::momento(manha), u"10:11:12"_s});
    db().command(u"INSERT INTO t_encargoCalculo (autocod, salarioDe, salarioAte) VALUES (5, ?, ?)"_s,
                 {valor("1412.5"), valor("2000")});
    // An empty format leaves the choice to the value: 1412.5 gets grouping and two decimals, while
    // 2000 shows as a bare "2000". With ",0.00" the same 2000 becomes "2.000,00".
    const struct
    {
        const char *regra;
        const char *tabela;
        const char *coluna;
        const char *formato;
        const char *texto;
    } casos[] = {
        {"an integer code", "t_receitas", "autocod", "", "7"},
        {"a decimal holding a store number shows the number", "t_receitas", "numloja", "", "1"},
        {"a decimal with cents", "t_receitas", "esfe_lod", "", "1,25"},
        {"a decimal with no cents", "t_receitas", "cili_lod", "", "2"},
        {"thousands grouped", "t_receitas", "eixo_lod", "", "1.234,50"},
        {"four decimals kept", "t_receitas", "dnp_lod", "", "0,1234"},
        {"a negative decimal", "t_receitas", "aco_lod", "", "-0,75"},
        {"a moment at midnight shows the day", "t_receitas", "datamov", "", "02/05/2024"},
        {"a moment with its time", "t_receitas", "horamov", "", "02/05/2024 10:11:12"},
        {"a moment shown as a time of day", "t_receitas", "horamov", "hh:mm:ss", "10:11:12"},
        {"a moment shown as a day", "t_receitas", "dataent", "dd/MM/yyyy", "02/05/2024"},
        {"a blank text", "t_receitas", "doutor", "", ""},
        {"a null", "t_receitas", "obs", "", ""},
        {"a time of day", "t_entimed", "hora", "", "10:11:12"},
        {"a moment of another table", "t_entimed", "emissao", "", "02/05/2024 10:11:12"},
        {"an amount with cents", "t_encargoCalculo", "salarioDe", "", "1.412,50"},
        {"an amount with no cents", "t_encargoCalculo", "salarioAte", "", "2000"},
        {"an amount in its display format", "t_encargoCalculo", "salarioDe", ",0.00", "1.412,50"},
        {"an amount with no cents in its display format", "t_encargoCalculo", "salarioAte", ",0.00", "2.000,00"},
    };
    for (const auto &c : casos) {
        PedidoDeConsulta p;
        p.tabela = QString::fromLatin1(c.tabela);
        // In the first case both columns are autocod; they hold the same 7, so whichever of the
        // two the lookup by name finds gives the expected text.
        p.campos = {u"autocod"_s, QString::fromLatin1(c.coluna)};
        p.titulos = p.campos;
        p.campoRetorno = u"autocod"_s;
        PesquisaDaConsulta consulta(db(), p, 1);
        consulta.Pesquisar(QString());
        ASSERT_EQ(consulta.QuantidadeDeLinhas(), 1) << c.regra;
        EXPECT_EQ(consulta.Texto(0, consulta.IndiceDaColuna(p.campos[1]), QString::fromLatin1(c.formato)),
                  QString::fromUtf8(c.texto))
            << c.regra;
    }

    // A product's balance: joined to the products, and the stock view's
    // own computed balance, whose type only the query's field gives.
    produto(12, 1, u"LUMINARIA"_s, u"7891234567918"_s);
    db().command(u"INSERT INTO t_saldoit (cditem, cdemp, empitem, saldo) VALUES (12, 1, 1, ?)"_s, {valor("2.5")});
    for (const auto &[tabela, coluna] : {std::pair{u"t_itens"_s, u"Saldo"_s}, std::pair{u"ViewSaldoEstPorEmp"_s, u"SaldoLocal"_s}}) {
        PesquisaDaConsulta consulta(db(), produtos(tabela, coluna), 1);
        consulta.Pesquisar(QString());
        int linha = -1;
        // CADEIRA from SetUp also has a balance in company 1 and is listed too, so the row is
        // found by its code and not by its position.
        for (int i = 0; i < consulta.QuantidadeDeLinhas(); ++i)
            if (consulta.Resultado(i).valor == u"12")
                linha = i;
        ASSERT_GE(linha, 0) << tabela.toStdString();
        EXPECT_EQ(consulta.Texto(linha, consulta.IndiceDaColuna(coluna)), u"2,50") << tabela.toStdString();
    }
}

// Parameterised tests run only once they are instantiated, which happens here for all those above;
// the tests below are plain ones and use no database.
VX_DB_TEST_SUITE(LookupTest);

TEST(PhoneVariants, TheOneRuleOfTheLookupAndTheCustomerSearch)
{
    const struct
    {
        const char *regra;
        QString digitos;
        QString ddd;
        QStringList numeros;
    } casos[] = {
        {"8 digits", u"33334444"_s, {}, {u"33334444"_s, u"933334444"_s}},
        {"9 digits", u"987654321"_s, {}, {u"987654321"_s, u"87654321"_s}},
        {"10 digits", u"4133334444"_s, u"41"_s, {u"33334444"_s, u"933334444"_s}},
        {"11 digits", u"41987654321"_s, u"41"_s, {u"987654321"_s, u"87654321"_s}},
        {"7 digits", u"3333444"_s, {}, {u"3333444"_s}},
        {"12 digits", u"554133334444"_s, {}, {u"554133334444"_s}},
        {"marks are dropped", u"(41) 3333-4444"_s, u"41"_s, {u"33334444"_s, u"933334444"_s}},
        {"no digits", u"abc"_s, {}, {}},
    };
    for (const auto &c : casos) {
        const VariantesDoTelefone v = GerarVariantesDoTelefone(c.digitos);
        EXPECT_EQ(v.ddd, c.ddd) << c.regra;
        EXPECT_EQ(v.numeros, c.numeros) << c.regra;
        // Both functions must give the same numbers in the same order, so that the lookup and the
        // customer search find the same customers for one typed telephone.
        EXPECT_EQ(MontarNumerosCandidatos(c.digitos).numeros, c.numeros) << c.regra;
    }
}

TEST(LookupTitles, DoublyEncodedTitlesAreRepaired)
{
    // In UTF-8 "ç" is the bytes C3 A7, which read one by one become "Ã§"; the repair turns the
    // characters back into bytes and decodes them as UTF-8. In "Código" the byte of "ó" is
    // followed by a plain "d", which is not valid UTF-8, so a correct title comes back unchanged.
    EXPECT_EQ(CorrigeAcentuacaoDoTitulo(u"DescriÃ§Ã£o"_s), u"Descrição");
    EXPECT_EQ(CorrigeAcentuacaoDoTitulo(u"Código"_s), u"Código");
    EXPECT_EQ(CorrigeAcentuacaoDoTitulo(u"Ãrvore"_s), u"Ãrvore") << "not valid UTF-8 once encoded: left alone";
    EXPECT_EQ(CorrigeAcentuacaoDoTitulo(u"Saldo"_s), u"Saldo");
}

} // namespace
