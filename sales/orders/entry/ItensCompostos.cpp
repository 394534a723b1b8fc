/*
 * Gives a produced row the raw materials of its standard formula without opening a dialog. The
 * formula is read first and then handed to Transferir together with the order and the row.
 */
#include "sales/orders/entry/ItensCompostos.h"

#include "core/db/Session.h"
#include "sales/orders/entry/FormulacaoDoItem.h"

namespace vx::sales::pedidos {

using namespace Qt::StringLiterals;

void salvarItemComposto(Session &s, PedidoEmDigitacao &pedido, ItemDoPedido &linha, int cdemp, const QDate &hoje)
{
    if (linha.cditem_iv <= 0)
        return;
    const QVariant fixa = s.scalar(u"SELECT FIXAFORM FROM T_ITENS WHERE CDITEM = ?"_s, {linha.cditem_iv});
    if (!fixa.isValid() || fixa.toString().trimmed() == u"S")
        return;
    const QList<LinhaDaFormula> formula = FormulacaoDoItem::FormulaPadraoSemDialogo(s, linha.cditem_iv, linha.deitem_iv, cdemp, hoje);
    // This return comes before Transferir, so only the flag changes and raw materials already
    // linked to the row stay.
    if (formula.isEmpty()) {
        linha.itprodSN = u"N"_s;
        return;
    }
    FormulacaoDoItem::Transferir(formula, pedido, linha, FormulacaoDoItem::Atacado::AteOMinimoDaLinha);
}

} // namespace vx::sales::pedidos
