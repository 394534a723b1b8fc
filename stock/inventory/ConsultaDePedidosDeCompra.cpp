/*
 * Searches purchase orders by optional filters, details one order or one supplier, and cancels
 * orders. The search grows a single statement whose item filters sit inside an EXISTS and whose
 * order filters follow it, then adds up the rows as it reads them. The status column links the
 * parts: cancelling writes C to it, the search can filter by it, and the supplier's pending items
 * leave out orders that carry it. Cancelling is the only operation here that writes, and it does
 * so in one transaction.
 */
#include "stock/inventory/ConsultaDePedidosDeCompra.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/inventory/DatasNoBanco.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Empty text is refused too, so callers test for a blank filter first and treat it as no filter.
qint64 numero(const QString &t, const QString &nome)
{
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(nome + u" inválido: "_s + t.trimmed());
    return n;
}

} // namespace

ResultadoDaConsultaDePedidos ConsultarPedidosDeCompra(Session &s, const FiltroDaConsultaDePedidos &f)
{
    // T_FOR is joined twice, as F for the supplier and as T for the carrier in CODTRS; left joins
    // keep orders that lack either. The EXISTS stays open here so the item filters can be added to
    // it, and even without them it leaves out orders that have no registered item.
    QString sql = u"SELECT P.EMPFAT, P.NRREQ, P.DTREQ, F.DEFOR, P.PRVENT, P.TOTPRO, P.VLDESC, P.TOTNF, G.DEFPG, "
                  "P.NRNFC, P.PESOBR, P.VLFRE, T.DEFOR, P.USUSTA, P.STAREQ, P.OBSCMP, P.OBS2, P.OBS3, P.TPFRE, "
                  "P.CODFOR, P.EMPFOR FROM T_PEDCMP P LEFT JOIN T_FOR F ON F.CDFOR = P.CODFOR "
                  "LEFT JOIN T_FPGTO G ON G.CDFPG = P.FPGTO LEFT JOIN T_FOR T ON T.CDFOR = P.CODTRS "
                  "WHERE EXISTS (SELECT 1 FROM T_ITPEDCMP IT JOIN T_ITENS I ON I.CDITEM = IT.CDITEM AND "
                  "I.CDEMP = IT.EMPITEM WHERE IT.NRREQ = P.NRREQ"_s;
    QVariantList v;
    if (!f.fabricante.trimmed().isEmpty()) {
        sql += u" AND I.MRCITEM LIKE ? ESCAPE '\\'"_s;
        v << LikeComecandoCom(f.fabricante);
    }
    if (!f.descricao.trimmed().isEmpty()) {
        sql += u" AND I.DEITEM LIKE ? ESCAPE '\\'"_s;
        v << LikeComecandoCom(f.descricao);
    }
    // Closes the EXISTS. The manufacturer and the description were both added inside it, so a
    // single item has to satisfy both; two different items of the order do not add up to a match.
    sql += u')';
    if (!f.fornecedor.trimmed().isEmpty()) {
        sql += u" AND P.CODFOR = ?"_s;
        v << numero(f.fornecedor, u"Fornecedor"_s);
    }
    // The day filter receives both the text and the values, and its place between supplier and
    // company must be the same in each.
    FiltrarPelosDias(s, sql, v, u"P.DTREQ"_s, f.inicio, f.fim);
    if (!f.empresa.trimmed().isEmpty()) {
        sql += u" AND P.EMPFAT = ?"_s;
        v << numero(f.empresa, u"Empresa"_s);
    }
    if (!f.nota.trimmed().isEmpty()) {
        sql += u" AND P.NRNFC = ?"_s;
        // The invoice number is compared as text, so unlike the other codes it may hold characters
        // that are not digits.
        v << f.nota.trimmed();
    }
    if (!f.pedido.trimmed().isEmpty()) {
        sql += u" AND P.NRREQ = ?"_s;
        v << numero(f.pedido, u"Pedido"_s);
    }
    const QString st = f.status.trimmed();
    // The screen's words become the stored letters: Pendente is N, Concluido is E and Cancelado is
    // C. Any other word, or none, leaves the status unfiltered.
    if (st == u"Pendente" || st == u"Concluido" || st == u"Cancelado") {
        sql += u" AND P.STAREQ = ?"_s;
        v << (st == u"Pendente" ? u"N"_s : st == u"Concluido" ? u"E"_s : u"C"_s);
    }
    // The typed order only selects one of these fixed clauses and never enters the SQL itself; an
    // unknown one falls back to the order number.
    const QString o = f.ordem.trimmed();
    if (o == u"Fornecedor")
        sql += u" ORDER BY F.DEFOR, P.DTREQ"_s;
    else if (o == u"Pedido")
        sql += u" ORDER BY P.NRREQ"_s;
    else if (o == u"Transportadora")
        sql += u" ORDER BY T.DEFOR, P.NRREQ"_s;
    else if (o == u"Emissão")
        sql += u" ORDER BY P.DTREQ, P.NRREQ"_s;
    else
        sql += u" ORDER BY P.NRREQ"_s;
    QSqlQuery q = s.exec(sql, v);
    ResultadoDaConsultaDePedidos r;
    while (q.next()) {
        PedidoConsultado p;
        // Columns are read by position because two of them are named DEFOR: 3 is the supplier and
        // 12 the carrier.
        p.empfat = q.value(0).toLongLong();
        p.nrreq = q.value(1).toLongLong();
        p.dtreq = q.value(2).toDateTime();
        p.defor = TextoDaCelula(q.value(3));
        p.prvent = q.value(4).toDateTime();
        p.totpro = ValorDaCelula(q.value(5));
        p.vldesc = ValorDaCelula(q.value(6));
        p.totnf = ValorDaCelula(q.value(7));
        p.defpg = TextoDaCelula(q.value(8));
        p.nrnfc = TextoDaCelula(q.value(9));
        p.pesobr = ValorDaCelula(q.value(10));
        p.vlfre = ValorDaCelula(q.value(11));
        p.transp = TextoDaCelula(q.value(12));
        p.ususta = TextoDaCelula(q.value(13));
        p.stareq = TextoDaCelula(q.value(14));
        p.obscmp = TextoDaCelula(q.value(15));
        p.obs2 = TextoDaCelula(q.value(16));
        p.obs3 = TextoDaCelula(q.value(17));
        p.tpfre = TextoDaCelula(q.value(18));
        p.cdfor = q.value(19).toLongLong();
        p.empfor = q.value(20).toLongLong();
        // The totals cover exactly the rows listed, so cancelled orders count in them unless the
        // status filter leaves them out.
        r.total += p.totnf;
        r.peso += p.pesobr;
        r.pedidos << p;
    }
    return r;
}

QList<ItemDoPedidoConsultado> ItensDoPedidoDeCompra(Session &s, qint64 nrreq)
{
    // Every item of the order is listed, attended or not, and the left join keeps one whose
    // product is no longer in the register.
    QSqlQuery q = s.exec(u"SELECT IT.CDITEM, I.DEITEM, I.UNDVEN, IT.VALCMP, IT.QTSOL, IT.QTATE FROM T_ITPEDCMP IT "
                         "LEFT JOIN T_ITENS I ON I.CDITEM = IT.CDITEM AND I.CDEMP = IT.EMPITEM WHERE IT.NRREQ = ? "
                         "ORDER BY IT.REGISTRO"_s,
                         {nrreq});
    QList<ItemDoPedidoConsultado> r;
    while (q.next())
        r << ItemDoPedidoConsultado{q.value(0).toLongLong(), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)),
                                    ValorDaCelula(q.value(3)), ValorDaCelula(q.value(4)), ValorDaCelula(q.value(5))};
    return r;
}

QList<ItemPendenteDoFornecedor> ItensPendentesDoFornecedor(Session &s, qint64 cdfor, qint64 empfor)
{
    // A null QTATE counts as zero, so an item never attended is pending in full. Both the
    // supplier's code and its company must match.
    QSqlQuery q = s.exec(
        u"SELECT IT.NRREQ, IT.CDITEM, I.DEITEM, IT.QTSOL, COALESCE(IT.QTATE, 0), IT.VALCMP FROM T_ITPEDCMP IT "
        "JOIN T_PEDCMP P ON P.NRREQ = IT.NRREQ LEFT JOIN T_ITENS I ON I.CDITEM = IT.CDITEM AND I.CDEMP = IT.EMPITEM "
        "WHERE P.CODFOR = ? AND P.EMPFOR = ? AND COALESCE(P.STAREQ, '') <> 'C' AND COALESCE(IT.QTATE, 0) < IT.QTSOL "
        "ORDER BY I.DEITEM, IT.NRREQ"_s,
        {cdfor, empfor});
    QList<ItemPendenteDoFornecedor> r;
    while (q.next()) {
        ItemPendenteDoFornecedor i;
        i.pedido = q.value(0).toLongLong();
        i.cditem = q.value(1).toLongLong();
        i.deitem = TextoDaCelula(q.value(2));
        i.qtsol = ValorDaCelula(q.value(3));
        i.qtate = ValorDaCelula(q.value(4));
        // Above zero for each row, since the query only returns items attended for less than was
        // ordered: 10 ordered and 4 attended leave 6.
        i.pendente = i.qtsol - i.qtate;
        i.valcmp = ValorDaCelula(q.value(5));
        r << i;
    }
    return r;
}

FichaDoFornecedor DadosDoFornecedor(Session &s, qint64 cdfor, qint64 empfor)
{
    QSqlQuery q = s.exec(u"SELECT DEFOR, ENDFOR, BAIFOR, CIDFOR, ESTFOR, DDDFOR, FONEFOR, FAXFOR, CONTFOR, "
                         "CNPJ_CPFFOR, INSC_RGFOR FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s,
                         {cdfor, empfor});
    // An unknown supplier gives back this card with its fields at their defaults, not an error.
    FichaDoFornecedor f;
    if (!q.next())
        return f;
    f.defor = TextoDaCelula(q.value(0));
    f.endfor = TextoDaCelula(q.value(1));
    f.baifor = TextoDaCelula(q.value(2));
    // The separator is added even when the city or the state is empty.
    f.cidade = TextoDaCelula(q.value(3)) + u" - "_s + TextoDaCelula(q.value(4));
    f.dddfor = TextoDaCelula(q.value(5));
    f.fonefor = TextoDaCelula(q.value(6));
    f.faxfor = TextoDaCelula(q.value(7));
    f.contfor = TextoDaCelula(q.value(8));
    f.cnpj = TextoDaCelula(q.value(9));
    f.ie = TextoDaCelula(q.value(10));
    return f;
}

QString LogotipoDaEmpresa(Session &s, qint64 cdemp)
{
    return TextoDaCelula(s.scalar(u"SELECT LOCALLOGO FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}));
}

QString CancelarPedidoDeCompra(Session &s, qint64 nrreq, const QString &motivo, const Clock &clock)
{
    // Checked before the transaction opens, so a cancellation without a reason touches nothing.
    if (motivo.trimmed().isEmpty())
        throw Error(u"Para seu maior controle, informe o motivo do cancelamento!"_s);
    // Cut once, so that the text stored in OBS3 and the text returned are the same and the caller
    // can show it without reading the order again.
    const QString guardado = motivo.left(40);
    const QDateTime agora = clock.now();
    Transaction tx(s);
    // The count of changed rows doubles as the existence check: with none, the error leaves before
    // any product is touched.
    if (s.command(u"UPDATE T_PEDCMP SET STAREQ = 'C', OBS3 = ? WHERE NRREQ = ?"_s, {guardado, nrreq}) == 0)
        throw Error(u"Pedido de compras %1 não encontrado!"_s.arg(nrreq));
    // The expected arrival is the shop's yesterday; the change stamp is the database's.
    s.command(u"UPDATE T_ITENS SET PRVCHEG = ?, QTDEPRVCHE = 0, UPDATEDAT = %1 WHERE EXISTS (SELECT 1 FROM "
              "T_ITPEDCMP IT WHERE IT.NRREQ = ? AND IT.CDITEM = T_ITENS.CDITEM AND IT.EMPITEM = T_ITENS.CDEMP)"_s
                  .arg(s.dialect().now()),
              {agora.date().addDays(-1).startOfDay(), nrreq});
    // The cancelled order and the cleared arrival forecast of its products take effect together.
    tx.commit();
    return guardado;
}

} // namespace vx::stock
