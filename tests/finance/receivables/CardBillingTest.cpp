#include "tests/finance/CardBillingFixture.h"
#include "tests/finance/FinanceFixture.h"

#include "core/procedures/SqlSupport.h"
#include "finance/receivables/FaturamentoDeCartoes.h"
#include "finance/receivables/HoraDoServidor.h"
#include "finance/receivables/ValorDevido.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

struct CasoDeParcelas
{
    const char *nome;
    const char *total;
    int parcelas;
    const char *taxa;
    int intervalo;
    QStringList esperadas;  // valor/taxa/vencimento
};

// The instalments of a card sale against figures worked by hand.
TEST(CardInstalments, CentsAndFeesAddUpToTheOrder)
{
    const QList<CasoDeParcelas> casos{
        {"three even instalments at 3 %", "300", 3, "3", 30,
         {u"100.00/3.00/2024-04-09"_s, u"100.00/3.00/2024-05-09"_s, u"100.00/3.00/2024-06-08"_s}},
        {"the last takes the remainder of value and fee", "100", 3, "3", 30,
         {u"33.33/1.00/2024-04-09"_s, u"33.33/1.00/2024-05-09"_s, u"33.34/1.00/2024-06-08"_s}},
        {"no fee", "10", 3, "0", 15, {u"3.33/0.00/2024-03-25"_s, u"3.33/0.00/2024-04-09"_s, u"3.34/0.00/2024-04-24"_s}},
        {"no interval falls on the sale's day", "50", 2, "2.5", 0, {u"25.00/0.63/2024-03-10"_s, u"25.00/0.62/2024-03-10"_s}},
    };
    for (const CasoDeParcelas &c : casos) {
        QStringList obtidas;
        Currency soma, taxas;
        for (const finance::ParcelaDoCartao &p :
             finance::ParcelasDoCartao(*Currency::parseInvariant(QString::fromLatin1(c.total)), c.parcelas,
                                       *Currency::parseInvariant(QString::fromLatin1(c.taxa)), c.intervalo,
                                       QDate(2024, 3, 10))) {
            obtidas << u"%1/%2/%3"_s.arg(p.valor.toInvariantString(2), p.taxa.toInvariantString(2),
                                         p.vencimento.toString(Qt::ISODate));
            soma += p.valor;
            taxas += p.taxa;
        }
        EXPECT_EQ(obtidas, c.esperadas) << c.nome;
        EXPECT_EQ(soma, *Currency::parseInvariant(QString::fromLatin1(c.total))) << c.nome;
    }
    EXPECT_THROW(finance::ParcelasDoCartao(Currency::fromInt(10), 0, Currency(), 30, QDate(2024, 3, 10)), Error);
}

class CardBillingTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(pasta.isValid());
        vendas.montar(db());
        outro = std::make_unique<finance::VendasDoOutroSistemaNoBanco>(vendas.conexao());
    }
    finance::FaturamentoDeCartoes faturamento()
    {
        return finance::FaturamentoDeCartoes(db(), *outro, u"ANA"_s);
    }
    // nrven|cdtpg|seqtit|codcli|codpor|codred|valtit|vldesc|ventit|numnf|geradopor|statit|obstit|codemp|empcli
    QStringList titulos(qint64 nrven)
    {
        QSqlQuery q = db().exec(u"SELECT NRVEN, CDTPG, SEQTIT, CODCLI, CODPOR, CODRED, VALTIT, VLDESC, VENTIT, NUMNF, "
                                "GERADOPOR, STATIT, OBSTIT, CODEMP, EMPCLI FROM T_REC WHERE NRVEN = ? ORDER BY SEQTIT"_s,
                                {nrven});
        QStringList out;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 15; ++i) {
                if (i == 6 || i == 7)
                    c << Currency::fromVariant(q.value(i)).toInvariantString(2);
                else if (i == 8)
                    c << procedures::sql::dateTime(q.value(i)).date().toString(Qt::ISODate);
                else
                    c << q.value(i).toString().trimmed();
            }
            out << c.join(u'|');
        }
        return out;
    }
    QStringList consultados(const finance::FiltroDoOutroSistema &filtro)
    {
        QStringList out;
        for (const finance::PedidoDoOutroSistema &p : faturamento().Consultar(filtro))
            out << u"%1|%2|%3|%4"_s.arg(p.pedido).arg(p.total.toInvariantString(2)).arg(p.parcelas).arg(p.tipo);
        return out;
    }

    QTemporaryDir pasta;
    VendasDeCartao vendas{pasta.path()};
    std::unique_ptr<finance::IVendasDoOutroSistema> outro;
};

TEST_P(CardBillingTest, EachEligibleOrderOfTheLastThirtyDaysIsBilledOnceAndSettlesToItsNet)
{
    const finance::ResultadoDoFaturamento r = faturamento().Faturar();
    EXPECT_EQ(r.faturados, 2);
    ASSERT_EQ(r.naoFaturados.size(), 1) << r.naoFaturados.join(u'\n').toStdString();
    EXPECT_TRUE(r.naoFaturados.first().contains(u"A venda 5005 não foi encontrada"_s)) << r.naoFaturados.first().toStdString();

    const QString obs = u"VENDA COM CARTÃO"_s;
    // Sold 15 days before the server's date, due 30, 60 and 90 days after the sale.
    const auto vence = [this](int dias) { return vendas.hoje.addDays(dias).toString(Qt::ISODate); };
    EXPECT_EQ(titulos(5001), (QStringList{u"5001|7|1|30|341|500|100.00|3.00|%1|9876|IN|A|%2|1|1"_s.arg(vence(15), obs),
                                          u"5001|7|2|30|341|500|100.00|3.00|%1|9876|IN|A|%2|1|1"_s.arg(vence(45), obs),
                                          u"5001|7|3|30|341|500|100.00|3.00|%1|9876|IN|A|%2|1|1"_s.arg(vence(75), obs)}));
    EXPECT_EQ(titulos(5002), (QStringList{u"5002|8|1|30|237|500|25.00|0.00|%1||IN|A|%2|1|1"_s.arg(vence(-5), obs),
                                          u"5002|8|2|30|237|500|25.00|0.00|%1||IN|A|%2|1|1"_s.arg(vence(-5), obs)}));
    EXPECT_TRUE(titulos(5003).isEmpty()) << "a type not integrated into receivables";
    EXPECT_TRUE(titulos(5004).isEmpty()) << "sold 31 days before the server's date";
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT NRTIT) FROM T_REC WHERE NRVEN = 5001"_s), 1) << "one title, three instalments";
    EXPECT_NE(count(u"SELECT MIN(NRTIT) FROM T_REC WHERE NRVEN = 5001"_s),
              count(u"SELECT MIN(NRTIT) FROM T_REC WHERE NRVEN = 5002"_s));
    EXPECT_EQ(rows(u"SELECT NRVEN, CDTPG, CODUSU FROM T_TRANSFREC ORDER BY NRVEN"_s),
              (QStringList{u"5001|7|ANA"_s, u"5002|8|ANA"_s}));
    // The log's moment is the server's, not this terminal's clock (25/03/2024 here).
    EXPECT_EQ(procedures::sql::dateTime(db().scalar(u"SELECT MIN(DATA) FROM T_TRANSFREC"_s)).date(),
              finance::DataDoServidor(db()));
    EXPECT_EQ(procedures::sql::dateTime(db().scalar(u"SELECT MAX(DATA) FROM T_TRANSFREC"_s)).date(),
              finance::DataDoServidor(db()));

    // Settling an instalment on its due date takes exactly its net.
    QSqlQuery q = db().exec(u"SELECT VALTIT, PCTIT, JURDIA, MULVEN, CUSTAS, VLDESC, VENTIT, STATIT FROM T_REC "
                            "WHERE NRVEN = 5001 AND SEQTIT = 2"_s);
    ASSERT_TRUE(q.next());
    finance::TituloDevido t;
    t.valtit = Currency::fromVariant(q.value(0));
    t.pctit = Currency::fromVariant(q.value(1));
    t.jurdia = Currency::fromVariant(q.value(2));
    t.mulven = Currency::fromVariant(q.value(3));
    t.custas = Currency::fromVariant(q.value(4));
    t.vldesc = Currency::fromVariant(q.value(5));
    t.ventit = procedures::sql::dateTime(q.value(6)).date();
    t.statit = q.value(7).toString();
    q.finish();
    EXPECT_EQ(finance::CalcularValorDevido(t, t.ventit).total, reais("97"));
    EXPECT_EQ(t.jurdia, reais("0.33")) << "the company's rates";
    EXPECT_EQ(t.mulven, reais("2"));

    // A second run finds everything billed.
    const finance::ResultadoDoFaturamento segunda = faturamento().Faturar();
    EXPECT_EQ(segunda.faturados, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN IN (5001, 5002)"_s), 5);
}

TEST_P(CardBillingTest, AFailureInTheMiddleOfAnOrderLeavesItUnbilledAndTheNextRunBillsIt)
{
    injectFailure(db(), u"T_REC"_s, u"INSERT"_s, u"NEW.SEQTIT = 3"_s);
    const finance::ResultadoDoFaturamento r = faturamento().Faturar();
    EXPECT_EQ(r.faturados, 1) << "the two-instalment order goes through";
    EXPECT_TRUE(r.naoFaturados.join(u'\n').contains(u"Pedido 5001"_s)) << r.naoFaturados.join(u'\n').toStdString();
    EXPECT_TRUE(titulos(5001).isEmpty()) << "no instalment of the failed order stays";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TRANSFREC WHERE NRVEN = 5001"_s), 0) << "nor its mark";
    EXPECT_EQ(titulos(5002).size(), 2);

    removeInjectedFailure(db(), u"T_REC"_s);
    EXPECT_EQ(faturamento().Faturar().faturados, 1);
    EXPECT_EQ(titulos(5001).size(), 3);
}

TEST_P(CardBillingTest, TheConsultationListsTheEligibleOrdersNotBilledUnderItsFilters)
{
    finance::FiltroDoOutroSistema todos;
    todos.empresa = 1;
    todos.de = vendas.hoje.addDays(-40).startOfDay();
    todos.ate = QDateTime(vendas.hoje, QTime(23, 59, 59));
    EXPECT_EQ(consultados(todos), (QStringList{u"5001|300.00|3|VISA"_s, u"5002|50.00|2|DEBITO"_s,
                                                u"5004|80.00|1|VISA"_s, u"5005|60.00|1|VISA"_s}));
    finance::FiltroDoOutroSistema umPedido = todos;
    umPedido.pedido = 5002;
    EXPECT_EQ(consultados(umPedido), QStringList{u"5002|50.00|2|DEBITO"_s});
    finance::FiltroDoOutroSistema outraEmpresa = todos;
    outraEmpresa.empresa = 2;
    EXPECT_TRUE(consultados(outraEmpresa).isEmpty());
    finance::FiltroDoOutroSistema marco = todos;
    marco.de = vendas.hoje.addDays(-20).startOfDay();
    marco.ate = QDateTime(vendas.hoje.addDays(-15), QTime(23, 59, 59));
    EXPECT_EQ(consultados(marco), QStringList{u"5001|300.00|3|VISA"_s}) << "both ends of the period count";

    faturamento().Faturar();
    EXPECT_EQ(consultados(todos), (QStringList{u"5004|80.00|1|VISA"_s, u"5005|60.00|1|VISA"_s}));
}

// A sale the order billing already made titles for (of the same sale
// company) is in receivables: it is neither listed nor billed again. A
// title of that number under another company does not count, and titles
// of every status do.
TEST_P(CardBillingTest, ASaleWithTitlesMadeElsewhereIsNeitherListedNorBilled)
{
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, STATIT, NRVEN, EMPVEN, GERADOPOR) "
                 "VALUES (1, 81002, 1, 10, 1, 50, 'C', 5002, 1, 'V'), "
                 "(2, 81003, 1, 10, 1, 300, 'A', 5001, 2, 'V')"_s);
    finance::FiltroDoOutroSistema todos;
    todos.empresa = 1;
    todos.de = vendas.hoje.addDays(-40).startOfDay();
    todos.ate = QDateTime(vendas.hoje, QTime(23, 59, 59));
    EXPECT_EQ(consultados(todos), (QStringList{u"5001|300.00|3|VISA"_s, u"5004|80.00|1|VISA"_s,
                                                u"5005|60.00|1|VISA"_s}));

    const finance::ResultadoDoFaturamento r = faturamento().Faturar();
    EXPECT_EQ(r.faturados, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5001 AND GERADOPOR = 'IN'"_s), 3)
        << "the other company's title does not stop it";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5002"_s), 1) << "only the order billing's title";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TRANSFREC WHERE NRVEN = 5002"_s), 0);

    // Billed one by one, as the screen could, it is refused and nothing is written.
    finance::PedidoDoOutroSistema p;
    p.pedido = 5002;
    p.cdmod = 8;
    p.empresa = 1;
    p.total = reais("50");
    p.parcelas = 2;
    try {
        faturamento().FaturarPedido(p);
        ADD_FAILURE() << "billed a sale with titles";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"A venda 5002 já tem títulos no contas a receber: o pedido não foi faturado."_s);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5002"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TRANSFREC WHERE NRVEN = 5002"_s), 0);
}

VX_DB_TEST_SUITE(CardBillingTest);

} // namespace
} // namespace vx::test
