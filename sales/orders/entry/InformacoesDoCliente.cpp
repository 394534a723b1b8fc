/*
 * Reads what the order screen shows about a customer: the register, past orders, receivable
 * titles, cheques, credit entries, vehicles and open instalments. Each reader runs its query
 * through the caller's session and returns plain values, with an empty list or optional when
 * nothing is found. The title figures are worked out in two steps: TitulosDoCliente passes each
 * row through CalcularTitulo, and TotalizarTitulos sums the results, so it relies on interest and
 * fine being filled already. SalvarCadastroDoCliente is the one function here that writes, and it
 * covers the same ten fields that alteradoEm compares.
 */
#include "sales/orders/entry/InformacoesDoCliente.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

namespace sql = procedures::sql;

namespace {

// Goes through text, so numeric and text columns are read alike; null, or text that is not a whole
// number, gives 0.
qint64 numero(const QVariant &v) { return v.isNull() ? 0 : v.toString().toLongLong(); }
int inteiro(const QVariant &v) { return int(numero(v)); }
QDateTime quando(const QVariant &v) { return v.isNull() ? QDateTime() : v.toDateTime(); }

bool aberto(const QString &status) { return status.trimmed().toUpper() == u"A"; }

} // namespace

bool CadastroDoCliente::alteradoEm(const CadastroDoCliente &o) const
{
    // These are the ten fields SalvarCadastroDoCliente writes. A new editable field has to be
    // added in both places, or a change to it would go unnoticed or unsaved.
    const auto campos = [](const CadastroDoCliente &c) {
        return QStringList{c.endcli, c.baicli, c.cidcli, c.estcli, c.dddcli, c.fonecli, c.faxcli, c.obs1, c.obs2, c.obs3};
    };
    const QStringList a = campos(*this), b = campos(o);
    // Both sides are trimmed, as they are on saving, so added outer spaces alone do not count as a
    // change.
    for (int i = 0; i < a.size(); ++i)
        if (a[i].trimmed() != b[i].trimmed())
            return true;
    return false;
}

std::optional<CadastroDoCliente> LerCadastroDoCliente(Session &s, int cdcli, int cdemp)
{
    QSqlQuery q = s.exec(u"SELECT decli, tipocli, fantcli, endcli, baicli, cidcli, estcli, dddcli, fonecli, faxcli, "
                         "obscli1, obscli2, obscli3, cepcli, emailcli, cnpj_cpfcli, insc_rgcli, obscli4, obscli5, numcli "
                         "FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s,
                         {cdcli, cdemp});
    if (!q.next())
        return std::nullopt;
    CadastroDoCliente c;
    c.cdcli = cdcli;
    c.cdemp = cdemp;
    // The pointers follow the column order of the SELECT one for one. A column inserted in the
    // query needs its field at the same position here, or each later value lands in the wrong
    // field.
    QString *campos[] = {&c.decli, &c.tipocli, &c.fantcli, &c.endcli, &c.baicli, &c.cidcli, &c.estcli,
                         &c.dddcli, &c.fonecli, &c.faxcli, &c.obs1,    &c.obs2,   &c.obs3,  &c.cepcli,
                         &c.emailcli, &c.cnpj, &c.insc,    &c.obs4,   &c.obs5,   &c.numcli};
    for (int i = 0; i < int(std::size(campos)); ++i)
        *campos[i] = TextoDaCelula(q.value(i));
    return c;
}

void SalvarCadastroDoCliente(Session &s, const CadastroDoCliente &c)
{
    // The column name goes with each value because sql::fit works per column; the text is trimmed
    // beforehand.
    const auto v = [](const char *coluna, const QString &valor) {
        return sql::fit(u"T_CLI"_s, QString::fromLatin1(coluna), valor.trimmed());
    };
    const QString agora = s.dialect().now();
    // The %1 marker appears twice and a single arg call fills both, so the two change stamps use
    // the same database expression for the current moment.
    s.command(u"UPDATE t_cli SET endcli = ?, baicli = ?, cidcli = ?, estcli = ?, dddcli = ?, fonecli = ?, faxcli = ?, "
              "obscli1 = ?, obscli2 = ?, obscli3 = ?, dataultalt = %1, updatedat = %1 WHERE cdcli = ? AND cdemp = ?"_s.arg(agora),
              {v("ENDCLI", c.endcli), v("BAICLI", c.baicli), v("CIDCLI", c.cidcli), v("ESTCLI", c.estcli),
               v("DDDCLI", c.dddcli), v("FONECLI", c.fonecli), v("FAXCLI", c.faxcli), v("OBSCLI1", c.obs1),
               v("OBSCLI2", c.obs2), v("OBSCLI3", c.obs3), c.cdcli, c.cdemp});
}

OrdemDosPedidos OrdemPeloCampo(const QString &campo)
{
    // The field name is only a lookup key and does not become part of the SQL. Keys are in lower
    // case because the argument is lowered first; an unknown name falls back to the default order.
    static const QHash<QString, OrdemDosPedidos> campos{
        {u"emisven_v"_s, OrdemDosPedidos::Emissao},  {u"nrven_v"_s, OrdemDosPedidos::Pedido},
        {u"nrnfven_v"_s, OrdemDosPedidos::NotaFiscal}, {u"totpro_v"_s, OrdemDosPedidos::TotalProdutos},
        {u"vdesc_v"_s, OrdemDosPedidos::Desconto},   {u"totven_v"_s, OrdemDosPedidos::Total},
        {u"defpg"_s, OrdemDosPedidos::Pagamento},    {u"status_v"_s, OrdemDosPedidos::Status},
        {u"dtstat_v"_s, OrdemDosPedidos::DataStatus}, {u"codusu_v"_s, OrdemDosPedidos::Usuario},
        {u"deven"_s, OrdemDosPedidos::Vendedor},
    };
    return campos.value(campo.trimmed().toLower(), OrdemDosPedidos::Padrao);
}

bool PedidoDoCliente::temNota() const
{
    const QString n = nrnfven.trimmed();
    // A stored "0" counts as no invoice, the same as blank text.
    return !n.isEmpty() && n != u"0";
}

QList<PedidoDoCliente> ListarPedidosDoCliente(Session &s, const FiltroDosPedidos &f)
{
    // The joins are LEFT joins so that an order without seller, invoice, payment form or load is
    // still listed. The result is read by position further down, so the column order here and the
    // indexes there must change together.
    QString sql = u"SELECT v.autocod_v, v.trocreq, v.cdemp_v, v.emisven_v, v.nrven_v, v.nrnfven_v, v.totpro_v, v.vdesc_v, "
                  "v.totven_v, f.defpg, v.status_v, v.dtstat_v, v.codusu_v, ve.deven, v.restringe_v, "
                  "COALESCE(v.newnrven, 0), v.empcli, v.tpent, v.obsven_v, v.nrvolum_v, COALESCE(v.nrrom_v, 0), "
                  "r.dtbaixa, n.motivocanc, v.motivocanc, sc.desep, v.emprom, n.tiponf, n.numnf, n.cdemp, n.st, "
                  "sm.desep, r.dtsaida, r.hrsai "
                  "FROM t_vendas v "
                  "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v "
                  "LEFT JOIN t_nfs n ON n.nrven = v.nrven_v AND n.cdemp = v.cdemp_v AND COALESCE(n.st, '') <> 'C' "
                  "LEFT JOIN t_fpgto f ON f.cdfpg = v.cdfpg_v "
                  "LEFT JOIN t_romfre r ON r.cdrom = v.nrrom_v AND r.cdemp = v.emprom "
                  "LEFT JOIN t_sepcon sc ON sc.cdsep = v.conf_sepa "
                  "LEFT JOIN t_sepcon sm ON sm.cdsep = r.motoris "
                  "WHERE COALESCE(v.newnrven, 0) = 0 AND v.cdcli_v = ? AND v.empcli = ?"_s;
    QVariantList valores{f.cdcli, f.empcli};
    // An order number replaces the period: when it is above 0 both dates are ignored. Otherwise
    // each end applies on its own, and an invalid date leaves that side open.
    if (f.nrped > 0) {
        sql += u" AND v.nrven_v = ?"_s;
        valores << f.nrped;
    } else {
        if (f.inicio.isValid()) {
            sql += u" AND v.emisven_v >= ?"_s;
            // The column holds a time as well, so the period runs from 00:00:00 of the first day
            // to 23:59:59 of the last. Comparing with the bare last day would drop orders issued
            // later that day.
            valores << QDateTime(f.inicio, QTime(0, 0));
        }
        if (f.fim.isValid()) {
            sql += u" AND v.emisven_v <= ?"_s;
            valores << QDateTime(f.fim, QTime(23, 59, 59));
        }
    }
    // Each order but the default ends with autocod_v, which keeps rows with equal values in a
    // steady sequence. There is no default label: a new enumerator without its own case would
    // leave the query without ORDER BY.
    switch (f.ordem) {
    case OrdemDosPedidos::Padrao: sql += u" ORDER BY v.autocod_v DESC"_s; break;
    case OrdemDosPedidos::Emissao: sql += u" ORDER BY v.emisven_v, v.autocod_v"_s; break;
    case OrdemDosPedidos::Pedido: sql += u" ORDER BY v.nrven_v, v.autocod_v"_s; break;
    case OrdemDosPedidos::NotaFiscal: sql += u" ORDER BY v.nrnfven_v, v.autocod_v"_s; break;
    case OrdemDosPedidos::TotalProdutos: sql += u" ORDER BY v.totpro_v, v.autocod_v"_s; break;
    case OrdemDosPedidos::Desconto: sql += u" ORDER BY v.vdesc_v, v.autocod_v"_s; break;
    case OrdemDosPedidos::Total: sql += u" ORDER BY v.totven_v, v.autocod_v"_s; break;
    case OrdemDosPedidos::Pagamento: sql += u" ORDER BY f.defpg, v.autocod_v"_s; break;
    case OrdemDosPedidos::Status: sql += u" ORDER BY v.status_v, v.autocod_v"_s; break;
    case OrdemDosPedidos::DataStatus: sql += u" ORDER BY v.dtstat_v, v.autocod_v"_s; break;
    case OrdemDosPedidos::Usuario: sql += u" ORDER BY v.codusu_v, v.autocod_v"_s; break;
    case OrdemDosPedidos::Vendedor: sql += u" ORDER BY ve.deven, v.autocod_v"_s; break;
    }
    QSqlQuery q = s.exec(sql, valores);
    QList<PedidoDoCliente> out;
    while (q.next()) {
        PedidoDoCliente p;
        p.autocod = numero(q.value(0));
        p.trocreq = TextoDaCelula(q.value(1));
        p.cdemp = inteiro(q.value(2));
        p.emissao = quando(q.value(3));
        p.nrven = numero(q.value(4));
        p.nrnfven = TextoDaCelula(q.value(5));
        p.totpro = Currency::fromVariant(q.value(6));
        p.vdesc = Currency::fromVariant(q.value(7));
        p.totven = Currency::fromVariant(q.value(8));
        p.defpg = TextoDaCelula(q.value(9));
        p.status = TextoDaCelula(q.value(10));
        p.dtstatus = quando(q.value(11));
        p.usuario = TextoDaCelula(q.value(12));
        p.deven = TextoDaCelula(q.value(13));
        p.restringe = TextoDaCelula(q.value(14));
        // The WHERE clause admits only rows where this number is 0 or null, so it comes back as 0
        // here.
        p.newnrven = numero(q.value(15));
        p.empcli = inteiro(q.value(16));
        p.tpent = TextoDaCelula(q.value(17));
        // The note is kept exactly as stored, with its line breaks and outer spaces, unlike the
        // fields read through TextoDaCelula.
        p.obs = q.value(18).toString();
        p.volumes = inteiro(q.value(19));
        p.nrcarga = numero(q.value(20));
        p.dtbaixa = quando(q.value(21));
        p.motcancnf = TextoDaCelula(q.value(22));
        p.motcancven = TextoDaCelula(q.value(23));
        p.conferente = TextoDaCelula(q.value(24));
        p.empcarga = inteiro(q.value(25));
        p.tiponf = TextoDaCelula(q.value(26));
        p.numnf = q.value(27).isNull() ? QString() : TextoDaCelula(q.value(27));
        p.empnf = inteiro(q.value(28));
        p.stnf = TextoDaCelula(q.value(29));
        p.motorista = TextoDaCelula(q.value(30));
        p.saida = quando(q.value(31));
        p.hrsaida = TextoDaCelula(q.value(32));
        out << p;
    }
    return out;
}

// Fills days late, interest, fine and total from the title's other fields. Interest and fine are
// reset first, so the same title can be calculated again for another moment.
void CalcularTitulo(TituloDoCliente &t, const QDateTime &agora)
{
    const QDate vence = t.vencimento.date();
    // A closed title counts up to its settlement, and one without a settlement date stays at 0. A
    // missing due date also gives 0, since daysTo returns 0 for an invalid date.
    int dias = 0;
    // An open title counts to today even when paid in part: a partial
    // payment is a settlement of some of it, not of the title.
    if (aberto(t.status))
        dias = int(vence.daysTo(agora.date()));
    else if (t.baixa.isValid())
        dias = int(vence.daysTo(t.baixa.date()));
    // Titles not yet due, or settled early, give a negative difference, which becomes 0 and so
    // earns no discount.
    t.dias = std::max(dias, 0);
    t.valJuros = Currency();
    t.valMulta = Currency();
    // Both rates are percentages of the full value, and the interest rate is per day. A value of
    // 200, a fine of 2, a daily rate of 0.1 and 10 days give 4 of fine and 2 of interest; with 50
    // paid the total is 156. Status "Q" adds neither.
    if (t.dias > 0 && t.status.trimmed().toUpper() != u"Q") {
        t.valMulta = t.multa * t.valor / 100;
        t.valJuros = t.jurdia * t.valor * t.dias / 100;
    }
    t.total = t.valor + t.valJuros + t.valMulta - t.pago;
}

TotaisDosTitulos TotalizarTitulos(const QList<TituloDoCliente> &titulos, const QDate &hoje)
{
    TotaisDosTitulos t;
    for (const TituloDoCliente &x : titulos) {
        if (aberto(x.status)) {
            // A title due today falls under `vencidos`, although CalcularTitulo gives it 0 days
            // and no charges. The full value is added, without deducting part payments.
            if (x.vencimento.date() > hoje)
                t.aVencer += x.valor;
            else
                t.vencidos += x.valor;
            t.jurosEMulta += x.valJuros + x.valMulta;
        }
        // Outside the test on purpose of the sum: payments count for each title, including part
        // payments on open ones.
        t.quitados += x.pago;
    }
    return t;
}

QList<TituloDoCliente> TitulosDoCliente(Session &s, int cdcli, int empcli, int codcons, const QDateTime &agora)
{
    QList<TituloDoCliente> out;
    // The consumer customer gets an empty list without a query being run.
    if (cdcli == codcons)
        return out;
    // The settlement date of a title is the latest of its settlements.
    QSqlQuery q = s.exec(u"SELECT b.deban, r.codemp, r.nrtit, r.seqtit, r.dtreg, r.valtit, r.ventit, r.pctit, r.statit, "
                         "r.dtsta, r.ususta, r.numnf, r.jurdia, r.mulven, (SELECT MAX(rb.dtbai) FROM t_recb rb WHERE rb.codrec = r.autocod) "
                         "FROM t_rec r LEFT JOIN t_bco b ON b.cdban = CAST(r.codpor AS VARCHAR(60)) "
                         "WHERE r.codcli = ? AND r.empcli = ? ORDER BY r.ventit DESC, r.nrtit, r.seqtit"_s,
                         {cdcli, empcli});
    // The settlement date comes from a subquery rather than a join, so a title settled in several
    // parts still gives one row. It is null without settlements and reaches CalcularTitulo as an
    // invalid date.
    while (q.next()) {
        TituloDoCliente t;
        t.banco = TextoDaCelula(q.value(0));
        t.codemp = inteiro(q.value(1));
        t.nrtit = numero(q.value(2));
        t.seqtit = inteiro(q.value(3));
        t.registro = quando(q.value(4));
        t.valor = Currency::fromVariant(q.value(5));
        t.vencimento = quando(q.value(6));
        t.pago = Currency::fromVariant(q.value(7));
        t.status = TextoDaCelula(q.value(8));
        t.dtstatus = quando(q.value(9));
        t.usuario = TextoDaCelula(q.value(10));
        t.numnf = TextoDaCelula(q.value(11));
        t.jurdia = Currency::fromVariant(q.value(12));
        t.multa = Currency::fromVariant(q.value(13));
        t.baixa = quando(q.value(14));
        // Must come after the fields are filled: status, dates, value, rates and amount paid all
        // enter the calculation.
        CalcularTitulo(t, agora);
        out << t;
    }
    return out;
}

QList<ChequeDoCliente> ChequesDoCliente(Session &s, int cdcli, int empcli, const QDate &hoje)
{
    QSqlQuery q = s.exec(u"SELECT cdemp, nomecli, nrven, emissao, banco, agencia, nrcheque, valor, vencto, status "
                         "FROM t_cheques WHERE cdcli = ? AND empcli = ? ORDER BY vencto DESC, autocod DESC"_s,
                         {cdcli, empcli});
    QList<ChequeDoCliente> out;
    while (q.next()) {
        ChequeDoCliente c;
        c.cdemp = inteiro(q.value(0));
        c.nome = TextoDaCelula(q.value(1));
        c.nrven = TextoDaCelula(q.value(2));
        c.emissao = quando(q.value(3));
        c.banco = TextoDaCelula(q.value(4));
        c.agencia = TextoDaCelula(q.value(5));
        c.nrcheque = TextoDaCelula(q.value(6));
        c.valor = Currency::fromVariant(q.value(7));
        c.vencimento = quando(q.value(8));
        c.status = TextoDaCelula(q.value(9));
        const QDate vence = c.vencimento.date();
        // Days late are counted for cheques due before `hoje` and not in status "Q": one due three
        // days earlier gives 3. One due today, or without a due date, keeps the field's initial
        // value.
        if (vence.isValid() && vence < hoje && c.status.toUpper() != u"Q")
            c.dias = int(vence.daysTo(hoje));
        out << c;
    }
    return out;
}

// The three methods spread one amount over three columns by its status letter. An entry marked "C"
// returns its value as credit and zero in the other two; an unknown letter gives zero in all
// three.
Currency LancamentoDoCliente::debito() const { return status.toUpper() == u"D" ? valor : Currency(); }
Currency LancamentoDoCliente::credito() const { return status.toUpper() == u"C" ? valor : Currency(); }
Currency LancamentoDoCliente::bloqueado() const { return status.toUpper() == u"B" ? valor : Currency(); }

QList<LancamentoDoCliente> SaldosDoCliente(Session &s, int cdcli, int empcli)
{
    QSqlQuery q = s.exec(u"SELECT datapg, histo, valor, status, codusu FROM t_debcrecli WHERE cdcli = ? AND empcli = ? "
                         "ORDER BY datapg, nrlan"_s,
                         {cdcli, empcli});
    QList<LancamentoDoCliente> out;
    while (q.next())
        out << LancamentoDoCliente{quando(q.value(0)), q.value(1).toString().trimmed(), TextoDaCelula(q.value(3)),
                                   TextoDaCelula(q.value(4)), Currency::fromVariant(q.value(2))};
    return out;
}

// Blocked amounts are summed apart and enter neither debits nor credits; no net balance is
// calculated here.
TotaisDosSaldos TotalizarSaldos(const QList<LancamentoDoCliente> &lancamentos)
{
    TotaisDosSaldos t;
    for (const LancamentoDoCliente &l : lancamentos) {
        t.debitos += l.debito();
        t.creditos += l.credito();
        t.bloqueado += l.bloqueado();
    }
    return t;
}

QList<PedidoDaOrdemDeCompra> PedidosDaOrdemDeCompra(Session &s, int cdcli, int empcli, const QString &nrpedcli)
{
    // The customer's order number is compared as given, without trimming or change of case.
    QSqlQuery q = s.exec(u"SELECT nrven_v, emisven_v FROM t_vendas WHERE cdcli_v = ? AND nrpedcli_v = ? AND empcli = ? "
                         "ORDER BY nrven_v"_s,
                         {cdcli, nrpedcli, empcli});
    QList<PedidoDaOrdemDeCompra> out;
    while (q.next())
        out << PedidoDaOrdemDeCompra{numero(q.value(0)), quando(q.value(1))};
    return out;
}

std::optional<TT_VEICULOS> VeiculoDaPlaca(Session &s, const QString &placa, std::optional<ClienteDoVeiculo> doCliente)
{
    // Hyphens are removed here and in the SQL condition, so "ABC-1234" and "ABC1234" find the same
    // vehicle. Letter case is left as typed.
    const QString chave = QString(placa).remove(u'-').trimmed();
    // A blank plate stops here, since the condition would otherwise match vehicles registered
    // without one.
    if (chave.isEmpty())
        return std::nullopt;
    auto dao = orm::TSimpleDAO<TT_VEICULOS>::New(orm::TSimpleQuery::New(s));
    auto consulta = dao->SQL().Where(u"TRIM(REPLACE(PLACA, '-', '')) = :placa"_s).Param(u"placa"_s, chave);
    // With a customer given, the search narrows to that customer's vehicles; without one it covers
    // every owner. The text starts with AND because it is appended to the plate condition.
    if (doCliente)
        consulta.Where(u" AND CDCLI = :cdcli AND EMPCLI = :empcli"_s)
            .Param(u"cdcli"_s, doCliente->cdcli)
            .Param(u"empcli"_s, doCliente->empcli);
    consulta.OrderBy(u"CDVEIC"_s);
    orm::TEntityList<TT_VEICULOS> achados;
    dao->Find(achados);
    if (achados.empty())
        return std::nullopt;
    // When several vehicles share the plate, the ascending order makes the last one that with the
    // highest CDVEIC. It is returned as a copy, so it outlives the local list.
    return *achados.back();
}

QList<VencimentoDoPedido> VencimentosEmAbertoDoPedido(Session &s, qint64 nrven, int cdemp)
{
    // Both number and company are needed in the condition to identify the order's titles. Rows
    // come by instalment number, with the title's full value rather than what remains to be paid.
    QSqlQuery q = s.exec(
        u"SELECT seqtit, ventit, valtit FROM t_rec WHERE statit = 'A' AND nrven = ? AND codemp = ? ORDER BY seqtit"_s,
        {nrven, cdemp});
    QList<VencimentoDoPedido> out;
    while (q.next())
        out << VencimentoDoPedido{inteiro(q.value(0)), quando(q.value(1)).date(), Currency::fromVariant(q.value(2))};
    return out;
}

} // namespace vx::sales::pedidos
