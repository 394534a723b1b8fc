/*
 * Reads and writes the codes and descriptions that suppliers use for one product, kept in t_itfor.
 * SalvarVinculos() starts from what CarregarVinculos() returns and keeps that copy in step with
 * its own writes, so each row of the incoming list is matched against the current content of the
 * table. A link is matched by supplier code plus supplier company, within the one product of the
 * call.
 */
#include "stock/purchasing/ItensDoFornecedor.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

namespace vx::stock {

// The LEFT JOIN keeps a link whose supplier is not in T_FOR; its name then comes back empty. The
// order by autocod matters to SalvarVinculos(), which takes the first match.
QList<VinculoDoFornecedor> CarregarVinculos(Session &s, int cditem, int empitem)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT l.autocod, l.cdemp, l.cdfor, l.empfor, f.DEFOR, l.cditfor, l.deitfor FROM "
                                        "t_itfor l LEFT JOIN T_FOR f ON f.CDFOR = l.cdfor AND f.CDEMP = l.empfor WHERE "
                                        "l.cditem = ? AND l.empitem = ? ORDER BY l.autocod"),
                         {cditem, empitem});
    QList<VinculoDoFornecedor> out;
    while (q.next())
        out << VinculoDoFornecedor{q.value(0).toInt(),    q.value(1).toInt(),    q.value(2).toInt(),
                                   q.value(3).toInt(),    q.value(4).toString(), q.value(5).toString(),
                                   q.value(6).toString()};
    return out;
}

std::optional<std::pair<QString, int>> FornecedorDoVinculo(Session &s, int cdfor, int empresa)
{
    // An unknown code gives nullopt, which a caller can tell from a supplier registered with a
    // blank name.
    QSqlQuery q = s.exec(QStringLiteral("SELECT DEFOR, CDEMP FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"), {cdfor, empresa});
    if (!q.next())
        return std::nullopt;
    return std::pair{q.value(0).toString().trimmed(), q.value(1).toInt()};
}

void SalvarVinculos(Session &s, int cditem, int empitem, QList<VinculoDoFornecedor> &lista, int empresaLogada)
{
    Transaction tx(s);
    // What the table holds as the list is written: a supplier given twice
    // in the list finds the link its first row inserted, so the product
    // keeps one link per supplier.
    QList<VinculoDoFornecedor> gravados = CarregarVinculos(s, cditem, empitem);
    for (VinculoDoFornecedor &v : lista) {
        // Both checks throw inside the loop, before the commit at the end, so one bad row refuses
        // the whole list.
        if (v.cdfor <= 0)
            throw Error(QStringLiteral("Campo Código do Fornecedor Obrigatório"));
        if (v.cditfor.trimmed().isEmpty())
            throw Error(QStringLiteral("Campo Código do Produto Obrigatório"));
        // Points into gravados, so it must not be used after the append at the end of the loop.
        VinculoDoFornecedor *achado = nullptr;
        for (VinculoDoFornecedor &g : gravados)
            if (!achado && g.cdfor == v.cdfor && g.empfor == v.empfor)
                achado = &g;
        if (achado) {
            v.autocod = achado->autocod;
            // A link recorded by another company is not written; the row only takes over its key
            // and recording company.
            if (achado->cdemp == empresaLogada &&
                (achado->deitfor.trimmed() != v.deitfor.trimmed() || achado->cditfor != v.cditfor)) {
                s.command(QStringLiteral("UPDATE t_itfor SET cditfor = ?, deitfor = ?, cdemp = ? WHERE autocod = ?"),
                          {v.cditfor.left(15), v.deitfor.trimmed().left(60), empresaLogada, achado->autocod});
                v.cdemp = empresaLogada;
                // Keeps the copy equal to the table, so a later row for the same supplier is
                // compared with the new values.
                achado->cditfor = v.cditfor.left(15);
                achado->deitfor = v.deitfor.trimmed().left(60);
            } else {
                v.cdemp = achado->cdemp;
            }
            continue;
        }
        const QVariant chave =
            s.scalar(QStringLiteral("INSERT INTO t_itfor (cdfor, empfor, cditem, empitem, cditfor, deitfor, cdemp) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING autocod"),
                     {v.cdfor, v.empfor, cditem, empitem, v.cditfor.left(15), v.deitfor.left(60), empresaLogada});
        v.autocod = chave.toInt();
        v.cdemp = empresaLogada;
        // The copy holds the texts as cut for the table: an 18-character code is kept as its first
        // 15.
        VinculoDoFornecedor gravado = v;
        gravado.cditfor = v.cditfor.left(15);
        gravado.deitfor = v.deitfor.left(60);
        gravados << gravado;
    }
    tx.commit();
}

} // namespace vx::stock
