/*
 * Reads the cancelled orders, invoices, receivables and payables for the four tabs of the
 * cancellation list. Each reader builds a WHERE text and its bound values side by side, runs its
 * query, and gets rows keyed by field name from lerLinhas, which takes the value formats from the
 * tab's own column list. Titles then receive days late, interest, fine and balance from
 * CorrigirTitulo. Amounts stay in the rows as invariant text, which keeps the sums exact, and
 * TextoDaColuna turns them into Brazilian text for display. The printouts use these same rows,
 * including fields that have no column on screen.
 */
#include "sales/reports/ListaDeCancelamentos.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Exibicao.h"
#include "sales/reports/MargemDaNota.h"
#include "sales/reports/PeriodoDaConsulta.h"

#include <QLocale>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;

namespace {

using F = FormatoDaColuna;

// The company condition of every tab: the chosen company, or every company
// the user may work in.
void escopo(const FiltroDeCancelamentos &f, const QString &coluna, QString &w, QVariantList &v)
{
    // The column name goes into the text and the value into `v`, appended together so that each ?
    // meets its own value. Without a chosen company the user's entries in t_usere decide, and a
    // user with none there gets an empty list.
    if (f.empresa > 0) {
        w += u" AND %1 = ?"_s.arg(coluna);
        v << f.empresa;
    } else {
        w += u" AND %1 IN (SELECT ue.codemp FROM t_usere ue WHERE ue.codusu = ?)"_s.arg(coluna);
        v << f.usuario.trimmed();
    }
}

void periodo(const FiltroDeCancelamentos &f, const QString &coluna, QString &w, QVariantList &v)
{
    // The tabs pass their cancellation date here, not the issue date: dtstat_v, dtcanc, dtsta or
    // dtpag.
    LimitarPeriodo(w, v, coluna, f.de, f.ate);
}

// Reads every row, its values keyed by the lower-case column name; the
// columns of `colunas` are read in their format (amounts exactly, dates as
// dates).
QList<QVariantMap> lerLinhas(QSqlQuery &q, const QList<ColunaDaLista> &colunas, const QStringList &dinheiro = {})
{
    // A field listed twice keeps the format inserted last. The names in `dinheiro` go in after the
    // columns and so win: jurdia and mulven are F::Numero among the payable columns, yet are read
    // as exact amounts for the interest calculation. Names must be written in lower case, since
    // they are looked up that way.
    QHash<QString, F> formatos;
    for (const ColunaDaLista &c : colunas)
        formatos.insert(c.campo, c.formato);
    for (const QString &d : dinheiro)
        formatos.insert(d, F::Moeda);
    QList<QVariantMap> r;
    while (q.next()) {
        QVariantMap linha;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            // Databases differ in the case of the names they report; lowering them gives the rows
            // one set of keys. If two selected fields had the same name, the row would keep the
            // last one's value.
            const QString nome = rec.fieldName(i).toLower();
            const QVariant v = q.value(i);
            switch (formatos.value(nome, F::Texto)) {
            case F::Moeda:
                // A missing amount (an invoice without open titles) stays
                // blank on screen rather than showing a zero it never had.
                linha.insert(nome, v.isNull() ? QString() : sql::money(v).toInvariantString());
                break;
            case F::Data:
            case F::DataHora:
            case F::DataLonga:
                // A null date stays an invalid QVariant, which is displayed as blank text.
                linha.insert(nome, v.isNull() ? QVariant() : QVariant(sql::dateTime(v)));
                break;
            default:
                // Trimmed so that later code can compare a status or join a title number without
                // padding in the way.
                linha.insert(nome, v.isNull() ? QString() : v.toString().trimmed());
            }
        }
        r << linha;
    }
    return r;
}

// Reads back what the money branch of lerLinhas wrote. The blank that stands for a missing amount
// becomes zero, which leaves sums unchanged.
Currency dinheiro(const QVariantMap &linha, const QString &campo)
{
    return Currency::parseInvariant(linha.value(campo).toString()).value_or(Currency());
}

// Without `soStatus` the whole list is summed; with it, a row counts when its `colunaDoStatus`
// holds exactly that text.
Currency somar(const QList<QVariantMap> &linhas, const QString &campo, const QString &soStatus = {},
               const QString &colunaDoStatus = {})
{
    Currency t;
    for (const QVariantMap &l : linhas)
        if (soStatus.isEmpty() || l.value(colunaDoStatus).toString() == soStatus)
            t += dinheiro(l, campo);
    return t;
}

// The days, interest, fine and balance columns of a title row.
void corrigir(QVariantMap &l, const QDate &hoje, const QString &colunaDosJuros)
{
    // Needs valtit, pctit, jurdia, mulven and ventit in the row. The interest is stored under the
    // name the tab's column uses, valorjuros or totjurosx; the other keys are the same for
    // receivables and payables.
    const CorrecaoDoTitulo c = CorrigirTitulo(dinheiro(l, u"valtit"_s), dinheiro(l, u"pctit"_s), dinheiro(l, u"jurdia"_s),
                                              dinheiro(l, u"mulven"_s), l.value(u"ventit"_s).toDateTime().date(), hoje);
    l.insert(u"dias"_s, c.dias);
    l.insert(colunaDosJuros, c.juros.toInvariantString());
    l.insert(u"valormulta"_s, c.multa.toInvariantString());
    l.insert(u"jurmul"_s, (c.juros + c.multa).toInvariantString());
    l.insert(u"saldo"_s, c.saldo.toInvariantString());
}

} // namespace

// Both rates are percentages of the title's full value, not of what is still unpaid: the fine is
// charged once, the interest for each day late. For 200 with 50 paid, 0.1 a day and a fine of 2,
// at 10 days late: fine 4.00, interest 2.00, balance 2 + 4 + 200 - 50 = 156.
CorrecaoDoTitulo CorrigirTitulo(Currency valor, Currency pago, Currency jurdia, Currency multa, const QDate &vencimento,
                                const QDate &hoje)
{
    CorrecaoDoTitulo c;
    // Positive once the due date has passed. Without a valid due date or a valid `hoje` the title
    // counts as not late.
    c.dias = vencimento.isValid() && hoje.isValid() ? int(vencimento.daysTo(hoje)) : 0;
    // Due today or later: no charges, and the days read 0 instead of a negative number.
    if (c.dias < 1) {
        c.dias = 0;
        c.saldo = valor - pago;
        return c;
    }
    // Fine and interest are rounded to cents before they enter the balance, so the balance agrees
    // with the charges shown beside it.
    c.multa = (multa * valor / 100).roundedHalfAwayFromZero(2);
    c.juros = (jurdia * valor * c.dias / 100).roundedHalfAwayFromZero(2);
    c.saldo = c.juros + c.multa + valor - pago;
    return c;
}

// Also guides the reading in PedidosCancelados: changing a format here changes how lerLinhas reads
// the field, not just how it looks. The list is built on the first call and then shared by
// reference.
const QList<ColunaDaLista> &ColunasDosPedidos()
{
    static const QList<ColunaDaLista> c{
        {u"emisven_v"_s, u"Emissão / Hora"_s, F::DataHora, true}, {u"nrven_v"_s, u"Pedido"_s, F::Centro},
        {u"dtstat_v"_s, u"Cancelamento"_s, F::DataHora},   {u"codusu_v"_s, u"Usuario"_s},
        {u"cdcli"_s, u"Código"_s},                         {u"decli"_s, u"Cliente"_s},
        {u"totpro_v"_s, u"Vlr Itens"_s, F::Moeda},         {u"vdesc_v"_s, u"Desc"_s, F::Moeda},
        {u"pdesc_v"_s, u"% "_s, F::Numero},                {u"totven_v"_s, u"Total"_s, F::Moeda},
        {u"defpg"_s, u"Cond.Pagto"_s},                     {u"detpg"_s, u"Tipo"_s},
        {u"deven"_s, u"Vendedor"_s},                       {u"status_v"_s, u"ST"_s},
        {u"dtcancnf_v"_s, u"Data"_s, F::Data},             {u"codusu_v"_s, u"Usuário"_s},
        {u"nrpedcli_v"_s, u"O.C"_s},                       {u"obsven_v"_s, u"Observações"_s},
        {u"nrnfven_v"_s, u"CF / NF"_s},                    {u"codcx"_s, u"Caixa"_s},
        {u"dtefetiv"_s, u"Efetivado"_s, F::DataLonga},
    };
    return c;
}

// margem is F::Decimais, which lerLinhas reads as plain text, so MargemDaNota gets the value
// before it is turned into an amount. margem and totfin are worked out inside the query of
// NotasCanceladas.
const QList<ColunaDaLista> &ColunasDasNotas()
{
    static const QList<ColunaDaLista> c{
        {u"cdemp"_s, u"Emp"_s},           {u"emis"_s, u"Emissão"_s, F::Data},   {u"numnf"_s, u"Nota"_s, F::Centro},
        {u"dtcanc"_s, u"Cancelamento"_s, F::Data}, {u"usucanc"_s, u"Usuário"_s}, {u"serie"_s, u"Série"_s, F::Centro},
        {u"nrven"_s, u"Pedido"_s, F::Centro}, {u"decli"_s, u"Cliente"_s},   {u"vlnf"_s, u"Valor "_s, F::Moeda},
        {u"margem"_s, u"Marg%"_s, F::Decimais}, {u"totfin"_s, u"Cta Receber"_s, F::Moeda},
        {u"defpg"_s, u"Pagamento"_s},     {u"detpg"_s, u"Tipo"_s},              {u"base"_s, u"Base Calc "_s, F::Moeda},
        {u"cfop"_s, u"CFOP"_s, F::Centro}, {u"icms"_s, u"ICMS "_s, F::Moeda},  {u"numof"_s, u"O.F"_s, F::Centro},
        {u"obsnota"_s, u"Obs"_s},         {u"st"_s, u"ST"_s, F::Centro},
    };
    return c;
}

// dias, valorjuros, valormulta and saldo are not selected by the query; corrigir adds them to the
// rows, and without it these columns would be blank.
const QList<ColunaDaLista> &ColunasDoReceber()
{
    static const QList<ColunaDaLista> c{
        {u"nrtit"_s, u"Título"_s},          {u"seqtit"_s, u"Seq"_s},             {u"ususta"_s, u"Usuario"_s},
        {u"dtreg"_s, u"Emissão"_s, F::Data}, {u"dtsta"_s, u"Cancelamento"_s, F::DataHora},
        {u"valtit"_s, u"Valor"_s, F::Moeda}, {u"ventit"_s, u"Vencto"_s, F::Data}, {u"numnf"_s, u"Nota Fiscal"_s},
        {u"cliente"_s, u"Cliente"_s},       {u"fonecli"_s, u"Fone"_s},           {u"dias"_s, u"Dias"_s},
        {u"valorjuros"_s, u"Juros (+)"_s, F::Moeda}, {u"valormulta"_s, u"Multa (+)"_s, F::Moeda},
        {u"pctit"_s, u"Recebido (-)"_s, F::Moeda}, {u"custas"_s, u"Custas (+)"_s, F::Moeda},
        {u"vldesc"_s, u"Desconto (-)"_s, F::Moeda}, {u"saldo"_s, u"Saldo (=)"_s, F::Moeda},
        {u"deban"_s, u"Portador"_s},        {u"detpg"_s, u"Pagamento"_s},        {u"nossonum"_s, u"Nosso Número"_s},
        {u"deven"_s, u"Vendedor"_s},
    };
    return c;
}

// Fields that stand twice must have the same format in both places, since a row holds one value
// per name and lerLinhas one format per name. dias, totjurosx and saldo come from corrigir, not
// from the query.
const QList<ColunaDaLista> &ColunasDoPagar()
{
    static const QList<ColunaDaLista> c{
        {u"cdemp"_s, u"Emp"_s},              {u"dtreg"_s, u"Emissão"_s, F::Data}, {u"dtpag"_s, u"Cancelamento"_s, F::DataHora},
        {u"ususta"_s, u"Usuário"_s},         {u"cdtit"_s, u"Título"_s},           {u"seqtit"_s, u"Parcela"_s},
        {u"valtit"_s, u"Valor"_s, F::Moeda}, {u"ventit"_s, u"Vencto"_s, F::Data}, {u"defor"_s, u"Fornecedor"_s},
        {u"dddfor"_s, u"DDD"_s},             {u"fonefor"_s, u"Fone"_s},           {u"cdpor"_s, u"Banco"_s},
        {u"jurdia"_s, u"Juros dia"_s, F::Numero}, {u"dias"_s, u"Dias"_s},        {u"totjurosx"_s, u"Tot. Juros"_s, F::Moeda},
        {u"mulven"_s, u"Multa"_s, F::Numero}, {u"vloficio"_s, u"Oficio"_s, F::Moeda},
        {u"outdesp"_s, u"Outras Desp"_s, F::Moeda}, {u"pctit"_s, u"Valor Pago"_s, F::Moeda},
        {u"vldesc"_s, u"Desconto"_s, F::Moeda}, {u"saldo"_s, u"Saldo Pagar"_s, F::Moeda},
        {u"obstit"_s, u"Observações"_s},     {u"numnf"_s, u"numnf"_s},            {u"dtche"_s, u"Chegada"_s, F::Data},
        {u"registro"_s, u"Lançamento"_s, F::DataLonga},
        // The title's key fields once more, at the end of the row.
        {u"cdtit"_s, u"cdtit"_s},            {u"defor"_s, u"defor"_s},            {u"valtit"_s, u"ValTit"_s, F::Moeda},
        {u"ventit"_s, u"ventit"_s, F::Data}, {u"dias"_s, u"Dias"_s},              {u"jurdia"_s, u"jurdia"_s, F::Numero},
        {u"mulven"_s, u"mulven"_s, F::Numero}, {u"pctit"_s, u"pctit"_s, F::Moeda}, {u"autocod"_s, u"autocod"_s},
    };
    return c;
}

ListaDeCancelados PedidosCancelados(Session &s, const FiltroDeCancelamentos &f)
{
    QString w = u"v.status_v = 'C'"_s;
    QVariantList v;
    // COALESCE matters here: NULL NOT LIKE yields NULL, so without it an order with no recorded
    // reason would drop out of the list.
    if (!f.mostrarAutomaticas)
        w += u" AND COALESCE(v.motivocanc, '') NOT LIKE 'VENDA AGRUPADA%'"_s;
    escopo(f, u"v.cdemp_v"_s, w, v);
    periodo(f, u"v.dtstat_v"_s, w, v);
    // The LEFT JOINs keep an order whose customer, seller or payment terms are not found.
    // motivocanc and tpven_v are selected although the screen has no columns for them.
    QSqlQuery q = s.exec(u"SELECT v.emisven_v, v.nrven_v, v.cdemp_v, v.dtstat_v, v.codusu_v, c.cdcli, c.decli, "
                         "v.totpro_v, v.vdesc_v, v.pdesc_v, v.totven_v, fp.defpg, tp.detpg, ve.deven, v.status_v, "
                         "v.dtcancnf_v, v.nrpedcli_v, v.obsven_v, v.nrnfven_v, v.codcx, v.dtefetiv, v.motivocanc, "
                         "v.tpven_v FROM t_vendas v LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                         "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v LEFT JOIN t_fpgto fp ON fp.cdfpg = v.cdfpg_v "
                         "LEFT JOIN t_tpgto tp ON tp.cdtpg = v.cdtpg_v WHERE %1 ORDER BY v.dtstat_v, v.nrven_v"_s.arg(w),
                         v);
    ListaDeCancelados r;
    r.linhas = lerLinhas(q, ColunasDosPedidos());
    // The query already limits status_v to 'C', so this test drops no row; it would matter if the
    // query let other states in.
    r.total = somar(r.linhas, u"totven_v"_s, u"C"_s, u"status_v"_s);
    return r;
}

// `mostrarAutomaticas` has no effect on this tab.
ListaDeCancelados NotasCanceladas(Session &s, const FiltroDeCancelamentos &f)
{
    QString w = u"n.st = 'C'"_s;
    QVariantList v;
    escopo(f, u"n.cdemp"_s, w, v);
    periodo(f, u"n.dtcanc"_s, w, v);
    const QString margem = SqlDaMargemDaNota(u"i.numnf = n.numnf AND i.cdemp = n.cdemp"_s);
    // Sums the titles not cancelled that match the invoice's number, company and order. The
    // invoice number is cast to text and the title's one trimmed so that the two compare equal.
    // With no such title SUM gives NULL, which ends up as a blank cell.
    const QString receber = u"(SELECT SUM(r.valtit) FROM t_rec r WHERE COALESCE(r.statit, 'A') <> 'C' AND "
                            "TRIM(r.numnf) = CAST(n.numnf AS VARCHAR(10)) AND r.codemp = n.cdemp AND r.nrven = n.nrven)"_s;
    // The three texts go in through one arg() call, which does not look for place markers inside
    // the inserted text. `v` holds the values of `w` alone, so neither subquery may bring a ? of
    // its own.
    QSqlQuery q = s.exec(u"SELECT n.autocod, n.cdemp, n.emis, n.numnf, n.dtcanc, n.usucanc, n.serie, n.nrven, c.decli, "
                         "n.vlnf, n.vlpro, n.vldes, n.peso, %1 AS margem, %2 AS totfin, fp.defpg, tp.detpg, n.base, "
                         "n.cfop, n.icms, n.numof, n.obsnota, n.st, n.motivocanc FROM t_nfs n "
                         "LEFT JOIN t_cli c ON c.cdcli = n.cdcli AND c.cdemp = n.empcli "
                         "LEFT JOIN t_vendas v ON v.nrven_v = n.nrven AND v.cdemp_v = n.empven "
                         "LEFT JOIN t_tpgto tp ON tp.cdtpg = v.cdtpg_v LEFT JOIN t_fpgto fp ON fp.cdfpg = n.cdfpg "
                         "WHERE %3 ORDER BY n.dtcanc, n.numnf"_s.arg(margem, receber, w),
                         v);
    ListaDeCancelados r;
    // These three have no screen column to give them a format; naming them here makes them exact
    // amounts for the printout and its sums.
    r.linhas = lerLinhas(q, ColunasDasNotas(), {u"vlpro"_s, u"vldes"_s, u"peso"_s});
    // Replaces the raw margin with one of two decimals, 12.345 as "12.35". Where MargemDaNota
    // yields nothing, the row keeps the text the database returned.
    for (QVariantMap &l : r.linhas)
        if (const std::optional<Currency> m = MargemDaNota(l.value(u"margem"_s)))
            l.insert(u"margem"_s, m->roundedHalfAwayFromZero(2).toInvariantString(2));
    r.total = somar(r.linhas, u"vlnf"_s);
    return r;
}

ListaDeCancelados ReceberCancelados(Session &s, const FiltroDeCancelamentos &f)
{
    QString w = u"r.statit = 'C'"_s;
    QVariantList v;
    escopo(f, u"r.codemp"_s, w, v);
    // Leaves out the titles whose note starts with this text. As with the orders, COALESCE keeps
    // the titles that have no note.
    if (!f.mostrarAutomaticas)
        w += u" AND COALESCE(r.obstit, '') NOT LIKE 'Titulo Substituido na Emissao da Nota:%'"_s;
    periodo(f, u"r.dtsta"_s, w, v);
    // codpor is cast to text to match cdban. Sorting by due date first keeps equal dates together
    // for the printout, which sums per due date.
    QSqlQuery q = s.exec(u"SELECT r.codemp, r.nrtit, r.seqtit, r.ususta, r.dtreg, r.dtsta, r.valtit, r.ventit, r.numnf, "
                         "c.decli AS cliente, c.fonecli, r.pctit, r.custas, r.vldesc, r.jurdia, r.mulven, b.deban, "
                         "tp.detpg, r.nossonum, ve.deven, r.statit, r.obstit FROM t_rec r "
                         "LEFT JOIN t_cli c ON c.cdcli = r.codcli AND c.cdemp = r.empcli "
                         "LEFT JOIN t_bco b ON b.cdban = CAST(r.codpor AS VARCHAR(60)) "
                         "LEFT JOIN t_tpgto tp ON tp.cdtpg = r.cdtpg LEFT JOIN t_vende ve ON ve.cdven = r.vencli "
                         "WHERE %1 ORDER BY r.ventit, r.nrtit, r.seqtit"_s.arg(w),
                         v);
    ListaDeCancelados r;
    // jurdia and mulven are not columns of this tab, so they are named apart to be read as
    // amounts, which is how corrigir parses them.
    r.linhas = lerLinhas(q, ColunasDoReceber(), {u"jurdia"_s, u"mulven"_s});
    for (QVariantMap &l : r.linhas) {
        // Interest runs up to f.hoje, not to the cancellation date, so the same title can show a
        // higher balance with a later `hoje`.
        corrigir(l, f.hoje, u"valorjuros"_s);
        // Added for the printout: number 1234 with sequence 2 reads "1234/2".
        l.insert(u"titulo"_s, l.value(u"nrtit"_s).toString() + u"/"_s + l.value(u"seqtit"_s).toString());
    }
    // Sums the titles' original value, without interest, fine or what was received.
    r.total = somar(r.linhas, u"valtit"_s);
    return r;
}

ListaDeCancelados PagarCancelados(Session &s, const FiltroDeCancelamentos &f)
{
    QString w = u"p.statit = 'C'"_s;
    QVariantList v;
    escopo(f, u"p.cdemp"_s, w, v);
    // For a cancelled payable the date is taken from dtpag, which the screen titles
    // "Cancelamento".
    periodo(f, u"p.dtpag"_s, w, v);
    QSqlQuery q = s.exec(u"SELECT p.autocod, p.cdemp, p.dtreg, p.dtpag, p.ususta, p.cdtit, p.seqtit, p.valtit, p.ventit, "
                         "fo.defor, fo.dddfor, fo.fonefor, p.cdpor, p.jurdia, p.mulven, p.vloficio, p.outdesp, p.pctit, "
                         "p.vldesc, p.obstit, p.numnf, p.dtche, p.registro, p.statit FROM t_pag p "
                         "LEFT JOIN t_for fo ON fo.cdfor = p.cdfor WHERE %1 ORDER BY p.ventit, p.cdtit, p.seqtit"_s.arg(w),
                         v);
    ListaDeCancelados r;
    r.linhas = lerLinhas(q, ColunasDoPagar(), {u"jurdia"_s, u"mulven"_s});
    for (QVariantMap &l : r.linhas)
        corrigir(l, f.hoje, u"totjurosx"_s);
    // As with the receivables, the total is of original values, not of the corrected balances.
    r.total = somar(r.linhas, u"valtit"_s);
    return r;
}

// Expects values as lerLinhas leaves them. Blank or unreadable money gives an empty cell, while
// Numero and Contagem give back a text they cannot convert, so it stays visible.
QString TextoDaColuna(const QVariant &valor, FormatoDaColuna formato)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    switch (formato) {
    case F::Moeda: {
        const std::optional<Currency> c = Currency::parseInvariant(valor.toString());
        return c ? c->toString(2) : QString();
    }
    case F::Decimais: {
        const std::optional<Currency> c = Currency::parseInvariant(valor.toString());
        return c ? NumeroExibido(*c, 2) : QString();
    }
    case F::Data:
        // A missing date becomes an invalid QDateTime, whose text is empty; the same holds for the
        // two longer date forms.
        return valor.toDateTime().toString(u"dd/MM/yy"_s);
    case F::DataLonga:
        return valor.toDateTime().toString(u"dd/MM/yyyy"_s);
    case F::DataHora:
        return valor.toDateTime().toString(u"dd/MM/yyyy hh:mm:ss"_s);
    case F::Numero: {
        bool ok = false;
        const double d = valor.toString().toDouble(&ok);
        return ok ? br.toString(d, 'f', 2) : valor.toString();
    }
    case F::Contagem: {
        bool ok = false;
        // Takes whole numbers: "1234" reads "1.234", while "12.5" does not convert and is shown
        // unchanged.
        const qlonglong n = valor.toString().trimmed().toLongLong(&ok);
        return ok ? br.toString(n) : valor.toString();
    }
    default:
        return valor.toString();
    }
}

QString TextoDaContagem(qsizetype n)
{
    // Uses the Brazilian format whatever the machine's locale, like the columns above.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(n));
}

} // namespace vx::sales::relatorios
