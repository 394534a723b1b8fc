/*
 * Counts the records tied to a product and merges one product into another. The merge validates
 * the two codes, then runs UnificarCodigoDeProdutos inside a transaction that is committed only
 * when that call returns without throwing.
 */
#include "stock/products/UnificacaoDeProdutos.h"

#include "core/db/Session.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::stock {

RegistrosDoProduto ContarRegistrosDoProduto(Session &s, qint64 cditem)
{
    const auto contar = [&s, cditem](const QString &sql) { return s.scalar(sql, {cditem}).toLongLong(); };
    // The four counts fill RegistrosDoProduto by position, so their order must follow its fields.
    return {contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE CDITEM_IV = ?"_s),
            contar(u"SELECT COUNT(*) FROM T_ITNFS WHERE CDITEM = ?"_s),
            contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE CDITEM = ?"_s),
            contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = ?"_s)};
}

void UnificarProdutos(Session &s, qint64 origem, qint64 destino, const Clock &relogio)
{
    if (origem <= 0 || destino <= 0)
        throw Error(u"Informe o código do produto de origem e o do produto de destino."_s);
    if (origem == destino)
        throw Error(u"O produto de destino é o próprio produto de origem: escolha outro produto."_s);
    Transaction tx(s);
    UnificarCodigoDeProdutos(s, origem, destino, relogio);
    tx.commit();
}

} // namespace vx::stock
