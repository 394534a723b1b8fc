#include "sales/orders/entry/ItensCompostos.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::sales::pedidos {

using namespace Qt::StringLiterals;

void salvarItemComposto(Session &s, PedidoEmDigitacao &pedido, ItemDoPedido &linha, int cdemp, const QDate &hoje)
{
    if (linha.cditem_iv <= 0)
        return;
    const QVariant fixa = s.scalar(u"SELECT FIXAFORM FROM T_ITENS WHERE CDITEM = ?"_s, {linha.cditem_iv});
    if (!fixa.isValid() || fixa.toString().trimmed() == u"S")
        return;
    QSqlQuery q = s.exec(
        u"SELECT M.CDITEM, M.DEITEM, F.QTDEMP, M.PRECO, M.PRECOMIN, M.CUSTO, M.PRECOATAC, "
        "COALESCE((SELECT MIN(P.PRECOPROMO) FROM T_ITPROMO P WHERE P.CDITEM = M.CDITEM AND P.EMPITEM = M.CDEMP "
        "AND P.DATA_PROMO >= ? AND P.PRECOPROMO > 0), 0) "
        "FROM T_FORMULAS F JOIN T_ITENS M ON M.CDITEM = F.MATPRIMA AND M.CDITEM > 0 "
        "WHERE F.CDITEM = ? AND TRIM(F.DEITEM_IV) = ? ORDER BY F.AUTOCOD"_s,
        {MomentoParaOBanco(QDateTime(hoje, QTime(0, 0))), linha.cditem_iv, linha.deitem_iv.trimmed()});
    pedido.removerMateriasPrimas(linha.item);
    Decimal minimo, preco, promocao, custo, atacado;
    bool achou = false;
    while (q.next()) {
        achou = true;
        MateriaPrimaDaLinha m;
        m.cdemp = cdemp;
        m.cditem = q.value(0).toInt();
        m.deitem = q.value(1).toString().trimmed();
        m.qtde = DecimalDoBanco(q.value(2));
        m.preco = DecimalDoBanco(q.value(3));
        m.item = linha.item;
        pedido.materiasPrimas() << m;
        preco += m.qtde * m.preco;
        minimo += m.qtde * DecimalDoBanco(q.value(4));
        custo += m.qtde * DecimalDoBanco(q.value(5));
        atacado += m.qtde * DecimalDoBanco(q.value(6));
        promocao += m.qtde * DecimalDoBanco(q.value(7));
    }
    if (!achou) {
        linha.itprodSN = u"N"_s;
        return;
    }
    linha.itprodSN = u"S"_s;
    if (linha.RecPrcForm.trimmed() != u"S")
        return;
    linha.precmin_iv = minimo;
    linha.precpra_iv = preco;
    linha.precven_iv = preco;
    linha.precopromo = promocao;
    linha.custo_iv = custo;
    linha.precoatac = linha.Precomin < atacado ? linha.Precomin : atacado;
}

} // namespace vx::sales::pedidos
