/*
 * Queries v_fatgeral for profitability figures and prints them, once per customer and once per
 * salesperson, customer and product. A Consulta function turns the screen filter into conditions
 * with bound values and reads the result into in-memory tables; the matching Relatorio function
 * lays those tables out, so the query has to run first. The two halves are tied by field names,
 * and amounts travel between them as Currency, which ler() decides by name. The salesperson report
 * also looks up ready-made totals for its group headers in two further tables read with the same
 * conditions.
 */
#include "sales/reports/Rentabilidade.h"

#include "sales/reports/ComunsDosImpressos.h"
#include "core/db/Session.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "sales/reports/PeriodoDaConsulta.h"

#include <QFont>
#include <QLocale>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace {

using namespace vx::report;

// Blank text means no limit and gives nullopt; text that is not a real date, such as 31/02/2024,
// throws an Error quoting what was typed, so a mistyped limit stops the report instead of silently
// widening it.
std::optional<QDate> dataDigitada(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"'%1' não é uma data válida."_s.arg(t));
    return d;
}

// The conditions every query of a report shares, and their values.
struct Condicoes
{
    // A condition that is always true, so each later one can begin with " AND " without checking
    // whether it is the first.
    QString where = u"1 = 1"_s;
    // One value per question mark in `where`, in the same order. Every method that adds a
    // condition must add its value in the same step, or the later values shift to the wrong marks.
    QVariantList valores;
    void periodo(const QString &ini, const QString &fin)
    {
        // A blank limit is passed on as a null QDate. Both dates are parsed before the call, so an
        // invalid one throws with the conditions still unchanged.
        LimitarPeriodo(where, valores, u"emisven_v"_s, dataDigitada(ini).value_or(QDate()), dataDigitada(fin).value_or(QDate()));
    }
    void igual(const QString &coluna, int codigo)
    {
        // Zero or a negative code means "no filter". The column name is put into the text, since a
        // name can't be a bound value, while the code itself is bound.
        if (codigo > 0) {
            where += u" AND %1 = ?"_s.arg(coluna);
            valores << codigo;
        }
    }
    void pagamento(int cdtpg, bool diferente)
    {
        if (cdtpg > 0) {
            // Rows without a payment type are "different" from any.
            where += diferente ? u" AND (cdtpg_v IS NULL OR cdtpg_v <> ?)"_s : u" AND cdtpg_v = ?"_s;
            valores << cdtpg;
        }
    }
};

// The names are in lower case because ler() lower-cases each field before looking it up; the
// queries spell the same field as "Custo" or "custo". A new amount column must be listed here, as
// the formatting and summing helpers read it as Currency.
const QSet<QString> &camposDeValor()
{
    static const QSet<QString> c{u"precomed"_s, u"total"_s, u"custo"_s, u"markup"_s, u"troca"_s, u"trcperc"_s, u"qtde"_s};
    return c;
}

// The rows of a query as the report reads them: amounts as Currency.
std::shared_ptr<TableDataSource> ler(Session &s, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = s.exec(sql, valores);
    const QSqlRecord r = q.record();
    // The two lists run in parallel: valor[i] tells whether column i is an amount, worked out once
    // instead of for each row.
    QStringList campos;
    QList<bool> valor;
    for (int i = 0; i < r.count(); ++i) {
        campos << r.fieldName(i);
        valor << camposDeValor().contains(r.fieldName(i).toLower());
    }
    auto fonte = std::make_shared<TableDataSource>(campos);
    while (q.next()) {
        QVariantList linha;
        for (int i = 0; i < campos.size(); ++i)
            linha << (valor[i] ? QVariant::fromValue(Currency::fromVariant(q.value(i))) : q.value(i));
        fonte->addRow(linha);
    }
    // The rows are already copied into the table, so the query's result can be released here.
    // Having them in memory lets the reports go through the same set several times for totals and
    // lookups.
    q.finish();
    return fonte;
}

// SQL for the gain over cost in percent: a sale of 100 that cost 80 gives (100 - 80) * 100 / 80 =
// 25. A cost of zero, below zero or NULL falls to the ELSE and gives 100, which also keeps the
// division away from zero.
QString markup(const QString &venda, const QString &custo)
{
    return u"CASE WHEN %2 > 0 THEN (%1 - %2) * 100.0 / %2 ELSE 100 END"_s.arg(venda, custo);
}

QString dinheiro(const QVariant &v) { return v.value<Currency>().toString(2); }

TextFn campoEmDinheiro(const QString &campo)
{
    return [campo](const Context &c) { return dinheiro(c.value(campo)); };
}

// Pads a numeric code with zeros: 42 with six digits gives 000042. A longer code is not cut, and a
// null one prints blank instead of as a row of zeros.
TextFn codigo(const QString &campo, int digitos)
{
    return [campo, digitos](const Context &c) {
        const QVariant v = c.value(campo);
        return v.isNull() ? QString() : QString::number(v.toLongLong()).rightJustified(digitos, u'0');
    };
}

// Works only on fields that ler() turned into Currency, that is, those named in camposDeValor().
// An empty set gives the initial Currency.
Currency somaDe(const DataSource &d, const QString &campo)
{
    Currency t;
    for (int i = 0; i < d.rowCount(); ++i)
        t += d.value(i, campo).value<Currency>();
    return t;
}

// A customer served by more than one salesperson has a line under each.
qsizetype clientesDistintos(const DataSource &d)
{
    // Customers are told apart by code alone, so rows without a code count together as one
    // customer.
    QSet<QString> clientes;
    for (int i = 0; i < d.rowCount(); ++i)
        clientes.insert(d.value(i, u"cdcli_v"_s).toString());
    return clientes.size();
}

// Adds up the figures of the lines. For distinct counts this means once per line: a product bought
// by two customers adds 2 to the "Itens" total.
qint64 somaInteira(const DataSource &d, const QString &campo)
{
    qint64 t = 0;
    for (int i = 0; i < d.rowCount(); ++i)
        t += d.value(i, campo).toLongLong();
    return t;
}

} // namespace

// Condition that keeps the rows counting as invoiced: the note's status is not 'C' and the CFOP is
// in the list. A NULL status is read as 'A' and passes, while a NULL CFOP fails the IN and drops
// the row. The alias is put before both columns, "v" giving v.STNF and v.cfop; with an empty alias
// they stand unqualified.
QString CondicaoDoFaturamentoPorNF(const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + u"."_s;
    return u"COALESCE(%1STNF, 'A') <> 'C' AND %1cfop IN ('5102', '6102', '5101', '6101', '5403', '6403', '5405', "
           "'6405', '5108', '6108')"_s.arg(p);
}

// Gives one row per salesperson and customer, with the exchanges of the same pair beside the
// sales. Invalid dates in the filter throw before any SQL is run.
std::shared_ptr<TableDataSource> ConsultaDeClientes(Session &sessao, const TFiltroCliente &f, const OpcoesDaRentabilidade &o)
{
    // Code and name switch together between the sale's salesperson and the item's. Both are
    // grouping keys, so mixing one of each would split or mislabel the lines.
    const QString ven = o.ComPorAtd ? u"cdven_iv"_s : u"cdven_v"_s;
    const QString deven = o.ComPorAtd ? u"DevenIt"_s : u"deven"_s;

    Condicoes c;
    c.periodo(f.ini, f.fin);
    c.igual(u"cdemp_v"_s, f.cdemp);
    c.igual(u"cdcli_v"_s, f.cdcli);
    c.igual(ven, f.cdven);
    c.igual(u"cditem"_s, f.cditem);
    c.pagamento(f.cdtpg, f.DIFCDTPG);
    if (o.FaturamentoPorNF)
        c.where += u" AND "_s + CondicaoDoFaturamentoPorNF(QString());

    // Exchanges: only the period bounds the rows paid with the exchange type.
    Condicoes t;
    t.periodo(f.ini, f.fin);
    t.where += u" AND cdtpg_v = ?"_s;
    // Added after the period's values because its question mark comes last in t.where.
    t.valores << o.CODPGSCOM;

    // The requested order is translated into one of these column names and never copied into the
    // SQL. A blank or unknown request sorts by Total.
    QString ordem = u"Total"_s;
    if (f.OrderPor == u"QTDItens")
        ordem = u"Itens"_s;
    else if (f.OrderPor == u"QTDPedidos")
        ordem = u"Pedidos"_s;
    else if (f.OrderPor == u"Perctroca")
        ordem = u"TrcPerc"_s;
    else if (f.OrderPor == u"Markup")
        ordem = u"Markup"_s;
    // Only "DESC", in any case and with surrounding blanks ignored, sorts downwards; anything
    // else, blank included, sorts upwards.
    const QString sentido = f.Modo.trimmed().compare(u"DESC"_s, Qt::CaseInsensitive) == 0 ? u"DESC"_s : u"ASC"_s;

    // Subquery x holds the sales and t the exchanges, grouped by the same four keys. The LEFT JOIN
    // keeps customers without exchanges, whose NULL becomes 0. The keys are compared through
    // COALESCE because NULL = NULL is not true in SQL, and rows lacking a salesperson would
    // otherwise lose their exchanges. Exchanges of 50 on a total of 200 give a TrcPerc of 25, and
    // a total of zero gives 0. The customer and salesperson codes at the end settle ties in the
    // chosen order.
    const QString sql =
        u"SELECT x.cdven, x.deven, x.cdcli_v, x.decli, x.Itens, x.Pedidos, x.PrecoMed, x.Total, x.Custo, x.Markup, "
        "COALESCE(t.Troca, 0) AS Troca, "
        "CASE WHEN x.Total <> 0 THEN COALESCE(t.Troca, 0) * 100.0 / x.Total ELSE 0 END AS TrcPerc FROM ("
        "SELECT %1 AS cdven, %2 AS deven, cdcli_v, decli, COUNT(DISTINCT cditem) AS Itens, "
        "COUNT(DISTINCT nrven_v) AS Pedidos, "
        "CASE WHEN SUM(vendida) > 0 THEN SUM(Totalven) / SUM(vendida) ELSE 0 END AS PrecoMed, "
        "SUM(Totalven) - SUM(TotalDev) AS Total, SUM(custo) AS Custo, %3 AS Markup "
        "FROM v_fatgeral WHERE %4 GROUP BY %1, %2, cdcli_v, decli) x "
        "LEFT JOIN (SELECT %1 AS cdven, %2 AS deven, cdcli_v, decli, SUM(Totalven) AS Troca FROM v_fatgeral "
        "WHERE %5 GROUP BY %1, %2, cdcli_v, decli) t "
        "ON COALESCE(t.cdven, -1) = COALESCE(x.cdven, -1) AND COALESCE(t.deven, '') = COALESCE(x.deven, '') "
        "AND COALESCE(t.cdcli_v, -1) = COALESCE(x.cdcli_v, -1) AND COALESCE(t.decli, '') = COALESCE(x.decli, '') "
        "ORDER BY %6 %7, x.cdcli_v, x.cdven"_s.arg(ven, deven, markup(u"SUM(Totalven)"_s, u"SUM(custo)"_s), c.where,
                                                    t.where, ordem, sentido);
    // The sales conditions (%4) stand before the exchange conditions (%5) in the text, so their
    // values must come first too.
    return ler(sessao, sql, c.valores + t.valores);
}

// Prints the rows of ConsultaDeClientes in the order they arrive. The table must not be null,
// since it is dereferenced for the totals. A4 landscape is 297 mm wide, and two 5 mm margins leave
// the 287 used as the full width.
Document RelatorioDeClientes(const TFiltroCliente &f, const std::shared_ptr<TableDataSource> &fonteDasLinhas,
                             const QDateTime &emissao)
{
    Report rep(PageSetup::a4(PageSetup::Orientation::Landscape).setMargins(5, 10, 5, 10));
    rep.info().title = u"FATURAMENTO POR CLIENTE"_s;
    const double largura = 287;
    rep.setDataSource(fonteDasLinhas);
    const DataSource &linhas = *fonteDasLinhas;

    // A filter left empty is shown as "..." so the header makes plain that it was not restricted.
    const auto ou = [](const QString &t) { return t.isEmpty() ? u"..."_s : t; };
    Band &c = rep.addBand(BandKind::PageHeader, u"cabecalho"_s, 36);
    c.addLabel({0, 0, largura, 7}, u"FATURAMENTO POR CLIENTE"_s).setFont(FonteDoRelatorio(12, true)).setAlignment(Qt::AlignHCenter);
    c.addLabel({0, 9, 140, 5}, u"Empresa: "_s + ou(f.deemp)).setFont(FonteDoRelatorio(8));
    c.addLabel({140, 9, 147, 5}, u"Período: "_s + ou(f.ini) + u" até "_s + ou(f.fin)).setFont(FonteDoRelatorio(8));
    c.addLabel({0, 14, 140, 5}, u"Vendedor: "_s + ou(f.deven)).setFont(FonteDoRelatorio(8));
    c.addLabel({140, 14, 147, 5}, u"Cliente: "_s + ou(f.decli)).setFont(FonteDoRelatorio(8));
    c.addLabel({0, 19, 140, 5}, u"Produto: "_s + ou(f.deitem)).setFont(FonteDoRelatorio(8));
    c.addLabel({140, 19, 147, 5}, u"Pagto: "_s + ou(f.detpg)).setFont(FonteDoRelatorio(8));
    c.addLabel({0, 24, 140, 5}, u"Emissão: "_s + emissao.date().toString(u"dd/MM/yyyy"_s)).setFont(FonteDoRelatorio(8));
    // A function instead of fixed text, because the page number and page count come from the
    // context in which the label is printed.
    c.addLabel({140, 24, 147, 5}, [](const Context &ctx) {
         return u"Pág.: %1 de %2"_s.arg(ctx.page()).arg(ctx.pageCount());
     }).setFont(FonteDoRelatorio(8)).setAlignment(Qt::AlignRight);

    struct Coluna
    {
        QString titulo, campo;
        double x, w;
        int tipo; // 0 text, 1 code, 2 integer, 3 money
        // The filter's display flag for this column, looked at for money columns only.
        QString opcao;
        // Text for the summary line; left empty for columns that have no total, and tested before
        // it is called.
        std::function<QString()> total;
    };
    // Only an exact "S" turns a column on; empty text or a lower-case "s" leaves it hidden.
    const auto s = [](const QString &o) { return o == u"S"; };
    const Currency total = somaDe(linhas, u"Total"_s), custo = somaDe(linhas, u"Custo"_s),
                   troca = somaDe(linhas, u"Troca"_s);
    // Percentages of single lines can't be added up, so the overall one is worked out again from
    // the summed amounts. Without a cost it is 100, the same answer markup() gives in the SQL.
    const Currency markupTotal = custo > Currency() ? Percentual(total - custo, custo) : Currency::fromInt(100);
    const QList<Coluna> colunas{
        {u"Código"_s, u"cdcli_v"_s, 0, 16, 1, {}, {}},
        {u"Cliente"_s, u"decli"_s, 17, 80, 0, {}, {}},
        {u"Vendedor"_s, u"deven"_s, 98, 45, 0, {}, {}},
        {u"Pedidos"_s, u"Pedidos"_s, 144, 16, 2, {}, [&] { return QString::number(somaInteira(linhas, u"Pedidos"_s)); }},
        {u"Itens"_s, u"Itens"_s, 161, 14, 2, {}, [&] { return QString::number(somaInteira(linhas, u"Itens"_s)); }},
        {u"Custo"_s, u"Custo"_s, 176, 22, 3, f.mostrarCusto, [=] { return custo.toString(2); }},
        {u"MG%"_s, u"Markup"_s, 199, 16, 3, f.motrarMarkup, [=] { return markupTotal.toString(2); }},
        {u"Total"_s, u"Total"_s, 216, 24, 3, f.mostrarTotven, [=] { return total.toString(2); }},
        {u"Trocas R$"_s, u"Troca"_s, 241, 22, 3, f.mostrarTotaltroca, [=] { return troca.toString(2); }},
        {u"Trcs%"_s, u"TrcPerc"_s, 264, 16, 3, f.mostrarPerctroca, [=] { return Percentual(troca, total).toString(2); }},
    };
    // Text, code and integer columns are always printed; money columns follow their flag.
    // Captions, details and totals all go through this test, so the three agree. Positions are
    // fixed, so a hidden column leaves its space empty.
    const auto visivel = [&](const Coluna &col) { return col.tipo != 3 || s(col.opcao); };
    for (const Coluna &col : colunas)
        if (visivel(col))
            c.addLabel({col.x, 30, col.w, 5}, col.titulo).setFont(FonteDoRelatorio(8, true)).setAlignment(col.tipo >= 2 ? Qt::AlignRight : Qt::AlignLeft);
    c.addLine({0, 35.5}, {largura, 35.5});

    Band &d = rep.addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    for (const Coluna &col : colunas) {
        if (!visivel(col))
            continue;
        // Money is formatted with two decimals, codes are padded to six digits, and text and
        // integers are printed as they come from the table.
        TextFn texto = col.tipo == 3 ? campoEmDinheiro(col.campo) : col.tipo == 1 ? codigo(col.campo, 6) : field(col.campo);
        d.addLabel({col.x, 0, col.w, 4.5}, texto).setFont(FonteDoRelatorio(7)).setAlignment(col.tipo >= 2 ? Qt::AlignRight : Qt::AlignLeft);
    }

    Band &sm = rep.addBand(BandKind::Summary, u"sumario"_s, 16);
    sm.addLine({0, 0.5}, {largura, 0.5});
    sm.addLabel({0, 2, 60, 5}, u"Clientes: "_s + QString::number(clientesDistintos(linhas))).setFont(FonteDoRelatorio(8, true));
    sm.addLabel({98, 2, 40, 5}, u"Totais:"_s).setFont(FonteDoRelatorio(8, true));
    for (const Coluna &col : colunas)
        if (col.total && visivel(col))
            sm.addLabel({col.x, 2, col.w, 5}, col.total()).setFont(FonteDoRelatorio(8, true)).setAlignment(Qt::AlignRight);
    sm.addLabel({0, 9, largura, 5}, u"...Sistema Vendrix"_s).setFont(FonteDoRelatorio(7)).setAlignment(Qt::AlignRight);
    return rep.build();
}

// Reads the same filtered rows at three levels: products, salesperson totals and customer totals.
// All three queries share one set of conditions and values, so the group headers describe exactly
// the lines printed below them.
DadosDoVendedor ConsultaDeVendedores(Session &sessao, const TFiltroVendedor &f, const OpcoesDaRentabilidade &o)
{
    const QString ven = o.ComPorAtd ? u"cdven_iv"_s : u"cdven_v"_s;
    const QString deven = o.ComPorAtd ? u"DevenIt"_s : u"deven"_s;
    Condicoes c;
    c.periodo(f.ini, f.fin);
    c.igual(u"cdemp_v"_s, f.cdemp);
    c.igual(u"cdfor"_s, f.CDFOR);
    c.igual(u"cdgruit"_s, f.CDGRUIT);
    c.pagamento(f.CDTPG, f.DIFCDTPG);
    c.igual(u"cditem"_s, f.CDITEM);
    // The salesperson asked for is the sale's, whichever groups the report.
    c.igual(u"cdven_v"_s, f.CDVEN);
    c.igual(u"cdcli_v"_s, f.CDCLI);
    if (o.FaturamentoPorNF)
        c.where += u" AND "_s + CondicaoDoFaturamentoPorNF(QString());
    const QString mk = markup(u"SUM(Totalven)"_s, u"SUM(custo)"_s);

    DadosDoVendedor d;
    // The sorting is part of the report's logic: rows of one salesperson, and within it of one
    // customer, must be adjacent, or the report would open the same group more than once.
    d.itens = ler(sessao,
                  u"SELECT %1 AS cdven, %2 AS deven, cdcli_v, decli, cditem, deitem, SUM(vendida) AS qtde, "
                  "CASE WHEN SUM(vendida) > 0 THEN SUM(Totalven) / SUM(vendida) ELSE 0 END AS PrecoMed, "
                  "SUM(Totalven) AS Total, SUM(custo) AS Custo, %3 AS Markup FROM v_fatgeral WHERE %4 "
                  "GROUP BY %1, %2, cdcli_v, decli, cditem, deitem ORDER BY %1 DESC, cdcli_v DESC, cditem"_s.arg(ven, deven, mk, c.where),
                  c.valores);
    // The counts need a query of their own, as distinct counts can't be rebuilt from product
    // lines: one order with three products has three lines there but is a single order here.
    d.totalVen = ler(sessao,
                     u"SELECT %1 AS cdven, COUNT(DISTINCT cdcli_v) AS Clientes, COUNT(DISTINCT cditem) AS Itens, "
                     "COUNT(DISTINCT nrven_v) AS Pedidos, SUM(Totalven) AS Total, SUM(custo) AS custo, %2 AS Markup "
                     "FROM v_fatgeral WHERE %3 GROUP BY %1 ORDER BY %1 DESC"_s.arg(ven, mk, c.where),
                     c.valores);
    d.totalCli = ler(sessao,
                     u"SELECT %1 AS cdven, cdcli_v, COUNT(DISTINCT cditem) AS Itens, COUNT(DISTINCT nrven_v) AS Pedidos, "
                     "SUM(Totalven) AS Total, SUM(custo) AS custo, %2 AS Markup FROM v_fatgeral WHERE %3 "
                     "GROUP BY %1, cdcli_v ORDER BY %1, cdcli_v DESC"_s.arg(ven, mk, c.where),
                     c.valores);
    return d;
}

namespace {

// The row of a detail set whose keys match the master's current record.
int linhaDe(const DataSource &d, const Context &c, const QStringList &chaves)
{
    // Goes through the set from the start and returns the first row in which every key equals the
    // current record's, or -1 when none does. The keys must exist under the same names in both
    // sets.
    for (int i = 0; i < d.rowCount(); ++i) {
        bool igual = true;
        for (const QString &k : chaves)
            igual = igual && d.value(i, k) == c.value(k);
        if (igual)
            return i;
    }
    return -1;
}

// Text function that reads one total from a side table for the record being printed. `valor` picks
// the format: an amount as money, anything else as it is, with "0,00" or "0" when no row matches.
// It keeps a shared pointer, so the table lives as long as the function.
TextFn doDetalhe(std::shared_ptr<TableDataSource> d, QStringList chaves, QString campo, bool valor)
{
    return [d, chaves, campo, valor](const Context &c) {
        const int i = linhaDe(*d, c, chaves);
        if (i < 0)
            return valor ? u"0,00"_s : u"0"_s;
        const QVariant v = d->value(i, campo);
        return valor ? dinheiro(v) : v.toString();
    };
}

} // namespace

// Prints the product lines under a salesperson header and, inside it, a customer header. The data
// must come sorted as ConsultaDeVendedores returns it, and none of its three tables may be null.
// A4 less two 5 mm margins leaves 200 mm.
Document RelatorioDeVendedores(const TFiltroVendedor &f, const CabecalhoDoVendedor &cab, const DadosDoVendedor &dados,
                               const QDateTime &emissao)
{
    Report rep(PageSetup::a4().setMargins(5, 10, 5, 10));
    rep.info().title = u"Relatório Geral de Ranking de Vendas Por Vendedor"_s;
    const double largura = 200;
    rep.setDataSource(dados.itens);

    Band &c = rep.addBand(BandKind::PageHeader, u"cabecalho"_s, 30);
    c.addLabel({0, 0, largura, 7}, u"Relatório Geral de Ranking de Vendas Por Vendedor"_s)
        .setFont(FonteDoRelatorio(11, true))
        .setAlignment(Qt::AlignHCenter);
    c.addLabel({0, 9, 100, 5}, u"Fornecedor: "_s + cab.lbFornecedor).setFont(FonteDoRelatorio(8));
    c.addLabel({100, 9, 100, 5}, u"Grupo: "_s + cab.lbgrupo).setFont(FonteDoRelatorio(8));
    c.addLabel({0, 14, 100, 5}, u"Produto: "_s + cab.lbItem).setFont(FonteDoRelatorio(8));
    c.addLabel({100, 14, 100, 5}, u"Tipo: "_s + cab.lbtipo).setFont(FonteDoRelatorio(8));
    c.addLabel({0, 19, 100, 5}, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(emissao.date(), QLocale::LongFormat))
        .setFont(FonteDoRelatorio(8));
    c.addLabel({100, 19, 100, 5}, u"Período de: "_s + cab.lbdataini + u" até "_s + cab.lbdatafim).setFont(FonteDoRelatorio(8));
    c.addLine({0, 29}, {largura, 29});

    const QStringList porVendedor{u"cdven"_s}, porCliente{u"cdven"_s, u"cdcli_v"_s};
    Group &gv = rep.addGroup(u"vendedor"_s, u"cdven"_s);
    Band &hv = gv.header(12);
    hv.addLabel({0, 1, 110, 5}, [](const Context &ctx) {
          return u"VENDEDOR: "_s + QString::number(ctx.value(u"cdven"_s).toLongLong()).rightJustified(4, u'0') + u" - "_s
                 + ctx.value(u"deven"_s).toString();
      }).setFont(FonteDoRelatorio(9, true));
    const auto tv = dados.totalVen;
    hv.addLabel({110, 1, 90, 5}, [tv, porVendedor](const Context &ctx) {
          return u"Total: "_s + doDetalhe(tv, porVendedor, u"Total"_s, true)(ctx);
      }).setFont(FonteDoRelatorio(8, true)).setAlignment(Qt::AlignRight);
    // The salesperson code alone identifies the row in the totals table, which has one row per
    // code; these figures are looked up there and not accumulated while printing.
    hv.addLabel({0, 6.5, largura, 5}, [tv, porVendedor](const Context &ctx) {
          return u"Clientes: "_s + doDetalhe(tv, porVendedor, u"Clientes"_s, false)(ctx) + u"   Pedidos: "_s
                 + doDetalhe(tv, porVendedor, u"Pedidos"_s, false)(ctx) + u"   Custo: "_s
                 + doDetalhe(tv, porVendedor, u"custo"_s, true)(ctx) + u"   Markup: "_s
                 + doDetalhe(tv, porVendedor, u"Markup"_s, true)(ctx) + u" %"_s;
      }).setFont(FonteDoRelatorio(8));

    // The key joins salesperson and customer, as in "7|15". With the customer code alone, a
    // customer who ends one salesperson's rows and starts the next one's would not get a new
    // header.
    Group &gc = rep.addGroup(u"cliente"_s, [](const Context &ctx) {
        return QVariant(ctx.value(u"cdven"_s).toString() + u"|"_s + ctx.value(u"cdcli_v"_s).toString());
    });
    Band &hc = gc.header(11);
    const auto tc = dados.totalCli;
    hc.addLabel({4, 1, 150, 5}, [](const Context &ctx) {
          return u"CLIENTE: "_s + QString::number(ctx.value(u"cdcli_v"_s).toLongLong()).rightJustified(6, u'0') + u" - "_s
                 + ctx.value(u"decli"_s).toString();
      }).setFont(FonteDoRelatorio(8, true));
    // Here both codes are needed for the lookup, because the same customer can have a total under
    // several salespeople.
    hc.addLabel({150, 1, 50, 5}, [tc, porCliente](const Context &ctx) {
          return u"R$ "_s + doDetalhe(tc, porCliente, u"Total"_s, true)(ctx);
      }).setFont(FonteDoRelatorio(8, true)).setAlignment(Qt::AlignRight);
    struct Coluna
    {
        QString titulo, campo;
        double x, w;
        int tipo; // 0 text, 1 code, 3 money
    };
    const QList<Coluna> colunas{{u"CÓDIGO"_s, u"cditem"_s, 4, 16, 1},   {u"DESCRIÇÃO"_s, u"deitem"_s, 21, 70, 0},
                                {u"QTDE"_s, u"qtde"_s, 92, 18, 3},      {u"PRCMED"_s, u"PrecoMed"_s, 111, 20, 3},
                                {u"TOTAL"_s, u"Total"_s, 132, 22, 3},   {u"CUSTO"_s, u"Custo"_s, 155, 22, 3},
                                {u"MARKUP"_s, u"Markup"_s, 178, 22, 3}};
    // The captions belong to the customer header, so they are repeated for each customer, directly
    // above that customer's products.
    for (const Coluna &col : colunas)
        hc.addLabel({col.x, 6, col.w, 4.5}, col.titulo).setFont(FonteDoRelatorio(7, true)).setAlignment(col.tipo == 3 ? Qt::AlignRight : Qt::AlignLeft);

    Band &d = rep.addBand(BandKind::Detail, u"detalhe"_s, 4.2);
    for (const Coluna &col : colunas) {
        TextFn texto = col.tipo == 3 ? campoEmDinheiro(col.campo) : col.tipo == 1 ? codigo(col.campo, 6) : field(col.campo);
        d.addLabel({col.x, 0, col.w, 4.2}, texto).setFont(FonteDoRelatorio(7)).setAlignment(col.tipo == 3 ? Qt::AlignRight : Qt::AlignLeft);
    }

    Band &r = rep.addBand(BandKind::Summary, u"rodape"_s, 8);
    r.addLine({0, 0.5}, {largura, 0.5});
    // This total comes ready in the filter struct and is not summed from the printed lines, so the
    // caller has to fill it in before calling.
    r.addLabel({0, 2, largura, 5}, u"Total de vendas:   R$: "_s + f.TotalVendas.toString(2)).setFont(FonteDoRelatorio(9, true));
    return rep.build();
}

} // namespace vx::sales::relatorios
