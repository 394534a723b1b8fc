#include "core/dm/TitulosEComissoes.h"
#include "core/db/Session.h"
#include "tests/procedures/ProcedureFixture.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

struct DueCase
{
    QDate paid;
    QDate due;
};

class RentalDueDate : public ::testing::TestWithParam<DueCase>
{
};

TEST_P(RentalDueDate, FebruaryStopsAtThe28thAndWeekendsMoveToMonday)
{
    EXPECT_EQ(VencimentoDaLocacao(GetParam().paid), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(Cases, RentalDueDate,
                         ::testing::Values(DueCase{QDate(2024, 2, 29), QDate(2024, 2, 28)},  // leap year, Wednesday
                                           DueCase{QDate(2024, 3, 23), QDate(2024, 3, 25)},  // Saturday
                                           DueCase{QDate(2024, 3, 24), QDate(2024, 3, 25)},  // Sunday
                                           DueCase{QDate(2024, 3, 26), QDate(2024, 3, 26)},  // Tuesday
                                           DueCase{QDate(2026, 2, 28), QDate(2026, 3, 2)})); // 28th a Saturday

class ReceivableWriterTest : public test::ProcedureTest
{
protected:
    LocacaoParaTitulo rental()
    {
        LocacaoParaTitulo l;
        l.autocod = 77;
        l.locador = 5;
        l.atendente = 3;
        l.total = money("150");
        l.desconto = money("10");
        l.dtpagamento = QDate(2024, 2, 29);
        l.codred = 100;
        l.obs = QString(70, u'L');
        return l;
    }
};

TEST_P(ReceivableWriterTest, ARentalReceivableTakesTheCountersNumberAndTheConfiguredDefaults)
{
    db().command(QStringLiteral("UPDATE T_CONFIG SET CODDIN = 1"));
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, STATIT) VALUES (41, 1, 1, 'A')"));
    Transaction tx(db());
    const qint64 first = InsereContasAReceber(db(), rental(), 1, QStringLiteral("CAIXA1"), m_clock);
    LocacaoParaTitulo own = rental();
    own.cdpor = 9;
    own.cdtpg = 2;
    const qint64 second = InsereContasAReceber(db(), own, 1, QStringLiteral("CAIXA1"), m_clock);
    tx.commit();
    EXPECT_EQ(first, 42);
    EXPECT_EQ(second, 43);
    const QString col = QStringLiteral("SELECT %1 FROM T_REC WHERE NRTIT = ?");
    EXPECT_EQ(dateOf(db().scalar(col.arg("VENTIT"), {first})), QDate(2024, 2, 28));
    EXPECT_EQ(countOf(col.arg("CODPOR"), {first}), 1) << "the configuration's bearer";
    EXPECT_EQ(countOf(col.arg("CDTPG"), {first}), 1) << "the configuration's cash type";
    EXPECT_EQ(countOf(col.arg("CODPOR"), {second}), 9);
    EXPECT_EQ(countOf(col.arg("CDTPG"), {second}), 2);
    EXPECT_EQ(moneyOf(col.arg("JURDIA"), {first}), money("0.33"));
    EXPECT_EQ(moneyOf(col.arg("MULVEN"), {first}), money("2"));
    EXPECT_EQ(moneyOf(col.arg("VLDESC"), {first}), money("10"));
    EXPECT_EQ(db().scalar(col.arg("GERADOPOR"), {first}).toString(), "LO");
    EXPECT_EQ(db().scalar(col.arg("OBSTIT"), {first}).toString().size(), 60);
}

TEST_P(ReceivableWriterTest, CancellingAnOrdersTitlesTouchesOnlyItsOpenTitlesOfThatOrigin)
{
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, NRVEN, EMPVEN, STATIT, GERADOPOR) VALUES "
                                "(1, 1, 1, 50, 1, 'A', 'VE'), (1, 2, 1, 50, 1, 'A', 'VE'), (1, 3, 1, 50, 1, 'P', 'VE'), "
                                "(2, 1, 1, 50, 1, 'A', 'LO'), (3, 1, 2, 50, 2, 'A', 'VE')"));
    Transaction tx(db());
    EXPECT_EQ(CancelarTitulosdoPedido(db(), 50, 1, QStringLiteral("XX"), QStringLiteral("NADA"),
                                      QStringLiteral("GERENTE"), m_clock),
              0);
    EXPECT_EQ(CancelarTitulosdoPedido(db(), 50, 1, QStringLiteral("VE"), QStringLiteral("VENDA CANCELADA"),
                                      QStringLiteral("GERENTE"), m_clock),
              2);
    tx.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE STATIT = 'C' AND OBSTIT = 'VENDA CANCELADA' "
                                     "AND USUSTA = 'GERENTE'")),
              2);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE STATIT = 'A'")), 2);
}

TEST_P(ReceivableWriterTest, LooseValuesThatAreNotNumbersAreRefusedBeforeAnyWrite)
{
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, TOTVEN_V, STATUS_V, EMISVEN_V) VALUES "
                                "(60, 1, 90, 'E', '2024-03-25 10:00:00')"));
    Transaction tx(db());
    EXPECT_THROW(GerarContasAReceber(db(), QStringLiteral("60"), QStringLiteral("1"), QStringLiteral("1"),
                                     QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("7x"), QStringLiteral("3"),
                                     QStringLiteral("5"), m_clock),
                 Error);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC")), 0);
    GerarContasAReceber(db(), QStringLiteral("60"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("1"), QStringLiteral(" 7 "), QStringLiteral("3"), QStringLiteral("5"), m_clock);
    tx.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = 60")), 3);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALTIT) FROM T_REC WHERE NRVEN = 60")), money("90"));
}

VX_DB_TEST_SUITE(ReceivableWriterTest);

} // namespace
