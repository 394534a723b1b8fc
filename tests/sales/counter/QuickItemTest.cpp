/*
 * Exercises the counter's quick product registration against a seeded database, then reads the new
 * product back as the counter would sell it. Preencher seeds companies, units, tax codes, groups
 * and three products, and item builds a valid entry that the tests vary by description or group.
 * The registrar is made anew for each call over the same session, so one call affects the next
 * through the tables. The tests check the rows by SQL, and the last one goes through
 * ConsultasDoPdv with a price table chosen.
 */
#include "tests/sales/CashFixture.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "sales/counter/CadastroRapido.h"
#include "sales/counter/ConsultasDoPdv.h"
#include "sales/counter/TabelaDePreco.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using sales::CadastroRapidoDeItens;
using sales::ItemRapido;

class QuickItemTest : public CashTest
{
protected:
    // The products belong to company 1, which is not inserted here; with companies 2 and 3 it
    // makes up the three that the balance test counts.
    void Preencher(Session &s) override
    {
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (2, 'LOJA NORTE'), (3, 'LOJA SUL')"_s);
        s.command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED) VALUES ('UN', 'UNIDADE'), ('KG', 'QUILO'), ('CX', 'CAIXA')"_s);
        s.command(u"INSERT INTO T_CST (CODCST, DECST) VALUES ('060', 'ICMS COBRADO ANTES'), ('000', 'TRIBUTADA')"_s);
        // Group 1 is inactive and must stay out of the form's list. The other two are listed with
        // four digits, so 3 becomes "0003" and 12 becomes "0012".
        s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (3, 'BEBIDAS', 'S'), (1, 'ANTIGO', 'N'), "
                  "(12, 'MERCEARIA', 'S')"_s);
        // Product 50 is stored with outer blanks and mixed case, so a duplicate is found only if
        // the stored side is normalised too. Products 51 and 52 share a barcode on purpose, for
        // the test of which one is offered.
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, BARCODEIT, PRECO) VALUES "
                  "(50, 1, ' Arroz 5kg ', '789100', 21.9), (51, 1, 'CAFE 500G', '789200', 15), "
                  "(52, 1, 'CAFE MOIDO', '789200', 16.5)"_s);
    }

    // The tax class carries blanks that must be trimmed, the barcode is empty, and the tax code
    // and group are whole list entries from which the registration has to take the code. The last
    // two values are the cost and the price.
    ItemRapido item(const QString &descricao) const
    {
        return {descricao, u"UN"_s, u" 09012100 "_s, u""_s, u"060 - ICMS COBRADO ANTES"_s, u"0012 - MERCEARIA"_s,
                reais("10"), reais("15")};
    }

    CadastroRapidoDeItens cadastro() { return CadastroRapidoDeItens(db(), m_relogio); }
};

TEST_P(QuickItemTest, TheFormsListsComeFromTheirTables)
{
    EXPECT_EQ(cadastro().Unidades(), (QStringList{u"CX"_s, u"KG"_s, u"UN"_s}));
    EXPECT_EQ(cadastro().Csts(), (QStringList{u"000 - TRIBUTADA"_s, u"060 - ICMS COBRADO ANTES"_s}));
    EXPECT_EQ(cadastro().Grupos(), (QStringList{u"0003 - BEBIDAS"_s, u"0012 - MERCEARIA"_s}));
}

TEST_P(QuickItemTest, AnEqualDescriptionIsRefusedAndAPatternIsNoWildcard)
{
    struct Caso
    {
        const char *descricao;
        bool aceito;
    };
    // Accepted rows stay in the table for the cases after them. As a pattern, "CAFE_500G" would
    // match the seeded "CAFE 500G", since an underscore stands for any one character; as plain
    // text it is a new product.
    const Caso casos[] = {
        {"  ARROZ 5KG  ", false}, // blanks and case around an existing one
        {"arroz 5kg", false},
        {"%", true},              // would match every product as a pattern
        {"CAFE%", true},
        {"CAFE_500G", true},
        {"ARROZ", true},
    };
    for (const Caso &c : casos) {
        const QString d = QString::fromUtf8(c.descricao);
        const qint64 antes = count(u"SELECT COUNT(*) FROM T_ITENS"_s);
        const std::optional<int> novo = cadastro().Cadastrar(item(d), u"PDV01"_s);
        EXPECT_EQ(novo.has_value(), c.aceito) << c.descricao;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS"_s), antes + (c.aceito ? 1 : 0)) << c.descricao;
    }
    // Once registered, the same text is refused the second time.
    EXPECT_FALSE(cadastro().Cadastrar(item(u" % "_s), u"PDV01"_s));
}

TEST_P(QuickItemTest, TheProductAndAZeroBalanceInEveryCompany)
{
    const std::optional<int> cditem = cadastro().Cadastrar(item(u"  SUCO DE UVA 1L "_s), u"PDV01"_s);
    ASSERT_TRUE(cditem);
    const QVariantList key{*cditem};
    // The two counts go together: the first finds three zero balances for the product of company
    // 1, the second shows that they belong to three different companies and are not repeats of
    // one.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = ? AND EMPITEM = 1 AND SALDO = 0"_s, key), 3);
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT CDEMP) FROM T_SALDOIT WHERE CDITEM = ?"_s, key), 3);
    QSqlQuery q = db().exec(u"SELECT DEITEM, DEFAT, CLASFIS, BARCODEIT, CODCST, UNDVEN, CDGRUIT, ATIVOSN, ATIVOPROD, "
                            "NEGATIVO, HOSTNAME, CDEMP FROM T_ITENS WHERE CDITEM = ?"_s,
                            key);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"SUCO DE UVA 1L"_s);
    EXPECT_EQ(q.value(1).toString(), u"SUCO DE UVA 1L"_s);
    EXPECT_EQ(q.value(2).toString(), u"09012100"_s);
    EXPECT_TRUE(q.value(3).toString().isEmpty()) << "a blank barcode is not written";
    EXPECT_EQ(q.value(4).toString(), u"060"_s);
    EXPECT_EQ(q.value(5).toString(), u"UN"_s);
    EXPECT_EQ(q.value(6).toInt(), 12);
    EXPECT_EQ(q.value(7).toString() + q.value(8).toString() + q.value(9).toString(), u"SSS"_s);
    EXPECT_EQ(q.value(10).toString(), u"PDV01"_s);
    EXPECT_EQ(q.value(11).toInt(), 1);
    EXPECT_EQ(money(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = ?"_s, key), reais("15"));
    EXPECT_EQ(money(u"SELECT PRECOMIN FROM T_ITENS WHERE CDITEM = ?"_s, key), reais("15"));
    EXPECT_EQ(money(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = ?"_s, key), reais("10"));
    // The margin is taken on the cost: (15 - 10) / 10 = 50 %. Taken on the price it would be 33.33
    // %.
    EXPECT_EQ(money(u"SELECT MARGEM FROM T_ITENS WHERE CDITEM = ?"_s, key), reais("50"));
}

TEST_P(QuickItemTest, ABadGroupOrAFailedBalanceLeavesNothing)
{
    const qint64 itens = count(u"SELECT COUNT(*) FROM T_ITENS"_s);
    const qint64 saldos = count(u"SELECT COUNT(*) FROM T_SALDOIT"_s);
    ItemRapido ruim = item(u"LEITE"_s);
    ruim.grupo = u"ABCD - SEM NUMERO"_s;
    EXPECT_THROW(cadastro().Cadastrar(ruim, u"PDV01"_s), Error);

    // With the balance insert made to fail, the product must not remain without its balances, so
    // both tables are counted against the figures taken at the start. The fault is removed before
    // the last registration, which needs that insert to work.
    injetarFalha(u"T_SALDOIT"_s, u"INSERT"_s);
    EXPECT_ANY_THROW(cadastro().Cadastrar(item(u"LEITE"_s), u"PDV01"_s));
    removerFalha(u"T_SALDOIT"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS"_s), itens);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SALDOIT"_s), saldos);

    // The same product goes in once the fault is gone.
    EXPECT_TRUE(cadastro().Cadastrar(item(u"LEITE"_s), u"PDV01"_s));
}

TEST_P(QuickItemTest, TheLastProductOfABarcodeIsOffered)
{
    struct Caso
    {
        const char *barras;
        int cditem;
    };
    // A zero stands for no product found. Barcode 789200 belongs to 51 and 52 and the higher code
    // wins; a blank barcode finds nothing, even though products may be stored without one.
    for (const Caso &c : {Caso{" 789200 ", 52}, Caso{"789100", 50}, Caso{"999", 0}, Caso{"   ", 0}}) {
        const auto achado = cadastro().ItemComBarras(QString::fromUtf8(c.barras));
        EXPECT_EQ(achado ? achado->cditem : 0, c.cditem) << c.barras;
    }
    EXPECT_EQ(cadastro().ItemComBarras(u"789200"_s)->preco, reais("16.5"));
}

TEST_P(QuickItemTest, TheProductLoaderSellsWithTheChosenTable)
{
    // Type 'A' adds the rate and 'D' takes it off: 15 + 10 % = 16.50 and 15 - 5 % = 14.25, the
    // prices expected below.
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (4, 'CARTAO', 10, 'A'), "
                 "(7, 'ATACADO', 5, 'D')"_s);
    const QList<sales::TabelaDePreco> tabelas = sales::TabelasDePreco(db());
    ASSERT_EQ(tabelas.size(), 3);
    EXPECT_EQ(tabelas.at(0).entrada(), u"000-Tabela Indefinida"_s);
    QStringList entradas;
    for (const auto &t : tabelas.mid(1))
        entradas << t.entrada();
    // Only the place of the undefined table, the first, is checked; sorting keeps the test free of
    // the order of the others.
    entradas.sort();
    EXPECT_EQ(entradas, (QStringList{u"004-CARTAO"_s, u"007-ATACADO"_s}));

    const int cditem = *cadastro().Cadastrar(item(u"AZEITE"_s), u"PDV01"_s);
    sales::ConsultasDoPdv consultas(db(), 1, m_relogio.now());
    struct Caso
    {
        int codtab;
        const char *preco;
    };
    // One lookup object serves all the cases, so the return to table 0 at the end shows that the
    // adjustment starts from the stored price and does not build up.
    for (const Caso &c : {Caso{0, "15"}, Caso{4, "16.5"}, Caso{7, "14.25"}, Caso{0, "15"}}) {
        sales::TabelaDePreco t;
        for (const auto &x : tabelas)
            if (x.codtab == c.codtab)
                t = x;
        consultas.definirTabelaDePreco(t);
        const auto lido = consultas.PorCodigo(cditem);
        ASSERT_TRUE(lido) << c.codtab;
        EXPECT_EQ(lido->produto.preco, reais(c.preco)) << c.codtab;
        EXPECT_EQ(lido->produto.precomin, reais(c.preco)) << c.codtab;
    }
}

VX_DB_TEST_SUITE(QuickItemTest);

} // namespace
} // namespace vx::test
