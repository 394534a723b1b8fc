/*
 * Fills the test database with a small set of sales and turns report documents into text that
 * tests can compare. The seeding runs a fixed list of SQL inserts through the session, while the
 * reading goes from document to PDF bytes, to a file, to pdftotext and back as a string. Expected
 * figures in the report tests rest on these rows, so a changed price, cost or date here changes
 * the results there.
 */
#include "tests/sales/reports/RelatoriosFixture.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/report/Renderer.h"
#include "tests/support/TestEnv.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace vx::test {

void RelatoriosTest::semear()
{
    Session &s = db();
    // Rows come before those that name their codes: companies and groups before items, sales
    // before their lines. Each totpro_v agrees with its lines, as in sale 201: 50 less 10 % is 45.
    const QStringList fixture{
        u"INSERT INTO t_emp (cdemp, deemp) VALUES (1, 'LOJA CENTRO'), (2, 'LOJA NORTE')"_s,
        u"INSERT INTO t_gritens (cdgru, degru) VALUES (1, 'GRAOS'), (2, 'LIMPEZA')"_s,
        u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, servicosn, cdgruit, mrcitem, pesobr) VALUES "
        "(10, 1, 'ARROZ', 'UN', 'N', 1, 'TIO', 5), (20, 1, 'SABAO', 'UN', 'N', 2, 'OMO', 0.5), "
        "(30, 1, 'FEIJAO', 'UN', 'N', 1, 'TIO', 1)"_s,
        u"INSERT INTO t_vende (cdven, deven, tipoven, percrec) VALUES (5, 'ANA', 'I', 10), (6, 'BIA', 'E', 0)"_s,
        u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (7, 1, 'JOAO'), (8, 1, 'MARIA'), (9, 1, 'PEDRO')"_s,
        u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdven_v, cdtpg_v, status_v, restringe_v, emisven_v, totpro_v) VALUES "
        "(200, 1, 7, 1, 5, 1, 'E', 'N', '2026-05-04 10:00:00', 110), (201, 2, 8, 1, 6, 9, 'E', 'N', '2026-05-05 11:00:00', 45), "
        "(202, 1, 7, 1, 5, 1, 'E', 'N', '2026-05-05 12:00:00', 8), (203, 1, 7, 1, 5, 1, 'E', 'N', '2026-04-01 09:00:00', 250), "
        "(204, 1, 9, 1, 5, 1, 'E', 'N', '2026-05-06 23:59:59', 30)"_s,
        u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, precpra_iv, "
        "perdes_iv, st, custo_iv, precmin_iv, icms, custop, TribFed, CredIcms, PisCofins, cdven_iv, servicosn_iv, cdgru_iv) VALUES "
        "(1, 200, 1, 1, 10, 1, 2, 50, 0, 'S', 20, 40, 18, 5, 3, 4, 2, 5, 'N', 1), "
        "(2, 200, 1, 1, 20, 1, 1, 10, 0, 'S', 4, 8, 1.8, 1, 0.505, 0.3, 0.1, 5, 'N', 2), "
        "(3, 201, 2, 2, 10, 1, 1, 50, 10, 'S', 20, 40, 8.1, 2, 1.5, 2, 1, 6, 'N', 1), "
        "(4, 202, 1, 1, 30, 1, 1, 8, 0, 'E', 5, 8, 1, 0.5, 0.2, 0.4, 0.3, 5, 'N', 1), "
        "(5, 203, 1, 1, 10, 1, 5, 50, 0, 'S', 20, 40, 45, 10, 7, 9, 4, 5, 'N', 1), "
        "(6, 204, 1, 1, 20, 1, 3, 10, 0, 'S', 0, 0, 0, 0, 0, 0, 0, 5, 'N', 2)"_s,
    };
    for (const QString &sql : fixture)
        s.command(sql);
}

QString TextoDoPdf(const QString &nome, const report::Document &documento)
{
    // pdftotext reads from a path, so the PDF must be on disk before the program starts.
    const QString pdf = writeArtifact(u"salesreports"_s, nome, report::pdfBytes(documento));
    QProcess p;
    // The layout option keeps the words of one printed row on one line; the final "-" sends the
    // text to standard output.
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // If the program does not start, or runs past 60 seconds, the caller gets an empty text.
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace vx::test
