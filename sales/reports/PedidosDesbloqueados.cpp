/*
 * Builds the two pages of the order release report: the releases whose discount reaches what the
 * order's minimum prices allow, and the orders whose discount carries an authorising user. The two
 * query functions run nothing; they return a ConsultaPaginada holding the SQL, its bound values
 * and the sort order. The grid, export and print column lists refer to the result fields by name,
 * so renaming a SELECT alias means changing those lists too. ItensDoPedidoBloqueado does read the
 * database, to show one order line by line. Both printouts go through one local helper and differ
 * in title and columns.
 */
#include "sales/reports/PedidosDesbloqueados.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "sales/reports/ConsultasDeFaturamento.h"
#include "sales/reports/RelatorioEmColunas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;
using namespace faturamento;

// Conditions and values are appended in step, because the placeholders are positional: a condition
// moved without its value would bind the wrong parameter. The session argument is unused.
ConsultaPaginada PedidosDesbloqueados(const Session &, const FiltroDosDesbloqueios &f)
{
    ConsultaPaginada c;
    // The neutral condition lets each later filter start with AND, whether or not another came
    // before it.
    QString w = u" WHERE 1 = 1"_s;
    if (f.pedido) {
        w += u" AND a.nrven_v = ?"_s;
        c.valores << *f.pedido;
    }
    Periodo(w, c.valores, u"d.data"_s, f.de, f.ate);
    if (f.empresa) {
        w += u" AND d.cdemp = ?"_s;
        c.valores << *f.empresa;
    }
    // The minimum the order's active lines may be sold for.
    const QString descMax = u"(CASE WHEN COALESCE(a.totpro_v, 0) = 0 THEN 0 ELSE "
                            "(1 - COALESCE(m.minimo, 0) * 1.0 / a.totpro_v) * 100 END)"_s;
    // With a products total of 100 and minimum prices adding up to 80, descmax is (1 - 80 / 100) *
    // 100 = 20, so a discount of 20 or 25 is listed and one of 15 is not. The outer SELECT is
    // there so that the WHERE can use the computed descmax by name. An order with no active lines
    // has no minimum sum, which counts as 0 and gives a descmax of 100. The factor 1.0 keeps the
    // division from being done in integers.
    c.selecao = u"SELECT * FROM (SELECT d.autocod, a.totven_v, COALESCE(a.pdesc_v, 0) AS pdesc_v, d.data, c.decli, "
                "d.nrven, d.empven, d.limite, d.vencer, d.vencido, d.maioratrz, d.chdev, d.usuario, d.cdemp, "
                "%1 AS descmax FROM t_desb d JOIN t_cli c ON c.cdcli = d.cdcli AND c.cdemp = d.empcli "
                "JOIN t_vendas a ON a.nrven_v = d.nrven AND a.cdemp_v = d.empven "
                "LEFT JOIN (SELECT nrven_iv, empven, SUM(qtdesol_iv * precmin_iv) AS minimo FROM t_itsven "
                "WHERE COALESCE(st, 'S') = 'S' GROUP BY nrven_iv, empven) m ON m.nrven_iv = a.nrven_v "
                "AND m.empven = a.cdemp_v%2) r WHERE r.pdesc_v >= COALESCE(r.descmax, 0)"_s.arg(descMax, w);
    // These names are resolved against the outer SELECT, so they carry no table prefix; autocod
    // settles the order of releases with the same date.
    c.ordem = {{u"data"_s, true}, {u"autocod"_s, true}};
    return c;
}

// Uses the period and the company of the filter; the period applies here to the order's issue
// date, not to a release date.
ConsultaPaginada DescontosAutorizados(const Session &, const FiltroDosDesbloqueios &f)
{
    ConsultaPaginada c;
    // A blank or all-spaces user counts as no authorisation, the same as a null one.
    QString w = u" WHERE a.usuautdesc IS NOT NULL AND TRIM(a.usuautdesc) <> ''"_s;
    Periodo(w, c.valores, u"a.emisven_v"_s, f.de, f.ate);
    if (f.empresa) {
        w += u" AND a.cdemp_v = ?"_s;
        c.valores << *f.empresa;
    }
    // The salesperson is a LEFT JOIN, so an order without a matching one is still listed with an
    // empty name, while an order without its customer record drops out.
    c.selecao = u"SELECT a.nrven_v, a.cdemp_v, a.emisven_v AS emissao, c.decli, a.totven_v, a.pdesc_v, v.deven, "
                "a.usuautdesc FROM t_vendas a JOIN t_cli c ON c.cdcli = a.cdcli_v AND c.cdemp = a.empcli "
                "LEFT JOIN t_vende v ON v.cdven = a.cdven_v"_s +
                w;
    // The company comes last because orders are identified by number and company together, so two
    // companies can share a number on the same date.
    c.ordem = {{u"emissao"_s, true}, {u"nrven_v"_s, true}, {u"cdemp_v"_s, true}};
    return c;
}

const QList<ColunaDaGrade> &ColunasDosDesbloqueados()
{
    using F = vx::FormatoDaColuna;
    // Built on the first call and kept for the life of the program, which is what makes returning
    // a reference valid.
    static const QList<ColunaDaGrade> c{
        {u"data"_s, u"Data"_s, F::DataLonga},        {u"usuario"_s, u"Usuário"_s},
        {u"decli"_s, u"Cliente"_s},                  {u"nrven"_s, u"Pedido"_s, F::Inteiro},
        {u"totven_v"_s, u"Vlr - Total"_s, F::Dinheiro}, {u"descmax"_s, u"Dsc Max%"_s, F::Quantidade},
        {u"pdesc_v"_s, u"Desc%"_s, F::Quantidade},   {u"limite"_s, u"Limite"_s},
        {u"vencer"_s, u"Vencer"_s},                  {u"vencido"_s, u"Vencido"_s},
        {u"maioratrz"_s, u">Dia"_s},                 {u"chdev"_s, u"Cheq Dev"_s},
        {u"cdemp"_s, u"Emp"_s, F::Inteiro},
    };
    return c;
}

const QList<ColunaDaGrade> &ColunasDosDescontos()
{
    using F = vx::FormatoDaColuna;
    static const QList<ColunaDaGrade> c{
        {u"nrven_v"_s, u"Pedido"_s, F::Inteiro},       {u"emissao"_s, u"Emissão"_s, F::DataLonga},
        {u"decli"_s, u"Cliente"_s},                    {u"totven_v"_s, u"Vlr - Total"_s, F::Dinheiro},
        {u"pdesc_v"_s, u"Desc. (%)"_s, F::Dinheiro},   {u"deven"_s, u"Vendedor"_s},
        {u"usuautdesc"_s, u"Gerente"_s},
    };
    return c;
}

const QList<ColunaDaExportacao> &ExportacaoDosDesbloqueados()
{
    // The field names must exist in the SELECT of PedidosDesbloqueados; the titles are independent
    // of those in the grid.
    static const QList<ColunaDaExportacao> c{
        {u"decli"_s, u"Cliente"_s},   {u"nrven"_s, u"Pedido"_s},       {u"limite"_s, u"Limite"_s},
        {u"vencer"_s, u"Vencer"_s},   {u"vencido"_s, u"Vencido"_s},    {u"maioratrz"_s, u">Dia"_s},
        {u"chdev"_s, u"Cheq Dev"_s},  {u"cdemp"_s, u"EMP"_s},          {u"usuario"_s, u"Usuário"_s},
        {u"totven_v"_s, u"totven_v"_s}, {u"pdesc_v"_s, u"pdesc_v"_s}, {u"descmax"_s, u"Dsc Max"_s},
    };
    return c;
}

const QList<ColunaDaExportacao> &ExportacaoDosDescontos()
{
    static const QList<ColunaDaExportacao> c{
        {u"nrven_v"_s, u"nrven_v"_s},   {u"emissao"_s, u"Emissao"_s}, {u"decli"_s, u"decli"_s},
        {u"totven_v"_s, u"totven_v"_s}, {u"pdesc_v"_s, u"pdesc_v"_s}, {u"deven"_s, u"deven"_s},
        {u"usuautdesc"_s, u"UsuAutDesc"_s},
    };
    return c;
}

// Lines come back in the order of their registro. The discount percentage is the order's own, so
// it repeats on every line, and an unknown order gives an empty list.
QList<ItemDoPedidoBloqueado> ItensDoPedidoBloqueado(Session &s, qint64 pedido, int empresa)
{
    QSqlQuery q = s.exec(u"SELECT i.cditem_iv, i.deitem_iv, i.qtdesol_iv, i.precven_iv, i.precmin_iv, i.precpra_iv, "
                         "COALESCE(a.pdesc_v, 0), t.tptaxa, t.txtab, t.detab FROM t_itsven i "
                         "JOIN t_vendas a ON a.nrven_v = i.nrven_iv AND a.cdemp_v = i.empven "
                         "LEFT JOIN t_tabpreco t ON t.codtab = a.codtab "
                         "WHERE i.nrven_iv = ? AND i.empven = ? ORDER BY i.registro"_s,
                         {pedido, empresa});
    QList<ItemDoPedidoBloqueado> r;
    while (q.next()) {
        // A fresh item for each row keeps prTabela empty unless this row sets it.
        ItemDoPedidoBloqueado l;
        l.cditem = q.value(0).toLongLong();
        l.deitem = q.value(1).toString().trimmed();
        l.qtde = sql::money(q.value(2));
        l.precven = sql::money(q.value(3));
        l.precmin = sql::money(q.value(4));
        l.precpra = sql::money(q.value(5));
        l.desc = sql::money(q.value(6));
        // The practised price less the order's discount: 50.00 at 10 % gives 45.00, rounded to
        // cents before it is compared with the minimum below.
        l.vendido = (l.precpra - l.precpra * l.desc / 100).roundedHalfAwayFromZero(2);
        const QString tipo = q.value(7).toString().trimmed().toUpper();
        // The table's rate is a percentage of precven: 200.00 at 5 gives 10.00.
        const Currency taxa = l.precven * sql::money(q.value(8)) / 100;
        // Kind A adds the rate and D takes it off, so 200.00 becomes 210.00 or 190.00. A line
        // without a price table reads as an empty kind and leaves prTabela unset.
        if (tipo == u"A")
            l.prTabela = l.precven + taxa;
        else if (tipo == u"D")
            l.prTabela = l.precven - taxa;
        l.detab = q.value(9).toString().trimmed();
        // How far the discounted price falls below the minimum: 45.00 against 48.00 gives 3.00,
        // and a price at or above the minimum gives zero.
        l.valorDesc = l.vendido < l.precmin ? l.precmin - l.vendido : Currency();
        r << l;
    }
    return r;
}

namespace {

// Holds what both printouts share: landscape page, heading, row count and footer. The columns are
// taken by value so they can be moved into the layout.
report::Document imprimir(const QString &titulo, QList<colunas::Coluna> cols, const QList<QVariantMap> &linhas,
                          const CabecalhoDosDesbloqueios &c)
{
    using namespace colunas;
    Impresso imp;
    imp.orientacao = report::PageSetup::Orientation::Landscape;
    imp.cabecalho = {u"Sistema Vendrix"_s, titulo, u"Empresa: "_s + c.empresa, u"Período: "_s + c.periodo};
    imp.rotuloDaPagina = u"Página: "_s;
    imp.colunas = std::move(cols);
    // The total is the number of rows passed in, not a sum over a column.
    imp.totais = {{u"Pedidos"_s, Fixo(TextoDaContagem(linhas.size())), 0}};
    imp.rodape = u"Sistema Vendrix          Impresso em: "_s + c.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s);
    return Montar(imp, linhas, c.emissao);
}

} // namespace

report::Document ImprimirPedidosDesbloqueados(const QList<QVariantMap> &linhas, const CabecalhoDosDesbloqueios &c)
{
    using F = FormatoDaColuna;
    // The two numbers of a column are its start and its width, with one unit left between
    // neighbours: 0 + 22 ends at 22 and the next starts at 23. Widening one means shifting those
    // after it.
    return imprimir(u"Relatório de Pedidos desbloqueados"_s,
                    {{u"Data"_s, u"data"_s, 0, 22, F::DataLonga},
                     {u"Usuário"_s, u"usuario"_s, 23, 28},
                     {u"Cliente"_s, u"decli"_s, 52, 80},
                     {u"Pedido"_s, u"nrven"_s, 133, 20},
                     {u"Vlr - Total"_s, u"totven_v"_s, 154, 26, F::Moeda},
                     {u"Desc. Max(%)"_s, u"descmax"_s, 181, 24, F::Moeda},
                     {u"Desc. (%)"_s, u"pdesc_v"_s, 206, 22, F::Moeda},
                     {u"Limite"_s, u"limite"_s, 229, 26, F::Numero}},
                    linhas, c);
}

report::Document ImprimirDescontosAutorizados(const QList<QVariantMap> &linhas, const CabecalhoDosDesbloqueios &c)
{
    using F = FormatoDaColuna;
    // Laid out by the same rule as the other printout; the last column ends at 228 + 40 = 268,
    // which needs the landscape page.
    return imprimir(u"Relatório de Pedidos desbloqueados pelo Gerente"_s,
                    {{u"Pedido"_s, u"nrven_v"_s, 0, 20},
                     {u"Emissão"_s, u"emissao"_s, 21, 22, F::DataLonga},
                     {u"Cliente"_s, u"decli"_s, 44, 80},
                     {u"Vlr - Total"_s, u"totven_v"_s, 125, 26, F::Moeda},
                     {u"Desconto(%)"_s, u"pdesc_v"_s, 152, 24, F::Moeda},
                     {u"Vendedor"_s, u"deven"_s, 177, 50},
                     {u"Gerente"_s, u"usuautdesc"_s, 228, 40}},
                    linhas, c);
}

} // namespace vx::sales::relatorios
