/*
 * Computes and prints two sales summaries: net sales per salesperson with their shares, and sales,
 * cost and markup per supplier. In both, SQL groups the order lines and the code then rounds,
 * totals and sorts the groups. Orders whose own salesperson is marked to stay out of the billing
 * are left out of both groupings. The print functions take the finished result and query nothing,
 * turning it into rows of text whose keys must match the column definitions.
 */
#include "sales/reports/RankingDeVendas.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Exibicao.h"
#include "sales/reports/ConsultasDeFaturamento.h"
#include "sales/reports/RelatorioEmColunas.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;
using namespace faturamento;

namespace {

// An order whose own salesperson stays out of the billing counts for nobody.
const QString ForaDoFaturamento =
    u"NOT EXISTS (SELECT 1 FROM t_vende vo WHERE vo.cdven = a.cdven_v AND vo.naosomafat = 'S')"_s;

} // namespace

// Sales are credited to the salesperson of the line, not of the order, so one order can feed
// several rows. The exclusion from billing, though, looks at the order's salesperson.
RankingDeVendas ConsultarRanking(Session &s, const FiltroDoRanking &f)
{
    // Net value of one line, rounded to cents before summing: 3 units at 10.00 with 5 % off give
    // 28.50.
    const QString liquido = u"ROUND(i.qtdesol_iv * i.precpra_iv * (1 - COALESCE(i.perdes_iv, 0) / 100.0), 2)"_s;
    // The COALESCE keeps lines whose mp is null, which a bare comparison would drop.
    QString w = u" WHERE "_s + PedidoEfetivo() + u" AND COALESCE(i.mp, '') <> 'S' AND "_s + ForaDoFaturamento;
    QVariantList v;
    Periodo(w, v, u"a.emisven_v"_s, f.de, f.ate);
    if (f.loja != 0) {
        w += u" AND a.cdemp_v = ?"_s;
        v << f.loja;
    }
    if (f.tipo != FiltroDoRanking::Tipo::Ambos) {
        // A salesperson with a null or blank type counts as internal, so the internal filter
        // includes them and the external one does not.
        w += u" AND COALESCE(NULLIF(TRIM(ve.tipoven), ''), 'I') = ?"_s;
        v << (f.tipo == FiltroDoRanking::Tipo::Interno ? u"I"_s : u"E"_s);
    }
    // A line with a null state counts as a sale, E lines are subtracted and any other state adds
    // nothing. Sales of 500.00 with 80.00 returned give 420.00.
    QSqlQuery q = s.exec(u"SELECT ve.cdven, ve.deven, "
                         "SUM(CASE WHEN COALESCE(i.st, 'S') = 'S' THEN %1 ELSE 0 END) - "
                         "SUM(CASE WHEN i.st = 'E' THEN %1 ELSE 0 END) AS efetivas "
                         "FROM t_itsven i JOIN t_vendas a ON a.nrven_v = i.nrven_iv AND a.cdemp_v = i.empven "
                         "JOIN t_vende ve ON ve.cdven = i.cdven_iv"_s.arg(liquido) +
                             w + u" GROUP BY ve.cdven, ve.deven"_s,
                         v);
    RankingDeVendas r;
    // The shares are of every salesperson's net, so one whose returns
    // outweigh his sales, left out of the list, still lowers the total they
    // are of and the shares listed can pass 100 %.
    Currency geral;
    while (q.next()) {
        const Currency efetivas = sql::money(q.value(2)).roundedHalfAwayFromZero(2);
        // Added before the test below, so that rows left out of the list still enter the base of
        // the shares.
        geral += efetivas;
        if (efetivas <= Currency())
            continue;
        r.linhas << LinhaDoRanking{q.value(0).toLongLong(), q.value(1).toString().trimmed(), efetivas, 0};
        r.total += efetivas;
    }
    // Equal amounts are ordered by salesperson code, which keeps positions the same from one run
    // to the next.
    std::stable_sort(r.linhas.begin(), r.linhas.end(), [](const LinhaDoRanking &a, const LinhaDoRanking &b) {
        return a.efetivas != b.efetivas ? a.efetivas > b.efetivas : a.cdven < b.cdven;
    });
    // Shares wait until the loop has ended because they need the full sum. With nets of 300, 100
    // and -100 the base is 300: the first two show 100 % and 33.33 %, while r.total is 400. A base
    // of zero gives 0 instead of a division by zero.
    for (LinhaDoRanking &l : r.linhas)
        l.perc = geral.isZero() ? 0 : l.efetivas.toDouble() / geral.toDouble() * 100;
    return r;
}

// Formats with two decimals first and then strips trailing zeros, so 12.5 passes through 12,50 to
// become 12,5.
QString PercentualExibido(double p)
{
    return SemZerosNoFim(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(p, 'f', 2));
}

// Shifting to a zero base around the remainder makes 26 stay 26 and 27 return to 1. Zero or a
// negative position is treated as 1.
int NumeroDaCor(int posicao)
{
    return (std::max(1, posicao) - 1) % 26 + 1;
}

report::Document ImprimirRanking(const RankingDeVendas &r, const QString &de, const QString &ate,
                                 const QDateTime &emissao)
{
    using namespace colunas;
    using F = FormatoDaColuna;
    // Amounts go in as locale-independent text for the money column and the sum, while the share
    // is already in its display form.
    QList<QVariantMap> linhas;
    for (const LinhaDoRanking &l : r.linhas)
        linhas << QVariantMap{{u"deven"_s, l.deven},
                              {u"efetivas"_s, l.efetivas.toInvariantString()},
                              {u"perc"_s, PercentualExibido(l.perc)},
                              {u"cdven"_s, QString::number(l.cdven)}};
    Impresso imp;
    imp.cabecalho = {QString(), u"RANKING DE VENDAS"_s, u"PERIODO DE "_s + de + u" A "_s + ate};
    imp.rotuloDaEmissao = u"EMISSÃO: "_s;
    imp.colunas = {{u"VENDEDOR"_s, u"deven"_s, 0, 90},
                   {u"TOTAL"_s, u"efetivas"_s, 92, 34, F::Moeda},
                   {u"%"_s, u"perc"_s, 128, 20, F::Centro},
                   {u"CÓDIGO"_s, u"cdven"_s, 150, 20}};
    imp.totais = {{u"TOTAL"_s, Soma(u"efetivas"_s), 50}};
    return Montar(imp, linhas, emissao);
}

// Runs two queries: the sales grouped by supplier, then a single figure for the returns, which is
// not split by supplier.
FaturamentoPorFornecedor ConsultarPorFornecedor(Session &s, const FiltroPorFornecedor &f)
{
    // The five discounts belong to the whole order; the query spreads them over its lines in
    // proportion to their value.
    const QString descontos = u"(COALESCE(a.vdesc_v, 0) + COALESCE(a.desccofins_v, 0) + COALESCE(a.descicms_v, 0) + "
                              "COALESCE(a.descipi_v, 0) + COALESCE(a.descpis_v, 0))"_s;
    // Requiring a products total above zero also protects the division by totpro_v in the SELECT.
    QString w = u" WHERE COALESCE(i.st, 'S') IN ('S', '') AND "_s + PedidoEfetivo() + u" AND a.totpro_v > 0 AND "_s +
                ForaDoFaturamento;
    QVariantList v;
    Periodo(w, v, u"a.emisven_v"_s, f.de, f.ate);
    if (f.empresa) {
        w += u" AND a.cdemp_v = ?"_s;
        v << *f.empresa;
    }
    // A line worth 200.00 in an order of 1000.00 with 100.00 of discounts counts as 200 * (1 - 100
    // / 1000) = 180.00. The cost is the one on the item record now, not one stored with the sale.
    // The LEFT JOIN keeps goods with no matching supplier, gathered in one row with a null code.
    QSqlQuery q = s.exec(u"SELECT fo.cdfor, fo.defor, fo.dddfor, fo.fonefor, fo.contfor, "
                         "SUM(ROUND(i.precpra_iv * i.qtdesol_iv * (1 - %1 * 1.0 / a.totpro_v), 2)) AS total, "
                         "SUM(COALESCE(it.custo, 0) * i.qtdesol_iv) AS custo "
                         "FROM t_itsven i JOIN t_vendas a ON a.nrven_v = i.nrven_iv AND a.cdemp_v = i.empven "
                         "JOIN t_itens it ON it.cditem = i.cditem_iv AND it.cdemp = i.empitem "
                         "LEFT JOIN t_for fo ON fo.cdfor = it.cdfor AND fo.cdemp = it.empfor"_s.arg(descontos) +
                             w + u" GROUP BY fo.cdfor, fo.defor, fo.dddfor, fo.fonefor, fo.contfor"_s,
                         v);
    FaturamentoPorFornecedor r;
    while (q.next()) {
        LinhaDoFornecedor l;
        // The row of goods without a supplier keeps codigo empty, which is distinct from a code of
        // 0.
        if (!q.value(0).isNull())
            l.codigo = q.value(0).toLongLong();
        l.fornecedor = q.value(1).toString().trimmed();
        l.ddd = q.value(2).toString().trimmed();
        l.fone = q.value(3).toString().trimmed();
        l.contato = q.value(4).toString().trimmed();
        l.total = sql::money(q.value(5)).roundedHalfAwayFromZero(2);
        l.custo = sql::money(q.value(6)).roundedHalfAwayFromZero(2);
        // The markup is the total as a percentage of cost, so 150.00 sold at a cost of 100.00
        // gives 150, not 50. Without a positive cost it stays unset.
        if (l.custo > Currency())
            l.mark = l.total.toDouble() / l.custo.toDouble() * 100;
        r.totalVendas += l.total;
        r.totalCusto += l.custo;
        r.linhas << l;
    }
    // The query has no ORDER BY, so the ranking by total is made here.
    std::stable_sort(r.linhas.begin(), r.linhas.end(),
                     [](const LinhaDoFornecedor &a, const LinhaDoFornecedor &b) { return a.total > b.total; });
    // Returns are whole orders with status E and a negative total. This statement has its own
    // value list because its placeholders are separate from those above.
    QString wd = u" WHERE a.status_v = 'E' AND a.totven_v < 0"_s;
    QVariantList vd;
    Periodo(wd, vd, u"a.emisven_v"_s, f.de, f.ate);
    if (f.empresa) {
        wd += u" AND a.cdemp_v = ?"_s;
        vd << *f.empresa;
    }
    // The sum is kept with its negative sign; totalFinal takes its absolute value off, so sales of
    // 1000.00 and returns of -50.00 leave 950.00.
    r.devolucoes = sql::money(s.scalar(u"SELECT COALESCE(SUM(a.totven_v), 0) FROM t_vendas a"_s + wd, vd));
    return r;
}

report::Document ImprimirPorFornecedor(const FaturamentoPorFornecedor &r, const QDateTime &emissao)
{
    using namespace colunas;
    using F = FormatoDaColuna;
    // A missing code or markup is printed as an empty cell rather than as zero.
    QList<QVariantMap> linhas;
    for (const LinhaDoFornecedor &l : r.linhas)
        linhas << QVariantMap{{u"codigo"_s, l.codigo ? QString::number(*l.codigo) : QString()},
                              {u"fornecedor"_s, l.fornecedor},
                              {u"ddd"_s, l.ddd},
                              {u"fone"_s, l.fone},
                              {u"contato"_s, l.contato},
                              {u"total"_s, l.total.toInvariantString()},
                              {u"custo"_s, l.custo.toInvariantString()},
                              // The printout gives the markup two decimals, as its money.
                              {u"mark"_s, l.mark ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*l.mark, 'f', 2)
                                                 : QString()}};
    Impresso imp;
    imp.papel = QSizeF(215.9, 279.4); // Letter
    imp.cabecalho = {QString(), u"FATURAMENTO POR FORNECEDOR"_s};
    imp.rotuloDaEmissao = u"EMISSÃO "_s;
    imp.rotuloDaPagina = u"Página: "_s;
    imp.colunas = {{u"CÓDIGO"_s, u"codigo"_s, 0, 14},        {u"FORNECEDOR"_s, u"fornecedor"_s, 15, 55},
                   {u"DDD"_s, u"ddd"_s, 71, 8},              {u"FONE"_s, u"fone"_s, 80, 20},
                   {u"CONTATO"_s, u"contato"_s, 101, 26},    {u"TOTAL"_s, u"total"_s, 128, 22, F::Moeda},
                   {u"Custo"_s, u"custo"_s, 151, 22, F::Moeda}, {u"Markup%"_s, u"mark"_s, 174, 18, F::Centro}};
    // The first total counts the supplier rows; the other two are summed from the printed columns.
    // Returns and the final total do not appear on this printout.
    imp.totais = {{u"QTDE"_s, Fixo(TextoDaContagem(linhas.size())), 0},
                  {u"TOTAL"_s, Soma(u"total"_s), 100},
                  {u"Custo"_s, Soma(u"custo"_s), 100}};
    return Montar(imp, linhas, emissao);
}

} // namespace vx::sales::relatorios
