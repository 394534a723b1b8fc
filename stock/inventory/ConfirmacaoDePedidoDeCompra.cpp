/*
 * Lists the purchase orders still to be authorised, reads what is pending on one of them and
 * confirms its delivery. The confirmation checks the quantities handed in against a fresh read of
 * the pending items, taken after the order row is locked. Stock movements go through a
 * LoteDeEstoque, while the updates of the order and its items wait in a list that is handed over
 * with the commit. Each refusal is thrown as an Error before any movement is posted.
 */
#include "stock/inventory/ConfirmacaoDePedidoDeCompra.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/inventory/DatasNoBanco.h"
#include "stock/inventory/LoteDeEstoque.h"

#include <QHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Trailing blanks are dropped because "%" follows them: "par " would otherwise demand a blank
// after "par", while now both spellings give "par%". Callers check for blank text first, since
// that would become a bare "%" and match every name.
QString padrao(const QString &texto)
{
    // A leading blank stays in the pattern and searches anywhere.
    QString t = texto;
    while (t.endsWith(u' '))
        t.chop(1);
    return (t.startsWith(u' ') ? u"%"_s : QString()) + EscaparLike(t) + u'%';
}

// A single letter, accented ones included, is enough to make the item filter a description.
bool temLetra(const QString &t)
{
    for (const QChar ch : t)
        if (ch.isLetter())
            return true;
    return false;
}

} // namespace

QList<PedidoAConfirmar> PedidosAConfirmar(Session &s, const FiltroDePedidosDeCompra &f)
{
    QString sql = u"SELECT P.NRREQ, P.CODFOR, F.DEFOR, F.ESTFOR, P.DTREQ, P.TOTNF, P.PRVENT, P.USUSTA, G.DEFPG "
                  "FROM T_PEDCMP P JOIN T_FOR F ON F.CDFOR = P.CODFOR JOIN T_FPGTO G ON G.CDFPG = P.FPGTO "
                  "WHERE COALESCE(P.AUTORIZADO, 'N') <> 'S'"_s;
    // Each "?" takes its value by position, so every condition and its value are appended in the
    // same step.
    QVariantList v;
    FiltrarPelosDias(s, sql, v, u"P.DTREQ"_s, f.inicio, f.fim);
    // Text that is not a whole number, or does not fit in 64 bits, throws with the field's name,
    // so the query is not run with a wrong value.
    const auto numero = [](const QString &t, const char *nome) {
        bool ok = false;
        const qint64 n = t.trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(QString::fromUtf8(nome) + u" inválido: "_s + t.trimmed());
        return n;
    };
    if (!f.pedido.trimmed().isEmpty()) {
        sql += u" AND P.NRREQ = ?"_s;
        v << numero(f.pedido, "Pedido");
    }
    if (!f.fornecedor.trimmed().isEmpty()) {
        sql += u" AND P.CODFOR = ?"_s;
        v << numero(f.fornecedor, "Fornecedor");
    }
    if (!f.nome.trimmed().isEmpty()) {
        sql += u" AND F.DEFOR LIKE ? ESCAPE '\\'"_s;
        v << padrao(f.nome);
    }
    if (const QString p = f.produto.trimmed(); !p.isEmpty()) {
        QString cond;
        QVariant valor;
        // Letters are tested first, then length. "AB12345678" is a description, "78912345" with
        // eight characters a barcode, "7891234" with seven an item code.
        if (temLetra(f.produto)) {
            cond = u"I.DEITEM LIKE ? ESCAPE '\\'"_s;
            // The pattern takes the text as typed, not the trimmed copy, which would have lost the
            // leading blank.
            valor = padrao(f.produto);
        } else if (p.size() > 7) {
            cond = u"I.BARCODEIT LIKE ? ESCAPE '\\'"_s;
            // No "%" is added, so the whole barcode has to match, not just its beginning.
            valor = EscaparLike(p);
        } else {
            cond = u"IT.CDITEM = ?"_s;
            valor = numero(p, "Item");
        }
        // EXISTS keeps one row per order; a join would repeat an order for each of its items that
        // matches.
        sql += u" AND EXISTS (SELECT 1 FROM T_ITPEDCMP IT JOIN T_ITENS I ON I.CDITEM = IT.CDITEM AND I.CDEMP = "
               "IT.EMPITEM WHERE IT.NRREQ = P.NRREQ AND "_s +
               cond + u')';
        v << valor;
    }
    QSqlQuery q = s.exec(sql + u" ORDER BY P.NRREQ"_s, v);
    QList<PedidoAConfirmar> r;
    while (q.next()) {
        PedidoAConfirmar p;
        p.nrreq = q.value(0).toLongLong();
        p.cdfor = q.value(1).toLongLong();
        p.defor = q.value(2).toString().trimmed();
        p.estfor = q.value(3).toString().trimmed();
        p.dtreq = q.value(4).toDateTime();
        p.totnf = ValorDaCelula(q.value(5));
        p.prvent = q.value(6).toDateTime();
        p.ususta = q.value(7).toString().trimmed();
        p.defpg = q.value(8).toString().trimmed();
        r << p;
    }
    return r;
}

QList<ItemPendente> ItensPendentes(Session &s, qint64 nrreq)
{
    // A null QTATE counts as nothing attended. An item with 10 ordered and 4 attended comes back
    // with 6 pending; once 10 are attended it no longer appears. The balance subquery has no
    // company filter on purpose of the sum: it adds the rows of every company holding the product.
    QSqlQuery q = s.exec(
        u"SELECT IT.REGISTRO, IT.CDITEM, IT.EMPITEM, IT.CDEMP, I.BARCODEIT, I.DEITEM, I.UNDVEN, I.CLASFIS, I.CEST, "
        "IT.VALCMP, IT.QTSOL - COALESCE(IT.QTATE, 0), (SELECT SUM(S.SALDO) FROM T_SALDOIT S WHERE S.CDITEM = "
        "IT.CDITEM AND S.EMPITEM = IT.EMPITEM) FROM T_ITPEDCMP IT JOIN T_ITENS I ON I.CDITEM = IT.CDITEM AND "
        "I.CDEMP = IT.EMPITEM WHERE IT.NRREQ = ? AND IT.QTSOL - COALESCE(IT.QTATE, 0) > 0 ORDER BY IT.REGISTRO"_s,
        {nrreq});
    QList<ItemPendente> r;
    while (q.next()) {
        ItemPendente i;
        i.registro = q.value(0).toLongLong();
        i.cditem = q.value(1).toLongLong();
        i.empitem = q.value(2).toLongLong();
        i.cdemp = q.value(3).toLongLong();
        i.barcodeit = q.value(4).toString().trimmed();
        i.deitem = q.value(5).toString().trimmed();
        i.undven = q.value(6).toString().trimmed();
        i.clasfis = q.value(7).toString().trimmed();
        i.cest = q.value(8).toString().trimmed();
        i.valcmp = ValorDaCelula(q.value(9));
        i.pendente = i.atendido = ValorDaCelula(q.value(10));
        i.saldo = ValorDaCelula(q.value(11));
        r << i;
    }
    return r;
}

ConfirmacaoDoPedido ConfirmarPedidoDeCompra(Session &s, qint64 nrreq, const QList<ItemAtendido> &itens,
                                            const ContextoDaConfirmacao &c, const Clock &clock)
{
    // Several entries for one item are added up, so 3 and 4 become 7. The sign is checked on each
    // entry before adding, so a negative one cannot hide inside a positive total.
    QHash<qint64, Currency> atendidos;
    for (const ItemAtendido &i : itens) {
        if (i.atendido < Currency())
            throw Error(u"A quantidade atendida não pode ser negativa!"_s);
        atendidos[i.registro] += i.atendido;
    }
    // The clock is read once, so all movements carry the same moment and the dates written to the
    // order and its items agree with it.
    const QDateTime agora = clock.now();
    const QDateTime hoje = agora.date().startOfDay();
    Transaction tx(s);
    // The order row is the lock of its confirmation.
    if (s.command(u"UPDATE T_PEDCMP SET AUTORIZADO = AUTORIZADO WHERE NRREQ = ?"_s, {nrreq}) == 0)
        throw Error(u"Pedido de compras %1 não encontrado!"_s.arg(nrreq));
    // The flag, like the pending list after it, is read only once the order row is locked. Read
    // earlier, either could be out of date by the time this station gets its turn.
    QSqlQuery p = s.exec(u"SELECT DTREQ, CODFOR, EMPFOR, CDEMP, AUTORIZADO FROM T_PEDCMP WHERE NRREQ = ?"_s, {nrreq});
    p.next();
    const QDateTime dtreq = p.value(0).toDateTime();
    const QVariant codfor = p.value(1), empfor = p.value(2), empPedido = p.value(3);
    if (p.value(4).toString().trimmed() == u"S")
        throw Error(u"O pedido de compras %1 já foi confirmado!"_s.arg(nrreq));
    // The values needed later are already copied into locals, so the cursor can be released before
    // the next statements run.
    p.finish();
    const QList<ItemPendente> pendentes = ItensPendentes(s, nrreq);
    // The pointers refer to elements of pendentes, which must stay unchanged while this index is
    // in use.
    QHash<qint64, const ItemPendente *> porRegistro;
    for (const ItemPendente &i : pendentes)
        porRegistro.insert(i.registro, &i);
    // This also refuses an item of this very order that was fully attended in the meantime, since
    // it is no longer in the pending list.
    for (auto it = atendidos.cbegin(); it != atendidos.cend(); ++it)
        if (!porRegistro.contains(it.key()))
            throw Error(u"O item %1 não está pendente no pedido %2!"_s.arg(it.key()).arg(nrreq));
    ConfirmacaoDoPedido r;
    r.autorizado = true;
    // An item missing from atendidos reads as zero and keeps the order open. With 5 and 3 pending,
    // attending 8 and 2 does not authorise it, although the totals would cover. If nothing is
    // pending the loop does not run and the order is authorised.
    for (const ItemPendente &i : pendentes)
        if (atendidos.value(i.registro) < i.pendente)
            r.autorizado = false;
    QList<BatchStatement> escritas;
    // Without the setting neither stock nor QTATE changes, yet the order can still be authorised
    // below.
    if (c.estoquePorPedido && !atendidos.isEmpty()) {
        QList<qint64> produtos;
        for (const ItemPendente &i : pendentes)
            if (atendidos.contains(i.registro))
                produtos << i.cditem;
        LoteDeEstoque lote(s);
        // The batch gets all the products in one call before the first movement is added; lancar
        // and then gravar follow, within the same transaction.
        lote.travar(produtos);
        const QString obs = u"Entrada pelo Pedido de Compras Nr.:'%1'"_s.arg(nrreq);
        for (const ItemPendente &i : pendentes) {
            if (!atendidos.contains(i.registro))
                continue;
            const Currency q = atendidos.value(i.registro);
            procedures::StockMovement mv;
            mv.cdemp = i.cdemp;
            mv.cditem = i.cditem;
            mv.empitem = i.empitem;
            mv.qtde = q;
            // Direction E with kind C is the pair that the movement consultation labels COMPRA.
            mv.st = u"E"_s;
            mv.especie = u"C"_s;
            mv.numdoc = nrreq;
            mv.valor = i.valcmp.toVariant();
            mv.data = agora;
            mv.datadoc = dtreq;
            mv.clifor = codfor;
            mv.empfor = empfor;
            mv.numof = QString();
            mv.obs = obs;
            mv.obsit = obs;
            mv.codusu = c.usuario;
            mv.empmov = i.cdemp;
            mv.empven = empPedido;
            mv.ip = c.ip;
            lote.lancar(mv);
            ++r.lancamentos;
            // The quantity is added to the stored one in SQL, not written over it: 4 already
            // attended plus 6 now gives 10, and partial deliveries accumulate.
            escritas << BatchStatement{
                u"UPDATE T_ITPEDCMP SET QTATE = COALESCE(QTATE, 0) + ?, DATAENT = ? WHERE REGISTRO = ?"_s,
                {q.toVariant(), hoje, i.registro}};
        }
        lote.gravar();
    }
    if (r.autorizado)
        escritas << BatchStatement{
            u"UPDATE T_PEDCMP SET AUTORIZADO = 'S', DATAAUTORIZ = ?, USUAUTORIZ = ? WHERE NRREQ = ?"_s,
            {hoje, c.usuario.left(30), nrreq}};
    // The item totals and the authorisation go in with the commit, so an order is not marked
    // authorised without the quantities that justify it.
    tx.commitWith(escritas);
    return r;
}

} // namespace vx::stock
