/*
 * Keeps the list of products associated with a main item. A caller loads it with ItensAssociados,
 * extends it in memory through AcrescentarAssociado and hands the whole list to GravarAssociacoes,
 * which alone writes to the database. Items are keyed by code and company, except in the duplicate
 * test.
 */
#include "stock/products/AssociacaoDeItens.h"

#include "core/db/Session.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Both queries must select code, company, description, unit and maker in this order, since the
// fields are filled by position.
ItemAssociado lido(const QSqlQuery &q)
{
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
            q.value(4).toString().trimmed()};
}

} // namespace

std::optional<ItemAssociado> ProdutoDaAssociacao(Session &s, int cditem, int cdemp)
{
    QSqlQuery q = s.exec(u"SELECT CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"_s,
                         {cditem, cdemp});
    if (!q.next())
        return std::nullopt;
    return lido(q);
}

QList<ItemAssociado> ItensAssociados(Session &s, int cditem, int empitem)
{
    QSqlQuery q = s.exec(u"SELECT a.CDITAGR, a.EMPITAGR, i.DEITEM, i.UNDVEN, i.MRCITEM FROM T_ITAGREG a JOIN T_ITENS i "
                         "ON i.CDITEM = a.CDITAGR AND i.CDEMP = a.EMPITAGR WHERE a.CDITEM = ? AND a.EMPITEM = ? "
                         "ORDER BY a.AUTOCOD"_s,
                         {cditem, empitem});
    QList<ItemAssociado> r;
    while (q.next())
        r << lido(q);
    return r;
}

bool AcrescentarAssociado(QList<ItemAssociado> &lista, const ItemAssociado &item)
{
    // Only the code is compared: with item 10 of company 1 in the list, item 10 of company 2 is
    // refused.
    for (const ItemAssociado &i : lista)
        if (i.cditem == item.cditem)
            return false;
    lista << item;
    return true;
}

void GravarAssociacoes(Session &s, int cditem, int empitem, const QList<ItemAssociado> &lista, const QDateTime &agora)
{
    Transaction tx(s);
    s.command(u"DELETE FROM T_ITAGREG WHERE CDITEM = ? AND EMPITEM = ?"_s, {cditem, empitem});
    // AUTOCOD is not supplied here; ItensAssociados sorts by it, so rows are inserted in list
    // order.
    for (const ItemAssociado &i : lista)
        s.command(u"INSERT INTO T_ITAGREG (CDITEM, EMPITEM, CDITAGR, EMPITAGR, DTALTITA) VALUES (?, ?, ?, ?, ?)"_s,
                  {cditem, empitem, i.cditem, i.cdemp, agora});
    if (!lista.isEmpty())
        s.command(u"UPDATE T_ITENS SET UPDATEDAT = ?, DTALTERACAO = ? WHERE CDITEM = ? AND CDEMP = ?"_s,
                  {agora, agora, cditem, empitem});
    tx.commit();
}

} // namespace vx::stock
