/*
 * Fills the test database with a small, known set of stores, products and prices, and builds the
 * context and record objects that product tests start from. Rows go in from the referenced tables
 * towards those that refer to them, cities before stores and products before the formula and city
 * prices. The numbers agree with one another, so expected results can be worked out by hand.
 */
#include "tests/stock/products/ProductFixture.h"

using namespace Qt::StringLiterals;

namespace vx::test {

void ProductDbTest::semear()
{
    Session &s = db();
    s.command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('MANAUS', 'AM', ?), ('MANACAPURU', 'AM', ?)"_s,
              {Manaus, Manacapuru});
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO, CIDEMP, ESTEMP, MATRIZ) VALUES "
              "(1, 'LOJA MATRIZ', 'CENTRO', 'MANAUS', 'AM', 'S'), (2, 'LOJA DOIS', 'CENTRO SUL', 'MANAUS', 'AM', 'N'), "
              "(3, 'LOJA TRES', 'INTERIOR', 'MANACAPURU', 'AM', 'N')"_s);
    s.command(u"INSERT INTO T_CST (CODCST, DECST, ICMS_L) VALUES ('000', 'TRIBUTADA', 18), ('060', 'ST', 0)"_s);
    // Margins are measured on cost: product 10 has (10 - 5) / 5 = 100% retail and (8 - 5) / 5 =
    // 60% wholesale; product 20 has (25 - 12) / 12 = 108.3333% wholesale.
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, MARGEM, "
              "MARGEMATAC, MATPRIMA, ITPRODSN, ATIVOSN, PERCIPI, CODCST) VALUES "
              "(10, 1, 'FARINHA', 'KG', 4, 5, 10, 9, 8, 100, 60, 'S', 'N', 'S', 3, '000'), "
              "(20, 1, 'BOLO', 'UN', 10, 12, 30, 27, 25, 150, 108.3333, 'N', 'S', 'S', 0, '000')"_s);
    s.command(u"INSERT INTO T_FORMULAS (CDEMP, CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV) "
              "VALUES (1, 20, 1, 'UN', 10, 2, 'KG', 1, 'BOLO')"_s);
    // The product trigger gave both a zero balance in every store.
    s.command(u"UPDATE T_SALDOIT SET SALDO = 7 WHERE CDITEM = 10 AND CDEMP = 1"_s);
    // The city row differs from the register in prices and tax situation, so a test can tell which
    // of the two was read. Product 20 gets no such row.
    s.command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, CDEMP, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
              "MARGEM, MARGEMATAC, CODCST) VALUES (?, 10, 1, 3, 4.5, 5.5, 11, 10, 9, 100, 63.6364, '060')"_s,
              {Manacapuru});
}

stock::ContextoDaGravacao ProductDbTest::contexto(int empresa) const
{
    stock::ContextoDaGravacao c;
    c.empresaLogada = empresa;
    // The company's own city comes first, the head office's second: companies 1 and 2 get Manaus
    // twice, company 3 gets two different cities.
    c.cidades = {empresa == 3 ? Manacapuru : Manaus, Manaus};
    c.usuario = u"GERENTE"_s;
    c.hostname = u"BALCAO-DO-ESTOQUE-NUMERO-UM"_s;
    c.custoOper = Currency::fromInt(7);
    c.impStVen = Currency::fromInt(6);
    return c;
}

stock::RegistroDoProduto ProductDbTest::registro(const QString &descricao)
{
    // The record exists in memory only; nothing is written to the database here.
    stock::RegistroDoProduto r = stock::RegistroDoProduto::Novo();
    r.definir(u"DEITEM"_s, descricao);
    r.definir(u"DEFAT"_s, descricao);
    r.definir(u"UNDVEN"_s, u"UN"_s);
    r.definir(u"CODCST"_s, u"000"_s);
    r.definir(u"VALCMP"_s, Currency::fromInt(4).toVariant());
    r.definir(u"CUSTO"_s, Currency::fromInt(5).toVariant());
    r.definir(u"PRECO"_s, Currency::fromInt(10).toVariant());
    r.definir(u"PRECOMIN"_s, Currency::fromInt(9).toVariant());
    r.definir(u"PRECOATAC"_s, Currency::fromInt(8).toVariant());
    r.definir(u"PERCIPI"_s, Currency::fromInt(5).toVariant());
    return r;
}

} // namespace vx::test
