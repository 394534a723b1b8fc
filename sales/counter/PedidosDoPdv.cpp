/*
 * Finds the sales desk's orders for the counter and loads a chosen one into the sale.
 * ConsultaDePedidos serves the lookup screen: its list and its search by number share one SELECT,
 * and Itens shows the lines of the highlighted order. The import is a separate path:
 * CarregarPedido reads header, lines and earlier receipts into a PedidoParaImportar, and
 * ImportarPedido copies that into a VendaDoPdv. AdicionarLinhasDoPedido does the last step for
 * orders and quotes alike, so a change there affects both.
 */
#include "sales/counter/PedidosDoPdv.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Numbers.h"
#include "core/db/ValoresSql.h"

#include <QSqlQuery>

namespace vx::sales {

namespace {

// The columns the list reads, in the order pedidoDaLinha takes them.
const QString ColunasDoPedido = QStringLiteral(
    "SELECT v.AUTOCOD_V, v.NRVEN_V, COALESCE(NULLIF(TRIM(v.NOMEIDCX), ''), c.DECLI), ve.DEVEN, v.EMISVEN_V, "
    "v.TOTPRO_V, v.VDESC_V, v.VLR_ACRESC, v.TOTVEN_V, t.DETPG, f.DEFPG, v.CDEMP_V, v.TROCREQ, v.CDVEN_V, "
    "v.CDCLI_V, v.EMPCLI, c.SUFRAMA, c.ESTCLI "
    "FROM T_VENDAS v LEFT JOIN T_VENDE ve ON ve.CDVEN = v.CDVEN_V "
    "LEFT JOIN T_TPGTO t ON t.CDTPG = v.CDTPG_V "
    "LEFT JOIN T_CLI c ON c.CDCLI = v.CDCLI_V "
    "LEFT JOIN T_FPGTO f ON f.CDFPG = v.CDFPG_V ");

// Columns are read by position, so a new one goes at the end of the select list; placed in the
// middle, it would shift the indexes after it.
PedidoDaConsulta pedidoDaLinha(const QSqlQuery &q)
{
    PedidoDaConsulta p;
    p.autocod = q.value(0).toLongLong();
    p.nrven = q.value(1).toInt();
    p.cliente = q.value(2).toString().trimmed();
    p.vendedor = q.value(3).toString().trimmed();
    p.emissao = q.value(4).toDateTime();
    p.totpro = ValorDaCelula(q.value(5));
    p.vdesc = ValorDaCelula(q.value(6));
    p.acrescimo = ValorDaCelula(q.value(7));
    p.totven = ValorDaCelula(q.value(8));
    p.tipo = q.value(9).toString().trimmed();
    p.condicao = q.value(10).toString().trimmed();
    p.cdemp = q.value(11).toInt();
    p.troca = MarcaSim(q.value(12));
    p.cdven = q.value(13).toInt();
    p.cdcli = q.value(14).toInt();
    p.empcli = q.value(15).toInt();
    p.suframa = q.value(16).toString().trimmed();
    p.ufCliente = q.value(17).toString().trimmed();
    return p;
}

} // namespace

// Session and clock are kept by reference and must outlive this object.
ConsultaDePedidos::ConsultaDePedidos(Session &session, const Clock &clock)
    : m_session(session), m_clock(clock)
{
}

// condicao becomes part of the SQL text, so it should hold fixed clauses with ? marks, and valores
// must follow the order of those marks.
QList<PedidoDaConsulta> ConsultaDePedidos::pedidos(const QString &condicao, const QVariantList &valores)
{
    QSqlQuery q = m_session.exec(ColunasDoPedido + QStringLiteral("WHERE ") + condicao
                                     + QStringLiteral(" ORDER BY v.NRVEN_V DESC"),
                                 valores);
    QList<PedidoDaConsulta> out;
    while (q.next())
        out << pedidoDaLinha(q);
    return out;
}

// The cutoff comes from the injected clock rather than the database's, so a fixed clock gives a
// repeatable list.
QList<PedidoDaConsulta> ConsultaDePedidos::EmAberto(int cdemp, int semCondicao)
{
    QString condicao = QStringLiteral("v.STATUS_V = 'A' AND v.EMISVEN_V >= ? AND v.CDEMP_V = ?");
    QVariantList valores{sql::momento(m_clock.now().addDays(-10)), cdemp};
    if (semCondicao > 0) {
        // Without COALESCE, an order with a null condition would compare as null and drop out of
        // the list. As 0 it stays, since semCondicao is above 0 here.
        condicao += QStringLiteral(" AND COALESCE(v.CDFPG_V, 0) <> ?");
        valores << semCondicao;
    }
    return pedidos(condicao, valores);
}

std::optional<PedidoDaConsulta> ConsultaDePedidos::PorNumero(int cdemp, int nrven)
{
    const QList<PedidoDaConsulta> l =
        pedidos(QStringLiteral("v.STATUS_V = 'A' AND v.NRVEN_V = ? AND v.CDEMP_V = ?"), {nrven, cdemp});
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

// Both queries return their columns in the same order, so one loop reads either. An exchange has
// no discount column and selects a constant 0 in its place; somenteProdutosAtivos affects only the
// sale lines.
QList<ItemDoPedido> ConsultaDePedidos::Itens(const PedidoDaConsulta &pedido, const QString &ufEmpresa,
                                            bool somenteProdutosAtivos)
{
    // Decides between CFOPINT with ICMS_L and CFOPEXT with ICMS_F below. A customer without a
    // state counts as outside, unless the company's state is blank too.
    const bool dentro = pedido.ufCliente.compare(ufEmpresa.trimmed(), Qt::CaseInsensitive) == 0;
    // The '060' for a product without a CODCST is repeated in the T_CST join of both queries. The
    // copies must agree, or a line would show one tax situation with the CFOP and rate of another.
    const QString produto = QStringLiteral(
        "p.CEST, p.CLASFIS, p.UNDVEN, p.PESOLQ, COALESCE(NULLIF(TRIM(p.CODCST), ''), '060'), s.CFOPINT, s.CFOPEXT, "
        "s.ICMS_L, s.ICMS_F, p.BARCODEIT ");
    QSqlQuery q;
    if (pedido.troca) {
        // Movements with CLIFOR -1 are left out. COALESCE keeps those with a null CLIFOR, which a
        // plain <> would drop.
        q = m_session.exec(QStringLiteral("SELECT m.CDITEM, m.EMPITEM, p.DEITEM, m.QTDE, m.VALOR, 0, m.ST, ") + produto
                               + QStringLiteral("FROM T_MOVEST m LEFT JOIN T_ITENS p ON p.CDITEM = m.CDITEM "
                                                "LEFT JOIN T_CST s ON s.CODCST = COALESCE(NULLIF(TRIM(p.CODCST), ''), "
                                                "'060') WHERE m.ESPECIE = 'T' AND m.NUMDOC = ? AND m.CDEMP = ? AND "
                                                "COALESCE(m.CLIFOR, 0) <> -1 ORDER BY m.ST, m.NRLAN"),
                           {pedido.nrven, pedido.cdemp});
    } else {
        // The LEFT JOIN keeps a line whose product is gone from T_ITENS, but the ATIVOSN filter
        // drops it, since a null is not 'S'. A null ST counts as active.
        q = m_session.exec(
            QStringLiteral("SELECT i.CDITEM_IV, i.EMPITEM, i.DEITEM_IV, i.QTDESOL_IV, i.PRECPRA_IV, i.PERDES_IV, "
                           "i.ST, ")
                + produto
                + QStringLiteral("FROM T_ITSVEN i LEFT JOIN T_ITENS p ON p.CDITEM = i.CDITEM_IV "
                                 "LEFT JOIN T_CST s ON s.CODCST = COALESCE(NULLIF(TRIM(p.CODCST), ''), '060') "
                                 "WHERE i.NRVEN_IV = ? AND i.EMPVEN = ? AND COALESCE(i.ST, 'S') = 'S'")
                + (somenteProdutosAtivos ? QStringLiteral(" AND p.ATIVOSN = 'S'") : QString())
                + QStringLiteral(" ORDER BY i.REGISTRO"),
            {pedido.nrven, pedido.cdemp});
    }
    QList<ItemDoPedido> out;
    while (q.next()) {
        ItemDoPedido i;
        i.cditem = q.value(0).toInt();
        i.empitem = q.value(1).toInt();
        i.descricao = q.value(2).toString().trimmed();
        i.qtde = ValorDaCelula(q.value(3));
        i.preco = ValorDaCelula(q.value(4));
        i.desconto = ValorDaCelula(q.value(5));
        i.st = q.value(6).toString().trimmed();
        i.cest = q.value(7).toString().trimmed();
        i.ncm = q.value(8).toString().trimmed();
        i.und = q.value(9).toString().trimmed();
        i.peso = ValorDaCelula(q.value(10));
        i.codcst = q.value(11).toString().trimmed();
        i.cfop = (dentro ? q.value(12) : q.value(13)).toString().trimmed();
        i.aliquota = ValorDaCelula(dentro ? q.value(14) : q.value(15));
        i.barras = q.value(16).toString().trimmed();
        // The discount is a percentage, and rounding to cents comes once, at the end: 3 at 9.99
        // less 10 % is 29.97 * 0.9 = 26.973, so 26.97.
        i.total = (i.qtde * i.preco * (Currency::fromInt(1) - i.desconto / 100)).roundedHalfAwayFromZero(2);
        out << i;
    }
    return out;
}

// An unknown code gives an empty CFOP and a zero rate. Unlike Itens, this puts no '060' in place
// of a blank code.
std::pair<QString, Currency> ConsultaDePedidos::CfopDoCst(const QString &codcst, bool dentroDoEstado)
{
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CFOPINT, CFOPEXT, ICMS_L, ICMS_F FROM T_CST WHERE CODCST = ?"),
                                 {codcst.trimmed()});
    if (!q.next())
        return {};
    return {(dentroDoEstado ? q.value(0) : q.value(1)).toString().trimmed(),
            ValorDaCelula(dentroDoEstado ? q.value(2) : q.value(3))};
}

// Both date columns get the same instant because the clock is read once. A codcst left blank is
// stored blank, and Itens then shows that product as '060'. The result is 0 when the company has
// no such product.
int ConsultaDePedidos::CorrigirProduto(int cditem, int cdemp, const QString &codcst, const QString &clasfis,
                                       const QString &cest)
{
    const QDateTime agora = m_clock.now();
    return m_session.command(QStringLiteral("UPDATE T_ITENS SET CODCST = ?, CLASFIS = ?, CEST = ?, UPDATEDAT = ?, "
                                            "DTALTERACAO = ? WHERE CDITEM = ? AND CDEMP = ?"),
                             {codcst.trimmed(), clasfis.trimmed(), cest.trimmed(), agora, agora, cditem, cdemp});
}

// Takes plain digits with optional spaces around them: " 42 " gives 42, while "-5", "1,5" and
// "12a" give none.
std::optional<int> NumeroDaResposta(const QString &resposta)
{
    const QString t = resposta.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // isDigit() also accepts the digits of other scripts, so the second test narrows it to ASCII.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    // Reached by digits that do not fit an int, such as "99999999999".
    if (!ok)
        return std::nullopt;
    return n;
}

// Works in two steps: the header is found by its row key, then the lines and receipts by the
// number and company read from that header. The status is not filtered here; it travels in
// STATUS_V.
PedidoParaImportar CarregarPedido(Session &s, qint64 autocod)
{
    PedidoParaImportar p;
    QSqlQuery h = s.exec(QStringLiteral("SELECT v.AUTOCOD_V, v.NRVEN_V, v.CDEMP_V, v.CDFPG_V, v.CDTPG_V, v.TOTPRO_V, "
                                        "v.VDESC_V, v.PDESC_V, v.VLR_ACRESC, v.TOTVEN_V, v.CDVEN_V, v.CODUSU_V, "
                                        "v.CDCLI_V, v.EMPCLI, v.TROCREQ, v.STATUS_V, c.CNPJ_CPFCLI "
                                        "FROM T_VENDAS v LEFT JOIN T_CLI c ON c.CDCLI = v.CDCLI_V "
                                        "WHERE v.AUTOCOD_V = ?"),
                         {autocod});
    // The struct goes back without a header, which the caller detects through encontrado().
    if (!h.next())
        return p;
    CabecalhoDoPdv &c = p.cabecalho;
    c.AUTOCOD_V = h.value(0).toLongLong();
    c.NRVEN_V = h.value(1).toLongLong();
    c.CDEMP_V = h.value(2).toInt();
    c.CDFPG_V = h.value(3).toInt();
    c.CDTPG_V = h.value(4).toInt();
    c.TOTPRO_V = ValorDaCelula(h.value(5));
    c.VDESC_V = ValorDaCelula(h.value(6));
    c.PDESC_V = ValorDaCelula(h.value(7));
    c.VLR_ACRESC = ValorDaCelula(h.value(8));
    c.TOTVEN_V = ValorDaCelula(h.value(9));
    c.CDVEN_V = h.value(10).toInt();
    c.CODUSU_V = h.value(11).toString().trimmed();
    c.CDCLI_V = h.value(12).toInt();
    c.EMPCLI = h.value(13).toInt();
    c.TROCREQ = h.value(14).toString().trimmed();
    c.STATUS_V = h.value(15).toString().trimmed();
    p.cpfDoCliente = h.value(16).toString().trimmed();
    // The sale starts with the customer's registered document as the one for the NFC-e.
    c.CPFNFC = p.cpfDoCliente;

    // A null ST counts as active and a null MP as not raw material, so lines without these marks
    // are imported.
    QSqlQuery l = s.exec(QStringLiteral("SELECT REGISTRO, CDITEM_IV, CDEMP_IV, EMPITEM, DEITEM_IV, UNDITEM_IV, "
                                        "CODCST_IV, QTDESOL_IV, PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND "
                                        "EMPVEN = ? AND COALESCE(ST, 'S') = 'S' AND COALESCE(MP, 'N') <> 'S' "
                                        "ORDER BY REGISTRO"),
                         {c.NRVEN_V, c.CDEMP_V});
    while (l.next()) {
        LinhaDoPedido d;
        d.registro = l.value(0).toLongLong();
        d.cditem = l.value(1).toInt();
        d.cdemp = l.value(2).toInt();
        d.empitem = l.value(3).toInt();
        d.deitem = l.value(4).toString().trimmed();
        d.unditem = l.value(5).toString().trimmed();
        d.codcst = l.value(6).toString().trimmed();
        d.qtde = ValorDaCelula(l.value(7)).roundedHalfAwayFromZero(4);
        d.precpra = ValorDaCelula(l.value(8));
        p.linhas << d;
    }
    // SUM over no rows is null, so COALESCE turns an order with no receipts into 0.
    p.jaRecebido = ValorDaCelula(s.scalar(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM T_PGCAIXA WHERE NRVEN = ? "
                                                    "AND EMPVEN = ? AND TIPO = 'V'"),
                                     {c.NRVEN_V, c.CDEMP_V}));
    return p;
}

// The whole header is replaced, so values the caller put in cabecalho() before this call are lost;
// set them afterwards. The header keeps the order's own CDVEN_V, while the new lines take cdven.
// Marking the order as imported also makes PagamentoDoPdv::Abrir judge it by the amount to pay
// instead of the subtotal.
int ImportarPedido(VendaDoPdv &venda, const PedidoParaImportar &pedido,
                   const std::function<std::optional<ProdutoDaLinha>(int cditem)> &produto, int cdven)
{
    venda.cabecalho() = pedido.cabecalho;
    venda.marcarPedidoImportado(pedido.jaRecebido);
    return AdicionarLinhasDoPedido(venda, pedido.linhas, produto, cdven);
}

// Two sources are merged for each line. The current product wins for its company, description,
// unit and tax situation, with the line filling what is blank or 0. The line decides the product
// code, price, quantity and stock company, so a price changed since the order does not alter what
// the customer was quoted.
int AdicionarLinhasDoPedido(VendaDoPdv &venda, const QList<LinhaDoPedido> &linhas,
                            const std::function<std::optional<ProdutoDaLinha>(int cditem)> &produto, int cdven)
{
    for (const LinhaDoPedido &l : linhas) {
        ProdutoDaLinha p;
        // produto may be an empty function. In that case, or when the product is gone, p starts
        // blank and the tests below fill it from the line.
        if (const std::optional<ProdutoDaLinha> atual = produto ? produto(l.cditem) : std::nullopt)
            p = *atual;
        // Set after the copy, so the line's code stands whatever the lookup returned.
        p.cditem = l.cditem;
        if (p.empitem == 0)
            p.empitem = l.empitem;
        if (p.deitem.trimmed().isEmpty())
            p.deitem = l.deitem;
        p.deitem = p.deitem.trimmed();
        if (p.undven.trimmed().isEmpty())
            p.undven = l.unditem;
        if (p.codcst.trimmed().isEmpty())
            p.codcst = l.codcst;
        // The price is cut, not rounded: 4.599 becomes 4.59, not 4.60.
        venda.AdicionarItem(p, TruncaCentavos(l.precpra), l.qtde, cdven, l.cdemp);
    }
    return int(linhas.size());
}

// Each notice starts with a space so that it can follow the text directly; with both amounts at
// zero or below, texto comes back unchanged.
QString AvisosDoPedido(const QString &texto, Currency saldo, Currency jaRecebido)
{
    QString t = texto;
    if (saldo > Currency())
        t += QStringLiteral(" Saldo Disponível: R$ ") + saldo.toString(2);
    if (jaRecebido > Currency())
        t += QStringLiteral(" Já Recebido: R$ ") + jaRecebido.toString(2);
    return t;
}

} // namespace vx::sales
