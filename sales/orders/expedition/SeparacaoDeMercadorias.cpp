/*
 * Lists the orders and order lines that still have goods to separate, and records what was
 * separated. Both lists build their conditions through condicaoDasLinhas, so an order and its
 * lines are judged by the same rules. The rows of ItensParaSeparar, with the quantities, batch and
 * box confirmed by the user, come back in GravarSeparacao, which checks them again on freshly read
 * rows before writing. The box warning and the save share lotesDaCaixa, so they agree on when a
 * batch must be named.
 */
#include "sales/orders/expedition/SeparacaoDeMercadorias.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/PeriodoDaEmissao.h"
#include "sales/orders/expedition/QuantidadesDoPedido.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

// Cancellation is tested first, so it hides the delivery kind. Codes 'O' and 'A' give the same
// text, and an unknown code gives an empty one.
QString TextoDoTipo(const QString &tpent, const QString &status)
{
    if (status.trimmed() == u"C")
        return u"Venda Cancelada"_s;
    const QString t = tpent.trimmed();
    if (t == u"I")
        return u"Imediata"_s;
    if (t == u"E")
        return u"Entregar"_s;
    if (t == u"V")
        return u"Vem Buscar"_s;
    if (t == u"O" || t == u"A")
        return u"Entregue"_s;
    if (t == u"C")
        return u"Retornado"_s;
    if (t == u"R")
        return u"Falta Imp Rom"_s;
    return {};
}

namespace {

// The lines that count for the separation, for both lists.
QString condicaoDasLinhas(const FiltroDaSeparacao &f, QVariantList &valores)
{
    // With mandatory separation a line needs more ordered than attended: 10 ordered and 10
    // attended drops out, and a null attended counts as 0. Otherwise st must be 'S' or null.
    QString w = f.separacaoObrigatoria ? u" AND i.qtdesol_iv > COALESCE(i.qtdeate_iv, 0)"_s
                                       : u" AND COALESCE(i.st, 'S') = 'S'"_s;
    if (!f.produtoFinal)
        w += u" AND COALESCE(i.temform, 'N') <> 'S'"_s;
    w += u" AND i.qtdesol_iv > %1"_s.arg(SeparadoDaLinha());
    if (f.empresa > 0) {
        // Condition and value are appended together, so the caller must already have put the
        // values of earlier question marks in the list.
        w += u" AND i.cdemp_iv = ?"_s;
        valores << f.empresa;
    }
    return w;
}

// An empty or unknown label gives an empty code, on which PedidosParaSeparar adds no condition.
QString tpentDoFiltro(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (t == u"IMEDIATA")
        return u"I"_s;
    if (t == u"IMPRIMIR ROM")
        return u"R"_s;
    if (t == u"ENTREGAR")
        return u"E"_s;
    if (t == u"VEM BUSCAR")
        return u"V"_s;
    return {};
}

} // namespace

QList<PedidoParaSeparar> PedidosParaSeparar(Session &s, const FiltroDaSeparacao &f)
{
    QVariantList valores;
    QString w = condicaoDasLinhas(f, valores);
    FiltrarPelaEmissao(w, valores, f.de, f.ate);
    if (f.pedido > 0) {
        w += u" AND v.nrven_v = ?"_s;
        valores << f.pedido;
    }
    if (const QString t = tpentDoFiltro(f.tipo); !t.isEmpty()) {
        w += u" AND v.tpent = ?"_s;
        valores << t;
    }
    // The join yields a row per pending line and DISTINCT folds them into one per order, so the
    // sort columns must stay in the select list. The left joins keep orders whose customer or
    // seller row is missing.
    QSqlQuery q = s.exec(
        u"SELECT DISTINCT v.cdemp_v, v.nrven_v, v.emisven_v, c.decli, v.status_v, v.nrrom_v, v.przent_v, ve.deven, "
        "v.tpent, v.conf_sepa, v.empcli, v.obsven_v FROM t_vendas v "
        "JOIN t_itsven i ON i.nrven_iv = v.nrven_v AND i.empven = v.cdemp_v "
        "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
        "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v "
        "WHERE COALESCE(v.status_v, 'A') <> 'C'%1 ORDER BY v.cdemp_v, v.nrven_v, v.przent_v"_s.arg(w),
        valores);
    QList<PedidoParaSeparar> r;
    while (q.next()) {
        PedidoParaSeparar p;
        p.cdemp = q.value(0).toInt();
        p.nrven = q.value(1).toLongLong();
        p.emissao = sql::dateTime(q.value(2));
        p.cliente = q.value(3).toString().trimmed();
        p.status = q.value(4).toString().trimmed();
        p.romaneio = q.value(5).toInt();
        p.prazo = sql::dateTime(q.value(6));
        p.vendedor = q.value(7).toString().trimmed();
        p.tpent = q.value(8).toString().trimmed();
        p.tipo = TextoDoTipo(p.tpent, p.status);
        p.confSepa = q.value(9).toInt();
        p.empcli = q.value(10).toInt();
        p.obs = q.value(11).toString().trimmed();
        r << p;
    }
    return r;
}

QList<ItemParaSeparar> ItensParaSeparar(Session &s, qint64 nrven, int empven, const FiltroDaSeparacao &f,
                                        int empresaLogada)
{
    // These two come first because the query names nrven_iv and empven before the inserted
    // conditions.
    QVariantList valores{nrven, empven};
    QString w = condicaoDasLinhas(f, valores);
    if (f.empresa <= 0) {
        // Every store at the logged company's address.
        w += u" AND i.cdemp_iv IN (SELECT e.cdemp FROM t_emp e JOIN t_emp l ON COALESCE(e.cepemp, '') = "
             "COALESCE(l.cepemp, '') AND COALESCE(e.numemp, '') = COALESCE(l.numemp, '') WHERE l.cdemp = ?)"_s;
        valores << empresaLogada;
    }
    QSqlQuery q = s.exec(
        u"SELECT i.registro, i.cdemp_iv, i.cditem_iv, i.empitem, i.empven, i.deitem_iv, i.marca_iv, i.numserie, "
        "sa.endest, i.obs, i.obs2, i.qtdesol_iv - %1, i.precpra_iv, i.entimed_sn, i.lispres FROM t_itsven i "
        "LEFT JOIN t_saldoit sa ON sa.cditem = i.cditem_iv AND sa.empitem = i.empitem AND sa.cdemp = i.cdemp_iv "
        "WHERE i.nrven_iv = ? AND i.empven = ?%2 ORDER BY i.registro"_s.arg(SeparadoDaLinha(), w),
        valores);
    QList<ItemParaSeparar> r;
    while (q.next()) {
        ItemParaSeparar it;
        it.registro = q.value(0).toInt();
        it.cdemp_iv = q.value(1).toInt();
        it.cditem = q.value(2).toInt();
        it.empitem = q.value(3).toInt();
        it.empven = q.value(4).toInt();
        it.deitem = q.value(5).toString().trimmed();
        it.fabricante = q.value(6).toString().trimmed();
        it.numserie = q.value(7).toString().trimmed();
        it.endest = q.value(8).toString().trimmed();
        it.obs = q.value(9).toString().trimmed();
        it.obs2 = q.value(10).toString().trimmed();
        it.pendente = sql::money(q.value(11));
        // Confirming without editing therefore separates the whole pending quantity.
        it.agora = it.pendente;
        it.preco = sql::money(q.value(12));
        it.imediato = q.value(13).toString().trimmed() == u"S";
        it.lote = q.value(14).toInt();
        it.caixa = it.lote;
        r << it;
    }
    return r;
}

QString AvisoDoLote(Session &s, int cditem, int lote)
{
    if (s.scalar(u"SELECT COUNT(*) FROM t_lote WHERE cditem = ? AND lote = ?"_s, {cditem, lote}).toInt() == 0)
        return u"Lote não encontrado!"_s;
    return {};
}

namespace {

// Boxes of the item still in stock with that number (and batch, when one
// is given): how many distinct batches hold it.
int lotesDaCaixa(Session &s, int cditem, int lote, int caixa)
{
    // COUNT(DISTINCT) skips nulls, so a box without a batch would look missing; read as batch 0 it
    // counts. Box 5 held both without a batch and in batch 12 gives 2.
    QString sqlText = u"SELECT COUNT(DISTINCT COALESCE(lote, 0)) FROM t_lote WHERE cditem = ? AND caixa = ? "
                      "AND COALESCE(entregue, 'N') <> 'S'"_s;
    QVariantList v{cditem, caixa};
    if (lote > 0) {
        sqlText += u" AND lote = ?"_s;
        v << lote;
    }
    return s.scalar(sqlText, v).toInt();
}

} // namespace

QString AvisoDaCaixa(Session &s, int cditem, int lote, int caixa)
{
    const int lotes = lotesDaCaixa(s, cditem, lote, caixa);
    if (lotes == 0)
        return u"Caixa não encontrada!"_s;
    // With a batch given the count cannot exceed 1, so the ambiguity arises only without one.
    if (lote <= 0 && lotes > 1)
        return u"A caixa %1 está em mais de um lote: informe o lote!"_s.arg(caixa);
    return {};
}

SeparacaoGravada GravarSeparacao(Session &s, const SeparacaoParaGravar &sep)
{
    // Runs before the transaction opens, so an empty or negative request ends without touching the
    // order. Zero quantities are accepted here and skipped by both loops below.
    bool algum = false;
    for (const ItemParaSeparar &it : sep.itens) {
        if (it.agora < Currency())
            throw Error(u"Quantidade separada negativa no item %1!"_s.arg(it.cditem));
        algum = algum || it.agora > Currency();
    }
    if (!algum)
        throw Error(u"Nenhuma quantidade separada para gravar!"_s);

    Transaction tx(s);
    const SituacaoDoPedido situacao = TravarPedido(s, sep.nrven, sep.empven);
    if (situacao.status == u"C")
        throw Error(u"O pedido %1 foi cancelado!"_s.arg(sep.nrven));
    const QHash<int, LinhaDoPedido> linhas = TravarLinhasDoPedido(s, sep.nrven, sep.empven);
    // Each line with a quantity is checked before the first write, against the rows just read and
    // not the pending quantity the screen loaded. If the screen showed 6 and another terminal has
    // since separated 4, asking for 6 is refused with 2 pending.
    for (const ItemParaSeparar &it : sep.itens) {
        if (it.agora <= Currency())
            continue;
        const auto l = linhas.constFind(it.registro);
        if (l == linhas.cend())
            throw Error(u"O item %1 não pertence mais ao pedido %2!"_s.arg(it.cditem).arg(sep.nrven));
        if (it.agora > l->pendente())
            throw Error(u"Quantidade Separada não pode ser maior que a quantidade pendente! Item %1 - %2: pendente %3."_s
                            .arg(it.cditem)
                            .arg(it.deitem, TextoDaQuantidade(l->pendente())));
        // Batch 0 makes lotesDaCaixa count across all batches. Asking again here covers a box that
        // entered a second batch after the screen's warning.
        if (it.caixa > 0 && it.lote <= 0 && lotesDaCaixa(s, it.cditem, 0, it.caixa) > 1)
            throw Error(u"A caixa %1 do item %2 está em mais de um lote: informe o lote!"_s.arg(it.caixa).arg(it.cditem));
    }

    const QVariant agora = sql::bind(sep.agora);
    s.command(u"UPDATE t_vendas SET dtstat_v = ?, conf_sepa = ?, horconf_v = ? WHERE nrven_v = ? AND cdemp_v = ?"_s,
              {agora, sep.cdsep, sep.agora.time().toString(u"hh:mm:ss"_s), sep.nrven, sep.empven});
    SeparacaoGravada r;
    for (const ItemParaSeparar &it : sep.itens) {
        if (it.agora <= Currency())
            continue;
        // The key is certain to exist, since the loop above threw for a missing one. On a const
        // QHash the operator returns a value, whose life this reference extends.
        const LinhaDoPedido &l = linhas[it.registro];
        const QString serie = it.numserie.trimmed();
        LinhaDeSeparacao nova;
        nova.nrven = sep.nrven;
        nova.empven = sep.empven;
        nova.registro = it.registro;
        nova.cditem = it.cditem;
        nova.empitem = it.empitem;
        nova.cdemp = it.cdemp_iv;
        nova.cdsep = sep.cdsep;
        // qtdesol takes what was pending before this separation, not the quantity first ordered:
        // with 10 ordered and 4 separated earlier it is 6.
        nova.qtdesol = l.pendente();
        nova.qtdesep = it.agora;
        nova.deitem = it.deitem;
        nova.obsit = serie;
        nova.dia = sep.agora.date();
        nova.lote = it.lote;
        nova.caixa = it.caixa;
        InserirSeparacao(s, nova);
        ++r.linhas;
        // A line is delivered only once all it ordered is separated.
        if (l.separado + it.agora >= l.solicitado)
            s.command(u"UPDATE t_itsven SET entregue = 'S' WHERE registro = ? AND empven = ?"_s, {it.registro, sep.empven});
        // An empty serial leaves the one stored on the line untouched.
        if (!serie.isEmpty())
            s.command(u"UPDATE t_itsven SET numserie = ? WHERE registro = ? AND empven = ?"_s,
                      {sql::fit(u"T_ITSVEN"_s, u"NUMSERIE"_s, serie), it.registro, sep.empven});
        if (it.caixa > 0) {
            // Without a batch, every row of that box and product is marked; the check above has
            // made sure its undelivered rows lie in one batch at most.
            QString marca = u"UPDATE t_lote SET entregue = 'S' WHERE cditem = ? AND caixa = ?"_s;
            QVariantList v{it.cditem, it.caixa};
            if (it.lote > 0) {
                marca += u" AND lote = ?"_s;
                v << it.lote;
            }
            s.command(marca, v);
        }
    }
    // Asked after the new rows are written, inside the same transaction. stprod keeps its value
    // while raw material is still lacking.
    if (!FaltaMateriaPrima(s, sep.nrven, sep.empven)) {
        s.command(u"UPDATE t_vendas SET dtstat_v = ?, stprod = 'P' WHERE nrven_v = ? AND cdemp_v = ?"_s,
                  {agora, sep.nrven, sep.empven});
        r.producaoConcluida = true;
    }
    tx.commit();
    return r;
}

} // namespace vx::sales::expedicao
