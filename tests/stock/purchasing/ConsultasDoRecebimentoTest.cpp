/*
 * Checks the lookups made while receiving goods against a seeded test database: company settings,
 * city codes, CFOPs, prices, balances and payables that look alike. semear() adds awkward rows to
 * the shop of the base fixture, and the tests with special needs insert more before asking. A
 * query object is then built over the same session and run through a table of cases, whose first
 * field is the rule shown when a case fails. Much of the checking is about absence: a missing row,
 * a NULL and a blank must give the agreed empty answer.
 */
#include "stock/purchasing/ConsultasDoRecebimento.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::ConsultasDoRecebimento;

// The goods receipt's readings over the shop of RecebimentoTest, with cities
// of their own: company 2's city written with blanks around it, company 3's
// city not in the city register, company 4's there without a code.
class ConsultasDoRecebimentoTest : public RecebimentoTest
{
protected:
    void semear() override
    {
        // The base rows must exist first: the updates below change companies 1 and 2, and an
        // UPDATE that matches no row would pass silently and leave the cases without their data.
        RecebimentoTest::semear();
        Session &s = db();
        // The flag carries a trailing blank, so a comparison without trimming would read it as
        // off. The three rates differ, so swapped columns would show.
        s.command(u"UPDATE T_EMP SET RecNotaPorXML = 'S ', IMPSTVEN = 1.5, PISCOFINS = 9.25, CUSTOPER = 3 "
                  "WHERE CDEMP = 1"_s);
        s.command(u"UPDATE T_EMP SET CIDEMP = ' VILA TESTE ', ESTEMP = 'AM', RecNotaPorXML = 'N' WHERE CDEMP = 2"_s);
        // One company has a NULL CNPJ and the other an empty one, so that a supplier with a blank
        // number could wrongly match either.
        s.command(u"INSERT INTO T_EMP (CDEMP, APELIDO, CIDEMP, ESTEMP, CNPJEMP) VALUES "
                  "(3, 'DEPOSITO', 'SEM CADASTRO', 'AM', NULL), (4, 'LOJA 4', 'CIDADE SEM CODIGO', 'PA', '')"_s);
        // The same city name stands in two states with different codes, so only a lookup that also
        // compares the UF gets 1399901 for company 2. The blanks differ between the two tables,
        // which forces trimming on both sides.
        s.command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('VILA TESTE ', 'AM', 1399901), "
                  "('VILA TESTE', 'PA', 1599901), ('CIDADE SEM CODIGO', 'PA', NULL)"_s);
    }
};

TEST_P(ConsultasDoRecebimentoTest, TheCompanysXmlFlagBillingRatesAndCity)
{
    ConsultasDoRecebimento c(db());
    struct Caso
    {
        const char *regra;
        qint64 empresa;
        bool xml;
        QString cidade;
    };
    for (const Caso &k : {
             Caso{"flag set, blanks around it left aside", 1, true, u"MANAUS"_s},
             Caso{"flag off; the city trimmed", 2, false, u"VILA TESTE"_s},
             Caso{"no flag at all", 3, false, u"SEM CADASTRO"_s},
             Caso{"no company", 9, false, QString()},
         }) {
        EXPECT_EQ(c.RecebeNotaPorXml(k.empresa), k.xml) << k.regra;
        EXPECT_EQ(c.NomeDaCidadeDaEmpresa(k.empresa), k.cidade) << k.regra;
    }
    EXPECT_EQ(c.EmpresaQueFatura(1),
              (stock::EmpresaDeFaturamento{u"MATRIZ"_s, m("1.5"), m("9.25"), m("3")}));
    // A company without rates is still found, with zeros, while an unknown one gives nullopt; the
    // two answers must stay distinct.
    EXPECT_EQ(c.EmpresaQueFatura(3), (stock::EmpresaDeFaturamento{u"DEPOSITO"_s, {}, {}, {}})) << "no rates: zero";
    EXPECT_EQ(c.EmpresaQueFatura(9), std::nullopt);
}

TEST_P(ConsultasDoRecebimentoTest, TheIbgeCodeOfACompanysCity)
{
    ConsultasDoRecebimento c(db());
    struct Caso
    {
        const char *regra;
        qint64 empresa;
        std::optional<qint64> ibge;
    };
    // The last three cases fail for different reasons yet give the same nullopt, so a caller
    // cannot tell a missing city from a missing code.
    for (const Caso &k : {
             Caso{"by name and UF, blanks on both sides left aside", 2, 1399901},
             Caso{"a city not registered", 3, std::nullopt},
             Caso{"a registered city without a code", 4, std::nullopt},
             Caso{"no company", 9, std::nullopt},
         })
        EXPECT_EQ(c.IbgeDaCidadeDaEmpresa(k.empresa), k.ibge) << k.regra;
}

TEST_P(ConsultasDoRecebimentoTest, ASupplierThatIsOneOfTheGroupsCompanies)
{
    ConsultasDoRecebimento c(db());
    struct Caso
    {
        const char *regra;
        QString cnpj;
        bool daEmpresa;
    };
    // Numbers are compared without mask or leading zeros: 0011222333000262 has 16 digits and
    // becomes 11222333000262. With 000 nothing is left, and that must not match the companies that
    // have no CNPJ.
    for (const Caso &k : {
             Caso{"masked", u"11.222.333/0001-81"_s, true},
             Caso{"padded with zeros", u"0011222333000262"_s, true},
             Caso{"an outside supplier", u"44555666000100"_s, false},
             Caso{"blank, though companies have none", QString(), false},
             Caso{"only zeros", u"000"_s, false},
         })
        EXPECT_EQ(c.CnpjDeEmpresaDoGrupo(k.cnpj), k.daEmpresa) << k.regra;
}

TEST_P(ConsultasDoRecebimentoTest, TheCfopsTransferFlagsAndEntryDescription)
{
    // The two rows of 2102 differ in both MOVSN and description, so reading the older one would
    // give true and ANTIGA instead of false and ATUAL.
    db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, MOVSN, TRANSF) VALUES "
                 "('1152', 'TRANSFERENCIA', 'E', 'N', 'S '), ('5152', 'SAIDA', 'S', 'N', 'N'), "
                 "('2102', 'ANTIGA', 'E', 'S', NULL), ('2102', 'ATUAL', 'E', 'N', NULL), ('1949', NULL, 'E', 'N', NULL), "
                 "('1556', 'USO E CONSUMO', 'E', 'S', NULL)"_s);
    ConsultasDoRecebimento c(db());
    struct Caso
    {
        const char *regra;
        QString cfop;
        bool transferencia;
        std::optional<QString> descricao;
    };
    // Either flag is enough for a true answer: 1556 has only MOVSN set, 1152 only TRANSF.
    for (const Caso &k : {
             Caso{"a plain purchase", u"1102"_s, false, u"COMPRA"_s},
             Caso{"one that moves no stock", u"1556"_s, true, u"USO E CONSUMO"_s},
             Caso{"an unknown CFOP", u"1352"_s, false, std::nullopt},
             Caso{"a transfer, its flag trimmed", u"1152"_s, true, u"TRANSFERENCIA"_s},
             Caso{"an exit CFOP has no entry description", u"5152"_s, false, std::nullopt},
             Caso{"the last row of a CFOP counts", u"2102"_s, false, u"ATUAL"_s},
             Caso{"the last row, without a description, moves stock", u"1949"_s, false, std::nullopt},
         }) {
        EXPECT_EQ(c.CfopDeTransferencia(k.cfop), k.transferencia) << k.regra;
        EXPECT_EQ(c.DescricaoDoCfopDeEntrada(k.cfop), k.descricao) << k.regra;
    }
}

TEST_P(ConsultasDoRecebimentoTest, ACitysPricesAndACompanysBalance)
{
    // Seven different figures, one of them with four decimals, reveal a swapped column or a
    // rounded cost.
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, VALCMP, CUSTO, MARGEM, MARGEMATAC, PRECO, PRECOMIN, "
                 "PRECOATAC) VALUES (1399901, 10, 1, 6.5, 7.1234, 40, 20, 10.99, 9.5, 8.75)"_s);
    // Clears the balances already there, so that the case of item 10 in company 1 really finds no
    // row.
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM IN (10, 20)"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (2, 10, 1, 7.5), (2, 20, 1, NULL)"_s);
    ConsultasDoRecebimento c(db());
    EXPECT_EQ(c.PrecosDaCidade(10, 1, 1399901),
              (stock::PrecosNaCidade{m("6.5"), m("7.1234"), m("40"), m("20"), m("10.99"), m("9.5"), m("8.75")}));
    // The three misses change one part of the key at a time: city, product, owning company.
    EXPECT_EQ(c.PrecosDaCidade(10, 1, 1302603), std::nullopt) << "another city";
    EXPECT_EQ(c.PrecosDaCidade(20, 1, 1399901), std::nullopt) << "another product";
    EXPECT_EQ(c.PrecosDaCidade(10, 2, 1399901), std::nullopt) << "another owning company";

    struct Caso
    {
        const char *regra;
        qint64 cditem, cdemp;
        std::optional<Currency> saldo;
    };
    // A NULL balance and a missing row both give nullopt, not zero.
    for (const Caso &k : {
             Caso{"the company's balance", 10, 2, m("7.5")},
             Caso{"a balance row without a value", 20, 2, std::nullopt},
             Caso{"no row in that company", 10, 1, std::nullopt},
         })
        EXPECT_EQ(c.SaldoNaEmpresa(k.cditem, 1, k.cdemp), k.saldo) << k.regra;
}

TEST_P(ConsultasDoRecebimentoTest, TheSuppliersPayablesOfTheSameDaysOrTitleWithinTenPercent)
{
    // Against 100 the accepted range is 90 to 110: X5 sits on the upper edge, X4 one cent below
    // the lower, X8 far above. X7 belongs to another supplier and X6 to the same supplier code
    // under another company.
    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, NUMNF, CDFOR, EMPFOR, VALTIT, VENTIT, DTCHE, USUSTA, STATIT) "
                 "VALUES (1, 'X9', '1/2', '55', 7, 1, 105, '2024-04-10 10:30:00', '2024-03-01 00:00:00', 'ANA', 'A'), "
                 "(1, 'X8', '1/1', NULL, 7, 1, 135, '2024-04-10 00:00:00', NULL, NULL, 'A'), "
                 "(1, '123', '2/2', NULL, 7, 1, 95, '2024-06-01 00:00:00', NULL, NULL, 'Q'), "
                 "(1, 'X7', '1/1', NULL, 8, 1, 100, '2024-04-10 00:00:00', NULL, NULL, 'A'), "
                 "(1, 'X6', '1/1', NULL, 7, 2, 100, '2024-04-10 00:00:00', NULL, NULL, 'A'), "
                 "(1, 'X5', '1/1', NULL, 7, 1, 110, '2024-05-10 00:00:00', NULL, NULL, 'A'), "
                 "(1, 'X4', '1/1', NULL, 7, 1, 89.99, '2024-05-10 00:00:00', NULL, NULL, 'A')"_s);
    ConsultasDoRecebimento c(db());
    // Fixes the amount at 100 and the supplier at 7 of company 1, and keeps only the title numbers
    // in the order returned, so the cases check the sorting too.
    const auto titulos = [&](const QList<QDate> &dias, const QString &titulo) {
        QStringList r;
        for (const stock::TituloJaLancado &t : c.TitulosParecidos(dias, titulo, m("100"), 7, 1))
            r << t.cdtit;
        return r;
    };
    struct Caso
    {
        const char *regra;
        QList<QDate> dias;
        QString titulo;
        QStringList esperado;
    };
    // In the first case 123 comes in by its title, since 1 June is not among the days. It was
    // inserted before X5 but is expected after it, which proves the order by due date.
    for (const Caso &k : {
             Caso{"the days or the title, 10 % either side inclusive, by due date",
                  {QDate(2024, 4, 10), QDate(2024, 5, 10)}, u"123"_s, {u"X9"_s, u"X5"_s, u"123"_s}},
             Caso{"a due time of day does not count", {QDate(2024, 4, 10)}, u"999"_s, {u"X9"_s}},
             Caso{"no instalments: the title only", {}, u"123"_s, {u"123"_s}},
             Caso{"nothing alike", {QDate(2024, 7, 1)}, u"999"_s, {}},
         })
        EXPECT_EQ(titulos(k.dias, k.titulo), k.esperado) << k.regra;

    const QList<stock::TituloJaLancado> lidos = c.TitulosParecidos({QDate(2024, 4, 10)}, {}, m("100"), 7, 1);
    // Must stop the test here, as first() needs a list that is not empty.
    ASSERT_EQ(lidos.size(), 1);
    const stock::TituloJaLancado &t = lidos.first();
    // The database assigns this key, so it is only checked to be positive and then copied into the
    // expected value, which lets the other fields be compared in one go.
    EXPECT_GT(t.autocod, 0);
    EXPECT_EQ(t, (stock::TituloJaLancado{t.autocod, u"X9"_s, u"1/2"_s, u"55"_s, m("105"), QDate(2024, 4, 10),
                                         QDate(2024, 3, 1), u"ANA"_s, u"A"_s}));
}

VX_DB_TEST_SUITE(ConsultasDoRecebimentoTest);

} // namespace
} // namespace vx::test
