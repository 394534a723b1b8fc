/*
 * Turns a typed order number into an invoice in two stages. The first only reads: it finds the
 * order and returns at the first check that fails, so a refused order changes no row and leaves
 * the invoice rules untouched. The second refreshes the delivered quantities of the order's lines,
 * reads the order again as an entity and hands it to the exchange loader or to GerarNotaDoPedido.
 * The outcome travels back in one ResultadoDoPedido, whose type becomes Carregado only at the very
 * end.
 */
#include "fiscal/nfe/emissao/CarregamentoDoPedido.h"

#include "core/db/Session.h"
#include "core/entities/TT_VENDAS.h"
#include "core/orm/SimpleDAO.h"
#include "fiscal/nfe/emissao/ItensDaTroca.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"

using namespace Qt::StringLiterals;

namespace vx::nfe {

namespace {

ResultadoDoPedido recusa(const QString &mensagem)
{
    return {ResultadoDoPedido::Tipo::Recusado, mensagem, {}};
}

} // namespace

ResultadoDoPedido CarregarPedido(Session &s, RegrasDaNota &r, const QString &texto, int empresa, bool somenteFechados,
                                 bool exigeSeparacao, const QString &usuario)
{
    const QString naoEncontrado = u"Pedido não encontrado!"_s;
    bool ok = false;
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    // Blank text, text with letters, zero and negative numbers all get the same answer as an
    // unknown order, without touching the database.
    if (!ok || numero <= 0)
        return recusa(naoEncontrado);
    // Only the first row is read, so if a number occurs more than once in the company the highest
    // AUTOCOD_V wins. CONF_SEPA is left without COALESCE because its being null is what marks the
    // order as not separated.
    auto q = s.exec(u"SELECT AUTOCOD_V, COALESCE(STATUS_V, ''), COALESCE(PEDAUTSN, ''), CONF_SEPA, "
                    "COALESCE(TROCREQ, ''), COALESCE(CDCLI_V, 0) FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ? "
                    "ORDER BY AUTOCOD_V DESC"_s,
                    {numero, empresa});
    if (!q.next())
        return recusa(naoEncontrado);
    const int autocod = q.value(0).toInt();
    const QString status = q.value(1).toString().trimmed();
    const QString autorizado = q.value(2).toString().trimmed();
    const bool separado = !q.value(3).isNull();
    const bool troca = q.value(4).toString().trimmed() == u"S"_s;
    const int cliente = q.value(5).toInt();
    q.finish();
    // A cancelled order is refused for everyone; any other status but E is refused only when
    // somenteFechados is set.
    if (status == u"C"_s || (somenteFechados && status != u"E"_s))
        return recusa(u"*** Pedido Inválido, não Efetivado ou Cancelado ***"_s);
    // A blank PEDAUTSN means that no authorisation is needed, so only a filled value other than S
    // is refused.
    if (!autorizado.isEmpty() && autorizado != u"S"_s) {
        ResultadoDoPedido r = recusa(u"Este pedido precisa ser autorizado pela gerência!!! "_s);
        r.caixaSimples = true;
        return r;
    }
    if (exigeSeparacao && !separado)
        return recusa(u"Pedido não separado!"_s);
    if (troca
        && s.scalar(u"SELECT COUNT(*) FROM T_NFS WHERE NRVEN = ? AND EMPVEN = ? AND MODELO = '65' "
                    "AND COALESCE(ST, 'A') <> 'C'"_s,
                    {numero, empresa})
                   .toInt()
               > 0)
        return recusa(u"Existe um NFC emitido para este Pedido!!!"_s);
    // The exchange way reads the order with its customer: an order whose
    // customer is gone is no order of this company's.
    if (troca && s.scalar(u"SELECT COUNT(*) FROM T_CLI WHERE CDCLI = ?"_s, {cliente}).toInt() == 0)
        return recusa(u"Pedido Inválido ou de outra empresa!"_s);

    ResultadoDoPedido out;
    // The order's invoices that stand, or only those not sent yet.
    const auto notasDoPedido = [&](bool soNaoEnviadas) {
        QStringList numeros;
        // A null ST counts as standing, while a null or blank ENV does not count as unsent: only
        // an explicit N does.
        auto q = s.exec(u"SELECT NUMNF FROM T_NFS WHERE NRVEN = ? AND EMPVEN = ? AND COALESCE(ST, 'A') <> 'C'"_s
                            + (soNaoEnviadas ? u" AND TRIM(COALESCE(ENV, '')) = 'N'"_s : QString())
                            + u" ORDER BY NUMNF"_s,
                        {numero, empresa});
        while (q.next())
            numeros << q.value(0).toString();
        return numeros;
    };
    const auto aviso = [](const QStringList &numeros) {
        return u"Existe nota(s) para este pedido: \rNº "_s + numeros.join(u"  "_s) + u"  "_s;
    };
    out.notas = notasDoPedido(true);
    // This return comes before the update below, so merely offering the unsent invoices leaves the
    // delivered quantities as they were.
    if (!out.notas.isEmpty() && !troca) {
        out.tipo = ResultadoDoPedido::Tipo::NotasExistentes;
        out.mensagem = aviso(out.notas);
        return out;
    }
    // An exchange names every invoice of it that stands, sent or not, and
    // is still invoiced (its two sides go on two invoices); those not sent
    // yet are offered to be opened.
    if (troca)
        if (const QStringList todas = notasDoPedido(false); !todas.isEmpty())
            out.mensagem = aviso(todas);
    {
        // What its invoices that still stand delivered, line by line.
        Transaction tx(s);
        // The quantity is computed afresh instead of being added to, so loading the same order
        // twice gives the same figure. A line invoiced for 4 and 3, plus 2 on a cancelled invoice,
        // gets 7; a line with no standing invoice gets 0.
        s.command(u"UPDATE T_ITSVEN SET QTDEATE_IV = COALESCE((SELECT SUM(i.QTDE) FROM T_ITNFS i "
                  "JOIN T_NFS n ON n.AUTOCOD = i.CODNF WHERE i.REGITSVEN = T_ITSVEN.REGISTRO "
                  "AND COALESCE(n.ST, 'A') <> 'C'), 0) WHERE NRVEN_IV = ? AND EMPVEN = ?"_s,
                  {numero, empresa});
        tx.commit();
    }
    const TT_VENDAS venda = *orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(s)).Find(autocod);
    r.estado.empresaDoPedido = empresa;
    if (troca) {
        out.troca = true;
        CarregarItensDaTroca(s, r, venda, usuario, out);
        // The type is still the initial Recusado here unless the exchange loader changed it.
        if (out.recomecar)
            return out;
    } else {
        r.GerarNotaDoPedido(s, venda, usuario);
        out.mensagem.clear();
    }
    out.tipo = ResultadoDoPedido::Tipo::Carregado;
    return out;
}

} // namespace vx::nfe
