/*
 * Builds the small shop that the ranking tests read: it brings the database structure up to date,
 * then inserts companies, groups, suppliers, items, people, sales, sale lines, invoices and
 * payments. The tests compare screens and reports with literal totals worked out from these rows,
 * so a changed amount, date or code here shifts expected values throughout them.
 */
#include "tests/sales/reports/rankings/RankingFixture.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"

namespace vx::test {

// Derived fixtures call this first and repeat the skip and failure check before using the data.
void RankingTest::SetUp()
{
    DbTest::SetUp();
    // A skip or fatal failure in the base only ends the base's own function, so without this check
    // the statements below would still run.
    if (IsSkipped() || HasFatalFailure())
        return;
    OpcoesDaAtualizacao o;
    // Must come before the inserts, which need the tables and columns in place.
    AtualizarEstruturaDoBanco(db(), o);
    const QStringList fixture = {
        "INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (1, 'LOJA LTDA', 'LOJA'), (2, 'FILIAL LTDA', 'FILIAL')",
        "INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'GRAOS'), (2, 'BEBIDAS')",
        "INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (1, 1, 'ALFA'), (2, 1, 'BETA')",
        "INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, SERVICOSN, PRECO, CDGRUIT, CDFOR, EMPFOR) VALUES "
        "(10, 1, 'ARROZ', 'TIO', 'KG', 'N', 10, 1, 1, 1), (20, 1, 'FEIJAO', 'TIO', 'KG', 'N', 16, 1, 2, 1), "
        "(30, 1, 'SUCO D''UVA 100%', 'VALE', 'UN', 'N', 5, 2, 2, 1), (40, 1, 'CAFE', 'PILAO', 'UN', 'N', 8, 2, NULL, 1)",
        "INSERT INTO T_VENDE (CDVEN, DEVEN, TPCOMVEN, PCOMVEN) VALUES (5, 'ANA', 'V', 10)",
        "INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (6, 'CAIO')",
        "INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CIDCLI, ESTCLI, CODVENCLI) VALUES (7, 1, 'JOAO', 'SAO PAULO', 'SP', 5), "
        "(8, 1, 'MARIA', 'CAMPINAS', 'SP', NULL), (9, 1, 'PEDRO', 'CAMPINAS', 'MG', NULL)",
        "INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (1, 'DINHEIRO'), (2, 'CARTAO')",
        "INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDTPG_V, STATUS_V, RESTRINGE_V, TOTVEN_V, "
        "EMISVEN_V) VALUES "
        "(100, 1, 7, 1, 5, 1, 'E', 'N', 25.5, '2026-01-05 10:00:00'), "
        "(101, 1, 8, 1, 6, 2, 'E', 'N', 23, '2026-01-31 23:59:30'), "
        "(102, 2, 7, 1, 5, 1, 'E', 'N', 10, '2026-01-10 09:00:00'), "
        "(103, 1, 8, 1, 5, 1, 'E', 'N', 50, '2026-02-01 00:00:00'), "
        "(104, 1, 7, 1, 5, 1, 'C', 'N', 10, '2026-01-15 09:00:00')",
        "INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
        "PERDES_IV, ST, CUSTO_IV, COMPRA_IV, ICMS, CUSTOP, CDVEN_IV, SERVICOSN_IV) VALUES "
        "(1, 100, 1, 1, 10, 1, 2, 10, 0, 'S', 4, 3, 1, 0, 5, 'N'), "
        "(2, 100, 1, 1, 20, 1, 1, 15.5, 0, 'S', 6, 5, 0, 0.3, 5, 'N'), "
        "(3, 100, 1, 1, 10, 1, 1, 10, 0, 'E', 4, 3, 0.5, 0, 5, 'N'), "
        "(4, 101, 1, 1, 30, 1, 3, 5, 0, 'S', 2, 1, 0, 0, 6, 'N'), "
        "(5, 101, 1, 1, 40, 1, 1, 8, 0, 'S', 0, 0, 0, 0, 6, 'N'), "
        "(6, 102, 2, 2, 10, 1, 1, 10, 0, 'S', 4, 3, 0, 0, 5, 'N'), "
        "(7, 103, 1, 1, 10, 1, 5, 10, 0, 'S', 4, 3, 0, 0, 5, 'N'), "
        "(8, 104, 1, 1, 10, 1, 1, 10, 0, 'S', 4, 3, 0, 0, 5, 'N')",
        "INSERT INTO T_NFS (AUTOCOD, NUMNF, NRVEN, CDCLI, ST, EMIS) VALUES "
        "(1, 500, 100, 7, 'A', '2026-01-05 11:00:00'), (2, 501, 101, 8, 'C', '2026-01-31 23:59:40'), "
        "(3, 502, 102, 7, NULL, '2026-01-10 10:00:00')",
        "INSERT INTO T_ITNFS (SEQ, CODNF, CDEMP, CDITEM, REGITSVEN, CFOP, CODCST, QTDE) VALUES "
        "(1, 1, 1, 10, 1, '5102', '0', 2), (2, 1, 1, 20, 2, '5949', '0', 1), (3, 2, 1, 30, 4, '5102', '0', 3), "
        "(4, 3, 2, 10, 6, '5401', '0', 1)",
        "INSERT INTO T_PGCAIXA (REGISTRO, CDEMP, NRVEN, EMPVEN, CDTPG, VALOR, TIPO) VALUES "
        "(1, 1, 100, 1, 1, 15.5, 'V'), (2, 1, 100, 1, 2, 10, 'V'), (3, 1, 101, 1, 2, 23, 'V'), (4, 2, 102, 2, 1, 10, 'V')",
    };
    // Runs in list order, so registers exist before the sales, lines, invoices and payments that
    // name their codes.
    for (const QString &sql : fixture)
        db().command(sql);
}

} // namespace vx::test
