/*
 * Records what became of orders sent out for delivery: written off one by one, written off with
 * their load, or returned. Each way has a reading function that refuses an unfit order or load
 * with a message, and a writing function that works in one transaction and tests the state again,
 * since it may have changed after the reading. Orders and loads are both keyed by number and
 * company, and an order points at its load through nrrom_v and emprom. The two write-offs share
 * the SQL that works out the resulting state.
 */
#include "sales/orders/expedition/BaixaDeEntregas.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/QuantidadesDoPedido.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

namespace {

// The state a write-off gives: "O", or "P" while loads need invoices and
// the order has an active line already wholly attended (the rule of the
// load's write-off and confirmation).
QString estadoDaBaixa()
{
    // The text carries one placeholder, the flag that waives invoices, so the caller binds that
    // value at the point where the text lands in its statement. With the flag not "S", an active
    // line with 10 asked and 10 attended gives "P"; with 4 attended of 10 the result is "O",
    // provided no other active line is complete.
    return u"CASE WHEN ? = 'S' OR NOT EXISTS (SELECT 1 FROM t_itsven i WHERE i.nrven_iv = t_vendas.nrven_v AND "
           "i.empven = t_vendas.cdemp_v AND COALESCE(i.st, 'S') = 'S' AND COALESCE(i.qtdeate_iv, 0) >= i.qtdesol_iv) "
           "THEN 'O' ELSE 'P' END"_s;
}

// The value for stprod: "E" when an active line is wholly attended, otherwise "N". It has no
// placeholder, so it adds nothing to the values to bind.
QString producaoDaBaixa()
{
    return u"CASE WHEN EXISTS (SELECT 1 FROM t_itsven i WHERE i.nrven_iv = t_vendas.nrven_v AND "
           "i.empven = t_vendas.cdemp_v AND COALESCE(i.st, 'S') = 'S' AND COALESCE(i.qtdeate_iv, 0) >= i.qtdesol_iv) "
           "THEN 'E' ELSE 'N' END"_s;
}

} // namespace

int EmpresaDoPedido(Session &s, qint64 nrven, int empresaLogada)
{
    QSqlQuery q = s.exec(u"SELECT cdemp_v FROM t_vendas WHERE nrven_v = ? ORDER BY cdemp_v"_s, {nrven});
    QList<int> empresas;
    while (q.next())
        empresas << q.value(0).toInt();
    if (empresas.isEmpty())
        return 0;
    // The logged company is returned without a check that it is among those found; the caller's
    // own query by number and company settles that.
    return empresas.size() == 1 ? empresas.first() : empresaLogada;
}

PedidoParaBaixa LerPedidoParaBaixa(Session &s, qint64 nrven, int empresaLogada)
{
    const int cdemp = EmpresaDoPedido(s, nrven, empresaLogada);
    // The load is left-joined, so an order on no load is still read, with departure and plate
    // empty. For an unknown number the company is 0 and no row comes back, which leads to the
    // first refusal.
    QSqlQuery q = s.exec(u"SELECT v.emisven_v, v.nrrom_v, v.emprom, r.dtsaida, r.placa, v.pesovol_v, v.totven_v, v.tpent, "
                         "v.status_v FROM t_vendas v LEFT JOIN t_romfre r ON r.cdrom = v.nrrom_v AND r.cdemp = v.emprom "
                         "WHERE v.nrven_v = ? AND v.cdemp_v = ?"_s,
                         {nrven, cdemp});
    if (!q.next())
        throw Error(u"Pedido Inválido!"_s);
    PedidoParaBaixa p;
    p.chave = {nrven, cdemp};
    p.emissao = sql::dateTime(q.value(0));
    p.nrrom = q.value(1).toInt();
    p.emprom = q.value(2).toInt();
    p.saida = sql::dateTime(q.value(3));
    p.placa = TextoDaCelula(q.value(4));
    p.peso = sql::money(q.value(5));
    p.total = sql::money(q.value(6));
    p.tpent = TextoDaCelula(q.value(7));
    p.status = TextoDaCelula(q.value(8));
    // Delivered is tested first, so an order with tpent "O" and status "C" is reported as written
    // off, not as cancelled.
    if (p.tpent == u"O")
        throw Error(u"Pedido já baixado!"_s);
    if (p.tpent == u"C" || p.status == u"C")
        throw Error(u"Pedido Cancelado!"_s);
    return p;
}

void BaixarPedido(Session &s, qint64 nrven, const QString &obs, const ContextoDaBaixa &c)
{
    // Needed for its specific refusals and for the company that completes the key of the update.
    const PedidoParaBaixa p = LerPedidoParaBaixa(s, nrven, c.empresaLogada);
    Transaction tx(s);
    // The values follow the placeholders: dtstat_v, the invoice flag inside the CASE of tpent,
    // dtbairom, usuent, obsven_v, then the key. COALESCE on tpent matters in the condition: a null
    // would not satisfy NOT IN, and such an order could not be written off.
    const QVariant agora = sql::bind(c.agora);
    // The states read are checked again by the update itself: another
    // terminal may have written the order off meanwhile.
    if (s.command(u"UPDATE t_vendas SET dtstat_v = ?, tpent = %1, dtbairom = ?, stprod = %2, usuent = ?, obsven_v = ? "
                  "WHERE nrven_v = ? AND cdemp_v = ? AND COALESCE(tpent, '') NOT IN ('O', 'C') "
                  "AND COALESCE(status_v, 'A') <> 'C'"_s.arg(estadoDaBaixa(), producaoDaBaixa()),
                  {agora, MarcaSN(c.semNota), agora, c.usuario.left(10), obs.left(80), p.chave.nrven, p.chave.cdemp})
        != 1)
        throw Error(u"Pedido já baixado!"_s);
    tx.commit();
}

QString PedidoNoRomaneio::texto() const
{
    // The width only pads: a number of more than eight digits is printed whole.
    return u"%1 %2"_s.arg(chave.nrven, 8, 10, QLatin1Char('0')).arg(cliente.left(30));
}

namespace {

// Guards the listing, and also finds the right message when the update in BaixarRomaneio touches
// no row. A null or blank usubaixou means the load is open.
void exigirRomaneioAberto(Session &s, int cdrom, int cdemp)
{
    QSqlQuery q = s.exec(u"SELECT usubaixou FROM t_romfre WHERE cdrom = ? AND cdemp = ?"_s, {cdrom, cdemp});
    if (!q.next())
        throw Error(u"Romaneio Inválido!"_s);
    const QString baixou = q.value(0).toString().trimmed();
    if (!baixou.isEmpty())
        throw Error(u"Romaneio já baixado por "_s + baixou);
}

} // namespace

QList<PedidoNoRomaneio> PedidosParaBaixaDoRomaneio(Session &s, int cdrom, const ContextoDaBaixa &c)
{
    exigirRomaneioAberto(s, cdrom, c.empresaLogada);
    // The load's company is the logged one, while an order keeps its own in cdemp_v, so both order
    // columns go into the key. Returned orders are listed as well, because a return leaves nrrom_v
    // in place; tpent tells them apart.
    QSqlQuery q = s.exec(u"SELECT v.nrven_v, v.cdemp_v, c.decli, v.tpent FROM t_vendas v "
                         "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                         "WHERE v.nrrom_v = ? AND v.emprom = ? ORDER BY v.nrven_v, v.cdemp_v"_s,
                         {cdrom, c.empresaLogada});
    QList<PedidoNoRomaneio> r;
    while (q.next())
        r << PedidoNoRomaneio{{q.value(0).toLongLong(), q.value(1).toInt()}, TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3))};
    if (r.isEmpty())
        throw Error(u"Romaneio Inválido!"_s);
    return r;
}

void BaixarRomaneio(Session &s, const BaixaDoRomaneio &b, const ContextoDaBaixa &c)
{
    // Date and time are parsed before the transaction opens, so a typing error writes nothing. A
    // blank text is refused like an impossible date such as 31/02/2024.
    const QDate chegada = QDate::fromString(b.chegada.trimmed(), u"dd/MM/yyyy"_s);
    if (!chegada.isValid())
        throw Error(u"Data de chegada inválida!"_s);
    const QTime hora = QTime::fromString(b.hora.trimmed(), u"hh:mm"_s);
    if (!hora.isValid())
        throw Error(u"Hora de chegada inválida!"_s);
    Transaction tx(s);
    const QVariant agora = sql::bind(c.agora);
    // Written off once: the update takes only a load nobody wrote off.
    if (s.command(u"UPDATE t_romfre SET dtcheg = ?, hrche = ?, usubaixou = ?, dtbaixa = ?, obs = ?, kmfin = ? "
                  "WHERE cdrom = ? AND cdemp = ? AND COALESCE(usubaixou, '') = ''"_s,
                  {sql::bind(chegada.startOfDay()), hora.toString(u"hh:mm"_s),
                   sql::fit(u"T_ROMFRE"_s, u"USUBAIXOU"_s, c.usuario), agora, sql::fit(u"T_ROMFRE"_s, u"OBS"_s, b.obs),
                   b.kmfin, b.cdrom, c.empresaLogada})
        != 1) {
        // No row updated means the load is unknown or already written off; this call reads it
        // again and throws the fitting message, with the user's name in the second case. The throw
        // after it covers a load that reads as open all the same.
        exigirRomaneioAberto(s, b.cdrom, c.empresaLogada);
        throw Error(u"Romaneio Inválido!"_s);
    }
    // The condition repeats the load, so a ticked order that has moved to another load since the
    // list was read is left alone, as is a returned one. With nothing ticked the load is still
    // closed. The load's row is claimed before this loop, so a second attempt fails before it
    // touches any order.
    for (const ChaveDoPedido &p : b.entregues)
        s.command(u"UPDATE t_vendas SET dtstat_v = ?, tpent = %1, stprod = %2, dtbairom = ?, usuent = ? "
                  "WHERE nrven_v = ? AND cdemp_v = ? AND nrrom_v = ? AND emprom = ? AND COALESCE(tpent, '') <> 'C'"_s
                      .arg(estadoDaBaixa(), producaoDaBaixa()),
                  {agora, MarcaSN(c.semNota), agora, c.usuario.left(10), p.nrven, p.cdemp, b.cdrom, c.empresaLogada});
    tx.commit();
}

namespace {

struct UltimoRetorno
{
    // Tells an order that never came back from one whose recorded return holds load 0.
    bool existe = false;
    int cdrom = 0;
};

UltimoRetorno ultimoRetorno(Session &s, const ChaveDoPedido &p)
{
    // The highest load number counts as the latest return, whatever the dates: with returns on
    // loads 7 and 9 the answer is 9.
    QSqlQuery q = s.exec(u"SELECT cdrom FROM t_romret WHERE nrven_v = ? AND empven = ? ORDER BY cdrom DESC, autocod DESC"_s,
                         {p.nrven, p.cdemp});
    if (!q.next())
        return {};
    return {true, q.value(0).toInt()};
}

} // namespace

PedidoParaRetorno LerPedidoParaRetorno(Session &s, qint64 nrven, const ContextoDaBaixa &c)
{
    const int cdemp = EmpresaDoPedido(s, nrven, c.empresaLogada);
    // An order whose nrrom_v is null or 0 finds no row here and is refused like an unknown number.
    QSqlQuery q = s.exec(u"SELECT c.decli, v.tpent, v.nrrom_v, v.emprom FROM t_vendas v "
                         "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                         "WHERE v.nrven_v = ? AND v.cdemp_v = ? AND COALESCE(v.nrrom_v, 0) <> 0"_s,
                         {nrven, cdemp});
    if (!q.next())
        throw Error(u"Pedido não encontrado ou sem romaneio!"_s);
    PedidoParaRetorno p;
    p.chave = {nrven, cdemp};
    p.cliente = TextoDaCelula(q.value(0));
    p.tpent = TextoDaCelula(q.value(1));
    p.nrrom = q.value(2).toInt();
    p.emprom = q.value(3).toInt();
    q.finish();
    if (p.tpent == u"O")
        throw Error(u"Não é possível baixar pedido entregue!"_s);
    const UltimoRetorno ultimo = ultimoRetorno(s, p.chave);
    if (ultimo.existe && ultimo.cdrom == p.nrrom)
        throw Error(u"Não é possível retornar o pedido mais de 1x pro mesmo romaneio!"_s);
    // Reached only when there was no earlier return or it was on another load, so this is a notice
    // and not a refusal.
    p.jaRetornou = ultimo.existe;
    QSqlQuery it = s.exec(u"SELECT registro, cditem_iv, empitem, cdemp_iv, deitem_iv, unditem_iv, marca_iv, embitem_iv, "
                          "qtdesol_iv FROM t_itsven WHERE nrven_iv = ? AND empven = ? ORDER BY registro"_s,
                          {nrven, cdemp});
    while (it.next())
        p.itens << ItemDoRetorno{it.value(0).toInt(),       it.value(1).toInt(),        it.value(2).toInt(),
                                 it.value(3).toInt(),       TextoDaCelula(it.value(4)),         TextoDaCelula(it.value(5)),
                                 TextoDaCelula(it.value(6)),        sql::money(it.value(7)).toString(2, false),
                                 sql::money(it.value(8))};
    return p;
}

PedidoParaRetorno RetornarPedido(Session &s, const RetornoParaGravar &r, const ContextoDaBaixa &c)
{
    if (r.cdromDaBaixa <= 0)
        throw Error(u"Clique no botão \"Por Romaneio\" e Informe  o Número do Romaneio deste Pedido antes de retorná-lo!"_s);
    // One filled field of the three is enough.
    if ((r.obs1 + r.obs2 + r.obs3).trimmed().isEmpty())
        throw Error(u"É obrigatório informar o motivo do retorno nos campos de observações!"_s);
    Transaction tx(s);
    // Comes before the lock because the lock needs the company that this reading finds.
    const PedidoParaRetorno p = LerPedidoParaRetorno(s, r.nrven, c);
    TravarPedido(s, p.chave.nrven, p.chave.cdemp);
    // A load is its number plus its company, so the right number under another company is refused
    // too.
    if (p.nrrom != r.cdromDaBaixa || p.emprom != c.empresaLogada)
        throw Error(u"O pedido %1 está no romaneio %2, não no romaneio %3!"_s.arg(r.nrven).arg(p.nrrom).arg(r.cdromDaBaixa));
    // Read again under the order's lock: two terminals never record the
    // same return twice.
    const UltimoRetorno ultimo = ultimoRetorno(s, p.chave);
    if (ultimo.existe && ultimo.cdrom == p.nrrom)
        throw Error(u"Não é possível retornar o pedido mais de 1x pro mesmo romaneio!"_s);
    // Limited to this load, so rows separated for an earlier load stay.
    s.command(u"DELETE FROM t_itsep WHERE nrven = ? AND empven = ? AND nrrom = ? AND emprom = ?"_s,
              {p.chave.nrven, p.chave.cdemp, p.nrrom, p.emprom});
    s.command(u"UPDATE t_itsven SET entregue = 'N' WHERE nrven_iv = ? AND empven = ?"_s, {p.chave.nrven, p.chave.cdemp});
    const QVariant agora = sql::bind(c.agora);
    // nrrom_v is kept on purpose of the checks: a second return is recognised by comparing it with
    // the last recorded one. State "C" alone is what makes the order free for a new load.
    s.command(u"UPDATE t_vendas SET dtstat_v = ?, tpent = 'C', stprod = 'N', dtbairom = ? WHERE nrven_v = ? AND cdemp_v = ?"_s,
              {agora, agora, p.chave.nrven, p.chave.cdemp});
    sql::insert(s, u"T_ROMRET"_s,
                {{u"EMPRET"_s, r.empret},
                 {u"NRVEN_V"_s, p.chave.nrven},
                 {u"EMPVEN"_s, p.chave.cdemp},
                 {u"DATA"_s, sql::bind(c.agora.date().startOfDay())},
                 {u"OBSRET1"_s, sql::fit(u"T_ROMRET"_s, u"OBSRET1"_s, r.obs1)},
                 {u"OBSRET2"_s, sql::fit(u"T_ROMRET"_s, u"OBSRET2"_s, r.obs2)},
                 {u"OBSRET3"_s, sql::fit(u"T_ROMRET"_s, u"OBSRET3"_s, r.obs3)},
                 {u"USUARIO"_s, sql::fit(u"T_ROMRET"_s, u"USUARIO"_s, c.usuario)},
                 {u"CDROM"_s, p.nrrom}});
    tx.commit();
    // The copy predates the updates, so tpent and jaRetornou describe the order before this
    // return.
    return p;
}

} // namespace vx::sales::expedicao
