/*
 * Adds up the register payments in T_PGCAIXA by payment type, alone or under a group, and lays the
 * sums out as printable reports. Each query joins the payments to their sales, filters by the sale
 * and returns a plain list; a separate function turns that list and ready-made header texts into a
 * report, without touching the database. The two grouped listings share one row reader and one
 * layout, so a change to either shows in both reports. Their sales conditions differ from query to
 * query, so totals for the same period need not agree.
 */
#include "finance/payables/FaturamentoPorTipo.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/util/Exibicao.h"
#include "finance/receivables/CondicoesSql.h"

#include <QSqlQuery>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {
namespace sql = procedures::sql;

// The Letter paper, in mm.
constexpr QSizeF Carta{215.9, 279.4};

// A count as a whole number with thousands (",0").
QString contagem(int n)
{
    return Currency::fromInt(n).toString(0, true);
}

// A count summed by the report, as a whole number with thousands.
report::TextFn somaInteira(const QString &campo, report::Scope escopo)
{
    // Captured by value: the report calls this while it works out its sums, after the local names
    // here are gone.
    return [campo, escopo](const report::Context &c) { return c.sumCurrency(campo, escopo).toString(0, true); };
}

// The company, salesperson and issue period of the sale, each when given.
void filtrosDaVenda(CondicoesSql &c, const FiltroDoFaturamentoPorTipo &f)
{
    // Each fragment starts with " AND", so the caller must have added its " WHERE" first. Text and
    // values are gathered in the same order, which is what pairs each "?" with its value.
    c.se(f.cdemp, u" AND V.CDEMP_V = ?"_s);
    c.se(f.vendedor, u" AND V.CDVEN_V = ?"_s);
    c.periodo(u"V.EMISVEN_V"_s, f.de, f.ate);
}

// Reads by position: group, type, sum, count. Both grouped statements must keep that column order.
// A name missing through a left join comes as null and turns into an empty text, so the payments
// still appear, under a blank group or type.
QList<FaturamentoAgrupado> agrupados(QSqlQuery &q)
{
    QList<FaturamentoAgrupado> out;
    while (q.next())
        out << FaturamentoAgrupado{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                   sql::money(q.value(2)), q.value(3).toInt()};
    return out;
}

// A report of payment types grouped: the title and the header lines the
// report adds, the four column titles (group, type, value, count), the
// group footer's and the summary's labels (none: the sums alone).
struct ModeloAgrupado
{
    QString titulo;
    report::PageSetup pagina;
    // Printable width in mm, the paper less the 10 mm margins on both sides: 190 for A4 (210 -
    // 20), 195 for Letter (215.9 - 20, rounded down). The value and count columns are placed from
    // this right edge.
    double largura;
    QStringList colunas;
    QString subtotal, total;
    // Called once, while the page header is being built and before relatorioAgrupado returns; that
    // is why the callers' lambdas may capture their arguments by reference.
    std::function<void(report::Band &)> cabecalho;
};

// Draws the sums at the right edge, under the value and count columns of relatorioAgrupado: the
// offsets 75 and 38 must stay equal there. With a width of 195 the rule runs from 120 to 195, the
// label takes 80 to 120, the value 120 to 157 and the count 157 to 195.
void somasAgrupadas(report::Band &banda, const QString &rotulo, report::Scope escopo, double largura)
{
    using namespace report;
    banda.addLine({largura - 75, 0.5}, {largura, 0.5});
    if (!rotulo.isEmpty())
        banda.addLabel({largura - 115, 1, 40, 5}, rotulo).setFont(Arial(8, true));
    banda.addLabel({largura - 75, 1, 37, 5}, sumText(u"total"_s, escopo)).setFont(Arial(8, true)).setAlignment(Qt::AlignRight);
    banda.addLabel({largura - 38, 1, 38, 5}, somaInteira(u"qtde"_s, escopo))
        .setFont(Arial(8, true))
        .setAlignment(Qt::AlignRight);
}

// Builds the common layout: column titles in the page header, a group header with the group's
// name, one line per type, then the sums at the group's foot and at the end. The rows must arrive
// with those of a group together, which both queries ensure by ordering on the group's name first.
std::unique_ptr<report::Report> relatorioAgrupado(const QList<FaturamentoAgrupado> &linhas, const ModeloAgrupado &m)
{
    using namespace report;
    auto dados = std::make_shared<TableDataSource>(QStringList{u"grupo"_s, u"tipo"_s, u"total"_s, u"qtde"_s});
    // Value and count go in as Currency and int, not as text, because the footers sum these two
    // fields by name.
    for (const FaturamentoAgrupado &l : linhas)
        dados->addRow({l.grupo, l.tipo, QVariant::fromValue(l.total), l.quantidade});
    // A copy, as the model is const and setMargins is called on the page.
    PageSetup pagina = m.pagina;
    auto r = std::make_unique<Report>(pagina.setMargins(10, 10, 10, 10));
    r->info().title = m.titulo;
    r->setDataSource(dados);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 27);
    cab.addLabel({0, 0, m.largura - 60, 7}, m.titulo).setFont(Arial(12, true));
    m.cabecalho(cab);
    Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    // Left edges and widths of the four columns; at a width of 195 they start at 0, 60, 120 and
    // 157.
    const double x[] = {0, 60, m.largura - 75, m.largura - 38}, w[] = {60, 60, 37, 38};
    // The group has no field in the detail line: its name is printed once, in the group header,
    // while its column title still appears at the top.
    const QString campos[] = {QString(), u"tipo"_s, u"total"_s, u"qtde"_s};
    for (int i = 0; i < 4; ++i) {
        const Qt::Alignment a = i >= 2 ? Qt::AlignRight : Qt::AlignLeft;
        // value(i) gives an empty title, not an out-of-range access, if a model brings fewer than
        // four.
        cab.addLabel({x[i], 20, w[i], 5}, m.colunas.value(i)).setFont(Arial(8, true)).setAlignment(a);
        if (!campos[i].isEmpty())
            detalhe.addLabel({x[i], 0, w[i], 5}, field(campos[i])).setFont(Arial(8)).setAlignment(a);
    }
    cab.addLine({0, 26}, {m.largura, 26});
    Group &g = r->addGroup(u"grupo"_s, u"grupo"_s);
    g.header(6).addLabel({0, 0.5, 120, 5}, field(u"grupo"_s)).setFont(Arial(9, true));
    somasAgrupadas(g.footer(7), m.subtotal, Scope::Group, m.largura);
    somasAgrupadas(r->addBand(BandKind::Summary, u"resumo"_s, 8), m.total, Scope::Report, m.largura);
    return r;
}

} // namespace

// Returns one row per payment type code. Names and fee are taken with MAX because only the code is
// grouped, and a code absent from T_TPGTO still counts, with an empty description. The carriers
// are reduced to one row per trimmed code before the join; two rows for the same code would
// otherwise repeat each payment and inflate both the count and the sum.
QList<FaturamentoDoTipo> FaturamentoPorTipo(Session &s, const FiltroDoFaturamentoPorTipo &f)
{
    CondicoesSql c;
    // COALESCE matters here: a null compared with <> is neither true nor false and would drop the
    // row. With it, a sale without status passes when RESTRINGE_V is 'S', and so does one whose
    // salesperson is missing or has no NAOSOMAFAT. TROCREQ must be null, which is stricter than in
    // the query by condition.
    c.add(u" WHERE (V.STATUS_V = 'E' OR V.RESTRINGE_V = 'S') AND COALESCE(V.STATUS_V, '') <> 'C' "
          "AND COALESCE(VE.NAOSOMAFAT, '') <> 'S' AND V.TOTPRO_V > 0 AND V.TROCREQ IS NULL"_s);
    filtrosDaVenda(c, f);
    // The carrier's name: the largest of the carriers under the type's code.
    QSqlQuery q = s.exec(u"SELECT P.CDTPG, MAX(T.DETPG), MAX(T.TAXA_ADM), COUNT(*), MAX(B.DEBAN), SUM(P.VALOR) "
                         "FROM T_PGCAIXA P "
                         "JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
                         "LEFT JOIN T_TPGTO T ON T.CDTPG = P.CDTPG "
                         "LEFT JOIN (SELECT TRIM(CDBAN) AS CD, MAX(DEBAN) AS DEBAN FROM T_BCO GROUP BY TRIM(CDBAN)) B "
                         "ON B.CD = CAST(T.FORTAXA AS VARCHAR(20)) "
                         "LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V"_s
                             + c.texto + u" GROUP BY P.CDTPG ORDER BY P.CDTPG"_s,
                         c.valores);
    QList<FaturamentoDoTipo> out;
    while (q.next()) {
        FaturamentoDoTipo t;
        t.cdtpg = q.value(0).toInt();
        t.descricao = q.value(1).toString().trimmed();
        t.taxaAdm = sql::money(q.value(2));
        t.lancamentos = q.value(3).toInt();
        t.portador = q.value(4).toString().trimmed();
        // Rounded to cents before totalTaxa() uses it, so the fee is worked out on the same total
        // that is printed: 150.00 at 2.5 percent gives 3.75.
        t.total = sql::money(q.value(5)).roundedHalfAwayFromZero(2);
        out << t;
    }
    return out;
}

// The cells are formatted as text here, so the report has nothing to sum: the grand totals are
// added up in the same loop and printed as fixed labels. An empty list gives the header and a
// summary of zeros.
std::unique_ptr<report::Report> RelatorioDoFaturamentoPorTipo(const QList<FaturamentoDoTipo> &linhas,
                                                              const QString &periodo, const QString &empresa,
                                                              const QDateTime &emissao)
{
    using namespace report;
    // Field names in the order of the cells in addRow and of the entries in "colunas" below. The
    // three are matched by index alone, so a new column has to go into the same place in all of
    // them; an extra name here would read past the end of that array.
    const QStringList campos{u"cdtpg"_s, u"descricao"_s, u"portador"_s, u"lanc"_s, u"total"_s, u"taxa"_s,
                             u"totaltaxa"_s};
    auto dados = std::make_shared<TableDataSource>(campos);
    int lancamentos = 0;
    Currency total, taxas;
    for (const FaturamentoDoTipo &t : linhas) {
        // The fee and its amount with up to four decimals, as many as they carry (",0.####").
        dados->addRow({t.cdtpg, t.descricao, t.portador, contagem(t.lancamentos), t.total.toString(2),
                       NumeroExibido(t.taxaAdm, 4), NumeroExibido(t.totalTaxa(), 4)});
        lancamentos += t.lancamentos;
        total += t.total;
        // Adds the fees as calculated, not as displayed, and cuts to two decimals only in the
        // summary: 1.2345 and 2.3456 add up to 3.5801 and print as 3.58.
        taxas += t.totalTaxa();
    }
    auto r = std::make_unique<Report>(PageSetup::custom(Carta).setMargins(10, 10, 10, 10));
    r->info().title = u"FATURAMENTO POR TIPO DE PAGAMENTO"_s;
    r->setDataSource(dados);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 26);
    cab.addLabel({0, 0, 150, 7}, u"FATURAMENTO POR TIPO DE PAGAMENTO"_s).setFont(Arial(12, true));
    cab.addLabel({140, 0, 50, 5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy hh:mm"_s))
        .setFont(Arial(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 120, 5}, u"PERÍODO DE: "_s + periodo).setFont(Arial(8));
    cab.addLabel({120, 8, 70, 5}, u"EMPRESA: "_s + empresa).setFont(Arial(8));
    // Position and width in mm; each column starts where the previous one ends and the last closes
    // at 190 (166 + 24), the length of the rules.
    const struct
    {
        double x, w;
        const char *titulo;
        bool direita;
    } colunas[] = {{0, 16, "CÓDIGO", false},    {16, 50, "DESCRIÇÃO", false}, {66, 40, "PORTADOR", false},
                   {106, 20, "Lançamentos", true}, {126, 22, "TOTAL", true},   {148, 18, "TAXA ADM", true},
                   {166, 24, "TOTAL TAXA", true}};
    Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    for (int i = 0; i < campos.size(); ++i) {
        const auto &c = colunas[i];
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({c.x, 19, c.w, 5}, QString::fromUtf8(c.titulo)).setFont(Arial(8, true)).setAlignment(a);
        detalhe.addLabel({c.x, 0, c.w, 5}, field(campos[i])).setFont(Arial(8)).setAlignment(a);
    }
    cab.addLine({0, 25}, {190, 25});
    // The positions repeat those of the count, total and fee amount columns (106, 126, 166) and
    // must move with them. The fee percentage gets no total, since adding rates of different types
    // means nothing.
    Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 8);
    resumo.addLine({0, 0.5}, {190, 0.5});
    resumo.addLabel({106, 1.5, 20, 5}, contagem(lancamentos)).setFont(Arial(8, true)).setAlignment(Qt::AlignRight);
    resumo.addLabel({126, 1.5, 22, 5}, total.toString(2)).setFont(Arial(8, true)).setAlignment(Qt::AlignRight);
    resumo.addLabel({166, 1.5, 24, 5}, taxas.toString(2)).setFont(Arial(8, true)).setAlignment(Qt::AlignRight);
    return r;
}

// Groups by the names of the condition and the type, not by their codes, so two codes with the
// same name fall into one row. The order by condition first is what keeps a group's rows together
// for the report.
QList<FaturamentoDaCondicao> FaturamentoPorCondicaoETipo(Session &s, const FiltroDoFaturamentoPorCondicao &f)
{
    CondicoesSql c;
    // Unlike the query by type, this one takes only status 'E' and leaves out just the sales whose
    // TROCREQ is 'S'; the null test is spelled out because a null would fail the <> comparison.
    // NAOSOMAFAT is trimmed first, so a padded 'S' also excludes the salesperson's sales.
    c.add(u" WHERE V.STATUS_V = 'E' AND COALESCE(TRIM(VE.NAOSOMAFAT), '') <> 'S' "
          "AND (V.TROCREQ IS NULL OR V.TROCREQ <> 'S')"_s);
    filtrosDaVenda(c, f);
    QSqlQuery q = s.exec(u"SELECT F.DEFPG, T.DETPG, SUM(P.VALOR), COUNT(*) FROM T_PGCAIXA P "
                         "JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
                         "LEFT JOIN T_FPGTO F ON F.CDFPG = V.CDFPG_V "
                         "LEFT JOIN T_TPGTO T ON T.CDTPG = P.CDTPG "
                         "LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V"_s
                             + c.texto + u" GROUP BY F.DEFPG, T.DETPG ORDER BY F.DEFPG, SUM(P.VALOR) DESC, T.DETPG"_s,
                         c.valores);
    return agrupados(q);
}

std::unique_ptr<report::Report> RelatorioDoFaturamentoPorCondicao(const QList<FaturamentoDaCondicao> &linhas,
                                                                  const QString &de, const QString &ate,
                                                                  const QString &empresa, const QString &vendedor,
                                                                  const QDateTime &emissao)
{
    using namespace report;
    ModeloAgrupado m{u"Faturamento Por Condição e Tipo de Pagamento"_s,
                     PageSetup::custom(Carta),
                     195,
                     {u"Condição de Pagto"_s, u"Tipo de Pagto"_s, u"Valor Total"_s, u"Quant de Pedidos"_s},
                     u"Sub-Total:"_s,
                     u"Total Geral:"_s,
                     [&](Band &cab) {
                         cab.addLabel({145, 0, 50, 5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy hh:mm"_s))
                             .setFont(Arial(8))
                             .setAlignment(Qt::AlignRight);
                         cab.addLabel({0, 8, 100, 5}, u"Período de : "_s + de + u" - "_s + ate).setFont(Arial(8));
                         cab.addLabel({100, 8, 45, 5}, u"Empresa: "_s + empresa).setFont(Arial(8));
                         cab.addLabel({145, 8, 50, 5}, u"Vendedor: "_s + vendedor).setFont(Arial(8));
                     }};
    return relatorioAgrupado(linhas, m);
}

// Filters by DTEFETIV, not by the issue date, and applies neither the NAOSOMAFAT nor the TROCREQ
// condition of the other two queries. The sale is left-joined, but the test on its status drops
// payments that find no sale. A sale without a known salesperson stays, under an empty name.
QList<FaturamentoDoVendedor> FaturamentoPorVendedorETipo(Session &s, const FiltroDoFaturamentoPorVendedor &f)
{
    CondicoesSql c;
    c.add(u" WHERE V.STATUS_V = 'E'"_s);
    c.periodo(u"V.DTEFETIV"_s, f.de, f.ate);
    c.se(f.cdemp, u" AND V.CDEMP_V = ?"_s);
    c.se(f.vendedor, u" AND V.CDVEN_V = ?"_s);
    // The sale by its number alone (sale numbers are unique across companies).
    QSqlQuery q = s.exec(u"SELECT VE.DEVEN, T.DETPG, SUM(P.VALOR), COUNT(*) FROM T_PGCAIXA P "
                         "LEFT JOIN T_TPGTO T ON T.CDTPG = P.CDTPG "
                         "LEFT JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN "
                         "LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V"_s
                             + c.texto + u" GROUP BY VE.DEVEN, T.DETPG ORDER BY VE.DEVEN, T.DETPG"_s,
                         c.valores);
    return agrupados(q);
}

std::unique_ptr<report::Report> RelatorioDoFaturamentoPorVendedor(const QList<FaturamentoDoVendedor> &linhas,
                                                                  const QString &periodo, const QString &empresa,
                                                                  const QDateTime &emissao)
{
    using namespace report;
    // The empty subtotal label makes each salesperson's footer print the sums alone; only the
    // grand total is named.
    ModeloAgrupado m{u"FATURAMENTO POR VENDEDOR - R2"_s,
                     PageSetup::a4(),
                     190,
                     {u"Vendedor"_s, u"Tipo"_s, u"Valor Vendido"_s, u"Qtde"_s},
                     QString(),
                     u"Total Geral"_s,
                     [&](Band &cab) {
                         cab.addLabel({130, 0, 60, 5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy hh:mm"_s))
                             .setFont(Arial(8))
                             .setAlignment(Qt::AlignRight);
                         cab.addLabel({130, 5, 60, 5}, pageText(u"Página# %1"_s)).setFont(Arial(8)).setAlignment(Qt::AlignRight);
                         cab.addLabel({0, 8, 120, 5}, u"Período "_s + periodo).setFont(Arial(8));
                         cab.addLabel({0, 13, 130, 5}, empresa).setFont(Arial(8));
                     }};
    return relatorioAgrupado(linhas, m);
}

} // namespace vx::finance
