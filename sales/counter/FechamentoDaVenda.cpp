/*
 * Gathers the starting values of the sale-confirmation dialog from the customer's row, the
 * configuration and the salesperson in charge, and separately stores the customer's mark on a sale
 * already written. The preparation reads the database at most once and writes nothing.
 */
#include "sales/counter/FechamentoDaVenda.h"

#include "sales/orders/recording/ConclusaoDoPedido.h"

#include "core/db/Session.h"

namespace vx::sales {

FechamentoDaVenda PrepararFechamentoDaVenda(Session &s, const DadosDaConfirmacaoDaVenda &d)
{
    FechamentoDaVenda f;
    // The configured consumer skips the query: address and e-mail stay empty and CBIndic ends up
    // false.
    const bool consumidor = d.cdcli == d.codcons;
    QString email;
    if (!consumidor) {
        QSqlQuery q = s.exec(QStringLiteral("SELECT EMAILCLI, ENDCLI, COMPCLI, BAICLI, CEPCLI, CIDCLI, ESTCLI, PREFCLI, "
                                            "RESPCLI FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"),
                             {d.cdcli, d.empcli});
        // A customer without a row is no error; the fields just stay empty.
        if (q.next()) {
            email = q.value(0).toString().trimmed();
            f.ed_end = q.value(1).toString().trimmed();
            f.ed_comp = q.value(2).toString().trimmed();
            f.ed_bairro = q.value(3).toString().trimmed();
            f.ed_cep = q.value(4).toString().trimmed();
            f.ed_cidade = q.value(5).toString().trimmed();
            f.ed_uf = q.value(6).toString().trimmed();
            f.ed_ref = q.value(7).toString().trimmed();
            f.contato = q.value(8).toString().trimmed();
        }
    }
    f.destino = pedidos::DestinosDoCliente(email);
    const QString entrega = d.entregaPadrao.trimmed().toUpper();
    // A text other than these two, an empty one included, falls back to 0.
    f.DbSep = entrega == u"ENTREGAR" ? 1 : entrega == u"VEM BUSCAR" ? 2 : 0;
    f.DBEdit1 = d.vendedorDoPDV.trimmed();
    // The logged-in salesperson replaces the counter's and is the one case that counts as
    // confirmed.
    if (!d.vendedorLogado.trimmed().isEmpty()) {
        f.DBEdit1 = d.vendedorLogado.trimmed();
        f.vendedorConfirmado = true;
    }
    f.cliente = d.cdcli;
    f.CBIndic = !consumidor;
    f.RichEdit1 = d.obsLongPad.trimmed();
    f.TelaDaChamada = d.telaDaChamada;
    return f;
}

void GravarAvaliacaoDoAtendimento(Session &s, qint64 nrven, int empven, int cdven, int nota, const QDateTime &agora)
{
    s.command(QStringLiteral("UPDATE T_VENDAS SET DTSTAT_V = ?, AVALATD = ? WHERE NRVEN_V = ? AND CDEMP_V = ? AND CDVEN_V = ?"),
              {agora, nota, nrven, empven, cdven});
}

} // namespace vx::sales
