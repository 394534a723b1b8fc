/*
 * Reads, saves and deletes delivery routes and zones, normalising each description before it is
 * stored. A save tries an update when the record carries a key and otherwise inserts, and a zone's
 * chosen route is looked up before the zone is written. Deleting a route first counts the zones
 * that use it.
 */
#include "sales/orders/expedition/RotasEZonas.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace {

// No check precedes the save: a description left empty is stored empty.
QString descricao(const QString &texto, int tamanho)
{
    // Trimming comes first so outer spaces do not use up the length: "Zona Industrial" cut to 10
    // becomes "ZONA INDUS".
    return texto.trimmed().toUpper().left(tamanho);
}

} // namespace

std::optional<Rota> LerRota(Session &s, int codRota)
{
    QSqlQuery q = s.exec(u"SELECT codrota, descrota FROM t_rota WHERE codrota = ?"_s, {codRota});
    if (!q.next())
        return std::nullopt;
    return Rota{q.value(0).toInt(), q.value(1).toString().trimmed()};
}

std::optional<Zona> LerZona(Session &s, int codZona)
{
    QSqlQuery q = s.exec(u"SELECT codzona, codrota, desczona FROM t_zona WHERE codzona = ?"_s, {codZona});
    if (!q.next())
        return std::nullopt;
    return Zona{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed()};
}

int GravarRota(Session &s, const Rota &r)
{
    const QString d = descricao(r.descRota, TamanhoDaRota);
    // A key whose row is gone updates nothing and falls through to the insert, so the returned key
    // can differ from the one passed in.
    if (r.codRota > 0 && s.command(u"UPDATE t_rota SET descrota = ? WHERE codrota = ?"_s, {d, r.codRota}) == 1)
        return r.codRota;
    return s.scalar(u"INSERT INTO t_rota (descrota) VALUES (?) RETURNING codrota"_s, {d}).toInt();
}

int GravarZona(Session &s, const Zona &z)
{
    const QString d = descricao(z.descZona, TamanhoDaZona);
    // Route 0 skips the lookup and is stored as 0.
    if (z.codRota > 0 && !LerRota(s, z.codRota))
        throw Error(u"Rota %1 não cadastrada!"_s.arg(z.codRota));
    if (z.codZona > 0
        && s.command(u"UPDATE t_zona SET desczona = ?, codrota = ? WHERE codzona = ?"_s, {d, z.codRota, z.codZona}) == 1)
        return z.codZona;
    return s.scalar(u"INSERT INTO t_zona (codrota, desczona) VALUES (?, ?) RETURNING codzona"_s, {z.codRota, d}).toInt();
}

void ExcluirRota(Session &s, int codRota)
{
    // The throw below leaves before both the delete and the commit.
    Transaction tx(s);
    if (s.scalar(u"SELECT COUNT(*) FROM t_zona WHERE codrota = ?"_s, {codRota}).toInt() > 0)
        throw Error(u"Existem zonas nesta rota!"_s);
    s.command(u"DELETE FROM t_rota WHERE codrota = ?"_s, {codRota});
    tx.commit();
}

void ExcluirZona(Session &s, int codZona)
{
    s.command(u"DELETE FROM t_zona WHERE codzona = ?"_s, {codZona});
}

} // namespace vx::sales::expedicao
