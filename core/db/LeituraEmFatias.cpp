#include "core/db/LeituraEmFatias.h"

#include "core/db/ControleDasLeituras.h"
#include "core/db/InterrupcaoDaConsulta.h"
#include "core/db/Session.h"
#include "core/db/SqliteHandle.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace vx {

namespace {

// A DbError of the query's own failure, when its rows stopped on one: a
// slice cut short must not pass for a whole one.
void ConferirFim(const QSqlQuery &q, const QString &sql)
{
    const QSqlError e = q.lastError();
    if (e.isValid())
        throw DbError(u"Falha ao ler o resultado: %1"_s.arg(e.text().trimmed()),
                      e.text().trimmed() + u"\nSQL: "_s + sql, e.nativeErrorCode());
}

// SQLite asks this every thousand steps of a slice's statement; a true
// answer stops the statement as interrupted.
int PararAFatia(void *controle)
{
    return static_cast<const ControleDasLeituras *>(controle)->pararJa.load(std::memory_order_relaxed) ? 1 : 0;
}

void LerFatia(const TVendrixDbConnectionInfo &info, int n, const FatiaDaLeitura &fatia,
              const LeituraEmFatias::Leitor &ler, ControleDasLeituras &controle)
{
    Session sessao(info);
    sessao.open();
    // The slices only read: a statement that would write fails instead.
    sessao.command(u"PRAGMA query_only = 1"_s);
    if (sqlite3 *db = sqliteHandleOf(sessao.database()))
        sqlite3_progress_handler(db, 1000, &PararAFatia, &controle);
    InterrupcaoDaConsulta parada(sessao);
    const ParadaPublicada publicada(controle, size_t(n), parada);
    if (!publicada.publicada())
        return;
    QSqlQuery q = sessao.exec(fatia.sql, fatia.valores);
    while (q.next())
        ler(n, q);
    ConferirFim(q, fatia.sql);
}

// Tells, on the caller's thread, whether the caller's connection was
// interrupted while it waits for the slices. SQLite keeps the request only
// while a statement of the connection is running (a new statement on an
// idle connection clears it), and this version has no call to ask for it:
// an open statement keeps the request, and a one-row probe then fails
// with SQLITE_INTERRUPT.
class SondaDeInterrupcao
{
public:
    explicit SondaDeInterrupcao(sqlite3 *db)
    {
        // SQLite's parser stops on a pending request too, and leaves it
        // pending: that is a cancel already.
        const int aberta = sqlite3_prepare_v2(db, "SELECT 1 UNION ALL SELECT 2", -1, &m_aberta, nullptr);
        const int sonda = aberta == SQLITE_OK ? sqlite3_prepare_v2(db, "SELECT 1", -1, &m_sonda, nullptr) : aberta;
        m_jaInterrompida = aberta == SQLITE_INTERRUPT || sonda == SQLITE_INTERRUPT;
        if (aberta != SQLITE_OK || sonda != SQLITE_OK)
            return;
        // Stepped once, and not to its end: it stays running. A request
        // still pending on the connection (another of its statements was
        // running when it came) stops this step: that is a cancel too.
        const int rc = sqlite3_step(m_aberta);
        m_pronta = rc == SQLITE_ROW;
        m_jaInterrompida = m_jaInterrompida || rc == SQLITE_INTERRUPT;
    }
    ~SondaDeInterrupcao()
    {
        sqlite3_finalize(m_sonda);
        sqlite3_finalize(m_aberta);
    }
    SondaDeInterrupcao(const SondaDeInterrupcao &) = delete;
    SondaDeInterrupcao &operator=(const SondaDeInterrupcao &) = delete;

    // True when the caller's statement would now fail as interrupted; a
    // request that came before the probe was set up is missed (the report's
    // "Cancelar" repeats it until the work ends).
    bool interrompida()
    {
        if (m_jaInterrompida)
            return true;
        if (!m_pronta)
            return false;
        const int rc = sqlite3_step(m_sonda);
        sqlite3_reset(m_sonda);
        return rc == SQLITE_INTERRUPT;
    }

private:
    sqlite3_stmt *m_aberta = nullptr;
    sqlite3_stmt *m_sonda = nullptr;
    bool m_pronta = false;
    bool m_jaInterrompida = false;
};

} // namespace

LeituraEmFatias::LeituraEmFatias(Session &sessao, int quantas) : m_sessao(sessao)
{
    if (quantas <= 0)
        quantas = FatiasDaMaquina();
    if (quantas <= 1 || !sessao.dialect().isSQLite())
        return;
    sessao.open();
    sqlite3 *db = sqliteHandleOf(sessao.database());
    if (!db)
        return;
    // A database in memory (or a temporary one) has no file another
    // connection could open.
    const char *arquivo = sqlite3_db_filename(db, "main");
    if (!arquivo || !*arquivo)
        return;
    // The other connections would not see what the caller has not committed.
    if (sessao.transactionDepth() > 0 || !sqlite3_get_autocommit(db))
        return;
    m_fatias = quantas;
}

int LeituraEmFatias::FatiasDaMaquina()
{
    const int nucleos = int(std::thread::hardware_concurrency());
    return std::clamp(nucleos - 1, 1, 6);
}

QList<qint64> LeituraEmFatias::Limites(qint64 primeira, qint64 ultima, int fatias)
{
    QList<qint64> limites;
    if (fatias < 2 || ultima < primeira)
        return limites;
    const qint64 passo = (ultima - primeira + 1) / fatias;
    if (passo < 1)
        return limites;
    for (int n = 1; n < fatias; ++n)
        limites << primeira + passo * n;
    return limites;
}

void LeituraEmFatias::executarSozinha(const QList<FatiaDaLeitura> &fatias, const Leitor &ler)
{
    for (int n = 0; n < fatias.size(); ++n) {
        QSqlQuery q = m_sessao.exec(fatias[n].sql, fatias[n].valores);
        while (q.next())
            ler(n, q);
        ConferirFim(q, fatias[n].sql);
    }
}

void LeituraEmFatias::executar(const QList<FatiaDaLeitura> &fatias, const Leitor &ler)
{
    if (m_fatias <= 1 || fatias.size() <= 1) {
        executarSozinha(fatias, ler);
        return;
    }
    ControleDasLeituras controle(size_t(fatias.size()));
    const TVendrixDbConnectionInfo info = m_sessao.info();
    // Set up before the slices start: an interruption from then on is seen.
    SondaDeInterrupcao sonda(sqliteHandleOf(m_sessao.database()));
    {
        std::vector<std::jthread> threads;
        threads.reserve(size_t(fatias.size()));
        for (int n = 0; n < fatias.size(); ++n)
            threads.emplace_back([&, n] { controle.ler([&] { LerFatia(info, n, fatias[n], ler, controle); }); });
        std::unique_lock l(controle.trava);
        while (controle.terminadas < fatias.size()) {
            if (controle.fim.wait_for(l, std::chrono::milliseconds(20)) == std::cv_status::timeout
                && !controle.parar) {
                l.unlock();
                const bool interrompida = sonda.interrompida();
                l.lock();
                if (interrompida) {
                    if (!controle.falha)
                        controle.falha = std::make_exception_ptr(
                            DbError(u"Falha ao executar: interrupted"_s, u"interrupted"_s, u"9"_s));
                    controle.pararTodas();
                }
            }
        }
    } // every thread joined
    if (controle.falha)
        std::rethrow_exception(controle.falha);
}

QList<QList<QVariantList>> LeituraEmFatias::linhas(const QList<FatiaDaLeitura> &fatias)
{
    // One list per slice, each written by its slice's thread alone.
    std::vector<QList<QVariantList>> porFatia(size_t(fatias.size()));
    executar(fatias, [&porFatia](int n, const QSqlQuery &q) {
        QVariantList linha;
        const int colunas = q.record().count();
        linha.reserve(colunas);
        for (int i = 0; i < colunas; ++i)
            linha << q.value(i);
        porFatia[size_t(n)] << std::move(linha);
    });
    return QList<QList<QVariantList>>(porFatia.begin(), porFatia.end());
}

} // namespace vx
