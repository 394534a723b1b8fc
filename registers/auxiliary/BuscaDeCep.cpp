/*
 * Builds one SELECT from the filled filters, joined by AND, and returns one page of it. Conditions
 * and bound values are appended in step, because the "?" marks are matched by position.
 */
#include "registers/auxiliary/BuscaDeCep.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/migration/BuscaDeCeps.h"
#include "core/migration/BuscaPorTrigramas.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

QList<CepEncontrado> BuscarCeps(Session &s, const FiltroDeCep &filtro, int pagina, int porPagina)
{
    const Dialect &d = s.dialect();
    QStringList onde;
    QVariantList valores;
    const std::pair<QString, QString> campos[] = {
        {u"ENDERECO"_s, filtro.logradouro}, {u"BAIRRO"_s, filtro.bairro}, {u"CIDADE"_s, filtro.cidade}};
    for (const auto &[coluna, texto] : campos) {
        const QString t = texto.trimmed();
        if (t.isEmpty())
            continue;
        // On SQLite the trigram table narrows the rows first; on PostgreSQL
        // the planner takes the trigram index for the pattern itself.
        if (d.isSQLite() && t.size() >= 3) {
            onde << u"c.CODIGO IN (SELECT rowid FROM %1 WHERE %1 MATCH ?)"_s.arg(QLatin1StringView(TabelaDaBuscaDeCeps));
            valores << FraseDaBuscaPorTrigramas(coluna.toLower(), t);
        }
        // The typed text is escaped so that "%" and "_" in it are searched literally.
        onde << d.ciLike(u"c."_s + coluna, u"?"_s) + u" ESCAPE '\\'"_s;
        valores << u"%"_s + EscaparLike(t) + u"%"_s;
    }
    // CODIGO closes the ordering so that rows with equal street, district and city don't move
    // between pages. Pages count from 0: page 2 with 50 rows skips 100. A negative page becomes 0
    // and a page size below 1 becomes 1.
    const QString sql = u"SELECT c.CODIGO, c.CEP, c.ENDERECO, c.COMPLEMENTO, c.BAIRRO, c.CIDADE, c.UF FROM T_CEP c%1 "
                        "ORDER BY c.ENDERECO, c.BAIRRO, c.CIDADE, c.CODIGO"_s
                            .arg(onde.isEmpty() ? QString() : u" WHERE "_s + onde.join(u" AND "_s))
                        + d.limit(qMax(1, porPagina), qMax(0, pagina) * qMax(1, porPagina));
    QList<CepEncontrado> l;
    QSqlQuery q = s.exec(sql, valores);
    while (q.next())
        l << CepEncontrado{q.value(0).toInt(),
                           q.value(1).toString().trimmed(),
                           q.value(2).toString().trimmed(),
                           q.value(3).toString().trimmed(),
                           q.value(4).toString().trimmed(),
                           q.value(5).toString().trimmed(),
                           q.value(6).toString().trimmed()};
    return l;
}

} // namespace vx::registers
