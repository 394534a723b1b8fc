/*
 * Runs a batch of writes under a savepoint and, when an Error stops it, throws one whose message
 * fits the cause. The caller's filter is asked first, engine trouble then ends with the general
 * message, and the remaining refusals lead to the single steps, which end in a throw whatever
 * their outcome.
 */
#include "stock/inventory/RecusaNomeada.h"

#include "core/db/Session.h"

namespace vx::stock {

bool FalhaDoMotor(const Error &e)
{
    const auto *db = dynamic_cast<const DbError *>(&e);
    if (!db)
        return true;
    const QString codigo = db->nativeCode();
    bool numero = false;
    const int sqlite = codigo.toInt(&numero);
    // An SQLite code carries its primary code in the low byte: 261 & 0xff is 5, which counts as
    // engine trouble. The length test leaves an all-digit SQLSTATE such as 40001 to the prefixes
    // below.
    if (numero && codigo.size() < 5) {
        const int primario = sqlite & 0xff;
        return primario == 5 || primario == 6 || primario == 7 || primario == 10 || primario == 13;
    }
    return codigo.isEmpty() || codigo.startsWith(u"08") || codigo.startsWith(u"40") || codigo.startsWith(u"53") ||
           codigo.startsWith(u"57");
}

QString TextoDoMotor(const Error &e)
{
    return (e.message() + u' ' + e.detail()).trimmed();
}

void GravarNomeandoARecusa(Session &s, const std::function<void(Transaction &)> &lote,
                           const QList<PassoNomeado> &passos, const QString &geral,
                           const std::function<bool(const Error &)> &repassar)
{
    QString motivo;
    try {
        Transaction ponto(s);
        lote(ponto);
        // The batch may already have released the savepoint through its guard.
        if (ponto.isActive())
            ponto.commit();
        return;
    } catch (const Error &e) {
        if (repassar && repassar(e))
            throw;
        if (FalhaDoMotor(e))
            throw Error(geral, TextoDoMotor(e));
        motivo = TextoDoMotor(e);
    }
    for (const PassoNomeado &p : passos) {
        try {
            p.gravar();
        } catch (const Error &e) {
            if (repassar && repassar(e))
                throw;
            throw Error(FalhaDoMotor(e) ? geral : p.falha, TextoDoMotor(e));
        }
    }
    // Refused once and taken the second time: nothing is named, and the
    // writes are not kept all the same.
    throw Error(geral, motivo);
}

} // namespace vx::stock
