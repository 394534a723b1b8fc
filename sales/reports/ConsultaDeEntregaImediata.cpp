/*
 * Answers the four delivery tabs and the item list of one delivery with SQL over deliveries,
 * separation lines and orders, and turns each result into string-keyed rows plus footer sums. The
 * tab queries first let filtros build the extra conditions and their bound values in step, then
 * splice the text into their WHERE. The per-customer and per-product queries pass their cursor to
 * agrupada, which relies on the order of the selected columns; the others map columns by position
 * themselves. The row keys are those named in the column lists, so a key changed on one side must
 * change on the other.
 */
#include "sales/reports/ConsultaDeEntregaImediata.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "sales/reports/PeriodoDaConsulta.h"
#include "sales/orders/expedition/QuantidadesDoPedido.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;

namespace {

using F = FormatoDaColuna;

// The delivered lines with their delivery, separation line, order and the
// names around them; a missing customer, checker or salesperson drops no
// line.
const QString DasLinhas =
    u"FROM t_entimedit d JOIN t_entimed e ON e.autocod = d.codent "
    "LEFT JOIN t_itsep p ON p.nrlan = d.nrsep "
    "JOIN t_vendas v ON v.nrven_v = e.nrven AND v.cdemp_v = COALESCE(p.empven, e.cdemp) "
    "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
    "LEFT JOIN t_tpgto tp ON tp.cdtpg = v.cdtpg_v "
    "LEFT JOIN t_sepcon sc ON sc.cdsep = e.conferente "
    "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v "_s;

// The filters every tab shares; `itensPorEntrega` puts the product ones as
// "the delivery has such a line" (the list of deliveries).
QString filtros(Session &s, const FiltroDaEntregaImediata &f, QVariantList &v, bool itensPorEntrega)
{
    // Each condition starts with AND, so the caller's WHERE must already hold one. The
    // placeholders are positional: values have to enter v in the order their conditions appear in
    // the text, or a value is bound to the wrong column.
    QString w;
    LimitarPeriodo(w, v, u"e.emissao"_s, f.de, f.ate);
    // This is the company of the delivery, which can differ from the company of the order that the
    // joins work out; 0 leaves it open.
    if (f.empresa > 0) {
        w += u" AND e.cdemp = ?"_s;
        v << f.empresa;
    }
    const QString linha = itensPorEntrega ? u"x"_s : u"d"_s;
    // The product conditions are gathered apart because the list of deliveries has to wrap them.
    // Their values go into v at once, so itens must join w before a later condition adds its own
    // value.
    QString itens;
    if (f.item > 0) {
        itens += u" AND %1.cditem = ?"_s.arg(linha);
        v << f.item;
    }
    // Text made only of blanks counts as no filter. The pattern travels as a bound value, so a %
    // in it cannot be taken for an arg marker when the SQL text is put together.
    if (!f.produto.isEmpty() && !f.produto.trimmed().isEmpty()) {
        itens += u" AND "_s + s.dialect().ciLike(linha + u".deitem"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << PadraoDoNome(f.produto);
    }
    // Both product conditions sit in one EXISTS, so a single line must meet them together: a
    // delivery with the item on one line and the name only on another is left out.
    if (!itens.isEmpty())
        w += itensPorEntrega ? u" AND EXISTS (SELECT 1 FROM t_entimedit x WHERE x.codent = e.autocod%1)"_s.arg(itens)
                             : itens;
    if (f.cliente > 0) {
        w += u" AND v.cdcli_v = ?"_s;
        v << f.cliente;
    }
    // The number is looked up either as the external sale's, kept on the order, or as the order
    // number the delivery itself carries.
    if (f.pedido > 0) {
        w += f.externa ? u" AND v.nrvenext = ?"_s : u" AND e.nrven = ?"_s;
        v << f.pedido;
    }
    // The checker comes from an outer join, so once this filter is on, a delivery without a known
    // checker has a null name and drops out.
    if (!f.conferente.trimmed().isEmpty()) {
        w += u" AND "_s + s.dialect().ciLike(u"sc.desep"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << PadraoDoNome(f.conferente);
    }
    if (f.tipoPgto > 0) {
        w += u" AND v.cdtpg_v = ?"_s;
        v << f.tipoPgto;
    }
    // A delivery with no status counts as delivered. The pending choice looks at the whole order
    // instead: one active line that asks for more than SeparadoDaLinha yields, say 10 against 7,
    // brings in the order's deliveries, whatever product was filtered. The remaining choice adds
    // no condition on the status.
    if (f.situacao == FiltroDaEntregaImediata::Situacao::Entregues)
        w += u" AND COALESCE(e.st, 'E') = 'E'"_s;
    else if (f.situacao == FiltroDaEntregaImediata::Situacao::Pendentes)
        w += u" AND EXISTS (SELECT 1 FROM t_itsven i WHERE i.nrven_iv = v.nrven_v AND i.empven = v.cdemp_v AND "
             "COALESCE(i.st, 'S') = 'S' AND i.qtdesol_iv > %1)"_s.arg(expedicao::SeparadoDaLinha(u"i"_s));
    return w;
}

QString dinheiro(const QVariant &v)
{
    return sql::money(v).toInvariantString();
}

// The grouped tabs: the average price of the lines and the total at it.
ConsultaDaAba agrupada(QSqlQuery &q, const QStringList &chaves)
{
    // The query must select the key columns first, in the order of chaves, then the summed
    // quantity, the summed price and the line count. With four keys these three are columns 4, 5
    // and 6.
    ConsultaDaAba r;
    while (q.next()) {
        QVariantMap l;
        for (int i = 0; i < chaves.size(); ++i)
            l.insert(chaves[i], q.value(i).toString().trimmed());
        const int n = int(chaves.size());
        const Currency qtde = sql::money(q.value(n));
        const Currency somaDosPrecos = sql::money(q.value(n + 1));
        const qint64 linhas = q.value(n + 2).toLongLong();
        // A plain mean of the line prices, each line counting once whatever its quantity. Three
        // lines at 10.00, 10.00 and 10.01 sum to 30.01 and show 10.0033; for a quantity of 3000
        // the total below is 30010.00, where the shown price would give 30009.90.
        const Currency medio = linhas > 0 ? somaDosPrecos / linhas : Currency();
        // The total at the average price, taken before the average is cut to
        // four places: a ten-thousandth lost on the price would come back
        // multiplied by the quantity.
        const Currency total = linhas > 0 ? ((qtde * somaDosPrecos) / linhas).roundedHalfAwayFromZero(2) : Currency();
        l.insert(u"qtde"_s, qtde.toInvariantString());
        l.insert(u"precomed"_s, medio.toInvariantString());
        l.insert(u"total"_s, total.toInvariantString());
        // The footer adds totals already rounded to cents, so it agrees with the sum of the rows
        // as shown.
        r.quantidade += qtde;
        r.totalEntrega += total;
        r.linhas << l;
    }
    return r;
}

} // namespace

// Text with nothing to escape, such as PAR, becomes PAR% and matches the beginning of a name. A
// leading blank puts a % in front as well; the blank itself is not removed here. The wildcards are
// added after the escaping, which would otherwise turn them into literal characters. Queries using
// the pattern need the ESCAPE clause that filtros writes.
QString PadraoDoNome(const QString &texto)
{
    const QString t = EscaparLike(texto);
    return texto.startsWith(u' ') ? u"%"_s + t + u"%"_s : t + u"%"_s;
}

// Built on the first call and shared afterwards, so the returned reference stays valid. The keys
// must be spelled as EntregasPorPedido writes them, "solitado" included.
const QList<ColunaDaLista> &ColunasPorPedido()
{
    static const QList<ColunaDaLista> c{
        {u"data"_s, u"DATA"_s, F::Data},       {u"pedido"_s, u"PEDIDO"_s},         {u"emissao"_s, u"EMISSAO"_s, F::Data},
        {u"cdcli"_s, u"CÓDIGO"_s},             {u"decli"_s, u"CLIENTE"_s},         {u"cditem"_s, u"ITEM"_s},
        {u"deitem"_s, u"DESCRIÇÃO"_s},         {u"solitado"_s, u"SOLITADO"_s, F::Moeda},
        {u"atendido"_s, u"ATENDIDO"_s, F::Moeda}, {u"pendente"_s, u"PENDENTE"_s, F::Moeda},
        {u"qtde"_s, u"QTDE"_s, F::Moeda},      {u"preco"_s, u"PRECO"_s, F::Moeda}, {u"total"_s, u"TOTAL"_s, F::Moeda},
        {u"tipo"_s, u"TIPO DE PAGAMENTO"_s},   {u"vendedor"_s, u"VENDEDOR"_s},    {u"conferente"_s, u"CONFERENTE"_s},
    };
    return c;
}

// The text keys are those EntregasPorCliente gives to agrupada; qtde, precomed and total are
// filled in by agrupada itself.
const QList<ColunaDaLista> &ColunasPorCliente()
{
    static const QList<ColunaDaLista> c{
        {u"cdcli"_s, u"CÓDIGO"_s},          {u"decli"_s, u"CLIENTE"_s},        {u"deitem"_s, u"PRODUTO"_s},
        {u"qtde"_s, u"QTDE"_s, F::Moeda},   {u"precomed"_s, u"PRECOMED"_s, F::Moeda},
        {u"total"_s, u"TOTAL"_s, F::Moeda}, {u"tipo"_s, u"TIPO DE PAGAMENTO"_s},
    };
    return c;
}

// The unit is keyed "undven" here, as EntregasPorProduto names it, while the items of a delivery
// use "und".
const QList<ColunaDaLista> &ColunasPorProduto()
{
    static const QList<ColunaDaLista> c{
        {u"cditem"_s, u"CÓDIGO"_s},         {u"deitem"_s, u"DESCRIÇÃO"_s},     {u"undven"_s, u"UND"_s},
        {u"qtde"_s, u"QTDE"_s, F::Moeda},   {u"precomed"_s, u"PRECOMED"_s, F::Moeda},
        {u"total"_s, u"TOTAL"_s, F::Moeda}, {u"tipo"_s, u"TIPO DE PAGAMENTO"_s},
    };
    return c;
}

// Customer code and name are keyed "codigo" and "cliente" in this list, not "cdcli" and "decli" as
// in the tabs by order and by customer.
const QList<ColunaDaLista> &ColunasDaListaDeEntregas()
{
    static const QList<ColunaDaLista> c{
        {u"entrega"_s, u"ENTREGA"_s},       {u"emp"_s, u"EMP"_s},              {u"data"_s, u"DATA"_s, F::Data},
        {u"hora"_s, u"HORA"_s},             {u"pedido"_s, u"PEDIDO"_s},        {u"emissao"_s, u"EMISSAO"_s, F::Data},
        {u"codigo"_s, u"CODIGO"_s},         {u"cliente"_s, u"CLIENTE"_s},      {u"vendedor"_s, u"VENDEDOR"_s},
        {u"conferente"_s, u"CONFERENTE"_s}, {u"computador"_s, u"COMPUTADOR"_s}, {u"total"_s, u"TOTAL"_s, F::Moeda},
        {u"st"_s, u"ST"_s},
    };
    return c;
}

// No price or total column: ItensDaEntrega reads quantities only.
const QList<ColunaDaLista> &ColunasDosItensDaEntrega()
{
    static const QList<ColunaDaLista> c{
        {u"cditem"_s, u"CDITEM"_s}, {u"deitem"_s, u"DEITEM"_s}, {u"und"_s, u"UND"_s},
        {u"marca"_s, u"MARCA"_s},   {u"qtde"_s, u"QTDE"_s, F::Moeda},
    };
    return c;
}

// One row per delivered line that has a separation line. The test on p.nrlan undoes the outer join
// for this tab, because the asked and attended quantities can only be found through the
// separation.
ConsultaDaAba EntregasPorPedido(Session &s, const FiltroDaEntregaImediata &f)
{
    QVariantList v;
    // These filters restrict the rows but not the attended sum, which covers every delivery of the
    // order line that is not cancelled, even outside the period. An order line of 10 delivered as
    // 4 and then 3 gives two rows, both showing 10 asked, 7 attended and 3 pending, with 4 and 3
    // as their own quantities.
    const QString w = filtros(s, f, v, false);
    // Asked and attended per order line: the line's own quantity and what
    // deliveries that stand handed over of it.
    QSqlQuery q = s.exec(
        u"SELECT e.emissao, e.nrven, v.emisven_v, v.cdcli_v, c.decli, d.cditem, d.deitem, "
        "(SELECT i.qtdesol_iv FROM t_itsven i WHERE i.registro = p.seqitsven AND i.empven = p.empven), "
        "(SELECT SUM(d2.qtde) FROM t_entimedit d2 JOIN t_entimed e2 ON e2.autocod = d2.codent JOIN t_itsep p2 ON "
        "p2.nrlan = d2.nrsep WHERE p2.seqitsven = p.seqitsven AND p2.empven = p.empven AND COALESCE(e2.st, 'E') <> 'C'), "
        "d.qtde, d.preco, tp.detpg, ve.deven, sc.desep "_s
            + DasLinhas
            + u"WHERE p.nrlan IS NOT NULL AND COALESCE(p.stsep, 'A') <> 'C' AND COALESCE(v.status_v, 'A') <> 'C'%1 "
              "ORDER BY e.nrven, tp.detpg, d.autocod"_s.arg(w),
        v);
    ConsultaDaAba r;
    while (q.next()) {
        const Currency solicitado = sql::money(q.value(7)), atendido = sql::money(q.value(8));
        const Currency qtde = sql::money(q.value(9)), preco = sql::money(q.value(10));
        // Rounded to cents per line, halves away from zero: 1.5 at 3.33 is 4.995 and becomes 5.00.
        const Currency total = (qtde * preco).roundedHalfAwayFromZero(2);
        r.linhas << QVariantMap{{u"data"_s, sql::dateTime(q.value(0))},
                                {u"pedido"_s, q.value(1).toString()},
                                {u"emissao"_s, sql::dateTime(q.value(2))},
                                {u"cdcli"_s, q.value(3).toString()},
                                {u"decli"_s, q.value(4).toString().trimmed()},
                                {u"cditem"_s, q.value(5).toString()},
                                {u"deitem"_s, q.value(6).toString().trimmed()},
                                {u"solitado"_s, solicitado.toInvariantString()},
                                {u"atendido"_s, atendido.toInvariantString()},
                                {u"pendente"_s, (solicitado - atendido).toInvariantString()},
                                {u"qtde"_s, qtde.toInvariantString()},
                                {u"preco"_s, preco.toInvariantString()},
                                {u"total"_s, total.toInvariantString()},
                                {u"tipo"_s, q.value(11).toString().trimmed()},
                                {u"vendedor"_s, q.value(12).toString().trimmed()},
                                {u"conferente"_s, q.value(13).toString().trimmed()}};
        // Only the row's own quantity and total are added up. The asked and attended amounts
        // repeat on each delivery of the same order line and would be counted more than once.
        r.quantidade += qtde;
        r.totalEntrega += total;
    }
    return r;
}

// Rows are grouped by the product name, not its code, so two codes with one name merge. The
// payment code is in the grouping though not selected, which keeps two payment types of the same
// name on separate rows.
ConsultaDaAba EntregasPorCliente(Session &s, const FiltroDaEntregaImediata &f)
{
    QVariantList v;
    // A delivered line without a separation line still counts here; the joins then look for its
    // order in the delivery's own company.
    const QString w = filtros(s, f, v, false);
    QSqlQuery q = s.exec(u"SELECT v.cdcli_v, c.decli, d.deitem, tp.detpg, SUM(d.qtde), SUM(d.preco), COUNT(*) "_s + DasLinhas
                             + u"WHERE COALESCE(v.status_v, 'A') <> 'C'%1 GROUP BY v.cdcli_v, c.decli, d.deitem, tp.detpg, "
                               "v.cdtpg_v ORDER BY v.cdcli_v, tp.detpg, d.deitem"_s.arg(w),
                         v);
    // The keys follow the SELECT column by column; a column moved there without its key would put
    // values under the wrong heading.
    return agrupada(q, {u"cdcli"_s, u"decli"_s, u"deitem"_s, u"tipo"_s});
}

// The unit comes from the item register of the company the separation line names, or company 1
// when there is none. That join needs the alias p, so it has to follow DasLinhas. An item missing
// from the register keeps its row, with an empty unit.
ConsultaDaAba EntregasPorProduto(Session &s, const FiltroDaEntregaImediata &f)
{
    QVariantList v;
    const QString w = filtros(s, f, v, false);
    QSqlQuery q = s.exec(u"SELECT d.cditem, d.deitem, it.undven, tp.detpg, SUM(d.qtde), SUM(d.preco), COUNT(*) "_s
                             + DasLinhas
                             + u"LEFT JOIN t_itens it ON it.cditem = d.cditem AND it.cdemp = COALESCE(p.empitem, 1) "
                               "WHERE COALESCE(v.status_v, 'A') <> 'C'%1 GROUP BY d.cditem, d.deitem, it.undven, tp.detpg, "
                               "v.cdtpg_v ORDER BY d.cditem, tp.detpg"_s.arg(w),
                         v);
    return agrupada(q, {u"cditem"_s, u"deitem"_s, u"undven"_s, u"tipo"_s});
}

// One row per delivery, so the order's company cannot come from a joined line; it is the lowest
// one among the delivery's separation lines, or else the delivery's own. A delivery whose order is
// not found still appears, unless a filter tests a column of the order. The constant condition in
// the WHERE gives the filters something to attach their AND to.
ConsultaDaAba ListaDeEntregas(Session &s, const FiltroDaEntregaImediata &f)
{
    QVariantList v;
    // Asking for the EXISTS form keeps deliveries from repeating per matching line, and this query
    // has no alias d for the other form to use.
    const QString w = filtros(s, f, v, true);
    QSqlQuery q = s.exec(
        u"SELECT e.autocod, e.cdemp, e.emissao, e.hora, e.nrven, v.emisven_v, v.cdcli_v, c.decli, ve.deven, sc.desep, "
        "e.hostname, (SELECT SUM(x.qtde * x.preco) FROM t_entimedit x WHERE x.codent = e.autocod), COALESCE(e.st, 'E') "
        "FROM t_entimed e "
        "LEFT JOIN t_vendas v ON v.nrven_v = e.nrven AND v.cdemp_v = COALESCE((SELECT MIN(p.empven) FROM t_itsep p JOIN "
        "t_entimedit y ON y.nrsep = p.nrlan WHERE y.codent = e.autocod), e.cdemp) "
        "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
        "LEFT JOIN t_tpgto tp ON tp.cdtpg = v.cdtpg_v "
        "LEFT JOIN t_sepcon sc ON sc.cdsep = e.conferente "
        "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v WHERE 1 = 1%1 ORDER BY e.autocod DESC, e.nrven"_s.arg(w),
        v);
    ConsultaDaAba r;
    while (q.next()) {
        // Covers all lines of the delivery, even those a product filter did not match. Lines are
        // summed before any rounding to cents: two lines of 4.995 make 9.99 here and 10.00 in the
        // tab by order.
        const Currency total = sql::money(q.value(11));
        r.linhas << QVariantMap{{u"entrega"_s, q.value(0).toString()},
                                {u"emp"_s, q.value(1).toString()},
                                {u"data"_s, sql::dateTime(q.value(2))},
                                {u"hora"_s, q.value(3).toString().trimmed()},
                                {u"pedido"_s, q.value(4).toString()},
                                {u"emissao"_s, sql::dateTime(q.value(5))},
                                {u"codigo"_s, q.value(6).toString()},
                                {u"cliente"_s, q.value(7).toString().trimmed()},
                                {u"vendedor"_s, q.value(8).toString().trimmed()},
                                {u"conferente"_s, q.value(9).toString().trimmed()},
                                {u"computador"_s, q.value(10).toString().trimmed()},
                                {u"total"_s, total.toInvariantString()},
                                {u"st"_s, q.value(12).toString().trimmed()}};
        // The quantity footer stays at zero in this list, since no quantity is selected.
        r.totalEntrega += total;
    }
    return r;
}

// Takes the delivery number alone, with no filter and no look at the status. A number without
// lines gives an empty result, and the money total is left at zero.
ConsultaDaAba ItensDaEntrega(Session &s, int codent)
{
    QSqlQuery q = s.exec(u"SELECT d.cditem, d.deitem, it.undven, d.marca, d.qtde FROM t_entimedit d "
                         "LEFT JOIN t_itsep p ON p.nrlan = d.nrsep "
                         "LEFT JOIN t_itens it ON it.cditem = d.cditem AND it.cdemp = COALESCE(p.empitem, 1) "
                         "WHERE d.codent = ? ORDER BY d.cditem, d.autocod"_s,
                         {codent});
    ConsultaDaAba r;
    while (q.next()) {
        r.linhas << QVariantMap{{u"cditem"_s, q.value(0).toString()},
                                {u"deitem"_s, q.value(1).toString().trimmed()},
                                {u"und"_s, q.value(2).toString().trimmed()},
                                {u"marca"_s, q.value(3).toString().trimmed()},
                                {u"qtde"_s, dinheiro(q.value(4))}};
        r.quantidade += sql::money(q.value(4));
    }
    return r;
}

} // namespace vx::sales::relatorios
