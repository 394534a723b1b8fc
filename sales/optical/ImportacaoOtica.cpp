/*
 * Loads a recorded order so that a new one can start from it. The header is read first and refused
 * with an Error when the order is absent, effected or cancelled; the rows are a separate read that
 * does not repeat those checks, so the header read has to come first. Both depend on columns taken
 * by position, so a change in a SELECT list must be matched in the value() indexes below it.
 */
#include "sales/optical/ImportacaoOtica.h"

#include "sales/optical/ValoresDoBanco.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {


QString PedidoImportado::entrega() const
{
    const QString t = tpent.trimmed();
    if (t == u"I")
        return u"IMEDIATA"_s;
    if (t == u"E")
        return u"ENTREGAR"_s;
    return {};
}

PedidoImportado LerPedidoParaImportar(Session &s, qint64 nrven, const QString &usuario)
{
    // If the number exists under more than one company, ORDER BY makes the lowest company code the
    // one that is read, since one row alone is fetched.
    QSqlQuery q = s.exec(u"SELECT CDCLI_V, CDVEN_V, CDTPG_V, CDFPG_V, NRRECEITA, NRPEDCLI_V, IP, OBSVEN_V, TPENT, "
                         "TPVEN_V, VLR_ENTRADA, STATUS_V FROM T_VENDAS WHERE NRVEN_V = ? ORDER BY CDEMP_V"_s,
                         {nrven});
    if (!q.next())
        throw Error(u"Pedido não encontrado "_s + usuario + u"!"_s);
    // The status is tested before a field is copied, so a refused order yields the Error and no
    // partly filled header.
    const QString status = q.value(11).toString().trimmed();
    if (status == u"E")
        throw Error(u"Pedido Efetivado "_s + usuario + u"!"_s);
    if (status == u"C")
        throw Error(u"Pedido Cancelado "_s + usuario + u"!"_s);
    PedidoImportado p;
    p.nrven = nrven;
    p.cdcli = q.value(0).toInt();
    p.cdven = q.value(1).toInt();
    p.cdtpg = q.value(2).toInt();
    p.cdfpg = q.value(3).toInt();
    p.nrreceita = q.value(4).toInt();
    p.nrpedcli = q.value(5).toString();
    p.ip = q.value(6).toString();
    p.obs = q.value(7).toString();
    p.tpent = q.value(8).toString();
    p.orcamento = q.value(9).toString().trimmed() == u"ORC";
    p.entrada = DinheiroDoBanco(q.value(10));
    return p;
}

QList<LinhaOtica> ItensDoPedidoGravado(Session &s, qint64 nrven, bool complementos)
{
    // An item with no stock row in the line's company still comes in, with no
    // local balance: the imported order keeps every line of the one it copies.
    QSqlQuery q = s.exec(
        u"SELECT L.CDEMP_IV, L.CDITEM_IV, L.EMPITEM, L.DEITEM_IV, L.UNDITEM_IV, L.MARCA_IV, L.PERDES_IV, L.QTDESOL_IV, "
        "L.EMBITEM_IV, I.COD_DO_FAB, I.PERCOM, G.PERCCOMGRU, G.COMLINHA, I.PRECOMIN, I.PRECO, I.SLDATUAL, I.NEGATIVO, "
        "I.PESOBR, I.CODCST, I.PRECOATAC, I.OBSITEM, S.SALDO, I.CDGRUIT "
        "FROM T_ITSVEN L JOIN T_ITENS I ON I.CDITEM = L.CDITEM_IV AND I.CDEMP = L.EMPITEM "
        "LEFT JOIN T_GRITENS G ON G.CDGRU = I.CDGRUIT "
        "LEFT JOIN T_SALDOIT S ON S.CDITEM = L.CDITEM_IV AND S.EMPITEM = L.EMPITEM AND S.CDEMP = L.CDEMP_IV "
        "WHERE L.NRVEN_IV = ? ORDER BY L.REGISTRO"_s,
        {nrven});
    QList<LinhaOtica> out;
    while (q.next()) {
        // Fields the query does not supply, such as valcmp, entimed, prodProm and endest, keep the
        // defaults of a new LinhaOtica.
        LinhaOtica l;
        l.cdemp = q.value(0).toLongLong();
        l.cditem = q.value(1).toLongLong();
        l.empitem = q.value(2).toLongLong();
        l.deitem = q.value(3).toString();
        l.unditem = q.value(4).toString();
        l.marca = q.value(5).toString();
        l.perdes = DinheiroDoBanco(q.value(6));
        l.quantidade = DinheiroDoBanco(q.value(7));
        l.embalagem = DinheiroDoBanco(q.value(8));
        l.codDoFab = q.value(9).toString().trimmed();
        l.percom = DinheiroDoBanco(q.value(10));
        l.comgru = DinheiroDoBanco(q.value(11));
        l.comlinha = DinheiroDoBanco(q.value(12));
        l.precmin = DinheiroDoBanco(q.value(13));
        // The current list price, not the one recorded.
        l.precven = Arredonda(DinheiroDoBanco(q.value(14)), 2);
        // Charged price and list price start from the same column, but only precven is taken to
        // the cent; a discount given on the recorded order is not carried over by the price.
        l.precpra = DinheiroDoBanco(q.value(14));
        l.saldoGeral = DinheiroDoBanco(q.value(15));
        l.status = q.value(16).toString();
        l.pesobr = DinheiroDoBanco(q.value(17));
        l.codcst = q.value(18).toString();
        l.precoatac = DinheiroDoBanco(q.value(19));
        l.saldoLocal = DinheiroDoBanco(q.value(21));
        l.cdgru = q.value(22).toLongLong();
        // Column 20, the item's note, is read here alone, so without complements the row's obs
        // stays empty.
        if (complementos)
            l.obs = l.marca + u" "_s + l.codDoFab + u" "_s + q.value(20).toString();
        out << l;
    }
    return out;
}

} // namespace vx::sales::otica
