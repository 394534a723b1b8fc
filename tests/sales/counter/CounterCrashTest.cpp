/*
 * Proves that a counter sale is stored whole or not at all, and that its numbers and stock stay
 * exact under parallel selling. The first test forks a process that sells in a loop, kills it at a
 * random moment, then inspects the tables and restores the interrupted sale from its items file.
 * The second lets eight threads sell at once on sessions of their own. Both build identical sales
 * with montar() and judge the tables with incompletas() and saldosErrados(), which depend on that
 * sameness.
 */
#include "core/dm/GravacaoDaVenda.h"
#include "core/util/Error.h"
#include "sales/counter/ArquivoDeItens.h"
#include "sales/counter/ConsultasDoPdv.h"
#include "sales/counter/GravacaoDoPdv.h"
#include "sales/counter/VendaDoPdv.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"
#include "tests/support/EsperaNaTela.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// Sets the lines of each sale and also the row counts that incompletas() expects, so the two
// cannot drift apart.
constexpr int Linhas = 5;

// Counter sales of five lines (products 101…105, quantity 1 + i % 3 at
// 2,00, paid in cash on register 7) written by processes that die or by
// terminals that sell at once.
class CounterCrashTest : public ProxiedSaleTest
{
protected:
    // Takes the offset from FirstProduct, not the product code. It reads no database, so the
    // restore can use it as its product source.
    static ProdutoDaLinha produto(int i)
    {
        ProdutoDaLinha p;
        p.cditem = FirstProduct + i;
        p.empitem = 1;
        p.deitem = u"PRODUTO %1"_s.arg(i);
        p.undven = u"UN"_s;
        p.preco = Currency::fromInt(2);
        p.codcst = u"000"_s;
        return p;
    }
    static void montar(VendaDoPdv &v)
    {
        // The items come before the payment, which takes totalAPagar() at that moment. The
        // quantities 1, 2, 3, 1 and 2 make 9 units, so 18,00 is paid.
        for (int i = 0; i < Linhas; ++i)
            v.AdicionarItem(produto(i), Currency::fromInt(2), quantityOf(i), 3, 1);
        v.cabecalho().CDFPG_V = 8;
        v.PreencherCabecalhoVenda(5, 1, 1, 3, u"CAIXA1"_s, {});
        v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
    }
    // With ficha set, the sales also draw the ticket numbers that the parallel test checks. The
    // time is read from the test clock on each call.
    ContextoDaGravacao contexto(bool ficha = false) const
    {
        ContextoDaGravacao c;
        c.empresa.CDEMP = 1;
        c.empresa.PDVMODOFICHA = ficha;
        c.vendedor = {3, u"V"_s, Currency::fromInt(5), false};
        c.CODDIN = 1;
        c.caixa = 7;
        c.usuarioDoCaixa = c.usuario = u"CAIXA1"_s;
        c.agora = m_clock.now();
        return c;
    }
    // On PostgreSQL the killed terminal's server process may still be running
    // the statements and the COMMIT it had sent: the checks wait until it is
    // gone, or they would read the tables halfway through its commit.
    static QString arquivoDoProcesso(const QString &pasta) { return pasta + u"/backend.pid"_s; }
    // Must run before the first sale: once the terminal is killed, nobody else can tell which
    // server process was its own.
    void anotarProcessoDoServidor(Session &s, const QString &pasta) const
    {
        if (!isPostgres())
            return;
        QFile f(arquivoDoProcesso(pasta));
        if (f.open(QIODevice::WriteOnly))
            f.write(s.scalar(u"SELECT pg_backend_pid()"_s).toString().toUtf8());
    }
    void esperarOProcessoDoServidor(const QString &pasta)
    {
        QFile f(arquivoDoProcesso(pasta));
        // No file means no server process to wait for, as on SQLite, where none is noted.
        if (!f.open(QIODevice::ReadOnly))
            return;
        const qint64 pid = f.readAll().toLongLong();
        f.close();
        f.remove();
        EXPECT_TRUE(EsperarAte([&] {
            return countOf(u"SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"_s, {pid}) == 0;
        })) << "the killed terminal's server process " << pid << " is still running";
    }
    // Sales that are not whole: a header without its lines, stock or
    // payment, or rows without a header.
    qint64 incompletas()
    {
        // Adds up four counts, so one broken sale may count more than once and zero is the value
        // that matters. The first finds headers without exactly five items, five stock requests,
        // one payment and status 'E'; the other three find items, payments and stock movements
        // whose header is gone.
        return countOf(u"SELECT COUNT(*) FROM T_VENDAS V WHERE (SELECT COUNT(*) FROM T_ITSVEN I WHERE I.NRVEN_IV = "
                       "V.NRVEN_V) <> ? OR (SELECT COUNT(*) FROM T_ITSRQV R WHERE R.NRVEN_V = V.NRVEN_V) <> ? OR "
                       "(SELECT COUNT(*) FROM T_PGCAIXA P WHERE P.NRVEN = V.NRVEN_V) <> 1 OR V.STATUS_V <> 'E'"_s,
                       {Linhas, Linhas})
               + countOf(u"SELECT COUNT(*) FROM T_ITSVEN I WHERE NOT EXISTS (SELECT 1 FROM T_VENDAS V WHERE "
                         "V.NRVEN_V = I.NRVEN_IV)"_s)
               + countOf(u"SELECT COUNT(*) FROM T_PGCAIXA P WHERE NOT EXISTS (SELECT 1 FROM T_VENDAS V WHERE "
                         "V.NRVEN_V = P.NRVEN)"_s)
               + countOf(u"SELECT COUNT(*) FROM T_MOVEST M WHERE M.ESPECIE = 'V' AND NOT EXISTS (SELECT 1 FROM "
                         "T_VENDAS V WHERE V.NRVEN_V = M.NUMDOC)"_s);
    }
    // Works because each product starts at 1000 and each sale takes the same quantities. After 4
    // sales, product 102 (quantity 2) must stand at 1000 - 8 = 992. Each product that differs adds
    // 1.
    qint64 saldosErrados()
    {
        const qint64 vendas = countOf(u"SELECT COUNT(*) FROM T_VENDAS"_s);
        qint64 errados = 0;
        for (int i = 0; i < Linhas; ++i)
            errados += balance(1, FirstProduct + i) != Currency::fromInt(1000) - quantityOf(i) * Currency::fromInt(vendas);
        return errados;
    }
};

TEST_P(CounterCrashTest, AProcessKilledAnywhereInTheSaveLeavesEachSaleWholeOrAbsentAndRestoresOnlyTheUnsaved)
{
    const int rodadas = 12;
    int restauradas = 0, jaGravadas = 0;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        SCOPED_TRACE(rodada);
        QTemporaryDir pasta;
        const pid_t filho = fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            // The terminal: sells until it is killed; only _exit, nothing of the parent's state runs.
            try {
                // The child opens its own session after the fork; the parent's connection must not
                // be used by two processes.
                std::unique_ptr<Session> s = openSession();
                anotarProcessoDoServidor(*s, pasta.path());
                ArquivoDeItens arquivo(pasta.path());
                for (;;) {
                    VendaDoPdv v;
                    montar(v);
                    // The items file is written before the save starts, so a kill during the save
                    // leaves something to restore. The save gets the same file and a new id, and
                    // it is by the id in the file that the next opening asks whether the sale was
                    // stored.
                    arquivo.Reescrever(v);
                    GravarVendaDoPdv(*s, v, contexto(), &arquivo, NovoIdDeVenda(), m_clock);
                }
            } catch (...) {
                // A distinct status shows the parent that the terminal failed by itself and was
                // not killed.
                _exit(3);
            }
            _exit(0);
        }
        // The kill lands somewhere in the selling, however long the terminal
        // took to connect: its first sale's items file tells it is selling.
        int estado = 0;
        // Remembers that the child was already reaped. waitpid can collect a child once, and after
        // that its pid must not be waited for or killed again.
        bool parou = false;
        const bool vendendo = EsperarAte([&] {
            parou = parou || ::waitpid(filho, &estado, WNOHANG) == filho;
            return parou || ArquivoDeItens(pasta.path()).existe();
        });
        if (!parou) {
            // Waits 20 to 419 ms, so that over the rounds the kills fall at different points of
            // the save and between sales.
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + QRandomGenerator::global()->bounded(400)));
            ::kill(filho, SIGKILL);
            ::waitpid(filho, &estado, 0);
        }
        ASSERT_TRUE(vendendo) << "the terminal had not begun a sale " << EsperaMaximaMs / 1000 << " s after it started";
        ASSERT_TRUE(WIFSIGNALED(estado)) << "the terminal stopped by itself: " << WEXITSTATUS(estado);
        // Must come before the counts below, which would otherwise race with a commit still under
        // way on the server.
        esperarOProcessoDoServidor(pasta.path());

        EXPECT_EQ(incompletas(), 0);
        EXPECT_EQ(saldosErrados(), 0);
        // The next opening: a sale that reached the database is not rung up again.
        ArquivoDeItens arquivo(pasta.path());
        // Without an items file there is no sale to restore, so the round adds to neither counter
        // and the two may total less than 12.
        if (!arquivo.existe())
            continue;
        ConsultasDoPdv consultas(db(), 1, m_clock.now());
        VendaDoPdv v;
        FonteDaRestauracao fonte;
        // The restore asks by product code while produto() takes an offset: code 103 becomes
        // produto(2).
        fonte.produto = [](int c) { return std::optional<ProdutoDaLinha>(produto(c - FirstProduct)); };
        fonte.vendaGravada = [&](const QString &id) { return consultas.VendaGravada(id); };
        const QString id = arquivo.IdDaVenda();
        // The database is asked before the restore, so the expected result does not come from the
        // code under test. An empty id counts as not saved.
        const bool gravada = !id.isEmpty() && consultas.VendaGravada(id);
        const ResultadoDaRestauracao r = ExtrairItens(arquivo, v, fonte);
        if (gravada) {
            ++jaGravadas;
            EXPECT_EQ(r, ResultadoDaRestauracao::JaGravada);
            EXPECT_FALSE(v.temItens());
        } else {
            ++restauradas;
            EXPECT_EQ(r, ResultadoDaRestauracao::Restaurada);
            EXPECT_EQ(v.itens().quantidade(), Linhas);
        }
    }
    std::cout << "[ crashes ] " << rodadas << " kills, " << countOf(u"SELECT COUNT(*) FROM T_VENDAS"_s)
              << " sales saved, " << restauradas << " restored, " << jaGravadas << " found saved\n";
    // If each kill had come before the first commit, the checks above would have passed on empty
    // tables.
    EXPECT_GT(countOf(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
}

TEST_P(CounterCrashTest, EightTerminalsSellingAtOnceKeepNumbersTicketsAndStockExact)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite";
    constexpr int terminais = 8, vendasPorTerminal = 6;
    // Guards the three lists. It is taken after the save has returned, so the saves themselves
    // still overlap.
    std::mutex mutex;
    QList<qint64> numeros, fichas;
    QStringList erros;
    auto terminal = [&] {
        try {
            std::unique_ptr<Session> s = openSession();
            for (int i = 0; i < vendasPorTerminal; ++i) {
                VendaDoPdv v;
                montar(v);
                const VendaGravada g = GravarVendaDoPdv(*s, v, contexto(true), nullptr, NovoIdDeVenda(), m_clock);
                std::lock_guard lock(mutex);
                numeros << g.nrven;
                fichas << g.ficha;
            }
        } catch (const Error &e) {
            // An exception that left the thread function would end the whole process, so the error
            // is kept as text and reported after the join.
            std::lock_guard lock(mutex);
            erros << e.message();
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < terminais; ++i)
        threads.emplace_back(terminal);
    for (std::thread &t : threads)
        t.join();
    ASSERT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    ASSERT_EQ(numeros.size(), terminais * vendasPorTerminal);
    // Sale numbers must be unique but may have gaps; the tickets below must have none.
    EXPECT_EQ(QSet<qint64>(numeros.cbegin(), numeros.cend()).size(), numeros.size()) << "a number given twice";
    QList<qint64> ordenadas = fichas;
    // The threads finish in no fixed order, so the tickets are sorted before they are compared
    // with 1 to 48.
    std::sort(ordenadas.begin(), ordenadas.end());
    QList<qint64> esperadas;
    for (int i = 1; i <= terminais * vendasPorTerminal; ++i)
        esperadas << i;
    EXPECT_EQ(ordenadas, esperadas) << "the day's tickets run 1, 2, 3… without gaps or repeats";
    EXPECT_EQ(incompletas(), 0);
    // After 48 sales, product 103 (quantity 3) must stand at 1000 - 144 = 856.
    EXPECT_EQ(saldosErrados(), 0);
}

VX_DB_TEST_SUITE(CounterCrashTest);

} // namespace
} // namespace vx::test
