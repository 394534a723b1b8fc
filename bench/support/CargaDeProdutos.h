#pragma once

#include "core/db/Session.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace vx::bench {

// A benchmark shop's catalogue loaded in one statement. On PostgreSQL each
// product's own triggers (a balance row per store, its row of the search
// table and that table's trigram index) cost a function call and a few
// statements per row, which at a million products kept the seed running for
// many minutes; here they are held off while the products go in, and their
// work is done after, once for all the products: the balances in one
// statement, the search table filled as the schema fills it when its
// trigger is missing (which puts the trigger back), its indexes built whole.
// On SQLite the triggers run as they do for any writer (they cost little
// there), and `concluir` sets the balances the triggers wrote.
// The products may go in by several statements, in several transactions,
// between the two; the triggers stay off until `concluir`.
class CargaDeProdutos
{
public:
    explicit CargaDeProdutos(Session &s) : m_s(s), m_pg(s.dialect().isPostgreSQL())
    {
        if (!m_pg)
            return;
        m_s.command(QStringLiteral("ALTER TABLE T_ITENS DISABLE TRIGGER TG_INSERT_ITENS"));
        m_s.command(QStringLiteral("DROP TRIGGER IF EXISTS tg_itens_busca ON t_itens"));
        m_s.command(QStringLiteral("DROP INDEX IF EXISTS ix_t_itens_busca_trgm"));
        m_s.command(QStringLiteral("DROP INDEX IF EXISTS ix_t_itens_busca_ordem"));
    }
    CargaDeProdutos(const CargaDeProdutos &) = delete;
    CargaDeProdutos &operator=(const CargaDeProdutos &) = delete;

    // After the products went in: every product gets its balance row in
    // every store of T_EMP, as the product trigger writes it (a zero
    // balance, no change stamp), or, with `saldo` (an SQL expression over
    // the product's CDITEM), with that balance, stamped as a change from
    // outside stamps it.
    void concluir(const QString &saldo = {})
    {
        if (!m_pg) {
            if (!saldo.isEmpty())
                m_s.command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = %1").arg(saldo));
            return;
        }
        // The balance stamp's trigger would call its function for every
        // row to write the same stamp the statement writes.
        m_s.command(QStringLiteral("ALTER TABLE T_SALDOIT DISABLE TRIGGER tgsaldoit"));
        m_s.command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO, DTALTSLD) SELECT e.CDEMP, "
                                   "i.CDITEM, 1, %1, %2 FROM (SELECT CDITEM FROM T_ITENS) i CROSS JOIN T_EMP e "
                                   "WHERE NOT EXISTS (SELECT 1 FROM T_SALDOIT s WHERE s.CDITEM = i.CDITEM AND "
                                   "s.CDEMP = e.CDEMP)")
                        .arg(saldo.isEmpty() ? QStringLiteral("0") : saldo,
                             saldo.isEmpty() ? QStringLiteral("NULL") : m_s.dialect().now()));
        m_s.command(QStringLiteral("ALTER TABLE T_SALDOIT ENABLE TRIGGER tgsaldoit"));
        m_s.command(QStringLiteral("ALTER TABLE T_ITENS ENABLE TRIGGER TG_INSERT_ITENS"));
        for (const QString &sql : CriarBuscaDeProdutos(m_s.dialect()))
            m_s.command(sql);
    }

private:
    Session &m_s;
    bool m_pg;
};

// A SQLite page cache of 256 MiB for the seed (SQLite's own is 2 MiB) and
// the connection's own back after: with the default, a slice of a
// million-row load spilled its pages to the log and read them back from
// there, each read a search of the log. Nothing on PostgreSQL.
class CacheDaCarga
{
public:
    explicit CacheDaCarga(Session &s) : m_s(s)
    {
        if (!m_s.dialect().isSQLite())
            return;
        m_antes = m_s.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
        m_s.command(QStringLiteral("PRAGMA cache_size = -262144"));
    }
    ~CacheDaCarga()
    {
        if (!m_antes)
            return;
        try {
            m_s.command(QStringLiteral("PRAGMA cache_size = %1").arg(m_antes));
        } catch (const std::exception &) {
            // A session that failed keeps the larger cache; the seed's own
            // error is what the run reports.
        }
    }
    CacheDaCarga(const CacheDaCarga &) = delete;
    CacheDaCarga &operator=(const CacheDaCarga &) = delete;

private:
    Session &m_s;
    qint64 m_antes = 0;
};

} // namespace vx::bench
