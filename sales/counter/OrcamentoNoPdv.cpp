/*
 * Reads a stored quote and carries it into a counter sale. CarregarOrcamentoParaOPdv fills an
 * OrcamentoParaOPdv from T_ORC and T_ITORC, and ImportarOrcamento copies that struct into a
 * VendaDoPdv, adding the lines through AdicionarLinhasDoPedido, the same routine the order import
 * uses. Neither function tests encontrado() or efetivado(), so those checks belong to the caller,
 * between the two calls.
 */
#include "sales/counter/OrcamentoNoPdv.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::sales {

OrcamentoParaOPdv CarregarOrcamentoParaOPdv(Session &s, qint64 cdorc, int cdemp)
{
    OrcamentoParaOPdv o;
    QSqlQuery h = s.exec(QStringLiteral("SELECT CDCLI, EMPCLI, CDVEN, TPG, FPG, TOTAL, DESCONTO, TxEntrega, STORC "
                                        "FROM T_ORC WHERE CDORC = ? AND CDEMP = ?"),
                         {cdorc, cdemp});
    // cdorc is still 0 at this point, which is what makes encontrado() false for a missing quote.
    if (!h.next())
        return o;
    o.cdorc = cdorc;
    o.cdemp = cdemp;
    o.cdcli = h.value(0).toInt();
    o.empcli = h.value(1).toInt();
    o.cdven = h.value(2).toInt();
    o.tpg = h.value(3).toInt();
    o.fpg = h.value(4).toInt();
    o.total = Currency::fromVariant(h.value(5));
    o.desconto = Currency::fromVariant(h.value(6));
    o.taxaDeEntrega = Currency::fromVariant(h.value(7));
    o.storc = h.value(8).toString().trimmed();
    h.finish();

    // A null MP counts as 'N', so a line without the mark is kept.
    QSqlQuery l = s.exec(QStringLiteral("SELECT SEQ, CDITEM, CDEMP, EMPITEM, DEITEM, UND, CODCST, QTDE, PRECO "
                                        "FROM T_ITORC WHERE CDORC = ? AND EMPORC = ? AND COALESCE(MP, 'N') <> 'S' "
                                        "ORDER BY SEQ"),
                         {cdorc, cdemp});
    while (l.next()) {
        LinhaDoPedido d;
        d.registro = l.value(0).toLongLong();
        d.cditem = l.value(1).toInt();
        // A line with no company of its own (null or 0) takes the quote's.
        d.cdemp = l.value(2).toInt() > 0 ? l.value(2).toInt() : cdemp;
        d.empitem = l.value(3).toInt();
        d.deitem = l.value(4).toString().trimmed();
        d.unditem = l.value(5).toString().trimmed();
        d.codcst = l.value(6).toString().trimmed();
        d.qtde = Currency::fromVariant(l.value(7)).roundedHalfAwayFromZero(4);
        d.precpra = Currency::fromVariant(l.value(8));
        o.linhas << d;
    }
    return o;
}

int ImportarOrcamento(VendaDoPdv &venda, const OrcamentoParaOPdv &o,
                      const std::function<std::optional<ProdutoDaLinha>(int cditem)> &produto, int cdven,
                      const QString &codusu)
{
    CabecalhoDoPdv &c = venda.cabecalho();
    c.CDCLI_V = o.cdcli;
    c.EMPCLI = o.empcli;
    // The salesperson is the cdven argument, for the header and the lines alike; o.cdven is not
    // used here.
    c.CDVEN_V = cdven;
    c.CDTPG_V = o.tpg;
    c.CDFPG_V = o.fpg;
    c.NRPEDCLI_V = QStringLiteral("PROP%1").arg(o.cdorc);
    c.CODUSU_V = codusu;
    AdicionarLinhasDoPedido(venda, o.linhas, produto, cdven);
    // The quote's own discount and fee; the lines make the subtotal.
    venda.definirDesconto(o.desconto);
    venda.definirTaxaDeEntrega(o.taxaDeEntrega);
    const Currency bruto = venda.subtotal();
    c.TOTPRO_V = bruto;
    c.VDESC_V = o.desconto;
    // The percentage is derived from the value: a discount of 5 on a subtotal of 50 gives 5 * 100
    // / 50 = 10. The test avoids a division by zero when the lines add up to nothing.
    c.PDESC_V = bruto > Currency() ? o.desconto * 100 / bruto : Currency();
    // Built from the subtotal of the lines just added, not from o.total; the delivery fee stays
    // out of it.
    c.TOTVEN_V = bruto - o.desconto;
    return int(o.linhas.size());
}

} // namespace vx::sales
