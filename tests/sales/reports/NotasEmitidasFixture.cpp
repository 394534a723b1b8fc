/*
 * Seeds a small database with seven issued invoices and the rows they hang on, then offers readers
 * that fold a few columns into one string split by bars, so that a test can compare the state
 * before and after an action in a single equality. The base fixture's setup must run first,
 * because the opening UPDATE statements reshape companies, customers, sales and sale lines that
 * have to exist already. The readers query the database at each call and keep no state, so they
 * see what the action under test has written.
 */
#include "tests/sales/reports/NotasEmitidasFixture.h"

#include "core/db/Session.h"
#include "core/util/Currency.h"

using namespace Qt::StringLiterals;

namespace vx::test {

void InserirNotasEmitidas(Session &s)
{
    // Each total is the products less the discount: invoice 1 is 115 - 5 = 110 and invoice 6 is 50
    // - 5 = 45. Where an invoice has lines they add up to its total, as 3 × 8 + 1 × 21,50 = 45,50
    // on invoice 2. The tests' expected totals, margins and receivable differences are worked out
    // from these numbers, so a changed amount changes them too.
    const QStringList linhas{
        u"UPDATE t_emp SET estemp = 'PR', fantemp = 'CENTRO' WHERE cdemp IN (1, 2)"_s,
        u"UPDATE t_cli SET cnpj_cpfcli = '12345678901', estcli = 'PR' WHERE cdcli = 7"_s,
        u"UPDATE t_cli SET cnpj_cpfcli = '12.345.678/0001-90', estcli = 'SC' WHERE cdcli = 8"_s,
        u"UPDATE t_cli SET cnpj_cpfcli = '1234567890123', estcli = 'PR' WHERE cdcli = 9"_s,
        u"UPDATE t_vendas SET tpent = 'O' WHERE nrven_v = 200 AND cdemp_v = 1"_s,
        u"UPDATE t_itsven SET qtdeate_iv = 5 WHERE registro = 5"_s,
        u"UPDATE t_itsven SET qtdeate_iv = 1 WHERE registro = 4"_s,
        u"INSERT INTO t_cfop (autocod, cdcfop, decfop, entsai, cdemp) VALUES (1, '5102', 'VENDA', 'S', 1), "
        "(2, '6102', 'VENDA FORA', 'S', 1), (3, '5405', 'VENDA ST', 'S', 1), (4, '1202', 'DEVOLUCAO', 'E', 1), "
        "(5, '2102', 'COMPRA FORA', 'E', 1)"_s,
        u"INSERT INTO t_fpgto (cdfpg, defpg) VALUES (1, 'A VISTA'), (3, 'A PRAZO'), (4, '  ')"_s,
        u"INSERT INTO t_nfs (autocod, cdemp, numnf, serie, modelo, tiponf, emis, dtenvio, cdcli, empcli, nrven, empven, "
        "st, env, cfop, vlnf, vlpro, vldes, nrprotocol, idnota, cdusu, cdfpg, cdtrs) VALUES "
        "(1, 1, 100, '1', '55', 'NFE', '2026-05-04 10:00:00', '2026-05-04 10:01:00', 7, 1, 200, 1, 'A', 'S', '5102', "
        "110, 115, 5, '141260000000001', '41260512345678000190550010000001001123456783', 'ANA', 1, NULL), "
        "(2, 1, 101, '1', '65', 'NFC', '2026-05-05 09:00:00', NULL, 8, 1, 202, 1, NULL, 'N', '6102', 45.50, 45.50, 0, "
        "NULL, NULL, 'BIA', 3, NULL), "
        "(3, 1, 102, '1', '55', 'NFE', '2026-05-05 23:59:59', NULL, 9, 1, 203, 1, 'C', 'N', '5102', 30, 30, 0, NULL, "
        "NULL, NULL, NULL, NULL), "
        "(4, 1, 103, '1', '55', 'NFE', '2026-05-06 10:00:00', NULL, 7, 1, 0, 0, 'A', 'N', '1202', 8.25, 8.25, 0, NULL, "
        "NULL, NULL, NULL, 77), "
        "(5, 1, 104, '1', '55', 'NFE', '2026-05-06 08:00:00', NULL, 8, 1, 0, 0, 'C', 'N', '2102', 12, 12, 0, NULL, NULL, "
        "NULL, NULL, NULL), "
        "(6, 2, 100, '1', '65', 'NFC', '2026-05-05 08:00:00', NULL, 8, 1, 201, 2, 'A', NULL, '5102', 45, 50, 5, NULL, "
        "NULL, NULL, NULL, NULL), "
        "(7, 1, 105, '1', '65', 'NFC', '2026-05-07 10:00:00', '2026-05-07 10:00:30', 9, 1, 204, 1, 'A', 'S', '5405', 10, "
        "10, 0, '141260000000007', NULL, NULL, NULL, NULL)"_s,
        u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, cfop, regitsven) VALUES "
        "(1, 1, 1, 10, 1, 'ARROZ', 2, 55, '5102', 1), (2, 2, 1, 30, 1, 'FEIJAO', 3, 8, '6102', 4), "
        "(3, 2, 1, 20, 1, 'SABAO', 1, 21.50, '6102', 5), (4, 7, 1, 10, 1, 'ARROZ', 1, 10, '5405', 6)"_s,
        u"INSERT INTO t_rec (autocod, codemp, nrtit, statit, numnf, empnf, modnf, codnf, nrven, empven, valtit, codpor) VALUES "
        "(1, 1, 1, 'A', '101', 1, '65', 2, 202, 1, 40, NULL), (2, 1, 2, 'A', '101', 1, '65', 99, 204, 1, 10, NULL), "
        "(3, 1, 3, 'A', '100', 1, '55', 1, 200, 1, 55, 341), (4, 1, 4, 'A', '100', 1, '55', 1, 200, 1, 55, NULL)"_s,
    };
    for (const QString &sql : linhas)
        s.command(sql);
}

void NotasEmitidasTest::SetUp()
{
    RelatoriosTest::SetUp();
    // A skip or a fatal failure inside the base setup ends that function alone, not this one;
    // without the check the inserts would go on with no prepared database.
    if (IsSkipped() || HasFatalFailure())
        return;
    InserirNotasEmitidas(db());
}

// NULL reads as empty text, so a row whose five columns are null gives four bars, while a key that
// is not there gives an empty string.
QString NotasEmitidasTest::linha(int autocod)
{
    QSqlQuery q = db().exec(u"SELECT COALESCE(nrrecibo, ''), COALESCE(nrprotocol, ''), COALESCE(idnota, ''), "
                            "COALESCE(cpfnfc, ''), COALESCE(env, '') FROM t_nfs WHERE autocod = ?"_s,
                            {autocod});
    QStringList c;
    if (q.next())
        for (int i = 0; i < 5; ++i)
            c << q.value(i).toString();
    q.finish();
    return c.join(u'|');
}

QString NotasEmitidasTest::faturado()
{
    QStringList c;
    for (int reg : {5, 4})
        c << Currency::fromVariant(db().scalar(u"SELECT qtdeate_iv FROM t_itsven WHERE registro = ?"_s, {reg}))
                 .toString(4, false);
    return c.join(u'|');
}

QString NotasEmitidasTest::titulos()
{
    QStringList c;
    for (int t : {1, 2})
        c << db().scalar(u"SELECT statit FROM t_rec WHERE autocod = ?"_s, {t}).toString();
    return c.join(u'|');
}

} // namespace vx::test
