#pragma once

#include "core/util/QtForward.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace vx {

class Session;

// One statement of a read cut in slices, with its values.
struct FatiaDaLeitura
{
    QString sql;
    QVariantList valores;
};

// Reads one SQLite database with several statements at once, each on a
// read-only connection and a thread of its own: in WAL mode readers of one
// file run side by side, so a report over a long history can cut its lines
// in slices, one per core, and merge what the slices give back.
//
// A database that other connections cannot read as the caller sees it is
// read by the caller's own session, one statement after the other: a
// PostgreSQL one (its server plans its own parallel reads), one in memory,
// or one in which the caller has a transaction open (its uncommitted
// writes are seen by it alone).
//
// Interrupting the caller's session (InterrupcaoDaConsulta, as a report's
// "Cancelar" does) while the slices run stops every slice; the run then
// fails as the caller's own statement would.
class LeituraEmFatias
{
public:
    // `quantas`: how many slices to cut at most; 0 takes FatiasDaMaquina().
    explicit LeituraEmFatias(Session &sessao, int quantas = 0);

    // How many slices the caller should cut: 1 when the session must read
    // alone (see above).
    int fatias() const { return m_fatias; }

    // One slice per core but one (left to the rest of the program), six at
    // most: beyond that the slices wait on memory more than they gain.
    static int FatiasDaMaquina();

    // Where each range but the first starts when the keys from `primeira`
    // to `ultima` are cut in `fatias` ranges of one width: none when the
    // keys are fewer than the ranges.
    static QList<qint64> Limites(qint64 primeira, qint64 ultima, int fatias);

    // Runs the statements (one per slice) and gives each row to `ler` with
    // the slice's index, on that slice's own thread: `ler` must keep what
    // each slice reads apart (indexed by slice) or guard what they share.
    // A slice that fails fails the whole run with its own DbError, once
    // every slice has stopped.
    using Leitor = std::function<void(int fatia, const QSqlQuery &linha)>;
    void executar(const QList<FatiaDaLeitura> &fatias, const Leitor &ler);

    // The rows of every slice as lists of values, in the slices' order.
    QList<QList<QVariantList>> linhas(const QList<FatiaDaLeitura> &fatias);

private:
    void executarSozinha(const QList<FatiaDaLeitura> &fatias, const Leitor &ler);

    Session &m_sessao;
    int m_fatias = 1;
};

} // namespace vx
