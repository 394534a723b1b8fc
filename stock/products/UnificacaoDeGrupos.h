#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::stock {

struct GrupoDeProdutos
{
    int cdgru = 0;
    QString degru;
};
// Every group, by description.
QList<GrupoDeProdutos> GruposDeProdutos(Session &session);

struct ProdutoDoGrupo
{
    int cditem = 0;
    QString deitem, mrcitem;
};
QList<ProdutoDoGrupo> ProdutosDoGrupo(Session &session, int cdgru);

// Moves the products, the sale items, the sub-groups and the families of
// group `origem` to `destino` and deletes `origem`, in one transaction. A
// missing choice, the same group on both sides or a group that is not
// registered is refused with a message and changes nothing. The products
// are stamped with the database's clock.
void UnificarGrupos(Session &session, int origem, int destino);

} // namespace vx::stock
