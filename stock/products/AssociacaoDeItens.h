#pragma once

// The products the sales order screen suggests with a main item: the list
// of one main item and company, read, edited in memory and stored whole.

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

struct ItemAssociado
{
    int cditem = 0, cdemp = 0;
    QString deitem, undven, mrcitem;
};

// The product of `cditem` registered by `cdemp`; none when there is no such row.
std::optional<ItemAssociado> ProdutoDaAssociacao(Session &session, int cditem, int cdemp);

// The stored associations of the main item, in the order they were written.
QList<ItemAssociado> ItensAssociados(Session &session, int cditem, int empitem);

// Adds `item` to the list unless its code is there already (false then).
bool AcrescentarAssociado(QList<ItemAssociado> &lista, const ItemAssociado &item);

// Replaces the main item's stored list with `lista` in one transaction; a
// list with lines also stamps the main item as changed. A failure leaves
// the stored list as it was.
void GravarAssociacoes(Session &session, int cditem, int empitem, const QList<ItemAssociado> &lista,
                       const QDateTime &agora);

} // namespace vx::stock
