/*
 * Builds the order consultation: the filters become one SQL statement, its rows become
 * PedidoConsultado values, and TotalizarConsulta adds up that same list without going back to the
 * database. The amount paid is computed inside the query and then drives both the totals and the
 * caption of partly paid orders. The items of an order are read separately, by its number.
 */
#include "sales/optical/ConsultaDosPedidos.h"

#include "sales/optical/ValoresDoBanco.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

QString PedidoConsultado::tipoMostrado() const
{
    return tpven.trimmed() == u"BOL" ? u"PED"_s : tpven.trimmed();
}

// True strictly between nothing and totven: of 100, a payment of 40 is partial, while 0 and 100
// are not.
bool PedidoConsultado::pagoEmParte() const
{
    return pago > Currency() && totven > pago;
}

QString PedidoConsultado::legendaDosRecebidos() const
{
    return pagoEmParte() ? pago.toString(2) : u"Pagamentos"_s;
}

QList<PedidoConsultado> ConsultarPedidos(Session &s, const FiltroDosPedidos &f)
{
    using F = FiltroDosPedidos;
    const Dialect &d = s.dialect();
    // A subquery, not a join, so that an order with several cashier entries still gives one row.
    // The inner COALESCE turns the null sum of an order without entries into 0.
    const QString pago = u"CASE WHEN COALESCE(v.status_v, '') <> 'C' THEN COALESCE((SELECT SUM(p.valor) FROM t_pgcaixa p "
                         "WHERE p.nrven = v.nrven_v AND p.empven = v.cdemp_v), 0) ELSE 0 END"_s;
    // The column order here is a contract with the reading loop below, which goes by position.
    // WHERE 1 = 1 lets every later condition start with AND, whichever filters are present.
    QString sql = u"SELECT v.autocod_v, v.nrven_v, v.cdemp_v, v.cdcli_v, v.empcli, c.decli, ve.deven, fp.defpg, tp.detpg, "
                  "v.tpven_v, v.status_v, v.trocreq, v.codusu_v, v.nrpedcli_v, v.obsven_v, v.obsent, conf.desep, "
                  "sepa.desep, %1, v.emisven_v, v.dtefetiv, v.totpro_v, v.vdesc_v, v.pdesc_v, v.totven_v, v.vlr_acresc, "
                  "%2, v.nrnfven_v, v.nrreceita, v.cdven_v, v.cdfpg_v, v.cdtpg_v, v.codcx "
                  "FROM t_vendas v LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                  "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v LEFT JOIN t_fpgto fp ON fp.cdfpg = v.cdfpg_v "
                  "LEFT JOIN t_tpgto tp ON tp.cdtpg = v.cdtpg_v LEFT JOIN t_sepcon conf ON conf.cdsep = v.codconf_v "
                  "LEFT JOIN t_sepcon sepa ON sepa.cdsep = v.codsep_v WHERE 1 = 1"_s
                      .arg(d.concat({u"COALESCE(c.cidcli, '')"_s, u"' - '"_s, u"COALESCE(c.estcli, '')"_s}), pago);
    QVariantList valores;
    // Adds a condition together with its value, which keeps the placeholders and `valores` in the
    // same order. Conditions without a value are appended to `sql` directly.
    const auto e = [&](const QString &condicao, const QVariant &valor) {
        sql += u" AND "_s + condicao;
        valores << valor;
    };
    // EXISTS keeps one row per order however many t_ligcli rows it has. For the open ones, a null
    // or blank st counts as 'A'.
    if (f.acompanhamento == F::Acompanhamento::ComOS)
        sql += u" AND EXISTS (SELECT 1 FROM t_ligcli l WHERE l.nrped = v.nrven_v AND l.empped = v.cdemp_v)"_s;
    else if (f.acompanhamento == F::Acompanhamento::ComOSEmAberto)
        sql += u" AND EXISTS (SELECT 1 FROM t_ligcli l WHERE l.nrped = v.nrven_v AND l.empped = v.cdemp_v "
               "AND COALESCE(NULLIF(TRIM(l.st), ''), 'A') = 'A')"_s;
    // An order number finds that order in any period, customer, seller, type
    // or bank, but within the company chosen: numbers repeat across companies.
    const bool porNumero = f.pedido.has_value();
    if (f.empresa)
        e(u"v.cdemp_v = ?"_s, *f.empresa);
    if (f.cliente && !porNumero) {
        // With a covenant the code selects all customers whose conv holds it, not the customer
        // with that code.
        if (f.convenio)
            e(u"v.cdcli_v IN (SELECT cv.cdcli FROM t_cli cv WHERE cv.conv = ?)"_s, *f.cliente);
        else
            e(u"v.cdcli_v = ?"_s, *f.cliente);
    }
    if (f.vendedor && !porNumero)
        e(u"v.cdven_v = ?"_s, *f.vendedor);
    if (f.tipoDePagamento && !porNumero)
        e(u"v.cdtpg_v = ?"_s, *f.tipoDePagamento);
    if (porNumero)
        e(u"v.nrven_v = ?"_s, *f.pedido);
    // Tests the joined customer, so an order whose customer was not found by the left join drops
    // out when a bank is chosen.
    if (f.banco && !porNumero)
        e(u"c.portcli = ?"_s, *f.banco);
    // The period follows the effectiveness date only when effected orders are asked for; every
    // other situation uses the issue date.
    const QString data = f.situacao == F::Situacao::Efetivados ? u"v.dtefetiv"_s : u"v.emisven_v"_s;
    if (f.inicio.isValid() && !porNumero)
        e(data + u" >= ?"_s, procedures::sql::bind(f.inicio.startOfDay()));
    // The last day counts in full: an end of 10 May still includes an order issued that day at
    // 18:00.
    if (f.fim.isValid() && !porNumero)
        e(data + u" <= ?"_s, procedures::sql::bind(QDateTime(f.fim, QTime(23, 59, 59))));
    // Kind, situation and follow-up apply even to a search by number, so the number of an 'ORC'
    // finds nothing while the kind is Pedidos. A null kind counts as an order.
    if (f.tipo == F::Tipo::Pedidos)
        sql += u" AND COALESCE(v.tpven_v, '') <> 'ORC'"_s;
    else if (f.tipo == F::Tipo::Orcamentos)
        sql += u" AND v.tpven_v = 'ORC'"_s;
    switch (f.situacao) {
    case F::Situacao::Total: break;
    case F::Situacao::EmAberto: sql += u" AND v.status_v = 'A'"_s; break;
    case F::Situacao::Efetivados: sql += u" AND v.status_v = 'E'"_s; break;
    case F::Situacao::Cancelados: sql += u" AND v.status_v = 'C'"_s; break;
    }
    switch (f.ordem) {
    // The company breaks the tie between orders that share a number.
    case F::Ordem::Numero: sql += u" ORDER BY v.nrven_v DESC, v.cdemp_v"_s; break;
    case F::Ordem::Emissao: sql += u" ORDER BY v.emisven_v, c.decli, v.nrven_v"_s; break;
    case F::Ordem::Cliente: sql += u" ORDER BY c.decli, v.nrven_v"_s; break;
    }
    QSqlQuery q = s.exec(sql, valores);
    QList<PedidoConsultado> r;
    while (q.next()) {
        // The readers below share this counter and each call moves it one column on. The
        // assignments must therefore stay in the order of the SELECT; a column added or moved in
        // one place must change in the other, or every later field shifts.
        int i = 0;
        const auto txt = [&] { return q.value(i++).toString().trimmed(); };
        const auto num = [&] { return q.value(i++).toLongLong(); };
        const auto din = [&] { return DinheiroDoBanco(q.value(i++)); };
        const auto dat = [&] { return procedures::sql::dateTime(q.value(i++)); };
        PedidoConsultado p;
        p.autocod = num();
        p.nrven = num();
        p.cdemp = int(num());
        p.cdcli = num();
        p.empcli = int(num());
        p.decli = txt();
        p.deven = txt();
        p.defpg = txt();
        p.detpg = txt();
        p.tpven = txt();
        p.status = txt();
        p.trocReq = txt();
        p.codusu = txt();
        p.nrpedcli = txt();
        p.obsven = txt();
        p.obsent = txt();
        p.conferente = txt();
        p.separador = txt();
        p.cidade = txt();
        p.emissao = dat();
        p.efetivacao = dat();
        p.totpro = din();
        p.vdesc = din();
        p.pdesc = din();
        p.totven = din();
        p.acresc = din();
        p.pago = din();
        p.nrnfven = num();
        p.nrreceita = num();
        p.cdven = int(num());
        p.cdfpg = int(num());
        p.cdtpg = int(num());
        p.codcx = int(num());
        r << p;
    }
    return r;
}

// An open order of 200 with a surcharge of 10 and 50 paid adds 50 to recebido and 160 to emAberto.
// An effected order adds only what was paid, and a cancelled one only its totven, to cancelado.
// The statuses are compared exactly because the query's reader has already trimmed them.
TotaisDaConsulta TotalizarConsulta(const QList<PedidoConsultado> &pedidos)
{
    TotaisDaConsulta t;
    t.pedidos = pedidos.size();
    for (const PedidoConsultado &p : pedidos) {
        if (p.status != u"C")
            t.recebido += p.pago;
        if (p.status == u"A")
            t.emAberto += p.totven + p.acresc - p.pago;
        if (p.status == u"C")
            t.cancelado += p.totven;
    }
    return t;
}

// Rounding comes before multiplying: 3 units at 10.005 count as 3 x 10.01, and a discount of 10
// percent leaves 30.03 x 90 / 100 = 27.027. The result is not rounded to two decimals here.
Currency ItemConsultado::total() const
{
    return (quantidade.roundedHalfAwayFromZero(2) * preco.roundedHalfAwayFromZero(2) * (Currency::fromInt(100) - perdes)
            / Currency::fromInt(100));
}

QList<ItemConsultado> ItensDoPedidoConsultado(Session &s, qint64 nrven)
{
    // Sorting by registro gives the items a fixed order; an order without items gives an empty
    // list.
    QSqlQuery q = s.exec(u"SELECT cdemp_iv, cditem_iv, deitem_iv, unditem_iv, marca_iv, precpra_iv, perdes_iv, qtdesol_iv "
                         "FROM t_itsven WHERE nrven_iv = ? ORDER BY registro"_s,
                         {nrven});
    QList<ItemConsultado> r;
    while (q.next()) {
        ItemConsultado i;
        i.cdemp = q.value(0).toInt();
        i.cditem = q.value(1).toLongLong();
        i.deitem = q.value(2).toString().trimmed();
        i.unditem = q.value(3).toString().trimmed();
        i.marca = q.value(4).toString().trimmed();
        i.preco = DinheiroDoBanco(q.value(5));
        i.perdes = DinheiroDoBanco(q.value(6));
        i.quantidade = DinheiroDoBanco(q.value(7));
        r << i;
    }
    return r;
}

} // namespace vx::sales::otica
