/*
 * Builds the SQL behind the billing lists by customer, district, city, salesperson and product,
 * and lays out their printed reports. Each query function returns a ConsultaPaginada whose
 * condition text and bound values grow together, so the n-th placeholder always meets the n-th
 * value. The column lists and the print functions then pick fields out of the rows by the aliases
 * of those selections, so an alias renamed in one place must be renamed in the others. A few
 * functions write instead: they rename districts and cities in the customer register and correct
 * an order's commission, each inside a transaction.
 */
#include "sales/reports/FaturamentoPorCliente.h"

#include "core/db/Dialect.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "sales/reports/ConsultasDeFaturamento.h"
#include "sales/reports/RelatorioEmColunas.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;
using namespace faturamento;
using F = vx::FormatoDaColuna;

namespace {

// The order's salesperson, when it has one.
const QString VendedorDoPedido = u"LEFT JOIN t_vende v ON v.cdven = a.cdven_v"_s;
// An order counts unless its salesperson is inactive or kept out of the
// billing: a sale with no salesperson (a counter sale of a user who is none,
// an order of a salesperson since removed) is still the customer's purchase.
const QString VendedorQueFatura =
    u" AND COALESCE(v.ativosn, 'S') <> 'N' AND COALESCE(v.naosomafat, '') <> 'S'"_s;

// Runs a statement and keeps the first column of each row, trimmed, in the order the statement
// gives; further columns would be ignored.
QStringList lista(Session &s, const QString &sqlText, const QVariantList &v = {})
{
    QSqlQuery q = s.exec(sqlText, v);
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

// Wraps the finished selection as a derived table, so the totals aggregate its grouped rows and
// not the orders beneath them. Call it once c.selecao is complete. It adds no placeholder of its
// own, so callers can reuse the selection's values for the totals unchanged.
QString totaisDe(const ConsultaPaginada &c, const QString &colunas)
{
    return u"SELECT %1 FROM ("_s.arg(colunas) + c.selecao + u") t"_s;
}

} // namespace

// Joins, as g, the order that a.newnrven points to. When empnewven is missing, that order is
// looked for in the company of a itself. The join is a LEFT one so that orders pointing nowhere
// stay in the result.
QString JuncaoDoAgrupamento()
{
    return u"LEFT JOIN t_vendas g ON g.nrven_v = a.newnrven AND g.cdemp_v = COALESCE(a.empnewven, a.cdemp_v)"_s;
}

// Takes off an order's total the part that Fracao works out from the discount and product total of
// the order joined as g. With newnrven null or 0 the part is 0, so a total of 250 stays 250 × (1 −
// 0) = 250. The text reads both a and g, so any statement using it must also contain
// JuncaoDoAgrupamento.
QString ValorLiquidoDoPedido()
{
    return u"(a.totven_v * (1 - CASE WHEN a.newnrven IS NULL OR a.newnrven = 0 THEN 0 ELSE %1 END))"_s.arg(
        Fracao(u"g.vdesc_v"_s, u"g.totpro_v"_s));
}

// ---- by customer ----

ConsultaPaginada FaturamentoPorCliente(const Session &, const FiltroPorCliente &f)
{
    ConsultaPaginada c;
    // VendedorQueFatura opens with AND and reads the alias v, so it has to follow another
    // condition and needs VendedorDoPedido among the joins.
    QString w = u" WHERE "_s + PedidoEfetivo() + VendedorQueFatura;
    Periodo(w, c.valores, u"a.emisven_v"_s, f.de, f.ate);
    // A blank city or district puts no condition on the list; otherwise the trimmed text must
    // equal the stored one. Each condition is appended together with its value, which keeps the
    // placeholders and values in step.
    if (!f.cidade.trimmed().isEmpty()) {
        w += u" AND c.cidcli = ?"_s;
        c.valores << f.cidade.trimmed();
    }
    if (!f.bairro.trimmed().isEmpty()) {
        w += u" AND c.baicli = ?"_s;
        c.valores << f.bairro.trimmed();
    }
    if (f.vendedor) {
        w += u" AND a.cdven_v = ?"_s;
        c.valores << *f.vendedor;
    }
    // COUNT(*) counts joined rows, so the joins to v and g must find at most one row per order, or
    // the order would be counted and summed twice. The last contact comes from a subquery for the
    // same reason: joining t_ligcli would multiply the orders. A contact without a company serves
    // the customer's code in any company. All pieces go in through one arg call, so a percent sign
    // inside an inserted piece is not taken for a marker.
    c.selecao = u"SELECT c.cdcli, c.cdemp AS empcli, c.decli, c.dddcli, c.fonecli, c.cidcli, c.baicli, c.estcli, "
                "COUNT(*) AS qtde, SUM(%1) AS total, (SELECT MAX(l.data) FROM t_ligcli l WHERE l.cdcli = c.cdcli "
                "AND (l.empcli = c.cdemp OR l.empcli IS NULL) AND l.sistema = 'VENDAS') AS ultcontato, COALESCE(c.cidcli, '') AS o_cidade, "
                "COALESCE(c.baicli, '') AS o_bairro FROM t_vendas a "
                "JOIN t_cli c ON c.cdcli = a.cdcli_v AND c.cdemp = a.empcli %2 %3%4 "
                "GROUP BY c.cdcli, c.cdemp, c.decli, c.dddcli, c.fonecli, c.cidcli, c.baicli, c.estcli"_s.arg(
                    ValorLiquidoDoPedido(), VendedorDoPedido, JuncaoDoAgrupamento(), w);
    using O = FiltroPorCliente::Ordem;
    // City and district sort by o_cidade and o_bairro, where a missing name reads as an empty
    // string: NULLs would sort at opposite ends on PostgreSQL and SQLite. Within one city or
    // district the largest totals come first.
    switch (f.ordem) {
    case O::Total: c.ordem = {{u"total"_s, true}, {u"cdcli"_s}}; break;
    case O::Pedidos: c.ordem = {{u"qtde"_s, true}, {u"cdcli"_s}}; break;
    case O::Cidade: c.ordem = {{u"o_cidade"_s}, {u"total"_s, true}, {u"cdcli"_s}}; break;
    case O::Bairro: c.ordem = {{u"o_bairro"_s}, {u"total"_s, true}, {u"cdcli"_s}}; break;
    }
    // Counts customers, since the selection already has one row per customer: two customers with 3
    // and 1 orders give 2 here, not 4. COALESCE turns the NULL sum of an empty period into 0.
    c.totais = totaisDe(c, u"COUNT(*), COALESCE(SUM(total), 0)"_s);
    c.valoresDosTotais = c.valores;
    return c;
}

// The customer's company, empcli, is selected but has no column here; ItensDoCliente needs it
// beside the code to identify the customer.
const QList<ColunaDaGrade> &ColunasDoFaturamentoPorCliente()
{
    static const QList<ColunaDaGrade> c{
        {u"cdcli"_s, u"Código"_s, F::Inteiro}, {u"decli"_s, u"Cliente"_s},         {u"dddcli"_s, u"DDD"_s},
        {u"fonecli"_s, u"Fone"_s},             {u"cidcli"_s, u"Cidade"_s},          {u"baicli"_s, u"Bairro"_s},
        {u"estcli"_s, u"UF"_s},                {u"qtde"_s, u"Pedidos"_s, F::Inteiro}, {u"total"_s, u"Total"_s, F::Dinheiro},
        {u"ultcontato"_s, u"Ligação"_s, F::DataLonga},
    };
    return c;
}

// Adds up what one customer bought in the period, one row per item and item company. NOT EXISTS
// rather than a join keeps orders whose salesperson is missing or unknown, and cannot repeat a
// line. A line counts when its st is 'S', empty or NULL.
ConsultaPaginada ItensDoCliente(const Session &, qint64 cdcli, int empcli, const QDate &de, const QDate &ate)
{
    ConsultaPaginada c;
    QString w = u" WHERE COALESCE(i.st, 'S') IN ('S', '') AND a.cdcli_v = ? AND a.empcli = ? AND "
                "NOT EXISTS (SELECT 1 FROM t_vende vo WHERE vo.cdven = a.cdven_v AND vo.naosomafat = 'S')"_s;
    c.valores << cdcli << empcli;
    Periodo(w, c.valores, u"a.emisven_v"_s, de, ate);
    // The stock and prices are those of the item's record, not of the sale. They are repeated in
    // GROUP BY because each selected column outside an aggregate has to be grouped. The last order
    // date is the latest within the period asked for, not the customer's latest ever.
    c.selecao = u"SELECT it.cditem, it.cdemp, it.deitem, it.undven, it.mrcitem, it.sldatual, it.preco, it.precomin, "
                "SUM(i.qtdesol_iv) AS qtdmov, MAX(a.emisven_v) AS ultped FROM t_itsven i "
                "JOIN t_itens it ON it.cditem = i.cditem_iv AND it.cdemp = i.empitem "
                "JOIN t_vendas a ON a.nrven_v = i.nrven_iv AND a.cdemp_v = i.empven"_s +
                w + u" GROUP BY it.cditem, it.cdemp, it.deitem, it.undven, it.mrcitem, it.sldatual, it.preco, it.precomin"_s;
    // Items with equal quantities are told apart by code and then company, because one code may
    // exist in several companies.
    c.ordem = {{u"qtdmov"_s, true}, {u"cditem"_s}, {u"cdemp"_s}};
    return c;
}

const QList<ColunaDaGrade> &ColunasDosItensDoCliente()
{
    static const QList<ColunaDaGrade> c{
        {u"cditem"_s, u"Código"_s, F::Inteiro},     {u"deitem"_s, u"Descrição"_s},
        {u"undven"_s, u"Und"_s},                    {u"mrcitem"_s, u"Fabricante"_s},
        {u"sldatual"_s, u"Saldo"_s, F::Quantidade}, {u"preco"_s, u"Preço"_s, F::Dinheiro},
        {u"precomin"_s, u"Prc Míni"_s, F::Dinheiro}, {u"qtdmov"_s, u"Qtde Mvt"_s, F::Quantidade},
        {u"ultped"_s, u"Últ. Ped"_s, F::DataLonga},
    };
    return c;
}

// Reads the districts from the city register, whether or not a customer lives there;
// BairrosDosClientes reads the names in use among customers instead.
QStringList BairrosDoCadastroDeCidades(Session &s, const QString &cidade)
{
    return lista(s,
                 u"SELECT DISTINCT b.debai FROM t_bai b JOIN t_cid c ON c.autocod = b.codcid WHERE c.decid = ? "
                 "AND TRIM(COALESCE(b.debai, '')) <> '' ORDER BY 1"_s,
                 {cidade.trimmed()});
}

report::Document ImprimirFaturamentoPorCliente(const QList<QVariantMap> &linhas, const QString &periodo,
                                               const QDateTime &emissao)
{
    using namespace colunas;
    using G = relatorios::FormatoDaColuna;
    Impresso imp;
    imp.cabecalho = {QString(), u"FATURAMENTO POR CLIENTE"_s, u"PERÍODO "_s + periodo};
    imp.rotuloDaEmissao = u"EMISSÃO "_s;
    // Each column gives its title, field, start and width. The widths leave a gap of one before
    // the next start: NOME runs from 13 for 52, to 65, and DDD begins at 66.
    imp.colunas = {{u"CÓDIGO"_s, u"cdcli"_s, 0, 12},   {u"NOME"_s, u"decli"_s, 13, 52},
                   {u"DDD"_s, u"dddcli"_s, 66, 8},     {u"FONE"_s, u"fonecli"_s, 75, 20},
                   {u"CIDADES"_s, u"cidcli"_s, 96, 30}, {u"PEDIDOS"_s, u"qtde"_s, 127, 14, G::Contagem},
                   {u"TOTAL"_s, u"total"_s, 142, 22, G::Moeda}, {u"BAIRRO"_s, u"baicli"_s, 165, 29}};
    // The customer count is the number of rows handed in, so the caller must pass the whole list
    // and not just one page for it to agree with the query's totals.
    imp.totais = {{u"CLIENTES"_s, Fixo(TextoDaContagem(linhas.size())), 0}, {u"TOTAL"_s, Soma(u"total"_s), 100}};
    return Montar(imp, linhas, emissao);
}

// ---- by district and by city ----

ConsultaPaginada FaturamentoPorLocal(const Session &, const FiltroPorLocal &f)
{
    // Decides the grouping column and also which filter applies: the city narrows districts only,
    // the state narrows cities only. With both filled in and districts asked for, the state is
    // ignored.
    const bool bairro = f.agrupar == FiltroPorLocal::Agrupar::Bairro;
    ConsultaPaginada c;
    QString w = u" WHERE "_s + PedidoEfetivo() + VendedorQueFatura;
    Periodo(w, c.valores, u"a.emisven_v"_s, f.de, f.ate);
    if (f.empresa) {
        w += u" AND a.cdemp_v = ?"_s;
        c.valores << *f.empresa;
    }
    if (bairro && !f.cidade.trimmed().isEmpty()) {
        w += u" AND c.cidcli = ?"_s;
        c.valores << f.cidade.trimmed();
    }
    if (!bairro && !f.uf.trimmed().isEmpty()) {
        w += u" AND c.estcli = ?"_s;
        c.valores << f.uf.trimmed();
    }
    // A column name cannot be bound as a value, so it is written into the text; it comes from
    // these two constants and never from input.
    const QString coluna = bairro ? u"c.baicli"_s : u"c.cidcli"_s;
    // Grouping by the COALESCE expression, not by the bare column, puts customers with a NULL
    // place and those with an empty one into a single row.
    c.selecao = u"SELECT COALESCE(%1, '') AS local, COUNT(*) AS peds, COUNT(DISTINCT a.cdcli_v) AS clientes, "
                "SUM(%2) AS total FROM t_vendas a JOIN t_cli c ON c.cdcli = a.cdcli_v AND c.cdemp = a.empcli "
                "%3 %4%5 GROUP BY COALESCE(%1, '')"_s.arg(coluna, ValorLiquidoDoPedido(), VendedorDoPedido,
                                                             JuncaoDoAgrupamento(), w);
    // Indexed by the numeric value of Ordem, so the entries must stay in the order of that enum; a
    // value added there needs an entry here. The first two both sort by the place name.
    static const QString colunas[] = {u"local"_s, u"local"_s, u"peds"_s, u"clientes"_s, u"total"_s};
    c.ordem = {{colunas[int(f.ordem)], true}};
    // The place name is unique in the result because the rows are grouped by it, so adding it
    // gives rows with equal figures a fixed order from page to page.
    if (f.ordem != FiltroPorLocal::Ordem::Nome)
        c.ordem << ConsultaPaginada::Chave{u"local"_s, true};
    // Adds up the rows' figures, so the customers here are the sum of each place's distinct count,
    // not a new distinct count over the period.
    c.totais = totaisDe(c, u"COALESCE(SUM(peds), 0), COALESCE(SUM(clientes), 0), COALESCE(SUM(total), 0)"_s);
    c.valoresDosTotais = c.valores;
    return c;
}

const QList<ColunaDaGrade> &ColunasDoFaturamentoPorLocal(FiltroPorLocal::Agrupar a)
{
    static const QList<ColunaDaGrade> bairro{{u"local"_s, u"Bairro"_s},
                                             {u"peds"_s, u"Pedidos"_s, F::Inteiro},
                                             {u"clientes"_s, u"Clientes"_s, F::Inteiro},
                                             {u"total"_s, u"Total"_s, F::Dinheiro}};
    static const QList<ColunaDaGrade> cidade{{u"local"_s, u"Cidade"_s},
                                             {u"peds"_s, u"Pedido"_s, F::Inteiro},
                                             {u"clientes"_s, u"Cliente"_s, F::Inteiro},
                                             {u"total"_s, u"Total"_s, F::Dinheiro}};
    return a == FiltroPorLocal::Agrupar::Bairro ? bairro : cidade;
}

// Gives the district a new name in the customers' records and returns how many rows were changed.
// The new name is stored trimmed, while the current one is compared exactly as passed, so the
// caller should hand over the name as the list read it.
int RenomearBairro(Session &s, const QString &cidade, const QString &atual, const QString &nova)
{
    // An empty name would leave every customer of the district without one.
    if (nova.trimmed().isEmpty())
        throw Error(u"Informe o novo nome do bairro."_s);
    // With a city chosen the list shows that city's districts alone, and a
    // district of the same name in another city is left as it is; with none
    // the row stands for the district in every city.
    QString sqlText = u"UPDATE t_cli SET baicli = ?, dataultalt = %1, updatedat = %1 WHERE baicli = ?"_s.arg(s.dialect().now());
    QVariantList valores{nova.trimmed(), atual};
    if (!cidade.trimmed().isEmpty()) {
        sqlText += u" AND cidcli = ?"_s;
        valores << cidade.trimmed();
    }
    Transaction tx(s);
    const int n = s.command(sqlText, valores);
    tx.commit();
    return n;
}

// Corrects a city's name in the customers' main address and, on request, in the delivery and
// collection addresses too. The names are checked before the transaction opens, and one commit
// covers all the columns.
int RenomearCidadeDosClientes(Session &s, const QString &atual, const QString &nova, bool entregaECobranca)
{
    faturamento::ExigirCidadesDaCorrecao(atual, nova);
    const QString agora = s.dialect().now();
    Transaction tx(s);
    int n = 0;
    QStringList colunas{u"cidcli"_s};
    if (entregaECobranca)
        colunas << u"cident"_s << u"cidcob"_s;
    // Each column has its own statement and its own WHERE, so a customer with the old name only in
    // cident has only that column changed.
    for (const QString &coluna : colunas) {
        const int k = s.command(u"UPDATE t_cli SET %1 = ?, dataultalt = %2, updatedat = %2 WHERE %1 = ?"_s.arg(coluna, agora),
                                {nova.trimmed(), atual});
        // Only the main address counts for the result: 5 rows changed in cidcli and 2 in cident
        // return 5, not 7, since the same customer may be in both.
        if (coluna == u"cidcli")
            n = k;
    }
    tx.commit();
    return n;
}

report::Document ImprimirFaturamentoPorLocal(FiltroPorLocal::Agrupar a, const QList<QVariantMap> &linhas,
                                             const CabecalhoPorLocal &c)
{
    using namespace colunas;
    using G = relatorios::FormatoDaColuna;
    const bool bairro = a == FiltroPorLocal::Agrupar::Bairro;
    Impresso imp;
    imp.papel = {215.9, 279.4}; // Letter
    imp.rotuloDaEmissao = u"EMISSÃO: "_s;
    // The district report is filtered by city, the city report by state:
    // each names its own filter.
    const QString filtro = c.cidade.trimmed().isEmpty() ? u"TODAS"_s : c.cidade.trimmed();
    // The filter text is taken from c.cidade for both reports, so for the city report the caller
    // has to put the state there.
    imp.cabecalho = {QString(), bairro ? u"FATURAMENTO POR BAIRRO"_s : u"FATURAMENTO POR CIDADE"_s, u"PERÍODO: "_s + c.periodo,
                     (bairro ? u"CIDADE: "_s : u"U.F: "_s) + filtro};
    imp.colunas = {{bairro ? u"BAIRRO"_s : u"CIDADE"_s, u"local"_s, 0, 90},
                   {u"PEDIDOS"_s, u"peds"_s, 92, 30, G::Contagem},
                   {u"CLIENTES"_s, u"clientes"_s, 124, 30, G::Contagem},
                   {u"TOTAL"_s, u"total"_s, 156, 36, G::Moeda}};
    // Sums a count column over the whole report and drops the decimals, which whole counts do not
    // have. The inner lambda holds its own copy of the field name because it runs after the outer
    // one has returned.
    const auto somaInteira = [](const char *campo) {
        const QString f = QString::fromLatin1(campo);
        return [f](const report::Context &ctx) {
            return TextoDaContagem(qint64(ctx.sumCurrency(f, report::Scope::Report).toDouble()));
        };
    };
    imp.totais = {{u"PEDIDOS"_s, somaInteira("peds"), 0},
                  {u"CLIENTES"_s, somaInteira("clientes"), 100},
                  {u"TOTAL"_s, Soma(u"total"_s), 0}};
    return Montar(imp, linhas, c.emissao);
}

// ---- by salesperson ----

ConsultaPaginada ClientesDoVendedor(const Session &, const FiltroDosClientesDoVendedor &f)
{
    ConsultaPaginada c;
    // A condition that is always true lets each optional filter start with AND. With no filter
    // set, the whole customer register is listed.
    QString w = u" WHERE 1 = 1"_s;
    // Compares the salesperson in the customer's own record; orders play no part, so customers who
    // never bought are listed too.
    if (f.vendedor) {
        w += u" AND c.codvencli = ?"_s;
        c.valores << *f.vendedor;
    }
    // Adds one text condition, or none for a blank value. The exact form compares the trimmed
    // text; the other uses LIKE with a backslash as escape, which must remain the character
    // LikeContendo escapes with. In the SQL the doubled backslash is a single one.
    const auto texto = [&](const QString &coluna, const QString &valor) {
        if (valor.trimmed().isEmpty())
            return;
        if (f.exato) {
            w += u" AND %1 = ?"_s.arg(coluna);
            c.valores << valor.trimmed();
        } else {
            w += u" AND %1 LIKE ? ESCAPE '\\'"_s.arg(coluna);
            c.valores << LikeContendo(valor);
        }
    };
    texto(u"c.cidcli"_s, f.cidade);
    texto(u"c.baicli"_s, f.bairro);
    c.selecao = u"SELECT c.cdcli, c.decli, c.fantcli, c.endcli, c.baicli, c.cidcli, c.estcli, c.fonecli, c.faxcli, "
                "c.dddcli, COALESCE(c.decli, '') AS o_nome, COALESCE(c.cidcli, '') AS o_cidade FROM t_cli c"_s +
                w;
    c.ordem = {{u"o_nome"_s}, {u"o_cidade"_s}, {u"cdcli"_s}};
    return c;
}

const QList<ColunaDaGrade> &ColunasDosClientesDoVendedor()
{
    static const QList<ColunaDaGrade> c{
        {u"cdcli"_s, u"Código"_s, F::Inteiro}, {u"decli"_s, u"Nome"_s},    {u"fantcli"_s, u"Fantasia"_s},
        {u"endcli"_s, u"Endereço"_s},          {u"baicli"_s, u"Bairro"_s}, {u"cidcli"_s, u"Cidade"_s},
        {u"estcli"_s, u"UF"_s},                {u"fonecli"_s, u"Fone"_s},  {u"faxcli"_s, u"FAX"_s},
        {u"dddcli"_s, u"DDD"_s},
    };
    return c;
}

QStringList BairrosDosClientes(Session &s)
{
    return lista(s, u"SELECT DISTINCT baicli FROM t_cli WHERE TRIM(COALESCE(baicli, '')) <> '' ORDER BY 1"_s);
}

// Lists one salesperson's orders with status 'E', chosen by dtefetiv but sorted by emisven_v. An
// order issued in one month and dated in the next by dtefetiv therefore belongs to the second
// month's list.
ConsultaPaginada FaturamentoDoVendedor(const Session &, qint64 vendedor, const QDate &de, const QDate &ate)
{
    ConsultaPaginada c;
    QString w = u" WHERE a.cdven_v = ? AND a.status_v = 'E'"_s;
    c.valores << vendedor;
    Periodo(w, c.valores, u"a.dtefetiv"_s, de, ate);
    // The cost is quantity times the item record's cost, so it follows later changes to that
    // record. Items without a cost add 0: 2 × 10 plus 3 × NULL gives 20. As a subquery it leaves
    // one order per row, where joining the lines would repeat totven_v and inflate the totals. The
    // LEFT JOINs keep orders lacking a customer or payment type.
    c.selecao = u"SELECT a.nrven_v, a.cdemp_v, a.emisven_v, c.decli, a.totven_v, "
                "(SELECT COALESCE(SUM(i.qtdesol_iv * COALESCE(it.custo, 0)), 0) FROM t_itsven i "
                "LEFT JOIN t_itens it ON it.cditem = i.cditem_iv AND it.cdemp = i.empitem "
                "WHERE i.nrven_iv = a.nrven_v AND i.empven = a.cdemp_v AND COALESCE(i.st, 'S') IN ('S', '')) AS custo, "
                "a.nrnfven_v, v.pcomven, a.comven_v, tp.detpg, v.cdven, a.dtefetiv, c.cliatac, a.status_v, "
                "COALESCE(c.decli, '') AS o_nome FROM t_vendas a "
                "LEFT JOIN t_cli c ON c.cdcli = a.cdcli_v AND c.cdemp = a.empcli "
                "LEFT JOIN t_vende v ON v.cdven = a.cdven_v LEFT JOIN t_tpgto tp ON tp.cdtpg = a.cdtpg_v"_s +
                w;
    c.ordem = {{u"emisven_v"_s}, {u"o_nome"_s}, {u"nrven_v"_s}, {u"cdemp_v"_s}};
    c.totais = totaisDe(c, u"COALESCE(SUM(totven_v), 0), COALESCE(SUM(comven_v), 0)"_s);
    c.valoresDosTotais = c.valores;
    return c;
}

// The cliatac field is selected but not shown in this grid; ImprimirFaturamentoDoVendedor prints
// it.
const QList<ColunaDaGrade> &ColunasDoFaturamentoDoVendedor()
{
    static const QList<ColunaDaGrade> c{
        {u"nrven_v"_s, u"Pedido"_s, F::Inteiro},      {u"emisven_v"_s, u"Emissão"_s, F::DataLonga},
        {u"decli"_s, u"Cliente"_s},                   {u"totven_v"_s, u"Total Venda"_s, F::Dinheiro},
        {u"custo"_s, u"Custo Total"_s, F::Dinheiro},  {u"nrnfven_v"_s, u"Nota"_s},
        {u"pcomven"_s, u"Com%"_s, F::Dinheiro},       {u"comven_v"_s, u"Comissão"_s, F::Dinheiro},
        {u"detpg"_s, u"Pagamento"_s},                 {u"cdven"_s, u"Vend"_s, F::Inteiro},
        {u"dtefetiv"_s, u"Dt Efetiv"_s, F::Data},
    };
    return c;
}

// Recomputes an order's commission from a percentage of its stored total and returns the new
// amount. It also assigns the order to cdven and stamps dtstat_v, so the order moves to that
// salesperson's list if it had another.
Currency CorrigirComissao(Session &s, qint64 pedido, int empresa, Currency percentual, qint64 cdven)
{
    const QVariant total = s.scalar(u"SELECT totven_v FROM t_vendas WHERE nrven_v = ? AND cdemp_v = ?"_s, {pedido, empresa});
    if (!total.isValid())
        throw Error(u"Pedido %1 não encontrado."_s.arg(pedido));
    // Rounds once, at the end, to cents with halves away from zero: 2.5 % of 101.00 is 2.525 and
    // becomes 2.53.
    const Currency comissao = (percentual * sql::money(total) / 100).roundedHalfAwayFromZero(2);
    Transaction tx(s);
    s.command(u"UPDATE t_vendas SET comven_v = ?, cdven_v = ?, dtstat_v = %1 WHERE nrven_v = ? AND cdemp_v = ?"_s.arg(
                  s.dialect().now()),
              {comissao.toVariant(), cdven, pedido, empresa});
    tx.commit();
    return comissao;
}

report::Document ImprimirClientesDoVendedor(const QList<QVariantMap> &linhas, const QString &filtro,
                                            const QDateTime &emissao)
{
    using namespace colunas;
    // Works on a copy, since the caller's rows are const, and adds to each the field endereco that
    // the address column prints. An empty part still keeps its separating blank in the joined
    // text.
    QList<QVariantMap> rows = linhas;
    for (QVariantMap &l : rows)
        l.insert(u"endereco"_s, QStringList{l.value(u"endcli"_s).toString(), l.value(u"baicli"_s).toString(),
                                            l.value(u"cidcli"_s).toString(), l.value(u"estcli"_s).toString()}
                                    .join(u' '));
    Impresso imp;
    // The columns reach 251 + 30 = 281, wider than an upright page.
    imp.orientacao = report::PageSetup::Orientation::Landscape;
    imp.cabecalho = {QString(), u"RELAÇÃO DE CLIENTES POR VENDEDOR"_s, filtro};
    imp.rotuloDaPagina = u"PÁGINA: "_s;
    imp.rotuloDaEmissao = u"EMISSÃO: "_s;
    imp.colunas = {{u"CÓDIGO"_s, u"cdcli"_s, 0, 16},    {u"NOME"_s, u"decli"_s, 17, 70},
                   {u"Endereço"_s, u"endereco"_s, 88, 120}, {u"DDD"_s, u"dddcli"_s, 209, 10},
                   {u"FONE"_s, u"fonecli"_s, 220, 30},  {u"FAX"_s, u"faxcli"_s, 251, 30}};
    imp.totais = {{u"Clientes"_s, Fixo(TextoDaContagem(rows.size())), 0}};
    imp.rodape = u"Sistema Vendrix"_s;
    imp.rodapeEmItalico = true;
    imp.cabecalhoCentrado = true;
    imp.cabecalhoEmItalico = {2};
    imp.cabecalhoEmMoldura = true;
    return Montar(imp, rows, emissao);
}

report::Document ImprimirFaturamentoDoVendedor(const QList<QVariantMap> &linhas, const QString &vendedor,
                                               const QDateTime &emissao)
{
    using namespace colunas;
    using G = relatorios::FormatoDaColuna;
    Impresso imp;
    imp.cabecalho = {QString(), u"RELATÓRIO DE FATURAMENTO POR VENDEDOR"_s, u"VENDEDOR "_s + vendedor};
    imp.rotuloDaEmissao = u"EMISSÃO: "_s;
    // The percentage printed is the one in the salesperson's record, while the commission is the
    // amount stored on the order. After CorrigirComissao the two need not agree, as only the order
    // is changed.
    imp.colunas = {{u"PEDIDO"_s, u"nrven_v"_s, 0, 14},         {u"EMISSAO"_s, u"emisven_v"_s, 15, 16, G::Data},
                   {u"EFETIV"_s, u"dtefetiv"_s, 32, 16, G::Data}, {u"CLIENTE"_s, u"decli"_s, 49, 46},
                   {u"TOTAL"_s, u"totven_v"_s, 96, 20, G::Moeda}, {u"% COM"_s, u"pcomven"_s, 117, 12, G::Moeda},
                   {u"VLR COM"_s, u"comven_v"_s, 130, 16, G::Moeda}, {u"PAGAMENTO"_s, u"detpg"_s, 147, 24},
                   {u"NOTA"_s, u"nrnfven_v"_s, 172, 14},         {u"AT"_s, u"cliatac"_s, 187, 6}};
    imp.totais = {{u"TOTAL"_s, Soma(u"totven_v"_s), 0}, {u"VLR COM"_s, Soma(u"comven_v"_s), 100}};
    return Montar(imp, linhas, emissao);
}

// ---- products by customer ----

ConsultaPaginada ProdutosPorCliente(const Session &, const FiltroProdutoPorCliente &f)
{
    // The checks run in this order, and the first that fails decides the message. Without them an
    // invalid date or an empty code would reach the query.
    if (f.produto.trimmed().isEmpty())
        throw Error(u"Produto não informado!"_s);
    if (!f.de.isValid())
        throw Error(u"Data inicial não informada!"_s);
    if (!f.ate.isValid())
        throw Error(u"Data final não informada!"_s);
    bool ok = false;
    // Blanks around the code are accepted, but the rest must be a whole number: "12a" clears ok
    // and is refused instead of being read as 12.
    const qint64 produto = f.produto.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(u"Código do produto inválido!"_s);
    ConsultaPaginada c;
    // COALESCE lets orders with a NULL status count; a plain comparison with 'C' would yield NULL
    // and drop them.
    QString w = u" WHERE i.cditem_iv = ? AND COALESCE(a.status_v, '') <> 'C'"_s;
    c.valores << produto;
    Periodo(w, c.valores, u"a.emisven_v"_s, f.de, f.ate);
    // Lines and orders meet by number and company: the same number in
    // another company is another order.
    c.selecao = u"SELECT COALESCE(c.decli, '') AS decli, SUM(i.qtdesol_iv) AS quantidade FROM t_itsven i "
                "JOIN t_vendas a ON a.nrven_v = i.nrven_iv AND a.cdemp_v = i.empven "
                "LEFT JOIN t_cli c ON c.cdcli = a.cdcli_v AND c.cdemp = a.empcli"_s +
                w + u" GROUP BY COALESCE(c.decli, '')"_s;
    // Rows are grouped by name, so customers sharing a name form one row and orders without a
    // known customer fall under the empty name. That makes the name a sufficient tie-breaker for
    // equal quantities.
    c.ordem = {{u"quantidade"_s, true}, {u"decli"_s}};
    return c;
}

report::Document ImprimirProdutosPorCliente(const QList<QVariantMap> &linhas, const QString &produto,
                                            const QString &periodo, const QString &unidade, const QDateTime &emissao)
{
    using namespace colunas;
    using G = relatorios::FormatoDaColuna;
    Impresso imp;
    imp.cabecalho = {produto, u"Produtos x Clientes"_s, periodo};
    // One alignment for each entry of the heading, in the same order: product left, title centred,
    // period right.
    imp.alinhamentoDoCabecalho = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    imp.rotuloDaEmissao = u"emissão: "_s;
    // Its header carries no page number.
    imp.paginaNoCabecalho = false;
    imp.colunas = {{u"Cliente"_s, u"decli"_s, 0, 140}, {u"Quantidade"_s, u"quantidade"_s, 150, 40, G::Moeda}};
    // The unit is captured by value because the total is worked out when the report is built from
    // its rows, not here. The sum is shown with two decimals, then a blank and the unit.
    imp.totais = {{u"Total:"_s, [unidade](const report::Context &c) {
                       return c.sumCurrency(u"quantidade"_s, report::Scope::Report).toString(2) + u" "_s + unidade;
                   }, 100}};
    return Montar(imp, linhas, emissao);
}

} // namespace vx::sales::relatorios
