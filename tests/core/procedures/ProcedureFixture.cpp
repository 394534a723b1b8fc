/*
 * Fills the test database with a small fixed shop and gives the procedure tests their reading
 * helpers and ready argument sets. semear() writes the rows in one transaction, and the argument
 * builders name the same keys: company 1, customer 5, term 7, salesperson 3. Those builders only
 * return Parameters, so nothing is written until a test passes them to a procedure, whereas
 * stockIn() runs one and commits. The readers go through db().scalar and convert the single value
 * they get.
 */
#include "tests/core/procedures/ProcedureFixture.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/procedures/StockProcedures.h"

namespace vx::test {

void ProcedureTest::semear()
{
    Session &s = db();
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, JURDIA, MULAPV, REPRESN) VALUES (1, 0.33, 2, 'N'), "
                             "(2, 0.5, 1, 'N')"));
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO, VALCMP, SLDATUAL) "
                             "VALUES (10, 1, 'CANETA AZUL', 'UN', 25, 7.3, 6.9, 0), "
                             "(20, 1, 'ARROZ KG', 'KG', 10, 4.25, 4, 0)"));
    s.command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, CODVENCLI, DIAVENCTO) VALUES (5, 1, 3, 10), "
                             "(6, 1, NULL, 0)"));
    s.command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, NAOSOMAFAT) VALUES (3, 'N'), (4, 'S')"));
    // The rows of term 7 go in out of sequence (60 days, then 30, then 90), so a reader gets 30,
    // 60, 90 only by sorting, not by insertion order.
    s.command(QStringLiteral("INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC) VALUES (7, 60, 2), (7, 30, 1), "
                             "(7, 90, 3), (8, 0, 1)"));
    s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, TAXA_ADM, CODRED, CDCLICART, ATIVOSN) VALUES "
                             "(1, 'DINHEIRO', 0, 100, NULL, 'S'), (2, 'CARTAO', 2.5, 110, '900', 'S'), "
                             "(3, 'CHEQUE', 0, 100, '', 'N')"));
    s.command(QStringLiteral("INSERT INTO T_PLACON (CODRED, DECTA) VALUES (100, 'CAIXA'), (110, 'CARTOES')"));
    // An UPDATE with no WHERE: it sets every T_CONFIG row and adds none, so the schema must
    // already have left a row there.
    s.command(QStringLiteral("UPDATE T_CONFIG SET CTACANCVEND = 300, CODCARTEIRA = 1"));
    tx.commit();
}

QDate ProcedureTest::dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate();
    // A date that comes back as text is cut to its first ten characters, so 2024-03-25 10:00:00
    // gives 2024-03-25; text in another form gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

Currency ProcedureTest::moneyOf(const QString &sql, const QVariantList &values)
{
    return Currency::fromVariant(db().scalar(sql, values));
}

qint64 ProcedureTest::countOf(const QString &sql, const QVariantList &values)
{
    return db().scalar(sql, values).toLongLong();
}

Currency ProcedureTest::balance(int cdemp, int cditem, int empitem)
{
    return moneyOf(QStringLiteral("SELECT SALDO FROM T_SALDOIT WHERE CDEMP = ? AND CDITEM = ? AND EMPITEM = ?"),
                   {cdemp, cditem, empitem});
}

void ProcedureTest::stockIn(int cdemp, int cditem, const char *qtde)
{
    // Commits by itself, so the stock stays even when a transaction the test opens later is rolled
    // back.
    Transaction tx(db());
    procedures::stpAjustaSaldoEst(db(),
                                  {{"emp", cdemp}, {"cditem", cditem}, {"qtde", QString::fromLatin1(qtde)},
                                   {"tipo", "E"}, {"especie", "C"}, {"numdoc", "900"}, {"usu", "TESTE"},
                                   {"empitem", 1}},
                                  m_clock);
    tx.commit();
}

procedures::Parameters ProcedureTest::saleHeader(const char *total)
{
    // One total fills both totpro_V and totven_v, so the two never differ; dtStat_v stays 25 March
    // 2024 even after a test moves m_clock.
    return {{"cdemp_v", 1},    {"cdcli_v", 5},        {"cdfpg_v", 7},       {"restringe_v", "N"},
            {"cdven_v", 3},    {"nrpedcli_v", "OC-77"}, {"tpent", "I"},     {"totpro_V", total},
            {"totven_v", total}, {"status_v", "E"},    {"codusu_v", "CAIXA1"}, {"cdtpg_v", 1},
            {"empcli", 1},     {"hostname", "PDV01"},  {"ip", "10.0.0.5"},   {"dtStat_v", QDate(2024, 3, 25)}};
}

procedures::Parameters ProcedureTest::saleItem(int nrven, int cditem, const char *qtde, const char *price)
{
    // emisven_iv is read from m_clock while the set is built, so a test that moves the clock must
    // do so before this call.
    return {{"nrven_iv", nrven},   {"cdemp_iv", 1},         {"cditem_iv", cditem},
            {"deitem_iv", "ITEM"}, {"qtdeSol_iv", qtde},    {"precven_iv", price},
            {"precpra_iv", price}, {"Status_iv", "E"},      {"cdven_iv", 3},
            {"empitem", 1},        {"empven", 1},           {"custo_iv", "7.30"},
            {"obs", "SEM SACOLA"}, {"emisven_iv", m_clock.now()}, {"MP", "N"}};
}

procedures::Parameters ProcedureTest::requisition(int nrven, int cditem, const char *qtde, const char *status,
                                                  const char *restringe)
{
    return {{"cdemp", 1},         {"nrven_V", nrven}, {"cditem", cditem},
            {"qtde", qtde},       {"status_v", status}, {"restringe_v", restringe},
            {"empitem", 1},       {"empven", 1},      {"deitem_iv", "ITEM"}};
}

void ProcedureTest::injectFailure(const QString &table, const QString &event, const QString &condition)
{
    // The namespace is spelt out because the member of the same name hides the free function,
    // which also takes the session.
    test::injectFailure(db(), table, event, condition);
}

} // namespace vx::test
