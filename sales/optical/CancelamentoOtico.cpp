/*
 * Cancels an optical order in separate steps: the order is read and checked, the user's password
 * is verified, and the order's effects are then undone in one transaction. PedidoOticoACancelar
 * links the first step to the last, carrying the keys and flags that decide what is reversed.
 * CancelarPedidoOtico does not repeat the checks of the other two functions, so they have to come
 * first.
 */
#include "sales/optical/CancelamentoOtico.h"

#include "core/db/Session.h"
#include "core/procedures/OrderProcedures.h"
#include "core/procedures/StockProcedures.h"
#include "core/shell/Senhas.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

PedidoOticoACancelar AbrirPedidoOtico(Session &s, qint64 nrven, int empven)
{
    // The left joins keep the order even when its company, customer, seller or payment condition
    // has no row. COALESCE lets a null status through, since comparing NULL with 'C' would drop
    // the row.
    QSqlQuery q = s.exec(u"SELECT V.AUTOCOD_V, V.CDCLI_V, V.TPENT, V.CDEMP_V, V.CODCX, E.DEEMP, C.DECLI, VE.DEVEN, "
                         "V.OBSVEN_V, V.TOTVEN_V, F.DEFPG, V.RESTRINGE_V, V.STATUS_V, V.TROCREQ "
                         "FROM T_VENDAS V LEFT JOIN T_EMP E ON E.CDEMP = V.CDEMP_V LEFT JOIN T_CLI C ON C.CDCLI = V.CDCLI_V "
                         "LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V LEFT JOIN T_FPGTO F ON F.CDFPG = V.CDFPG_V "
                         "WHERE V.NRVEN_V = ? AND V.CDEMP_V = ? AND COALESCE(V.STATUS_V, '') <> 'C'"_s,
                         {nrven, empven});
    // The query cannot tell a missing order from a cancelled one, so both end in this message.
    if (!q.next())
        throw Error(u"Pedido Inválido!\n Pode ser: já cancelado, \nainda efetivado ou NFE emitida ativa!!!"_s);
    PedidoOticoACancelar p;
    p.nrven = nrven;
    p.autocod = q.value(0).toLongLong();
    p.cdcli = q.value(1).toLongLong();
    p.tpent = q.value(2).toString();
    p.cdemp = q.value(3).toInt();
    p.codcx = q.value(4).toLongLong();
    p.empresa = q.value(5).toString();
    p.cliente = q.value(6).toString();
    p.vendedor = q.value(7).toString();
    p.obs = q.value(8).toString();
    p.total = q.value(9).isNull() ? Currency() : Currency::fromVariant(q.value(9));
    p.pagamento = q.value(10).toString();
    p.restringe = q.value(11).toString();
    p.status = q.value(12).toString();
    p.trocreq = q.value(13).toString();
    // Two columns are involved: tpent "A" refuses the grouped order itself, status "B" an order
    // that belongs to a grouping.
    if (p.tpent.trimmed() == u"A")
        throw Error(u"Pedido Agrupado, não é possível cancelar nesta tela!"_s);
    if (p.status.trimmed() == u"B")
        throw Error(u"Pedido faz parte de um agrupamento, não é possível cancelar!"_s);
    return p;
}

bool SenhaDoUsuarioConfere(Session &s, ControleDeTentativas &tentativas, const QString &usuario, const QString &senha)
{
    // Trimmed and upper-cased so that " ana" and "ANA" share one count of attempts. The query
    // below trims the name but keeps its case.
    const QString chave = u"usuario:"_s + usuario.trimmed().toUpper();
    const QString quem = u"usuário "_s + usuario.trimmed();
    // Must come before the password is compared, and use the same key under which successes and
    // failures are recorded below.
    shell::ExigirAcessoLiberado(tentativas, chave, quem, u"Tf_CancelVendasOtica"_s);
    const QString guardada = s.scalar(u"SELECT SENHA FROM T_USERS WHERE CDUSU = ?"_s, {usuario.trimmed()}).toString();
    if (shell::VerificarSenha(senha, guardada)) {
        tentativas.registrarSucesso(chave);
        return true;
    }
    shell::RegistrarFalhaDeAcesso(tentativas, chave, quem, u"Tf_CancelVendasOtica"_s);
    return false;
}

void CancelarPedidoOtico(Session &s, const PedidoOticoACancelar &p, const QString &motivo, const QString &usuario,
                         const Clock &clock)
{
    Transaction tx(s);
    // One reading of the clock gives the stock movements and the receivables the same timestamp.
    const QDateTime agora = clock.now();
    if (p.troca()) {
        // Movements with CLIFOR -1 are left out; a null CLIFOR counts as 0 and stays in.
        QSqlQuery q = s.exec(u"SELECT CDITEM, QTDE, VALOR, ST, EMPITEM FROM T_MOVEST WHERE NUMDOC = ? AND ESPECIE = 'T' "
                             "AND COALESCE(CLIFOR, 0) <> -1 AND CDEMP = ? ORDER BY NRLAN"_s,
                             {p.nrven, p.cdemp});
        struct Movimento
        {
            QVariant cditem, qtde, valor, empitem;
            QString st;
        };
        QList<Movimento> movimentos;
        // The fields follow the struct's order, not the query's, which is why column 4 (EMPITEM)
        // is read before column 3 (ST).
        while (q.next())
            movimentos << Movimento{q.value(0), q.value(1), q.value(2), q.value(4), q.value(3).toString()};
        // The list is complete and the cursor released before the procedure runs, so nothing it
        // writes can join this loop.
        q.finish();
        // Each movement is posted again with the same quantity and price but the other direction:
        // an "E" of 2 units becomes an "S" of 2 units, and anything other than "E" becomes "E".
        for (const Movimento &m : movimentos) {
            procedures::Parameters in;
            in.set(u"usu"_s, usuario);
            // The opposite of the exchange's movement.
            in.set(u"tipo"_s, m.st.trimmed() == u"E" ? u"S"_s : u"E"_s);
            in.set(u"clifor"_s, p.cdcli);
            in.set(u"numOF"_s, QString());
            in.set(u"emp"_s, p.cdemp);
            in.set(u"cditem"_s, m.cditem);
            in.set(u"qtde"_s, m.qtde);
            in.set(u"numdoc"_s, p.nrven);
            in.set(u"especie"_s, u"T"_s);
            in.set(u"preco"_s, m.valor);
            in.set(u"obs"_s, u"Cancelada por: "_s + motivo);
            in.set(u"datadoc"_s, agora);
            in.set(u"data"_s, agora);
            // Left unset, not passed as null, when the movement has no item company.
            if (!m.empitem.isNull())
                in.set(u"empitem"_s, m.empitem);
            procedures::stpAjustaSaldoEst(s, in, clock);
        }
    }
    s.command(u"DELETE FROM T_COMCOMP WHERE NRVEN = ?"_s, {p.nrven});
    s.command(u"UPDATE T_REC SET STATIT = 'C', DTSTA = ? WHERE NRTIT = ? AND CODCLI = ?"_s, {agora, p.nrven, p.cdcli});
    procedures::Parameters c;
    c.set(u"cx"_s, p.codcx);
    c.set(u"ped"_s, p.nrven);
    c.set(u"usu"_s, usuario);
    // The procedure gets at most 60 characters of the reason, while the stock movements above
    // carry it whole.
    c.set(u"moti"_s, motivo.left(60));
    c.set(u"empven"_s, p.cdemp);
    c.set(u"autocod_v"_s, p.autocod);
    procedures::Stp_CancelaPedido(s, c, clock);
    // Status and restriction are the values read when the order was opened, so "E" still tells
    // that it was effected although the procedure above has already cancelled it.
    if (!p.troca() && (p.restringe.trimmed() == u"S" || p.status.trimmed() == u"E"))
        s.command(u"UPDATE T_ITSRQV SET STATUS_V = 'C' WHERE NRVEN_V = ? AND EMPVEN = ?"_s, {p.nrven, p.cdemp});
    tx.commit();
}

} // namespace vx::sales::otica
