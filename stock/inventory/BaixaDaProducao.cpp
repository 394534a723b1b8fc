/*
 * Lists what a production order still has to produce and posts what was produced. Loading and
 * closing share two SQL fragments, one choosing the open lines and one summing the entries already
 * posted, so both judge the remainder by the same rule. Closing checks its input first, then in
 * one transaction inserts the transfer header, posts a stock entry and a transfer item per line,
 * updates the order lines and finally counts what is left to decide whether the order stays in
 * production.
 */
#include "stock/inventory/BaixaDaProducao.h"

#include "core/db/Session.h"
#include "core/dm/TrocasETransferencias.h"
#include "core/util/Celulas.h"
#include "stock/inventory/LoteDeEstoque.h"

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// A NULL flag counts as the ordinary value: ST as 'S', MP and FINPROD as 'N'. The two placeholders
// are the store and then the order number, and whoever appends to the fragment must bind them in
// that order.
const QString LinhasAbertas =
    u"FROM T_ITSVEN L JOIN T_ITENS I ON I.CDITEM = L.CDITEM_IV AND I.CDEMP = L.EMPITEM JOIN T_VENDAS V ON "
    "V.NRVEN_V = L.NRVEN_IV AND V.CDEMP_V = L.EMPVEN WHERE (L.ST IS NULL OR L.ST = 'S') AND "
    "(L.STATUS_IV IS NULL OR L.STATUS_IV <> 'C') AND (L.MP IS NULL OR L.MP = 'N') AND L.EMPVEN = ? AND "
    "L.NRVEN_IV = ? AND (L.FINPROD IS NULL OR L.FINPROD = 'N') AND V.STPROD IN ('S', 'P')"_s;

// The production entries of the order, found by the order's store they
// carry: they enter the stock of the store that produced them, which need
// not be the order's.
const QString JaProduzido = u"COALESCE((SELECT SUM(M.QTDE) FROM T_MOVEST M WHERE M.NUMDOC = L.NRVEN_IV AND "
                            "M.EMPVEN = L.EMPVEN AND M.ST = 'E' AND M.ESPECIE = 'P' AND M.CDITEM = L.CDITEM_IV), 0)"_s;

} // namespace

QList<LinhaDaProducao> LinhasParaProduzir(Session &s, qint64 nrven, qint64 empresaDoPedido)
{
    // The quantity is what was ordered less what was posted: 10 ordered with entries adding up to
    // 4 loads as 6.
    QSqlQuery q = s.exec(u"SELECT L.REGISTRO, L.CDITEM_IV, L.EMPITEM, I.DEITEM, I.UNDVEN, I.MRCITEM, L.QTDESOL_IV - "_s +
                             JaProduzido + u", I.VALCMP, L.NUMSERIE, L.OBS, L.OBS2 "_s + LinhasAbertas + u" ORDER BY L.REGISTRO"_s,
                         {empresaDoPedido, nrven});
    QList<LinhaDaProducao> r;
    while (q.next()) {
        LinhaDaProducao l;
        l.registro = q.value(0).toLongLong();
        l.cditem = q.value(1).toLongLong();
        l.empitem = q.value(2).isNull() ? 1 : q.value(2).toLongLong();
        l.deitem = q.value(3).toString();
        l.undven = q.value(4).toString();
        l.mrcitem = q.value(5).toString();
        l.solicitado = ValorDaCelula(q.value(6));
        // The whole remainder is proposed as produced; a smaller quantity makes a partial closing.
        l.produzido = l.solicitado;
        l.valor = ValorDaCelula(q.value(7));
        l.obsit = q.value(8).toString();
        // The serial number is held twice: numserie is the copy to edit and goes back to the order
        // line, while obsit keeps the loaded text for the stock entry and the transfer item.
        l.numserie = l.obsit;
        l.obs = q.value(9).toString();
        l.obs2 = q.value(10).toString();
        r << l;
    }
    return r;
}

qint64 ConcluirBaixaDaProducao(Session &s, const BaixaDaProducao &b, const ContextoDaProducao &c, const Clock &clock)
{
    // These checks and the quantity check below run before the transaction opens, so a refusal has
    // nothing to undo.
    if (b.observacao.trimmed().isEmpty())
        throw Error(u"Impossível continuar sem uma observação"_s);
    if (b.linhas.isEmpty())
        throw Error(u"Não há itens para iniciar transferência!"_s);
    if (b.destino <= 0 || b.destino == c.empresaLogada)
        throw Error(u"Escolha o estoque de destino da produção."_s);
    QList<qint64> itens;
    for (const LinhaDaProducao &l : b.linhas) {
        if (l.produzido <= Currency())
            throw Error(u"Informe a quantidade produzida do item %1."_s.arg(l.cditem));
        itens << l.cditem;
    }
    const QDateTime agora = clock.now();
    const QString obs = b.observacao.trimmed();
    Transaction tx(s);
    TCabecalhoDaTransferencia cab;
    cab.Setcdemp(QString::number(c.empresaLogada));
    cab.Setcdempsaida(QString::number(c.empresaLogada));
    cab.Setcdempentrada(QString::number(b.destino));
    cab.Setdatahoratransf(agora);
    cab.Setobservacao(LimparTexto(obs, 100));
    cab.Setcodusu_transf(c.usuario);
    // The header goes in first because each transfer item needs its number.
    const qint64 numero = InserirCabecalhoDatransferencia(s, cab, c.computador);

    LoteDeEstoque lote(s);
    // Takes the products of all the lines at once, before the first entry is added to the batch.
    lote.travar(itens);
    QList<BatchStatement> escritas;
    const QString assinatura = u' ' + c.computador + u' ' + c.ip + u' ' + agora.toString(u"hh:mm"_s);
    for (const LinhaDaProducao &l : b.linhas) {
        // The entry is what was produced: the transfer item carries the same
        // quantity and the next loading counts it as done.
        procedures::StockMovement m;
        m.cdemp = c.empresaLogada;
        m.cditem = l.cditem;
        m.empitem = l.empitem;
        m.qtde = l.produzido;
        // JaProduzido finds this entry again by ST 'E', ESPECIE 'P', the order number, the order's
        // store and the product. Changing any of these here without changing the query would make
        // the quantity appear unproduced.
        m.st = u"E"_s;
        m.especie = u"P"_s;
        m.numdoc = b.nrven;
        m.valor = l.valor.toVariant();
        m.data = QDateTime(agora.date(), QTime(0, 0));
        m.datadoc = m.data;
        m.clifor = c.empresaLogada;
        m.numof = QString();
        m.codusu = c.usuario;
        m.obs = obs;
        m.obsit = l.obsit;
        m.empven = b.empresaDoPedido;
        m.empmov = c.empresaLogada;
        m.empfor = 1;
        m.ip = c.ip;
        lote.lancar(m);
        // The details typed for the line become its two observations; a line
        // whose details were not opened keeps the observations of the order.
        const QString serie = l.numserie.trimmed().left(60).toUpper();
        if (l.detalhes) {
            // 150 characters put 60 in OBS and 90 in OBS2; what passes 260 is dropped. Details
            // opened and left blank still count as given and empty both observations.
            const QString detalhes = l.detalhes->trimmed().toUpper();
            escritas << BatchStatement{u"UPDATE T_ITSVEN SET NUMSERIE = ?, OBS = ?, OBS2 = ? WHERE REGISTRO = ?"_s,
                                       {serie, detalhes.left(60), detalhes.mid(60, 200), l.registro}};
        } else {
            escritas << BatchStatement{u"UPDATE T_ITSVEN SET NUMSERIE = ? WHERE REGISTRO = ?"_s, {serie, l.registro}};
        }
        GravarItemDaTransferencia(s, {{"cdtransf", numero},
                                      {"cditem", l.cditem},
                                      {"empitem", l.empitem},
                                      {"qtditem", l.produzido.toVariant()},
                                      {"custo", Currency().toVariant()},
                                      {"cdemp", c.empresaLogada},
                                      {"obsit", l.obsit + assinatura}});
        // With 6 to produce, 6 or 7 finishes the line; 4 leaves it open, and the next loading
        // offers 2.
        if (l.produzido >= l.solicitado)
            escritas << BatchStatement{u"UPDATE T_ITSVEN SET FINPROD = 'S' WHERE CDITEM_IV = ? AND EMPITEM = ? AND "
                                       "REGISTRO = ?"_s,
                                       {l.cditem, l.empitem, l.registro}};
    }
    // Entries and line updates must reach the database before the count below, which reads both
    // T_MOVEST and FINPROD.
    lote.gravar();
    s.runBatch(escritas);
    // Nothing left to produce: the order leaves production.
    const QVariant resta = s.scalar(u"SELECT COUNT(*) "_s + LinhasAbertas + u" AND L.QTDESOL_IV - "_s + JaProduzido +
                                        u" > 0"_s,
                                    {b.empresaDoPedido, b.nrven});
    // Once STPROD is 'N', LinhasAbertas matches no line of this order, so a later loading comes
    // back empty.
    if (resta.toInt() == 0)
        // The status moment is the server's, as every terminal's statuses
        // are read on one clock.
        s.command(u"UPDATE T_VENDAS SET DTSTAT_V = %1, STPROD = 'N' WHERE NRVEN_V = ? AND CDEMP_V = ?"_s.arg(
                      s.dialect().now()),
                  {b.nrven, b.empresaDoPedido});
    tx.commit();
    return numero;
}

} // namespace vx::stock
