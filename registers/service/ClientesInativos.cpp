/*
 * Finds the customers who bought, or did not buy, in a period and prints them as a list or as
 * address labels. Consulta only builds the statement, its values and its order; the rows come back
 * to Listagem and Etiquetas as maps keyed by upper-case column names. Mensal and PorVendedor run
 * their own queries for one customer, over the span that starts at InicioDaAvaliacao. The class
 * holds no state, so a method depends only on its arguments and, for those two, on the session.
 */
#include "registers/service/ClientesInativos.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/db/ValoresSql.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// A sale that makes its customer active.
const QString VendaValida = u"v.status_v <> 'C' AND (v.status_v = 'E' OR v.restringe_v = 'S')"_s;

// Indexed by month less one: month 3 gives "Mar".
const QStringList Meses{u"Jan"_s, u"Fev"_s, u"Mar"_s, u"Abr"_s, u"Mai"_s, u"Jun"_s,
                        u"Jul"_s, u"Ago"_s, u"Set"_s, u"Out"_s, u"Nov"_s, u"Dez"_s};

} // namespace

// The keys are the upper-case names of the columns selected in Consulta, apart from ST, which that
// statement does not supply. Address columns are selected but not shown here, and Etiquetas needs
// them.
QList<ColunaDaGrade> ClientesInativos::Colunas()
{
    return {{u"ST"_s, u" "_s},
            {u"CDCLI"_s, u"Código"_s, FormatoDaColuna::Inteiro},
            {u"DECLI"_s, u"Cliente"_s},
            {u"DDDCLI"_s, u"DDD"_s},
            {u"FONECLI"_s, u"Fone"_s},
            {u"FAXCLI"_s, u"Fax"_s},
            {u"TOTAL"_s, u"Total"_s, FormatoDaColuna::Dinheiro},
            {u"QTDE"_s, u"Qtde"_s, FormatoDaColuna::Inteiro},
            {u"ULTPED"_s, u"Últ Ped"_s, FormatoDaColuna::Data},
            {u"DATACADCLI"_s, u"Atualizado"_s, FormatoDaColuna::DataLonga}};
}

// The `?` marks are filled by position: first the two ends of the period, then a pair for each
// marked customer. Any new condition must append its values in the same order as its text. The
// joined sums ignore the period, which only the EXISTS test applies, so an inactive customer can
// still show a total and a last order. One who never bought has no joined row: his total is null
// and his count is 0.
ConsultaPaginada ClientesInativos::Consulta(const Dialect &d, const FiltroDosClientes &f)
{
    ConsultaPaginada c;
    // Stands in for a missing datacadcli in the sort column `atualizado`, so that the sort key is
    // never null. The column datacadcli itself stays null for display.
    const QString nuncaCadastrado =
        d.isPostgreSQL() ? u"TIMESTAMP '1900-01-01 00:00:00'"_s : u"'1900-01-01 00:00:00'"_s;
    // Each customer's purchases are summed once for the whole list, not
    // once per row.
    c.selecao = u"SELECT c.cdemp, c.cdcli, COALESCE(c.decli, '') AS decli, c.endcli, c.baicli, c.cidcli, c.estcli, "
                "c.cepcli, c.dddcli, c.fonecli, c.faxcli, c.cnpj_cpfcli, c.insc_rgcli, c.datacadcli, "
                "COALESCE(c.datacadcli, %1) AS atualizado, s.total, COALESCE(s.total, 0) AS ordemtotal, "
                "COALESCE(s.qtde, 0) AS qtde, s.ultped FROM t_cli c LEFT JOIN (SELECT cdcli_v, SUM(totven_v) AS total, "
                "COUNT(*) AS qtde, MAX(emisven_v) AS ultped FROM t_vendas GROUP BY cdcli_v) s ON s.cdcli_v = c.cdcli "
                "WHERE %2 EXISTS (SELECT 1 FROM t_vendas v WHERE v.cdcli_v = c.cdcli AND v.emisven_v >= ? "
                "AND v.emisven_v <= ? AND %3)"_s.arg(nuncaCadastrado, f.ativos ? QString() : u"NOT"_s, VendaValida);
    // Both days count in full: the period runs from 00:00:00 of the first to 23:59:59 of the last.
    c.valores = {sql::momento(QDateTime(f.ini, QTime(0, 0))), sql::momento(QDateTime(f.fin, QTime(23, 59, 59)))};
    if (f.filtrarMarcas) {
        // An empty set needs its own case, because joining no pairs would leave empty brackets,
        // which is not valid SQL. Showing only the marked then means showing nobody, and hiding
        // the marked means hiding nobody.
        if (f.marcados.isEmpty()) {
            if (f.soMarcados)
                c.selecao += u" AND 1 = 0"_s;
        } else {
            // Marks (1, 10) and (1, 25) add two bracketed pairs joined by OR, with the values 1,
            // 10, 1, 25. Text and values grow in the same loop, so the set's arbitrary order does
            // no harm.
            QStringList pares;
            for (const ChaveDoCliente &k : f.marcados) {
                pares << u"(c.cdemp = ? AND c.cdcli = ?)"_s;
                c.valores << k.first << k.second;
            }
            c.selecao += (f.soMarcados ? u" AND ("_s : u" AND NOT ("_s) + pares.join(u" OR "_s) + u")"_s;
        }
    }
    // Must come after the marks are applied, so that the count covers the same customers as the
    // list. It wraps the same text and therefore takes the same values.
    c.totais = u"SELECT COUNT(*) FROM ("_s + c.selecao + u") t"_s;
    c.valoresDosTotais = c.valores;
    // The total is sorted by `ordemtotal`, where a customer without sales counts as 0, while
    // `total` stays null and can print as blank.
    switch (f.ordem) {
    case OrdemDosClientes::Cliente: c.ordem = {{u"decli"_s}}; break;
    case OrdemDosClientes::Total: c.ordem = {{u"ordemtotal"_s, true}}; break;
    case OrdemDosClientes::Qtde: c.ordem = {{u"qtde"_s, true}}; break;
    case OrdemDosClientes::Atualizado: c.ordem = {{u"atualizado"_s, true}}; break;
    }
    // Company and code settle ties, so customers with equal names or totals keep a fixed order
    // from page to page.
    c.ordem << ConsultaPaginada::Chave{u"cdemp"_s} << ConsultaPaginada::Chave{u"cdcli"_s};
    return c;
}

// Counts only the sales that make a customer active, newest month first. Months without such a
// sale give no entry. With `agora` on 15 May 2026 the span starts on 1 January 2025 and yields at
// most 17 months.
QList<DesempenhoDoCliente> ClientesInativos::Mensal(Session &session, int cdcli, const QDateTime &agora)
{
    const Dialect &d = session.dialect();
    // The two databases extract parts of a date differently; the cast gives whole numbers on both.
    const QString ano = d.isPostgreSQL() ? u"CAST(EXTRACT(YEAR FROM v.emisven_v) AS INTEGER)"_s
                                         : u"CAST(strftime('%Y', v.emisven_v) AS INTEGER)"_s;
    const QString mes = d.isPostgreSQL() ? u"CAST(EXTRACT(MONTH FROM v.emisven_v) AS INTEGER)"_s
                                         : u"CAST(strftime('%m', v.emisven_v) AS INTEGER)"_s;
    QSqlQuery q = session.exec(
        u"SELECT %1 AS ano, %2 AS mes, SUM(v.totven_v), COUNT(*) FROM t_vendas v WHERE v.cdcli_v = ? AND %3 "
        "AND v.emisven_v >= ? AND v.emisven_v <= ? GROUP BY %1, %2 ORDER BY 1 DESC, 2 DESC"_s.arg(ano, mes, VendaValida),
        {cdcli, sql::momento(QDateTime(InicioDaAvaliacao(agora.date()), QTime(0, 0))), sql::momento(agora)});
    QList<DesempenhoDoCliente> r;
    while (q.next()) {
        DesempenhoDoCliente m;
        m.ano = q.value(0).toInt();
        m.mes = q.value(1).toInt();
        // A month outside 1 to 12 gives an empty label instead of an index error.
        m.rotulo = Meses.value(m.mes - 1);
        m.total = Currency::fromVariant(q.value(2));
        m.qtde = q.value(3).toInt();
        r << m;
    }
    return r;
}

// The status test belongs in the join: in the WHERE part it would drop the other sales instead of
// listing them without a name. With two effective sales by one salesperson and one that is neither
// effective nor restricted nor cancelled, this gives counts of 2 and 1, where Mensal counts 2.
// Grouping is by name, so salespeople with the same name share a row. The highest count comes
// first.
QList<DesempenhoDoCliente> ClientesInativos::PorVendedor(Session &session, int cdcli, const QDateTime &agora)
{
    // Only effective or restricted sales name their salesperson; the other
    // sales of the period fall under an empty one.
    QSqlQuery q = session.exec(
        u"SELECT COALESCE(ve.deven, '') AS vendedor, SUM(v.totven_v), COUNT(*) FROM t_vendas v "
        "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v AND (v.status_v = 'E' OR v.restringe_v = 'S') "
        "WHERE v.cdcli_v = ? AND v.status_v <> 'C' AND v.emisven_v >= ? AND v.emisven_v <= ? "
        "GROUP BY COALESCE(ve.deven, '') ORDER BY 3 DESC, 1"_s,
        {cdcli, sql::momento(QDateTime(InicioDaAvaliacao(agora.date()), QTime(0, 0))), sql::momento(agora)});
    QList<DesempenhoDoCliente> r;
    while (q.next()) {
        DesempenhoDoCliente m;
        m.rotulo = q.value(0).toString().trimmed();
        m.total = Currency::fromVariant(q.value(1));
        m.qtde = q.value(2).toInt();
        r << m;
    }
    return r;
}

// `ini` and `fin` are the period of the list; `hoje` only gives the evaluation period shown in the
// heading. The rows print in the order received.
report::Document ClientesInativos::Listagem(const QList<QVariantMap> &linhas, bool ativos, const QDate &ini,
                                            const QDate &fin, const QDate &hoje)
{
    // These names, the values in addRow, the titles and the arrays `x` and `w` run in parallel
    // over eight columns; a new column must go into each of them, and into the loop limits.
    const QStringList campos{u"cdcli"_s, u"decli"_s, u"dddcli"_s, u"fonecli"_s,
                             u"faxcli"_s, u"total"_s, u"qtde"_s,   u"ultped"_s};
    auto fonte = std::make_shared<report::TableDataSource>(campos);
    for (const QVariantMap &l : linhas) {
        const QVariant total = l.value(u"TOTAL"_s);
        // A null total, from a customer without sales, prints as blank.
        fonte->addRow({l.value(u"CDCLI"_s).toString(), l.value(u"DECLI"_s).toString().trimmed(),
                       l.value(u"DDDCLI"_s).toString().trimmed(), l.value(u"FONECLI"_s).toString().trimmed(),
                       l.value(u"FAXCLI"_s).toString().trimmed(),
                       total.isNull() ? QString() : ModeloPaginado::Formatar(total, FormatoDaColuna::Dinheiro),
                       ModeloPaginado::Formatar(l.value(u"QTDE"_s), FormatoDaColuna::Inteiro),
                       ModeloPaginado::Formatar(l.value(u"ULTPED"_s), FormatoDaColuna::Data)});
    }
    report::Report r(report::PageSetup::a4(report::PageSetup::Orientation::Portrait));
    r.page().setMargins(10, 10, 10, 10);
    r.info().title = u"LISTAGEM DE CLIENTES INATIVOS"_s;
    r.setDataSource(fonte);
    QFont negrito;
    negrito.setBold(true);
    QFont pequeno;
    pequeno.setPointSize(8);
    const QString dd = u"dd/MM/yyyy"_s;
    report::Band &topo = r.addBand(report::BandKind::PageHeader, u"cabecalho"_s, 30);
    topo.addLabel({0, 0, 190, 7}, u"LISTAGEM DE CLIENTES INATIVOS"_s).setFont(negrito).setAlignment(Qt::AlignHCenter);
    topo.addLabel({0, 8, 190, 5}, u"STATUS: "_s + (ativos ? u"*** ATIVOS ***"_s : u"*** INATIVOS ***"_s));
    topo.addLabel({0, 13, 190, 5}, u"PERÍODO: "_s + ini.toString(dd) + u" A "_s + fin.toString(dd));
    topo.addLabel({0, 18, 190, 5}, u"PERÍODO DE AVALIACAO: "_s + InicioDaAvaliacao(hoje).toString(dd) + u" A "_s
                                       + hoje.toString(dd));
    // Each title on one line and each value clear of the next column's: a
    // count of 3 beside the date "01/05/26" must not read "301/05/26".
    const double x[] = {0, 15, 71, 81, 104, 127, 151, 171};
    // Each width ends short of the next column: the count starts at 151 and is 17 wide, so it
    // stops at 168, 3 mm before the date at 171. The last column ends at 190, the full width
    // between the 10 mm margins.
    const double w[] = {14, 55, 9, 22, 22, 22, 17, 19};
    const QString titulos[] = {u"CÓDIGO"_s, u"CLIENTE"_s, u"DDD"_s,     u"FONE"_s,
                               u"FAX"_s,    u"TOTAL"_s,   u"QTDE PD"_s, u"ULT PED"_s};
    for (int k = 0; k < 8; ++k)
        topo.addLabel({x[k], 24, w[k], 5}, titulos[k]).setFont(negrito);
    report::Band &linha = r.addBand(report::BandKind::Detail, u"clientes"_s, 5);
    // Columns 5 and 6, the total and the count, are aligned to the right; the others to the left.
    for (int k = 0; k < 8; ++k)
        linha.addLabel({x[k], 0, w[k], 5}, report::field(campos[k]))
            .setFont(pequeno)
            .setAlignment(k >= 5 && k <= 6 ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    return r.build();
}

// One data row holds three customers side by side, as the fields nome0 to local0, nome1 to local1
// and nome2 to local2.
report::Document ClientesInativos::Etiquetas(const QList<QVariantMap> &linhas)
{
    // The Pimaco 6080 sheet: Letter paper, three columns of ten labels of
    // 66,7 by 25,4 mm.
    constexpr double Largura = 66.7, Altura = 25.4, Passo = 69.8;
    QStringList campos;
    for (int k = 0; k < 3; ++k)
        for (const char *c : {"nome", "endereco", "bairro", "cep", "local"})
            campos << QString::fromLatin1(c) + QString::number(k);
    auto fonte = std::make_shared<report::TableDataSource>(campos);
    // Seven customers make three rows, the last with one label and two blank ones.
    for (int i = 0; i < linhas.size(); i += 3) {
        QVariantList linha;
        for (int k = 0; k < 3; ++k) {
            // An index past the end returns an empty map, which marks a blank label.
            const QVariantMap l = linhas.value(i + k);
            if (l.isEmpty()) {
                // Five empty texts keep the row at fifteen values. Without this case an unused
                // label would print "CEP: " and a lone dash.
                linha << QString() << QString() << QString() << QString() << QString();
                continue;
            }
            auto t = [&](const char *c) { return l.value(QString::fromLatin1(c)).toString().trimmed(); };
            // The order must match the five names that build `campos`: name, address, district,
            // postal code, then city and state.
            linha << t("DECLI") << t("ENDCLI") << t("BAICLI") << u"CEP: "_s + t("CEPCLI")
                  << t("CIDCLI") + u"-"_s + t("ESTCLI");
        }
        fonte->addRow(linha);
    }
    report::Report r(report::PageSetup::custom({215.9, 279.4}));
    // The margins leave 254 mm of height, exactly ten bands of 25.4 mm. A taller band or larger
    // vertical margins would push the tenth row onto the next sheet.
    r.page().setMargins(4.7, 12.7, 4.7, 12.7);
    r.info().title = u"Etiquetas"_s;
    r.setDataSource(fonte);
    QFont fonteDaEtiqueta;
    fonteDaEtiqueta.setPointSize(8);
    report::Band &linha = r.addBand(report::BandKind::Detail, u"etiquetas"_s, Altura);
    for (int k = 0; k < 3; ++k) {
        // The step is 3.1 mm more than a label's width, for the gap between columns. With 2 mm of
        // inset the texts start at 2, 71.8 and 141.6 mm from the left margin.
        const double x = k * Passo + 2;
        const QString s = QString::number(k);
        const char *partes[] = {"nome", "endereco", "bairro", "cep", "local"};
        // Five lines of 4.2 mm starting at 2 mm end at 23 mm, inside the 25.4 mm label.
        for (int p = 0; p < 5; ++p)
            linha.addLabel({x, 2 + p * 4.2, Largura - 4, 4.2}, report::field(QString::fromLatin1(partes[p]) + s))
                .setFont(fonteDaEtiqueta);
    }
    return r.build();
}

} // namespace vx::registers
