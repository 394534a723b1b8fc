/*
 * Streams one statement's rows through a single interface over two engines. The constructor opens
 * the session and either declares a PostgreSQL cursor or executes a forward-only query; an empty
 * m_cursor marks the second path from then on. proxima() must return true before valor() has a row
 * to read. On PostgreSQL it fetches lots as they run out, and m_fim records that the cursor is
 * already closed.
 */
#include "core/db/LeituraEmFluxo.h"

#include "core/db/Session.h"
#include "core/db/SqliteStatements.h"

#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

namespace vx {

namespace {
// Shared by the whole process, so two readers open in one transaction never declare the same
// cursor name.
std::atomic_int proximoCursor{0};
}

LeituraEmFluxo::LeituraEmFluxo(Session &sessao, const QString &sql, const QVariantList &valores, int lote)
    : m_sessao(sessao), m_lote(qMax(1, lote))
{
    sessao.open();
    if (sessao.dialect().engine() == Dialect::Engine::PostgreSQL) {
        // A cursor declared without HOLD exists only inside a transaction; one the caller already
        // has open is used as it is.
        if (sessao.transactionDepth() == 0)
            m_transacao = std::make_unique<Transaction>(sessao);
        m_cursor = QStringLiteral("vx_fluxo_%1").arg(++proximoCursor);
        sessao.command(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR %2").arg(m_cursor, sql), valores);
        return;
    }
    m_consulta = sessao.newQuery();
    // Must come before exec(): it lets the driver discard rows already passed instead of keeping
    // them.
    m_consulta.setForwardOnly(true);
    const auto falha = [&](const char *passo) {
        throw DbError(QStringLiteral("Falha ao %1 comando no banco de dados: %2")
                          .arg(QString::fromLatin1(passo), m_consulta.lastError().text()),
                      m_consulta.lastError().text() + QStringLiteral("\nSQL: ") + sql,
                      m_consulta.lastError().nativeErrorCode());
    };
    if (!m_consulta.prepare(sql))
        falha("preparar");
    for (int i = 0; i < valores.size(); ++i)
        m_consulta.bindValue(i, sqliteBindable(valores.at(i)));
    if (!m_consulta.exec())
        falha("executar");
}

LeituraEmFluxo::~LeituraEmFluxo()
{
    if (m_cursor.isEmpty())
        return;
    m_consulta = QSqlQuery();
    try {
        // After m_fim the cursor is gone, and a second CLOSE would fail and abort the caller's
        // transaction.
        if (!m_fim && m_sessao.isOpen())
            m_sessao.command(QStringLiteral("CLOSE %1").arg(m_cursor));
    } catch (...) {
        // A transaction of the caller that already failed closes its cursors itself.
    }
    // A transaction of our own only read: its guard rolls it back.
}

QVariant LeituraEmFluxo::valor(const QString &coluna) const
{
    // The cache keeps its copy of each name, so a buffer it matches cannot
    // have been freed and reused by another text.
    for (const Coluna &c : std::as_const(m_colunas))
        if (c.nome.constData() == coluna.constData() && c.nome.size() == coluna.size())
            return m_consulta.value(c.indice);
    for (const Coluna &c : std::as_const(m_colunas))
        if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return m_consulta.value(c.indice);
    const QSqlRecord r = m_consulta.record();
    for (int i = 0; i < r.count(); ++i) {
        if (r.fieldName(i).compare(coluna, Qt::CaseInsensitive) == 0) {
            // Kept under the spelling asked for; of columns sharing a name, the first wins.
            m_colunas.append({coluna, i});
            return m_consulta.value(i);
        }
    }
    return {};
}

void LeituraEmFluxo::buscarLote()
{
    m_consulta = m_sessao.exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(m_lote).arg(m_cursor));
    m_noLote = 0;
}

bool LeituraEmFluxo::proxima()
{
    if (m_fim)
        return false;
    if (m_cursor.isEmpty()) {
        if (m_consulta.next())
            return true;
        m_fim = true;
        return false;
    }
    // With lots of 2000, 4500 rows end on the third fetch (500 < 2000), while 4000 rows need a
    // third, empty one.
    for (;;) {
        if (m_consulta.isActive() && m_consulta.next()) {
            ++m_noLote;
            return true;
        }
        // A lot shorter than asked for was the last one.
        if (m_consulta.isActive() && m_noLote < m_lote) {
            m_fim = true;
            m_consulta = QSqlQuery();
            m_sessao.command(QStringLiteral("CLOSE %1").arg(m_cursor));
            return false;
        }
        buscarLote();
    }
}

} // namespace vx
