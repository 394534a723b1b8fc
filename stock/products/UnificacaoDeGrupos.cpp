/*
 * Lists the product groups and the products of one group, and merges one group into another.
 * UnificarGrupos refuses bad codes before it opens the transaction, checks inside it that both
 * groups exist, repoints the four tables that hold the group code and then deletes the source row.
 * An error thrown on the way skips the commit.
 */
#include "stock/products/UnificacaoDeGrupos.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

QList<GrupoDeProdutos> GruposDeProdutos(Session &s)
{
    QSqlQuery q = s.exec(u"SELECT CDGRU, DEGRU FROM T_GRITENS ORDER BY DEGRU, CDGRU"_s);
    QList<GrupoDeProdutos> r;
    while (q.next())
        r << GrupoDeProdutos{q.value(0).toInt(), q.value(1).toString().trimmed()};
    return r;
}

QList<ProdutoDoGrupo> ProdutosDoGrupo(Session &s, int cdgru)
{
    QSqlQuery q = s.exec(u"SELECT CDITEM, DEITEM, MRCITEM FROM T_ITENS WHERE CDGRUIT = ? ORDER BY DEITEM, CDITEM"_s,
                         {cdgru});
    QList<ProdutoDoGrupo> r;
    while (q.next())
        r << ProdutoDoGrupo{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
    return r;
}

void UnificarGrupos(Session &s, int origem, int destino)
{
    if (origem <= 0 || destino <= 0)
        throw Error(u"Escolha o grupo de origem e o grupo de destino."_s);
    if (origem == destino)
        throw Error(u"O grupo de destino não pode ser o mesmo de origem!"_s);
    Transaction tx(s);
    // A missing destination would otherwise receive the products under a code with no group row,
    // so both codes are checked before the first update.
    for (const int g : {origem, destino})
        if (!s.scalar(u"SELECT COUNT(*) FROM T_GRITENS WHERE CDGRU = ?"_s, {g}).toInt())
            throw Error(u"O grupo %1 não está cadastrado: a unificação não foi feita."_s.arg(g));
    // %1 is filled with the dialect's own SQL for the current time; the two placeholders take
    // destino first, then origem, as in the updates below.
    s.command(u"UPDATE T_ITENS SET CDGRUIT = ?, UPDATEDAT = %1 WHERE CDGRUIT = ?"_s.arg(s.dialect().now()),
              {destino, origem});
    s.command(u"UPDATE T_ITSVEN SET CDGRU_IV = ? WHERE CDGRU_IV = ?"_s, {destino, origem});
    // Its sub-groups and their families go with the products, so that none
    // is left under a group that no longer exists.
    s.command(u"UPDATE T_SUBGR SET CDGRU = ? WHERE CDGRU = ?"_s, {destino, origem});
    s.command(u"UPDATE T_FAMILIAIT SET CDGRUIT = ? WHERE CDGRUIT = ?"_s, {destino, origem});
    s.command(u"DELETE FROM T_GRITENS WHERE CDGRU = ?"_s, {origem});
    tx.commit();
}

} // namespace vx::stock
