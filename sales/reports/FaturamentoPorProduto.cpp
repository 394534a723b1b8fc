/*
 * Turns a filter into one aggregated SQL query for the best sellers, reads a product's recent
 * quantities by month, and lays out the printed list. The best-seller query grows as condition
 * text and a list of bound values that must stay in step, and each row read back gains an average
 * price and a margin. The print function takes those finished rows, touches no database, and works
 * out its own totals from them. The monthly query is independent of both.
 */
#include "sales/reports/FaturamentoPorProduto.h"

#include "sales/reports/ComunsDosImpressos.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "sales/reports/PeriodoDaConsulta.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

QList<ProdutoMaisVendido> ItensMaisVendidos(Session &s, const FiltroDosMaisVendidos &f)
{
    // A null flag takes its COALESCE default, so an order without a salesperson row, which is
    // left-joined as `ve`, still counts. The aliases here and in the conditions added later are
    // those of the FROM clause below.
    QString where = u"COALESCE(i.st, 'S') = 'S' AND COALESCE(v.totpro_v, 0) > 0 AND COALESCE(v.trocreq, 'N') <> 'S' "
                    "AND COALESCE(ve.naosomafat, 'N') <> 'S'"_s;
    // Values are bound by position: each condition that adds a `?` to `where` must append its
    // value here at the same moment, or every later value shifts to the wrong column.
    QVariantList v;
    LimitarPeriodo(where, v, u"v.emisven_v"_s, f.ini.isValid() ? f.ini : QDate(1901, 1, 1),
                   f.fin.isValid() ? f.fin : QDate(2100, 12, 31));
    // Stays false when no company is chosen, so a query over all companies applies the stricter
    // status rule.
    bool representa = false;
    if (f.empresa > 0)
        representa = s.scalar(u"SELECT represn FROM t_emp WHERE cdemp = ?"_s, {f.empresa}).toString().trimmed().toUpper() == u"S";
    where += representa ? u" AND COALESCE(v.status_v, '') <> 'C'"_s
                        : u" AND (v.status_v = 'E' OR v.restringe_v = 'S') AND COALESCE(v.status_v, '') <> 'C'"_s;
    // `coluna` is spliced into the SQL text and must be an expression fixed in the code; anything
    // typed by the user goes through `valor`, which is bound.
    const auto igual = [&](const QString &coluna, const QVariant &valor) {
        where += u" AND %1 = ?"_s.arg(coluna);
        v << valor;
    };
    if (f.grupo > 0)
        igual(u"i.cdgru_iv"_s, f.grupo);
    if (f.empresa > 0)
        igual(u"v.cdemp_v"_s, f.empresa);
    if (f.subgrupo > 0)
        igual(u"it.subgru"_s, f.subgrupo);
    // The lists show brands and cities trimmed: the stored text is compared
    // trimmed as well, or a name typed with trailing blanks is never found.
    if (!f.marca.trimmed().isEmpty())
        igual(u"TRIM(it.mrcitem)"_s, f.marca.trimmed());
    if (f.fornecedor > 0)
        igual(u"it.cdfor"_s, f.fornecedor);
    if (!f.descricao.trimmed().isEmpty()) {
        where += u" AND "_s + s.dialect().ciLike(u"it.deitem"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeComecandoCom(f.descricao);
    }
    if (!f.cidade.trimmed().isEmpty()) {
        // The entry is "CITY - UF"; a city may hold a hyphen of its own
        // ("JI-PARANA"), so the city ends at the last " - ". A customer kept
        // with no state is listed as "CITY - " and is found by that blank state.
        const QString t = f.cidade.trimmed();
        // "JI-PARANA - RO" has its last " - " at index 9, giving the city "JI-PARANA" and, from
        // index 12, the state "RO".
        qsizetype hifen = t.lastIndexOf(u" - "_s);
        QString estado;
        if (hifen >= 0) {
            estado = t.mid(hifen + 3).trimmed();
        } else if (t.endsWith(u" -"_s)) {
            // Trimming has cut the blank after the hyphen, so " - " is no longer found: "NATAL -"
            // has 7 characters, the city ends at index 5 and `estado` stays empty.
            hifen = t.size() - 2;
        } else {
            hifen = t.indexOf(u'-');
            estado = t.right(2);
        }
        // The customer is left-joined, so once a city is chosen, sales with no customer row drop
        // out: their null city equals nothing.
        igual(u"TRIM(c.cidcli)"_s, (hifen < 0 ? t : t.left(hifen)).trimmed());
        // A plain equality with a blank would miss customers whose state is null, hence the
        // COALESCE.
        if (estado.isEmpty())
            where += u" AND TRIM(COALESCE(c.estcli, '')) = ''"_s;
        else
            igual(u"TRIM(c.estcli)"_s, estado);
    }
    // The four tax percentages are added together before being taken off, not compounded. A price
    // of 10.00 with 10% off, quantity 3 and taxes adding to 5% gives 10 * 0.9 * 3 * 0.95 = 25.65.
    // Dividing by 100.0 rather than 100 avoids integer division.
    const QString valor = u"COALESCE(i.precpra_iv, 0) * (1 - COALESCE(i.perdes_iv, 0) / 100.0) * COALESCE(i.qtdesol_iv, 0) "
                          "* (1 - (COALESCE(i.descicms_iv, 0) + COALESCE(i.descpis_iv, 0) + COALESCE(i.desccofins_iv, 0) "
                          "+ COALESCE(i.descipi_iv, 0)) / 100.0)"_s;
    // The loop below reads these columns by position, and ORDER BY refers to the first two by
    // number, so a new column belongs at the end. The company is not in GROUP BY: a product held
    // by two companies merges into one row when all its grouped fields agree, and otherwise gives
    // separate rows. The product code breaks ties, which keeps the order stable.
    QString sql =
        u"SELECT SUM(COALESCE(i.qtdesol_iv, 0)) AS QtdeVendido, SUM(%1) AS ValorVendido, "
        "SUM(COALESCE(i.qtdesol_iv, 0) * COALESCE(it.valcmp, 0)) AS TotalCompra, "
        "SUM(COALESCE(i.qtdesol_iv, 0) * COALESCE(it.custo, 0)) AS TotalCusto, it.cditem, it.deitem, it.mrcitem, "
        "it.undven, COALESCE(it.sldatual, 0), COALESCE(it.preco, 0), COALESCE(it.precomin, 0), COALESCE(it.custo, 0), "
        "COALESCE(it.valcmp, 0) FROM t_itsven i "
        "JOIN t_vendas v ON v.nrven_v = i.nrven_iv AND v.cdemp_v = i.empven "
        "JOIN t_gritens g ON g.cdgru = i.cdgru_iv "
        "JOIN t_itens it ON it.cditem = i.cditem_iv AND it.cdemp = i.empitem "
        "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
        "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v "
        "WHERE %2 GROUP BY it.cditem, it.deitem, it.mrcitem, it.undven, it.sldatual, it.preco, it.precomin, it.custo, "
        "it.valcmp ORDER BY %3 DESC, it.cditem"_s.arg(valor, where, f.porValor ? u"2"_s : u"1"_s);
    // Applied after ORDER BY, so the rows kept are the top ones in the chosen order.
    if (f.registros > 0)
        sql += u" "_s + s.dialect().limit(f.registros);
    QSqlQuery q = s.exec(sql, v);
    QList<ProdutoMaisVendido> out;
    const auto m = [&q](int i) { return Currency::fromVariant(q.value(i)); };
    while (q.next()) {
        ProdutoMaisVendido p;
        p.QtdeVendido = m(0);
        p.ValorVendido = m(1);
        p.TotalCompra = m(2);
        p.TotalCusto = m(3);
        p.cditem = q.value(4).toInt();
        p.deitem = q.value(5).toString();
        p.mrcitem = q.value(6).toString();
        p.undven = q.value(7).toString();
        p.sldatual = m(8);
        p.preco = m(9);
        p.precomin = m(10);
        p.custo = m(11);
        p.valcmp = m(12);
        if (p.QtdeVendido != Currency())
            p.MediaVen = p.ValorVendido / p.QtdeVendido;
        // The margin is over cost, not over sales: 150 sold at a cost of 120 gives 150 * 100 / 120
        // - 100 = 25.
        if (p.TotalCusto > Currency())
            p.Margem = p.ValorVendido * Currency::fromInt(100) / p.TotalCusto - Currency::fromInt(100);
        out << p;
    }
    q.finish();
    return out;
}

QList<VendaDoMes> VendasMensais(Session &s, int cod, int empitem, const QDateTime &agora)
{
    const bool sqlite = s.dialect().isSQLite();
    // SQLite's strftime returns text such as "03"; the cast makes it 3, so both dialects yield
    // numbers that sort as numbers.
    const QString mes = sqlite ? u"CAST(strftime('%m', v.emisven_v) AS INTEGER)"_s : u"CAST(EXTRACT(MONTH FROM v.emisven_v) AS INTEGER)"_s;
    const QString ano = sqlite ? u"CAST(strftime('%Y', v.emisven_v) AS INTEGER)"_s : u"CAST(EXTRACT(YEAR FROM v.emisven_v) AS INTEGER)"_s;
    // DESC applies to the month alone: 12/2023, 11/2023, then 2/2024, 1/2024. Months without sales
    // have no row. The cutoff falls mid-month, so the oldest month is usually partial: from
    // 15/07/2024 it is 17/01/2024.
    QSqlQuery q = s.exec(u"SELECT %1, %2, SUM(i.qtdesol_iv) FROM t_itsven i "
                         "JOIN t_vendas v ON v.nrven_v = i.nrven_iv AND v.cdemp_v = i.empven "
                         "WHERE COALESCE(v.status_v, '') <> 'C' AND i.cditem_iv = ? AND i.empitem = ? AND v.emisven_v >= ? "
                         "GROUP BY %1, %2 ORDER BY 2, 1 DESC"_s.arg(mes, ano),
                         {cod, empitem, procedures::sql::bind(agora.addDays(-180))});
    QList<VendaDoMes> out;
    while (q.next())
        out << VendaDoMes{q.value(0).toInt(), q.value(1).toInt(), Currency::fromVariant(q.value(2))};
    q.finish();
    return out;
}

namespace {

using namespace vx::report;

// A missing average or margin prints as a blank cell, which keeps it distinct from a real 0.00.
QString opcional(const std::optional<Currency> &c) { return c ? c->toString(2) : QString(); }

} // namespace

Document RelatorioDosMaisVendidos(const QList<ProdutoMaisVendido> &linhas, const QString &periodo, const QString &empresa,
                                  const QDateTime &emissao)
{
    Report rep(PageSetup::custom({215.9, 279.4}).setMargins(8, 8, 8, 8)); // Letter
    rep.info().title = u"ITENS MAIS VENDIDOS"_s;
    // The Letter width of 215.9 less two margins of 8, rounded to 200.
    const double largura = 200;
    // The source only supplies the number of rows; the detail labels fetch their own values by row
    // index, so its field lookup returns nothing.
    rep.setDataSource(std::make_shared<CallbackDataSource>(int(linhas.size()), [](int, const QString &) { return QVariant(); }));
    using P = ProdutoMaisVendido;
    struct Coluna
    {
        QString titulo;
        double x, w;
        std::function<QString(const P &)> valor;
    };
    // Each `x` is the previous `x` plus its `w`, so widening a column means moving all those after
    // it, and the totals in the summary too. Codes are padded to six digits: 42 prints as 000042.
    const QList<Coluna> colunas{
        {u"Código"_s, 0, 13, [](const P &p) { return QString::number(p.cditem).rightJustified(6, u'0'); }},
        {u"Descrição"_s, 13, 55, [](const P &p) { return p.deitem; }},
        {u"Qtde"_s, 68, 14, [](const P &p) { return p.QtdeVendido.toString(2); }},
        {u"Total Venda"_s, 82, 17, [](const P &p) { return p.ValorVendido.toString(2); }},
        {u"Vlr Médio"_s, 99, 14, [](const P &p) { return opcional(p.MediaVen); }},
        {u"Custo"_s, 113, 14, [](const P &p) { return p.custo.toString(2); }},
        {u"Total Custo"_s, 127, 17, [](const P &p) { return p.TotalCusto.toString(2); }},
        {u"Marg (%)"_s, 144, 14, [](const P &p) { return opcional(p.Margem); }},
        {u"Compra"_s, 158, 14, [](const P &p) { return p.valcmp.toString(2); }},
        {u"Total Compra"_s, 172, 18, [](const P &p) { return p.TotalCompra.toString(2); }},
    };
    Band &c = rep.addBand(BandKind::PageHeader, u"cabecalho"_s, 26);
    c.addLabel({0, 0, largura, 5}, empresa).setFont(FonteDoRelatorio(8));
    c.addLabel({0, 6, 120, 6}, u"ITENS MAIS VENDIDOS"_s).setFont(FonteDoRelatorio(11, true));
    c.addLabel({120, 6, 80, 5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy hh:mm"_s)).setFont(FonteDoRelatorio(8)).setAlignment(Qt::AlignRight);
    c.addLabel({0, 13, 120, 5}, u"Período de: "_s + periodo).setFont(FonteDoRelatorio(8));
    // The page number is known only while the pages are laid out, so this label is a function and
    // not fixed text.
    c.addLabel({120, 13, 80, 5}, [](const Context &ctx) { return u"Página# "_s + QString::number(ctx.page()); })
        .setFont(FonteDoRelatorio(8))
        .setAlignment(Qt::AlignRight);
    for (int i = 0; i < colunas.size(); ++i)
        c.addLabel({colunas[i].x, 20, colunas[i].w - 0.5, 5}, colunas[i].titulo)
            .setFont(FonteDoRelatorio(6.5, true))
            .setAlignment(i < 2 ? Qt::AlignLeft : Qt::AlignRight);
    c.addLine({0, 25.5}, {largura, 25.5});
    Band &d = rep.addBand(BandKind::Detail, u"detalhe"_s, 4);
    for (int i = 0; i < colunas.size(); ++i) {
        const auto valor = colunas[i].valor;
        // The label is evaluated later for each row: it copies `valor`, which ends with this
        // iteration, but refers to `linhas`, which must still exist at that point.
        d.addLabel({colunas[i].x, 0, colunas[i].w - 0.5, 4}, [valor, &linhas](const Context &ctx) { return valor(linhas.at(ctx.row())); })
            .setFont(FonteDoRelatorio(6.5))
            .setAlignment(i < 2 ? Qt::AlignLeft : Qt::AlignRight);
    }
    Currency valor, compra, qtde, custo;
    for (const P &p : linhas) {
        valor += p.ValorVendido;
        compra += p.TotalCompra;
        qtde += p.QtdeVendido;
        custo += p.TotalCusto;
    }
    Band &s = rep.addBand(BandKind::Summary, u"sumario"_s, 8);
    s.addLine({0, 0.5}, {largura, 0.5});
    s.addLabel({0, 2, 60, 5}, u"Sistema Vendrix"_s).setFont(FonteDoRelatorio(7, true));
    const auto soma = [&s](double x, double w, const QString &t) {
        s.addLabel({x, 2, w - 0.5, 5}, t).setFont(FonteDoRelatorio(6.5, true)).setAlignment(Qt::AlignRight);
    };
    // These positions and widths repeat those of the matching entries in `colunas` and must change
    // with them.
    soma(68, 14, qtde.toString(2));
    soma(82, 17, valor.toString(2));
    soma(127, 17, custo.toString(2));
    // The overall margin comes from the sums, not from averaging the rows: sales of 150 and 220 on
    // costs of 100 and 200 give 23.33, while the row margins of 50 and 10 would average 30.
    // Without a positive total cost the cell stays empty.
    if (custo > Currency())
        soma(144, 14, (valor * Currency::fromInt(100) / custo - Currency::fromInt(100)).toString(2));
    soma(172, 18, compra.toString(2));
    return rep.build();
}

} // namespace vx::sales::relatorios
