#include "tests/finance/CardBillingFixture.h"
#include "tests/finance/FinanceFixture.h"

#include "core/procedures/SqlSupport.h"
#include "finance/receivables/FaturamentoDeCartoes.h"
#include "finance/receivables/HoraDoServidor.h"
#include "finance/receivables/TitulosAReceber.h"
#include "finance/receivables/ValorDevido.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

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
    // The first company's orders of the last 40 days by the server's date.
    finance::FiltroDoOutroSistema daPrimeiraEmpresa() const
    {
        finance::FiltroDoOutroSistema f;
        f.empresa = 1;
        f.de = vendas.hoje.addDays(-40).startOfDay();
        f.ate = QDateTime(vendas.hoje, QTime(23, 59, 59));
        return f;
    }
    static finance::PedidoDoOutroSistema pedido(qint64 numero, int cdmod, const char *total, int parcelas)
    {
        finance::PedidoDoOutroSistema p;
        p.pedido = numero;
        p.cdmod = cdmod;
        p.empresa = 1;
        p.total = reais(total);
        p.parcelas = parcelas;
        return p;
    }
    // Billed alone, the order is refused with `mensagem` and writes nothing.
    void recusado(const finance::PedidoDoOutroSistema &p, const QString &mensagem)
    {
        const QString titulos = u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"_s;
        const qint64 antes = count(titulos, {p.pedido});
        try {
            faturamento().FaturarPedido(p);
            ADD_FAILURE() << "billed order " << p.pedido;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), mensagem);
        }
        EXPECT_EQ(count(titulos, {p.pedido}), antes);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TRANSFREC WHERE NRVEN = ?"_s, {p.pedido}), 0);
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

// Two terminals billing the same order at once: the one that finds the
// other's mark still uncommitted is stopped by its unique key and told so
// in words, and nothing of the order is written twice.
TEST_P(CardBillingTest, AnOrderBilledByAnotherTerminalAtTheSameTimeIsWrittenOnceAndNamed)
{
    const finance::PedidoDoOutroSistema p = pedido(5001, 7, "300", 3);
    Transaction outroTerminal(db());
    db().command(u"INSERT INTO T_TRANSFREC (NRVEN, CDTPG, NRTIT, DATA, CODUSU) VALUES (?, ?, ?, ?, ?)"_s,
                 {p.pedido, p.cdmod, 900001, procedures::sql::bind(QDateTime(vendas.hoje, QTime(9, 0))), u"BIA"_s});
    // SQLite lets one writer in at a time: the terminal's transaction would
    // wait for this one on a busy timeout, a clock a slow machine can outrun.
    // There the mark is committed first and the terminal finds it.
    if (!isPostgres())
        outroTerminal.commit();
    const bool postgres = isPostgres();
    bool faturou = false;
    QString recusa;
    std::atomic<qint64> pid{0};
    std::atomic<bool> terminou{false};
    std::thread terminal([&] {
        try {
            auto s = openSession();
            if (postgres)
                pid = s->scalar(u"SELECT pg_backend_pid()"_s).toLongLong();
            finance::VendasDoOutroSistemaNoBanco outroDoTerminal(vendas.conexao());
            faturou = finance::FaturamentoDeCartoes(*s, outroDoTerminal, u"ANA"_s).FaturarPedido(p);
        } catch (const Error &e) {
            recusa = e.message();
        } catch (const std::exception &e) {
            recusa = QString::fromLocal8Bit(e.what());
        } catch (...) {
            // Anything else leaving the thread would end the whole program.
            recusa = u"exception of an unknown type"_s;
        }
        terminou = true;
    });
    // Whatever stops the test below, the mark's transaction ends before the
    // terminal, which may be waiting on it, is joined.
    const auto junta = qScopeGuard([&] {
        if (outroTerminal.isActive())
            outroTerminal.rollback();
        if (terminal.joinable())
            terminal.join();
    });
    if (postgres) {
        // Commit only once the terminal waits on the uncommitted mark, or
        // has ended without reaching it (a fault the checks below name).
        bool espera = false;
        while (!espera && !terminou) {
            espera = pid != 0 &&
                     count(u"SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted"_s, {pid.load()}) > 0;
            // A short pause between looks spares the server; the wait
            // itself ends on one of the two events, never on a clock.
            if (!espera)
                QThread::msleep(2);
        }
        EXPECT_TRUE(espera) << "the terminal ended without waiting on the mark: " << recusa.toStdString();
        outroTerminal.commit();
    }
    terminal.join();
    EXPECT_FALSE(faturou);
    if (postgres)
        EXPECT_EQ(recusa.toStdString(),
                  "O pedido 5001 foi faturado por outro terminal ao mesmo tempo: nada foi gravado de novo.");
    else
        EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
    EXPECT_TRUE(titulos(5001).isEmpty());
    EXPECT_EQ(rows(u"SELECT NRVEN, CDTPG, CODUSU FROM T_TRANSFREC WHERE NRVEN = 5001"_s), QStringList{u"5001|7|BIA"_s});
}

TEST_P(CardBillingTest, TheConsultationListsTheEligibleOrdersNotBilledUnderItsFilters)
{
    const finance::FiltroDoOutroSistema todos = daPrimeiraEmpresa();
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
    const finance::FiltroDoOutroSistema todos = daPrimeiraEmpresa();
    EXPECT_EQ(consultados(todos), (QStringList{u"5001|300.00|3|VISA"_s, u"5004|80.00|1|VISA"_s,
                                                u"5005|60.00|1|VISA"_s}));

    const finance::ResultadoDoFaturamento r = faturamento().Faturar();
    EXPECT_EQ(r.faturados, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5001 AND GERADOPOR = 'IN'"_s), 3)
        << "the other company's title does not stop it";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5002"_s), 1) << "only the order billing's title";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TRANSFREC WHERE NRVEN = 5002"_s), 0);

    // Billed one by one, as the screen could, it is refused and nothing is written.
    recusado(pedido(5002, 8, "50", 2),
             u"A venda 5002 já tem títulos no contas a receber: o pedido não foi faturado."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5002"_s), 1);
}

// A title the order billing made for a sale stays the sale's after the
// receivables screen changes it (which stamps it as typed there): the sale
// is still neither listed nor billed. The card billing's own titles of one
// type do not stop another card type of the same order.
TEST_P(CardBillingTest, ASaleTitleChangedInReceivablesStillCountsAsMadeElsewhere)
{
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, STATIT, NRVEN, EMPVEN, GERADOPOR, "
                 "VENTIT, CDTPG, CODPOR, CODRED) VALUES (1, 81002, 1, 10, 1, 50, 'A', 5002, 1, 'V', ?, 8, 341, 500)"_s,
                 {procedures::sql::bind(vendas.hoje.addDays(20).startOfDay())});
    finance::TituloDigitado t;
    t.autocod = int(count(u"SELECT AUTOCOD FROM T_REC WHERE NRTIT = 81002"_s));
    t.codemp = 1;
    t.nrtit = 81002;
    t.seqtit = 1;
    t.codcli = 10;
    t.empcli = 1;
    t.codpor = 341;
    t.codred = 500;
    t.cdtpg = 8;
    t.nrven = 5002;
    t.dtreg = vendas.hoje.startOfDay();
    t.valtit = reais("50");
    t.ventit = vendas.hoje.addDays(25);
    t.obstit = u"vencimento prorrogado"_s;
    finance::LancamentoDeTitulos(db(), u"ANA"_s).Alterar(t);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5002 AND EMPVEN = 1 AND GERADOPOR = 'IN'"_s), 1);

    const finance::FiltroDoOutroSistema todos = daPrimeiraEmpresa();
    EXPECT_EQ(consultados(todos), (QStringList{u"5001|300.00|3|VISA"_s, u"5004|80.00|1|VISA"_s,
                                                u"5005|60.00|1|VISA"_s}));
    const finance::ResultadoDoFaturamento r = faturamento().Faturar();
    EXPECT_EQ(r.faturados, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5002"_s), 1) << "only the changed title";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TRANSFREC WHERE NRVEN = 5002"_s), 0);

    recusado(pedido(5002, 8, "50", 2),
             u"A venda 5002 já tem títulos no contas a receber: o pedido não foi faturado."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5002"_s), 1);

    // Sale 5001 has the three VISA titles this billing made: its debit part
    // is billed all the same, under a title number of its own.
    EXPECT_TRUE(faturamento().FaturarPedido(pedido(5001, 8, "20", 1)));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5001 AND CDTPG = 8 AND VALTIT = 20"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT NRTIT) FROM T_REC WHERE NRVEN = 5001"_s), 2);
}

// Every column of a billed title, for a sale of the second company whose
// customer is of the first, sold by another salesperson and user: each
// value comes from its own place (the sale, its company's rates, the type,
// the coupon). A type integrated into receivables whose instalments follow
// the sale's payment condition is neither listed nor billed.
TEST_P(CardBillingTest, EveryColumnOfATitleComesFromTheSaleItsCompanyAndTheType)
{
    const auto dia = [this](int dias, const char *hora) {
        return QDateTime(vendas.hoje.addDays(-dias), QTime::fromString(QString::fromLatin1(hora), u"HH:mm"_s));
    };
    {
        Session outra(vendas.conexao());
        outra.open();
        outra.command(u"INSERT INTO TPPG VALUES (10, 'CREDIARIO')"_s);
        outra.command(u"INSERT INTO titulo VALUES (5006, 45, 7, 2, ?), (5006, 45, 7, 2, ?), (5007, 70, 10, 2, ?)"_s,
                      {dia(3, "08:30").toString(u"yyyy-MM-dd HH:mm:ss"_s),
                       dia(3, "08:30").toString(u"yyyy-MM-dd HH:mm:ss"_s),
                       dia(2, "10:00").toString(u"yyyy-MM-dd HH:mm:ss"_s)});
        outra.command(u"INSERT INTO nota VALUES (5006, '4321')"_s);
    }
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, QUITPG, DUP_POR_PARCCND, TAXA_ADM, INTDIASCART, FORTAXA, "
                 "CODRED, CDCLICART, ATIVOSN) VALUES (10, 'CREDIARIO', 'S', 'P', 0, 30, 341, 500, '30', 'S')"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, CDCLI_V, CDVEN_V, CODUSU_V, DTSTAT_V, "
                 "STATUS_V, TOTVEN_V, EMPCLI) VALUES (5006, 2, ?, 10, 4, 'CARLA', ?, 'F', 90, 1), "
                 "(5007, 2, ?, 10, 4, 'CARLA', ?, 'F', 70, 1)"_s,
                 {procedures::sql::bind(dia(3, "08:30")), procedures::sql::bind(dia(3, "08:45")),
                  procedures::sql::bind(dia(2, "10:00")), procedures::sql::bind(dia(2, "10:05"))});

    finance::FiltroDoOutroSistema segunda;
    segunda.empresa = 2;
    EXPECT_EQ(consultados(segunda), QStringList{u"5006|90.00|2|VISA"_s});

    const finance::ResultadoDoFaturamento r = faturamento().Faturar();
    EXPECT_EQ(r.faturados, 3) << r.naoFaturados.join(u'\n').toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5007"_s), 0) << "instalments by the payment condition";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TRANSFREC WHERE NRVEN = 5007"_s), 0);

    const QStringList colunas{u"CDTPG"_s,  u"CODEMP"_s, u"SEQTIT"_s,   u"CODCLI"_s,  u"CODPOR"_s, u"CODRED"_s,
                              u"DTREG"_s,  u"VALTIT"_s, u"VENTIT"_s,   u"JURDIA"_s,  u"MULVEN"_s, u"STATIT"_s,
                              u"USUSTA"_s, u"DTSTA"_s,  u"OBSTIT"_s,   u"VENCLI"_s,  u"NUMNF"_s,  u"CUSTAS"_s,
                              u"EMTBOR"_s, u"PROTESTOSN"_s, u"NRVEN"_s, u"VLDESC"_s, u"NOSSONUM"_s, u"CODLOTE"_s,
                              u"NUMOF"_s,  u"GERADOPOR"_s, u"EMPCLI"_s, u"EMPVEN"_s};
    QSqlQuery q = db().exec(u"SELECT %1 FROM T_REC WHERE NRVEN = 5006 ORDER BY SEQTIT"_s.arg(colunas.join(u", "_s)));
    QStringList lidas;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < colunas.size(); ++i) {
            const QString &nome = colunas[i];
            if (nome == u"DTREG"_s || nome == u"VENTIT"_s || nome == u"DTSTA"_s)
                c << procedures::sql::dateTime(q.value(i)).toString(u"yyyy-MM-dd HH:mm"_s);
            else if (nome == u"VALTIT"_s || nome == u"VLDESC"_s || nome == u"JURDIA"_s || nome == u"MULVEN"_s ||
                     nome == u"CUSTAS"_s)
                c << Currency::fromVariant(q.value(i)).toInvariantString(2);
            else
                c << q.value(i).toString().trimmed();
        }
        lidas << c.join(u'|');
    }
    q.finish();
    const QString vendida = dia(3, "08:30").toString(u"yyyy-MM-dd HH:mm"_s);
    const QString status = dia(3, "08:45").toString(u"yyyy-MM-dd HH:mm"_s);
    const auto vence = [&](int dias) { return dia(3, "00:00").addDays(dias).toString(u"yyyy-MM-dd HH:mm"_s); };
    const QString linha = u"7|2|%1|30|341|500|%2|45.00|%3|0.00|0.00|A|CARLA|%4|VENDA COM CARTÃO|4|4321|0.00|||5006|"
                          "1.35||0|NULL|IN|1|2"_s;
    EXPECT_EQ(lidas, (QStringList{linha.arg(1).arg(vendida, vence(30), status),
                                  linha.arg(2).arg(vendida, vence(60), status)}));
    // The empty texts are empty texts, not missing values; so is the coupon
    // of an order that has none.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN IN (5002, 5006) AND EMTBOR = '' AND PROTESTOSN = '' "
                    "AND NOSSONUM = ''"_s),
              4);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 5002 AND NUMNF = ''"_s), 2);
}

VX_DB_TEST_SUITE(CardBillingTest);

} // namespace
} // namespace vx::test
