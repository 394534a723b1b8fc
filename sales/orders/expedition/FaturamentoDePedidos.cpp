/*
 * Turns an order's value into receivable titles in t_rec, in one or several confirmations. A
 * screen reads the order and its condition, builds instalments from the condition or from a
 * hand-made plan, and passes them to ConfirmarFaturamento. That function does not rely on what was
 * read earlier: it locks the order, reads it again and checks the value against what remains.
 * Titles, order, invoice link and, when the order is billed in full, its closing are written in
 * one transaction. Both ways of splitting a value put the cents left over on the last instalment.
 */
#include "sales/orders/expedition/FaturamentoDePedidos.h"

#include "core/db/Session.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/ReceivableRules.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "sales/counter/FinalizacaoNoPdv.h"

#include <QDateTime>

#include <optional>

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

namespace {

// The order's own titles: its number and company, not cancelled.
const QString TitulosAtivos = u"r.nrven = v.nrven_v AND r.empven = v.cdemp_v AND COALESCE(r.statit, 'A') <> 'C'"_s;

// The billed sum and the last sequence come from subqueries, so an order with several titles still
// gives one row and its total is not repeated. The LEFT JOINs keep an order whose customer or
// condition is not found. A null status counts as active. Both %1 marks are replaced by the single
// arg call.
QString cabecalho()
{
    return u"SELECT v.autocod_v, v.nrven_v, v.cdemp_v, v.emisven_v, c.decli, v.cdfpg_v, fp.defpg, v.nrpedcli_v, "
           "v.pesovol_v, v.totven_v, v.codusu_v, v.cdcli_v, v.empcli, v.cdven_v, "
           "(SELECT COALESCE(SUM(r.valtit), 0) FROM t_rec r WHERE %1), "
           "(SELECT COALESCE(MAX(r.seqtit), 0) FROM t_rec r WHERE %1) "
           "FROM t_vendas v LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
           "LEFT JOIN t_fpgto fp ON fp.cdfpg = v.cdfpg_v "
           "WHERE v.nrven_v = ? AND v.cdemp_v = ? AND COALESCE(v.status_v, 'A') <> 'C'"_s.arg(TitulosAtivos);
}

std::optional<PedidoParaFaturar> lerPedido(Session &s, qint64 nrven, int cdemp)
{
    // Read by position: a column added to cabecalho() anywhere but at the end shifts the indexes
    // below.
    QSqlQuery q = s.exec(cabecalho(), {nrven, cdemp});
    if (!q.next())
        return std::nullopt;
    PedidoParaFaturar p;
    p.autocod = q.value(0).toLongLong();
    p.nrven = q.value(1).toLongLong();
    p.cdemp = q.value(2).toInt();
    p.emissao = sql::dateTime(q.value(3));
    p.cliente = q.value(4).toString().trimmed();
    p.cdfpg = q.value(5).toInt();
    p.condicao = q.value(6).toString().trimmed();
    p.pedidoCompra = q.value(7).toString().trimmed();
    p.peso = sql::money(q.value(8));
    p.total = sql::money(q.value(9));
    p.usuario = q.value(10).toString().trimmed();
    p.cdcli = q.value(11).toInt();
    p.empcli = q.value(12).toInt();
    p.cdven = q.value(13).toInt();
    p.jaFaturado = sql::money(q.value(14));
    p.ultimaSequencia = q.value(15).toInt();
    return p;
}

QList<ParcelaDoFaturamento> parcelas(const QList<Currency> &valores, const QList<QDate> &vencimentos,
                                     const QDateTime &emissao, Currency jurdia, Currency multa)
{
    // Values and due dates are paired by index, so both lists must have the same length. Sequences
    // start at 1 in each call, whatever titles the order already has.
    QList<ParcelaDoFaturamento> r;
    for (qsizetype i = 0; i < valores.size(); ++i)
        r << ParcelaDoFaturamento{int(i + 1), emissao, vencimentos.at(i), valores.at(i), jurdia, multa, {}};
    return r;
}

bool semOrdemDeFabricacao(const QString &numof)
{
    // A number that holds nothing but slashes and blanks counts as none: " / " gives true, "12/3"
    // gives false.
    QString digitos = numof;
    digitos.remove(u'/');
    return digitos.trimmed().isEmpty();
}

} // namespace

PedidoParaFaturar LerPedidoParaFaturar(Session &s, qint64 nrven, int cdemp)
{
    const auto p = lerPedido(s, nrven, cdemp);
    if (!p)
        throw Error(u"Pedido Inválido!"_s);
    return *p;
}

QList<TituloDoPedido> TitulosDoPedido(Session &s, qint64 nrven, int cdemp)
{
    // Uses the same rule as TitulosAtivos, so the titles listed are those summed in jaFaturado;
    // change the two together.
    QSqlQuery q = s.exec(u"SELECT nrtit, seqtit, numnf, dtreg, valtit, ventit, nossonum, numof, codpor, statit FROM t_rec "
                         "WHERE nrven = ? AND empven = ? AND COALESCE(statit, 'A') <> 'C' ORDER BY nrtit, seqtit"_s,
                         {nrven, cdemp});
    QList<TituloDoPedido> r;
    while (q.next()) {
        TituloDoPedido t;
        t.nrtit = q.value(0).toInt();
        t.seqtit = q.value(1).toInt();
        t.numnf = q.value(2).toString().trimmed();
        t.dtreg = sql::dateTime(q.value(3));
        t.valtit = sql::money(q.value(4));
        t.ventit = sql::dateTime(q.value(5));
        t.nossonum = q.value(6).toString().trimmed();
        t.numof = q.value(7).toString().trimmed();
        t.codpor = q.value(8).toString().trimmed();
        t.statit = q.value(9).toString().trimmed();
        r << t;
    }
    return r;
}

CondicaoDePagamento LerCondicao(Session &s, int cdfpg)
{
    CondicaoDePagamento c;
    c.cdfpg = cdfpg;
    // The order of the rows matters to the split by percentage, where the last instalment takes
    // the remainder. A null sequence sorts as 0 and the days break ties.
    QSqlQuery q = s.exec(u"SELECT f2.diasvencto, f2.percparc FROM t_fpgto2 f2 WHERE f2.cdfpgto = ? "
                         "ORDER BY COALESCE(f2.seqparc, 0), f2.diasvencto"_s,
                         {cdfpg});
    while (q.next())
        c.parcelas << CondicaoDePagamento::Parcela{q.value(0).toInt(), sql::money(q.value(1))};
    q.finish();
    // The condition's account, whether or not it has a plan of instalments:
    // the titles typed by hand are booked to it too.
    c.codred = s.scalar(u"SELECT COALESCE(codred, 0) FROM t_fpgto WHERE cdfpg = ?"_s, {cdfpg}).toInt();
    return c;
}

// The last percentage is not used: that instalment gets whatever the others left, so the parts add
// up to the value even when the percentages do not reach 100. For 100.00 at 33.33 three times the
// result is 33.33, 33.33 and 33.34; at 30, 30 and 30 it is 30.00, 30.00 and 40.00. A single
// percentage takes the whole value and an empty list gives no parts.
QList<Currency> RatearPorPercentual(Currency valor, const QList<Currency> &percentuais)
{
    QList<Currency> r;
    Currency usado;
    for (qsizetype i = 0; i < percentuais.size(); ++i) {
        const Currency parte = i + 1 < percentuais.size()
                                   ? (valor * percentuais.at(i) / 100).roundedHalfAwayFromZero(2)
                                   : valor - usado;
        usado += parte;
        r << parte;
    }
    return r;
}

QList<Currency> RatearEmParcelas(Currency valor, int n)
{
    if (n < 1)
        return {};
    // Truncating instead of rounding keeps the last part from falling below the others for a
    // positive value: 200.00 in 3 gives 66.66, 66.66 and 66.68. A very small value leaves zero
    // parts, as 0.02 in 3 gives 0.00, 0.00 and 0.02, and ConfirmarFaturamento refuses those.
    const Currency cada = (valor / n).truncated(2);
    QList<Currency> r;
    for (int i = 0; i < n; ++i)
        r << (i + 1 < n ? cada : valor - cada * (n - 1));
    return r;
}

QList<ParcelaDoFaturamento> ParcelasDaCondicao(const CondicaoDePagamento &c, Currency valor, const QDateTime &emissao,
                                               const QDate &base, Currency jurdia, Currency multa)
{
    // Nothing to bill means no instalments, which ConfirmarFaturamento accepts together with a
    // zero value.
    if (valor.isZero())
        return {};
    QList<procedures::ReceivableRules::PlanInstalment> plano;
    for (const auto &p : c.parcelas)
        plano << procedures::ReceivableRules::PlanInstalment{p.dias, p.percentual};
    QList<Currency> percentuais;
    QList<QDate> vencimentos;
    // Percentages and due dates are both taken from the list billedInstalments returns, not from
    // c.parcelas, so they stay the same length for parcelas().
    for (const auto &p : procedures::ReceivableRules::billedInstalments(plano)) {
        percentuais << p.percent;
        // Days count from base; emissao is just carried into each instalment.
        vencimentos << base.addDays(p.days);
    }
    return parcelas(RatearPorPercentual(valor, percentuais), vencimentos, emissao, jurdia, multa);
}

QList<ParcelaDoFaturamento> ParcelasPorPlano(Currency valor, int n, const QDate &primeiro, int intervalo,
                                             const QDateTime &emissao, Currency jurdia, Currency multa)
{
    // Tested before the limits, so a zero value returns an empty list even when the number,
    // interval or first date would be refused.
    if (valor.isZero())
        return {};
    if (n < 1 || n > 64)
        throw Error(u"O número de parcelas deve estar entre 1 e 64."_s);
    if (intervalo < 0 || intervalo > 64)
        throw Error(u"O intervalo de dias deve estar entre 0 e 64."_s);
    if (!primeiro.isValid())
        throw Error(u"Informe o primeiro vencimento."_s);
    QList<QDate> vencimentos;
    // Each date is counted from the first one in days, not months: 3 instalments from 10 January
    // at 30 days fall on 10 January, 9 February and 11 March in a common year. An interval of 0
    // puts them all on the same day.
    for (int i = 0; i < n; ++i)
        vencimentos << primeiro.addDays(qint64(i) * intervalo);
    return parcelas(RatearEmParcelas(valor, n), vencimentos, emissao, jurdia, multa);
}

QStringList NomesDosBancos(Session &s)
{
    // Names alone are offered; ConfirmarFaturamento finds the bank's code again by its name.
    QSqlQuery q = s.exec(u"SELECT deban FROM t_bco ORDER BY deban"_s);
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

bool OrdemDeFabricacaoExiste(Session &s, const QString &numof)
{
    return s.scalar(u"SELECT COUNT(*) FROM t_ofs WHERE numof = ?"_s, {numof.trimmed()}).toInt() > 0;
}

namespace {

// Closes an order that has just been billed in full. It opens no transaction of its own and relies
// on the one ConfirmarFaturamento holds, so the closing and the titles are committed together.
void EfetivarPedidoFaturado(Session &s, const FaturamentoParaGravar &f, const PedidoParaFaturar &pedido)
{
    // dtstat_v gets the moment when the caller gave one and otherwise midnight of the day;
    // dtefetiv gets midnight in both cases.
    const QDateTime agora = f.agora.isValid() ? f.agora : QDateTime(f.hoje, QTime(0, 0));
    // The status in the WHERE makes this a one-time step: an order that is not 'A' changes no row,
    // and the return keeps its requisitions from being processed a second time.
    if (s.command(u"UPDATE t_vendas SET status_v = 'E', dtefetiv = ?, dtstat_v = ? "
                  "WHERE autocod_v = ? AND status_v = 'A'"_s,
                  {sql::bind(QDateTime(f.hoje, QTime(0, 0))), sql::bind(agora), pedido.autocod})
        != 1)
        return;
    // An order that groups others had its requisitions marked when it was made.
    if (s.scalar(u"SELECT COUNT(*) FROM t_obsagup WHERE nrven = ? AND empven = ?"_s, {f.nrven, f.cdemp}).toInt() > 0)
        return;
    // Customer, company and issue date come from the order as read under the lock, while user and
    // address come from the request.
    EfetivacaoDoPedido e;
    e.nrven = int(f.nrven);
    e.cdemp = f.cdemp;
    e.trocreq = s.scalar(u"SELECT trocreq FROM t_vendas WHERE autocod_v = ?"_s, {pedido.autocod}).toString();
    e.emissao = pedido.emissao;
    e.cdcli = pedido.cdcli;
    e.empcli = pedido.empcli;
    e.usuario = f.usuario.trimmed().toUpper();
    e.empresaLogada = f.cdemp;
    e.ip = f.ip;
    efetiva_Requisicao(s, e);
}

} // namespace

// Returns the new title number, or 0 when there are no instalments. The request is checked on its
// own first, then against the locked order; writing starts after the order, value and bank have
// been accepted.
int ConfirmarFaturamento(Session &s, const FaturamentoParaGravar &f)
{
    // Joins the caller's transaction: a terminal that holds its own while it
    // confirms keeps the number until it commits, and the next waits for it.
    Currency soma;
    for (const ParcelaDoFaturamento &p : f.parcelas) {
        // Checked one by one because a negative instalment could be hidden by a larger one in the
        // sum.
        if (p.valor <= Currency())
            throw Error(u"A parcela %1 tem valor zero ou negativo: o faturamento não foi gravado."_s.arg(p.seq));
        if (!p.vencimento.isValid())
            throw Error(u"A parcela %1 não tem vencimento: o faturamento não foi gravado."_s.arg(p.seq));
        soma += p.valor;
    }
    if (f.valor < Currency())
        throw Error(u"O valor a faturar não pode ser negativo."_s);
    // A zero value with no instalments passes this and the next test. The call then creates no
    // title but still records the condition and the invoice number on the order.
    if (f.valor > Currency() && f.parcelas.isEmpty())
        throw Error(u"Nenhuma parcela foi gerada para o valor a faturar."_s);
    // The comparison is exact, to the cent and beyond, which is why the splitting functions give
    // the remainder to the last instalment.
    if (soma != f.valor)
        throw Error(u"A soma das parcelas (%1) é diferente do valor a faturar (%2): refaça as parcelas."_s.arg(
            soma.toString(), f.valor.toString()));

    Transaction tx(s);
    // The order's row is the lock: two terminals invoicing it wait for each
    // other, so the remaining value read here is the one they write against.
    s.exec(u"SELECT autocod_v FROM t_vendas WHERE nrven_v = ? AND cdemp_v = ?"_s + sql::forUpdate(s), {f.nrven, f.cdemp})
        .finish();
    // Cancelled orders are not found here and are refused. This copy keeps the remaining value
    // from before the new titles, and the test for full billing further down depends on that: with
    // 200.00 remaining, confirming 200.00 closes the order and 150.00 leaves it open.
    const auto atual = lerPedido(s, f.nrven, f.cdemp);
    if (!atual)
        throw Error(u"Pedido Inválido!"_s);
    if (f.valor > atual->restante())
        throw Error(u"O valor a faturar (%1) é maior que o restante do pedido (%2)."_s.arg(f.valor.toString(),
                                                                                          atual->restante().toString()));

    QVariant banco;
    // The bank is required just when there are titles to book to it.
    if (!f.parcelas.isEmpty()) {
        QSqlQuery b = s.exec(u"SELECT cdban FROM t_bco WHERE deban = ?"_s, {f.portador.trimmed()});
        bool ok = false;
        // ok stays false both when no bank has that name and when its code is not a number, so one
        // error covers the two cases.
        const int codigo = b.next() ? b.value(0).toString().trimmed().toInt(&ok) : 0;
        if (!ok)
            throw Error(u"Nenhum banco cadastrado com o nome \"%1\": escolha o portador."_s.arg(f.portador.trimmed()));
        banco = codigo;
    }

    // The invoice of this confirmation: the last of the company with that
    // number in the company's model and NF-e series.
    const QString nota = f.notaFiscal.trimmed();
    // These stay invalid unless an invoice row is found; the isValid() tests below use that as the
    // sign that the invoice exists.
    QVariant codnf, serienf, modnf;
    QString numeroDaNota = u"0"_s; // the order's: the invoice's own number, "0" without one
    if (!nota.isEmpty()) {
        bool numero = false;
        // A text that is not a number, or matches no invoice, is not an error: the titles keep the
        // text as typed, while the order gets "0". With "000123" and an invoice found, the titles
        // keep "000123" and the order gets "123".
        const qint64 numnf = nota.toLongLong(&numero);
        if (numero) {
            // The models are compared as text on both sides. Descending autocod makes the first
            // row the latest record when the number occurs more than once.
            QSqlQuery n = s.exec(u"SELECT n.autocod, n.serie, n.modelo FROM t_nfs n JOIN t_emp e ON e.cdemp = n.cdemp "
                                 "WHERE n.cdemp = ? AND n.numnf = ? AND CAST(n.modelo AS VARCHAR(10)) = "
                                 "CAST(e.modelo AS VARCHAR(10)) AND n.serie = e.serienfe ORDER BY n.autocod DESC"_s,
                                 {f.cdemp, numnf});
            if (n.next()) {
                codnf = n.value(0);
                numeroDaNota = QString::number(numnf);
                serienf = n.value(1).toString();
                modnf = n.value(2).toString();
            }
        }
    }
    const QString numof = semOrdemDeFabricacao(f.numof) ? QString() : f.numof.trimmed();
    // Midnight of the billing day, stored as the titles' DTREG. It is not f.agora, which is used
    // solely when the order is closed.
    const QVariant agora = sql::bind(QDateTime(f.hoje, QTime(0, 0)));

    int nrtit = 0;
    if (!f.parcelas.isEmpty()) {
        // Taken from the condition being confirmed, which may differ from the one the order had
        // until now.
        const int codred = LerCondicao(s, f.cdfpg).codred;
        // One number serves all instalments of this confirmation, and the sequence tells them
        // apart. It is taken after the checks, so a refused request does not reach it.
        nrtit = procedures::nextTitleNumber(s);
        // The rows below follow this order by position; a column added here needs its value at the
        // same place there.
        const QStringList colunas{u"CODEMP"_s, u"NRTIT"_s,    u"SEQTIT"_s, u"CODCLI"_s,  u"EMPCLI"_s,    u"CODPOR"_s,
                                  u"CODRED"_s, u"STATIT"_s,   u"USUSTA"_s, u"VENCLI"_s,  u"NUMNF"_s,     u"SERIENF"_s,
                                  u"MODNF"_s,  u"CODNF"_s,    u"NRVEN"_s,  u"EMPVEN"_s,  u"NUMOF"_s,     u"GERADOPOR"_s,
                                  u"NOSSONUM"_s, u"DTREG"_s,  u"VALTIT"_s, u"VALTITORIG"_s, u"VENTIT"_s, u"JURDIA"_s,
                                  u"MULVEN"_s,  u"PCTIT"_s};
        QList<QVariantList> linhas;
        // Customer and seller come from the locked order, not from the request. Without an
        // invoice, series and model are stored as empty text and the invoice code as 0. The
        // instalment value fills both VALTIT and VALTITORIG.
        for (const ParcelaDoFaturamento &p : f.parcelas)
            linhas << QVariantList{f.cdemp,
                                   nrtit,
                                   p.seq,
                                   atual->cdcli,
                                   atual->empcli,
                                   banco,
                                   codred,
                                   u"A"_s,
                                   f.usuario.trimmed().toUpper(),
                                   atual->cdven,
                                   nota,
                                   serienf.isValid() ? serienf : QVariant(QString()),
                                   modnf.isValid() ? modnf : QVariant(QString()),
                                   codnf.isValid() ? codnf : QVariant(0),
                                   f.nrven,
                                   f.cdemp,
                                   numof,
                                   u"V"_s,
                                   p.nossonum.trimmed(),
                                   agora,
                                   p.valor.toVariant(),
                                   p.valor.toVariant(),
                                   sql::bind(p.vencimento.startOfDay()),
                                   p.jurdia.toVariant(),
                                   p.multa.toVariant(),
                                   Currency().toVariant()};
        sql::insertRows(s, u"T_REC"_s, colunas, linhas);
    }

    // Runs with or without instalments. A later confirmation replaces the condition and invoice
    // number left by an earlier one, and one without an invoice found sets the number back to "0".
    s.command(u"UPDATE t_vendas SET cdfpg_v = ?, nrnfven_v = ? WHERE nrven_v = ? AND cdemp_v = ?"_s,
              {f.cdfpg, numeroDaNota, f.nrven, f.cdemp});
    // Links the invoice back to the order, using the autocod found above so that no other invoice
    // with the same number is touched.
    if (codnf.isValid())
        s.command(u"UPDATE t_nfs SET cdfpg = ?, nrven = ?, empven = ? WHERE autocod = ?"_s,
                  {f.cdfpg, f.nrven, f.cdemp, codnf});
    // Billed in full, the order is a closed sale, as one received at the
    // register: effective, with its goods out of stock, so the invoice
    // screen takes it and the billing reports count it.
    if (f.valor > Currency() && f.valor == atual->restante())
        EfetivarPedidoFaturado(s, f, *atual);
    tx.commit();
    return nrtit;
}

void TrocarClienteDoPedido(Session &s, qint64 nrven, int cdemp, int cdcli, int empcli, const QDateTime &agora)
{
    Transaction tx(s);
    // Writes to the order's row alone: no title in t_rec is updated here, so those made before
    // keep the customer they were booked to. Zero rows changed means that number and company match
    // no order.
    if (s.command(u"UPDATE t_vendas SET dtstat_v = ?, cdcli_v = ?, empcli = ? WHERE nrven_v = ? AND cdemp_v = ?"_s,
                  {sql::bind(agora), cdcli, empcli, nrven, cdemp})
        == 0)
        throw Error(u"Pedido Inválido!"_s);
    tx.commit();
}

void GravarNotaDoTitulo(Session &s, int nrtit, int seqtit, const QString &nota, const QDateTime &agora)
{
    // Changes one instalment, found by number and sequence together. The number is fitted to the
    // column, and neither the order nor t_nfs is updated. A pair that matches no title changes
    // nothing and is not reported.
    s.command(u"UPDATE t_rec SET dtsta = ?, numnf = ? WHERE nrtit = ? AND seqtit = ?"_s,
              {sql::bind(agora), sql::fit(u"T_REC"_s, u"NUMNF"_s, nota.trimmed()), nrtit, seqtit});
}

} // namespace vx::sales::expedicao
