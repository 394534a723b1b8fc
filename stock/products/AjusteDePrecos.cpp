/*
 * Computes new prices from percentage rules, lists the products they touch, writes the result and
 * lays out a before-and-after report. ProdutosDoAjuste reads the selection and fills each
 * product's `novos` through NovosPrecos. AjustarPrecos then writes the list it is given, in runs,
 * without selecting again. The rules passed to both must be the same ones: the prices come from
 * the list, but ticked margins are taken from the rules at writing time. The city test that picks
 * the table read must also give the same answer when the prices are written.
 */
#include "stock/products/AjusteDePrecos.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/db/SqlArray.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/report/Context.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "stock/products/Exato.h"

#include <QSqlQuery>

#include <array>
#include <span>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

const Exato Um = Exato::inteiro(1);
const Exato Cem = Exato::inteiro(100);

// Raises by a percentage: 200 with 12.5 gives 200 * 1.125 = 225. The result stays unrounded, so
// that a rule built on another rule's result does not pile up rounding errors.
Exato mais(Exato valor, Currency p)
{
    return valor * (Um + Exato::de(p) / Cem);
}

// Lowers by a percentage of the value given, which does not undo `mais`: 100 plus 10 is 110, and
// 110 less 10 is 99.
Exato menos(Exato valor, Currency p)
{
    return valor * (Um - Exato::de(p) / Cem);
}

// The one place where the calculation gives up exactness, applied once per price at the end of
// NovosPrecos.
Currency guardado(Exato v)
{
    return v.arredondado(4).paraCurrency();
}

} // namespace

// The order of the steps is part of the result, since later rules read what earlier ones left.
// Cost 10 with +10 becomes 11; a sale rule of cost +50 gives 16.50; a minimum of sale less 10
// gives 14.85; a margin of 100 then replaces the sale price with 22; a wholesale rule of sale less
// 5 gives 20.90.
PrecosAjustaveis NovosPrecos(const PrecosAjustaveis &a, const RegrasDoAjuste &r)
{
    // Each price starts at its old value, so one whose rule is not ticked comes out as it went in.
    Exato custo = Exato::de(a.custo), compra = Exato::de(a.valcmp), venda = Exato::de(a.preco),
          minimo = Exato::de(a.precomin), atacado = Exato::de(a.precoatac);
    if (r.custo)
        custo = mais(custo, *r.custo);
    if (r.compra)
        compra = mais(Exato::de(a.valcmp), *r.compra);
    if (r.venda) {
        const auto [regra, p] = *r.venda;
        // CustoMais starts from the cost as just adjusted, or from the old cost when no cost rule
        // is ticked; the other two start from the old sale price.
        venda = regra == RegraDaVenda::CustoMais   ? mais(custo, p)
                : regra == RegraDaVenda::VendaMais ? mais(Exato::de(a.preco), p)
                                                   : menos(Exato::de(a.preco), p);
    }
    if (r.minimo) {
        const auto [regra, p] = *r.minimo;
        minimo = regra == RegraDoMinimo::CustoMais ? mais(custo, p) : menos(venda, p);
    }
    // The margin gives the sale price; the minimum keeps the one of its rule.
    if (r.margem)
        venda = mais(custo, *r.margem);
    // Comes after the margin, so VendaMenos works on the final sale price. The two rules on the
    // wholesale price itself start from its old value.
    if (r.atacado) {
        const auto [regra, p] = *r.atacado;
        switch (regra) {
        case RegraDoAtacado::CustoMais: atacado = mais(custo, p); break;
        case RegraDoAtacado::VendaMenos: atacado = menos(venda, p); break;
        case RegraDoAtacado::AtacadoMais: atacado = mais(Exato::de(a.precoatac), p); break;
        case RegraDoAtacado::AtacadoMenos: atacado = menos(Exato::de(a.precoatac), p); break;
        }
    }
    // The order is that of the members of PrecosAjustaveis, purchase price before cost. All are
    // Currency, so a swap would compile unnoticed.
    return {guardado(compra), guardado(custo), guardado(venda), guardado(minimo), guardado(atacado)};
}

QList<ProdutoDoAjuste> ProdutosDoAjuste(Session &s, const FiltroDoAjuste &f, const RegrasDoAjuste &regras)
{
    const bool matriz = f.cidades.cidadeDaMatriz();
    const QString p = matriz ? u"a"_s : u"c"_s;
    // `%1` takes only the alias of the table that holds the prices; whatever the user typed is
    // bound through `v`. The loop below reads the columns by position, so a change here must be
    // followed there.
    QString sql = u"SELECT a.CDITEM, a.CDEMP, a.DEITEM, a.UNDVEN, a.MRCITEM, %1.VALCMP, %1.CUSTO, %1.PRECO, %1.PRECOMIN, "
                  "%1.PRECOATAC, %1.MARGEM, %1.MARGEMATAC FROM T_ITENS a "_s.arg(p);
    QVariantList v;
    // Elsewhere than the head office's city only products with a price row
    // of the city are selected.
    if (!matriz) {
        // This placeholder stands before those of the WHERE clause, so its value has to enter `v`
        // before the filters' values.
        sql += u"JOIN T_CUSTOCID c ON c.CDITEM = a.CDITEM AND c.EMPITEM = a.CDEMP AND c.CODIBGE = ? "_s;
        v << f.cidades.ibgeEmpLog;
    }
    QStringList w;
    if (f.grupo) {
        w << u"a.CDGRUIT = ?"_s;
        v << *f.grupo;
    }
    // A manufacturer of blanks only counts as no filter.
    if (!f.fabricante.trimmed().isEmpty()) {
        w << u"a.MRCITEM LIKE ? ESCAPE '\\'"_s;
        v << LikeContendo(f.fabricante);
    }
    if (!f.unidade.isEmpty()) {
        w << u"a.UNDVEN = ?"_s;
        v << f.unidade;
    }
    // Not trimmed, unlike the manufacturer, because a leading blank changes how the text is
    // searched.
    if (!f.descricao.isEmpty()) {
        w << u"a.DEITEM LIKE ? ESCAPE '\\'"_s;
        v << LikeComecandoOuContendo(f.descricao);
    }
    // With no filter filled in there is no WHERE, and the whole price source is selected.
    if (!w.isEmpty())
        sql += u"WHERE "_s + w.join(u" AND "_s);
    sql += u" ORDER BY a.CDITEM, a.CDEMP"_s;
    QSqlQuery q = s.exec(sql, v);
    QList<ProdutoDoAjuste> r;
    while (q.next()) {
        ProdutoDoAjuste x;
        x.cditem = q.value(0).toLongLong();
        x.empitem = q.value(1).toLongLong();
        // Kept untrimmed: gravarPrecos compares this text with its folded form and may write it
        // back.
        x.deitem = q.value(2).toString();
        x.undven = q.value(3).toString().trimmed();
        x.mrcitem = q.value(4).toString().trimmed();
        x.antigos = {ValorDaCelula(q.value(5)), ValorDaCelula(q.value(6)), ValorDaCelula(q.value(7)), ValorDaCelula(q.value(8)), ValorDaCelula(q.value(9))};
        x.margem = ValorDaCelula(q.value(10));
        x.margematac = ValorDaCelula(q.value(11));
        x.novos = NovosPrecos(x.antigos, regras);
        r << x;
    }
    return r;
}

namespace {

// The price columns written, in the statements' order.
constexpr std::array<const char *, 7> ColunasDoPreco{"CUSTO",  "VALCMP",    "PRECO",     "PRECOMIN",
                                                     "MARGEM", "PRECOATAC", "MARGEMATAC"};
// A product's values in the statement: its key's two columns and the prices.
constexpr qsizetype PorProduto = 2 + qsizetype(ColunasDoPreco.size());

// Fills seven consecutive values from `v`, in the order of ColunasDoPreco, which puts cost first,
// unlike PrecosAjustaveis. A ticked margin is stored as the percentage itself; otherwise the
// margin read with the product is written back. The wholesale margin is only stored: NovosPrecos
// derives no price from it.
void valoresDoPreco(const ProdutoDoAjuste &x, const RegrasDoAjuste &r, QVariant *v)
{
    const PrecosAjustaveis &n = x.novos;
    for (const Currency p : {n.custo, n.valcmp, n.preco, n.precomin, r.margem.value_or(x.margem), n.precoatac,
                             r.margemAtacado.value_or(x.margematac)})
        *v++ = QVariant::fromValue(p);
}

// Pairs old and new for all five prices, including those that did not move. The city code is that
// of the logged company even when the prices live in the register.
AlteracaoDePrecos historico(const ProdutoDoAjuste &x, const ContextoDoAjuste &c, const QDateTime &agora)
{
    const PrecosAjustaveis &o = x.antigos, &n = x.novos;
    AlteracaoDePrecos h;
    h.cdemp = c.empresaLogada;
    h.cditem = x.cditem;
    h.empitem = x.empitem;
    h.oldprc = o.preco, h.newprc = n.preco;
    h.oldprcmin = o.precomin, h.newprcmin = n.precomin;
    h.oldvalcmp = o.valcmp, h.newvalcmp = n.valcmp;
    h.oldprecoatac = o.precoatac, h.newprecoatac = n.precoatac;
    h.oldcusto = o.custo, h.newcusto = n.custo;
    h.datalt = agora;
    h.usuario = c.usuario.trimmed().toUpper();
    h.cdibge = c.cidades.ibgeEmpLog;
    return h;
}

// The products made of a changed one take the same change.
void seguirNosProdutosFinais(Session &s, const ProdutoDoAjuste &x, const Clock &relogio)
{
    // Here the prices leave Currency for double, after all rounding has been done.
    const PrecosAjustaveis &o = x.antigos, &n = x.novos;
    TAltPrecos a;
    a.CDItem = x.cditem;
    a.EmpItem = x.empitem;
    a.Compra = o.valcmp.toDouble();
    a.NewCompra = n.valcmp.toDouble();
    a.Custo = o.custo.toDouble();
    a.NewCusto = n.custo.toDouble();
    a.Preco = o.preco.toDouble();
    a.NewPreco = n.preco.toDouble();
    a.PrecoMin = o.precomin.toDouble();
    a.NewPrecoMin = n.precomin.toDouble();
    a.PrecoAtac = o.precoatac.toDouble();
    a.NewPrecoAtac = n.precoatac.toDouble();
    AlterarPrecoDoProdAcab(s, a, relogio);
}

// The statement that writes a run of products' new prices: the rows' values
// joined to the price source by its key. Its text depends on the number of
// products only on SQLite (rows of VALUES), not at all on PostgreSQL (one
// array per column), so every full run reuses one prepared statement.
QString comandoDosPrecos(bool sqlite, bool matriz, qsizetype produtos)
{
    // The names of the columns of `v`, in the order in which gravarPrecos lays out each product's
    // values.
    QStringList colunas{u"cditem"_s, u"cdemp"_s};
    for (const char *p : ColunasDoPreco)
        colunas << QString::fromLatin1(p).toLower();
    QString origem;
    if (sqlite) {
        // One row of nine placeholders, repeated for each product.
        const QString linha = u"("_s + QStringList(colunas.size(), u"?"_s).join(u", "_s) + u")"_s;
        origem = u"VALUES "_s + QStringList(produtos, linha).join(u", "_s);
    } else {
        // Inside ROWS FROM the arrays advance together: the nth elements of all nine form the nth
        // row. They must therefore have equal lengths, or the shorter ones would be filled up with
        // nulls.
        QStringList arrays(2, u"unnest(CAST(? AS BIGINT[]))"_s);
        arrays << QStringList(qsizetype(ColunasDoPreco.size()), u"unnest(CAST(? AS NUMERIC[]))"_s);
        origem = u"SELECT * FROM ROWS FROM (%1)"_s.arg(arrays.join(u", "_s));
    }
    const QString tabela = matriz ? u"T_ITENS"_s : u"T_CUSTOCID"_s;
    QStringList sets;
    for (const char *p : ColunasDoPreco)
        sets << u"%1 = v.%2"_s.arg(QLatin1String(p), QString::fromLatin1(p).toLower());
    // These placeholders follow those of the rows. The register takes two stamps; the city table
    // takes one and then the city code in the condition, so both forms end with two values, which
    // gravarPrecos appends in this order.
    if (matriz)
        sets << u"DTALTERACAO = ?"_s << u"updatedAt = ?"_s;
    else
        sets << u"DtAlteracao = ?"_s;
    // The second half of the product's key is CDEMP in the register and EMPITEM in the city table.
    QString onde = u"%1.CDITEM = v.cditem AND %1.%2 = v.cdemp"_s.arg(tabela, matriz ? u"CDEMP"_s : u"EMPITEM"_s);
    if (!matriz)
        onde += u" AND %1.CODIBGE = ?"_s.arg(tabela);
    // Both engines read the rows from a common table expression.
    return u"WITH v(%1) AS (%2) UPDATE %3 SET %4 FROM v WHERE %5"_s.arg(colunas.join(u", "_s), origem, tabela,
                                                                      sets.join(u", "_s), onde);
}

// The new prices of a run of products in one statement. The register also
// takes its stamps and, where folding its accents changes it, the
// description (as stored, whole): an unchanged description is not written
// again, so that a price change leaves the product's search entries alone.
void gravarPrecos(Session &s, std::span<const ProdutoDoAjuste> lote, const RegrasDoAjuste &r, const ContextoDoAjuste &c,
                  const QDateTime &agora)
{
    const bool matriz = c.cidades.cidadeDaMatriz();
    const bool sqlite = s.dialect().isSQLite();
    // A flat table, nine values per product, sized beforehand so that valoresDoPreco can write
    // through a plain pointer.
    QVariantList linhas(qsizetype(lote.size()) * PorProduto);
    QVariant *v = linhas.data();
    for (const ProdutoDoAjuste &x : lote) {
        v[0] = x.cditem;
        v[1] = x.empitem;
        valoresDoPreco(x, r, v + 2);
        v += PorProduto;
    }
    QVariantList valores;
    if (sqlite) {
        valores = std::move(linhas);
    } else {
        // PostgreSQL wants one array per column, so the flat rows are turned round: value i goes
        // to column i % 9. Value 10, for example, is the second product's company (10 % 9 = 1).
        std::array<SqlArray, PorProduto> colunas;
        for (qsizetype i = 0; i < PorProduto; ++i) {
            // The two key columns are whole numbers and the rest decimals, matching the casts in
            // comandoDosPrecos.
            colunas[size_t(i)].element = i < 2 ? SqlArray::Element::BigInt : SqlArray::Element::Numeric;
            colunas[size_t(i)].values.reserve(qsizetype(lote.size()));
        }
        for (qsizetype i = 0; i < linhas.size(); ++i)
            colunas[size_t(i % PorProduto)].values << linhas.at(i);
        for (const SqlArray &a : colunas)
            valores << QVariant::fromValue(a);
    }
    valores << agora;
    if (matriz)
        valores << agora;
    else
        valores << c.cidades.ibgeEmpLog;
    s.command(comandoDosPrecos(sqlite, matriz, qsizetype(lote.size())), valores);
    // The description belongs to the register, so outside the head office's city the work ends
    // here.
    if (!matriz)
        return;
    for (const ProdutoDoAjuste &x : lote) {
        const QString semAcentos = RemoveAcentos(x.deitem);
        if (semAcentos != x.deitem)
            s.command(u"UPDATE T_ITENS SET DEITEM = ? WHERE CDITEM = ? AND CDEMP = ?"_s,
                      {semAcentos, x.cditem, x.empitem});
    }
}

// Writes one run, whether a full one or the single product of a retry. It opens no transaction
// itself; AjustarPrecos wraps each call in one.
void gravarLote(Session &s, std::span<const ProdutoDoAjuste> lote, const RegrasDoAjuste &r, const ContextoDoAjuste &c,
                const QDateTime &agora, const Clock &relogio)
{
    gravarPrecos(s, lote, r, c, agora);
    QList<AlteracaoDePrecos> mudancas;
    // The comparison covers the five prices only: a product whose margin alone changed is written
    // but leaves no history and is not carried to the finished products.
    for (const ProdutoDoAjuste &x : lote)
        if (x.novos != x.antigos)
            mudancas << historico(x, c, agora);
    GravarAlteracoesDePrecos(s, mudancas);
    if (c.produtosFinais)
        for (const ProdutoDoAjuste &x : lote)
            if (x.novos != x.antigos)
                seguirNosProdutosFinais(s, x, relogio);
}

} // namespace

int AjustarPrecos(Session &s, const QList<ProdutoDoAjuste> &produtos, const RegrasDoAjuste &regras,
                  const ContextoDoAjuste &c, const Clock &relogio, const std::function<void(int, int)> &andamento)
{
    // Read once, so that all rows and history entries of the adjustment carry the same moment.
    const QDateTime agora = relogio.now();
    // 1200 products go as runs of 500, 500 and 200. On SQLite a full run binds 500 * 9 + 2 = 4502
    // values in one statement, so a larger run has to stay within the engine's limit on bound
    // variables.
    constexpr qsizetype PorLote = 500;
    Transaction t(s);
    int feitos = 0;
    for (qsizetype inicio = 0; inicio < produtos.size(); inicio += PorLote) {
        const std::span<const ProdutoDoAjuste> lote(produtos.constData() + inicio,
                                                    size_t(qMin(PorLote, produtos.size() - inicio)));
        try {
            // Left without commit when something throws, and already destroyed when the handler
            // starts. The retry depends on this undoing the failed run alone, while `t` stays
            // open.
            Transaction l(s);
            gravarLote(s, lote, regras, c, agora, relogio);
            l.commit();
        } catch (const Error &) {
            // The run's statements failed: product by product, to name the
            // one that cannot be written (its error ends the whole run).
            for (const ProdutoDoAjuste &x : lote) {
                // If every product succeeds on its own, the run counts as done and the loop goes
                // on.
                try {
                    Transaction um(s);
                    gravarLote(s, std::span(&x, 1), regras, c, agora, relogio);
                    um.commit();
                } catch (const Error &e) {
                    // Leaving here skips the commit of `t`, which covers the earlier runs too. The
                    // two texts are filled in by one `arg` call, so a percent sign followed by a
                    // digit in a description is not taken for a placeholder.
                    throw Error(u"Não foi possível ajustar o produto %1 (%2): %3. Nenhum preço foi alterado."_s
                                    .arg(x.cditem)
                                    .arg(x.deitem.trimmed(), e.message()));
                }
            }
        }
        feitos += int(lote.size());
        // Called before the final commit: the count tells of progress, not of prices already
        // saved. An empty list never calls it.
        if (andamento)
            andamento(feitos, int(produtos.size()));
    }
    t.commit();
    return feitos;
}

// One list of columns drives the data fields, the headings and the detail labels, so a column
// added there appears in all three. The positions of the description and of the first price are
// fixed by index below.
std::unique_ptr<report::Report> RelatorioDoAjuste(const QList<ProdutoDoAjuste> &produtos, const QString &empresa,
                                                  bool atacadista, const QDateTime &emissao)
{
    using report::BandKind;
    using O = report::PageSetup::Orientation;
    auto r = std::make_unique<report::Report>(
        report::PageSetup::a4(atacadista ? O::Landscape : O::Portrait).setMargins(10, 10, 10, 10));
    const QString titulo = u"TABELA DE PREÇO AJUSTADA"_s;
    r->info().title = titulo;
    // The A4 width less the two margins of 10: 297 - 20 or 210 - 20.
    const double largura = atacadista ? 277 : 190;
    // The columns: title, place, width; prices before and after.
    struct Coluna
    {
        QString titulo;
        std::function<QString(const ProdutoDoAjuste &)> texto;
        double largura;
        Qt::Alignment alinhamento;
    };
    // Builds the text function of a price column from a pointer to the member. It captures by
    // value because the function outlives this call.
    auto preco = [](Currency PrecosAjustaveis::*campo, bool novo) {
        return [campo, novo](const ProdutoDoAjuste &p) { return ((novo ? p.novos : p.antigos).*campo).toString(2, true); };
    };
    QList<Coluna> colunas{{u"Código"_s, [](const ProdutoDoAjuste &p) { return QString::number(p.cditem); }, 14,
                           Qt::AlignRight},
                          {u"Descrição"_s, [](const ProdutoDoAjuste &p) { return p.deitem.trimmed().left(40); }, 0,
                           Qt::AlignLeft},
                          {u"Und"_s, [](const ProdutoDoAjuste &p) { return p.undven; }, 9, Qt::AlignHCenter}};
    // All old prices first, then all new ones; the group headings below count on these two blocks
    // having the same size.
    for (const bool novo : {false, true}) {
        colunas << Coluna{u"Compra"_s, preco(&PrecosAjustaveis::valcmp, novo), 16, Qt::AlignRight}
                << Coluna{u"Custo"_s, preco(&PrecosAjustaveis::custo, novo), 16, Qt::AlignRight}
                << Coluna{u"Venda"_s, preco(&PrecosAjustaveis::preco, novo), 16, Qt::AlignRight}
                << Coluna{u"Mínimo"_s, preco(&PrecosAjustaveis::precomin, novo), 16, Qt::AlignRight};
        if (atacadista)
            colunas << Coluna{u"Atacado"_s, preco(&PrecosAjustaveis::precoatac, novo), 16, Qt::AlignRight};
    }
    double fixas = 0;
    for (const Coluna &c : colunas)
        fixas += c.largura + 1;
    // The description takes what the others leave, each counted with a gap of 1. In portrait they
    // use 26 + 8 * 17 = 162, leaving 190 - 162 - 1 = 27; in landscape 26 + 10 * 17 = 196, leaving
    // 80.
    colunas[1].largura = largura - fixas - 1;

    QStringList campos;
    for (int i = 0; i < colunas.size(); ++i)
        campos << u"C%1"_s.arg(i);
    auto dados = std::make_shared<report::TableDataSource>(campos);
    for (const ProdutoDoAjuste &p : produtos) {
        QVariantList linha;
        for (const Coluna &c : colunas)
            linha << c.texto(p);
        dados->addRow(linha);
    }
    r->setDataSource(dados);

    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 27);
    cab.addLabel({0, 0, largura - 50, 6}, empresa).setFont(report::Arial(10, true)).setName(u"empresa"_s);
    // A function rather than a text, since the page number is known only while the report is being
    // produced.
    cab.addLabel({largura - 50, 0, 50, 5}, [](const report::Context &c) { return u"Página# "_s + QString::number(c.page()); }).setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 7, largura, 7}, titulo).setFont(report::Arial(12, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({largura - 60, 14, 60, 5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy HH:mm:ss"_s))
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    const int porGrupo = atacadista ? 5 : 4;
    double x = 0;
    report::Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    for (int i = 0; i < colunas.size(); ++i) {
        const Coluna &c = colunas.at(i);
        // Three columns come before the prices, so the blocks start at 3 and at 7, or 8 with
        // wholesale. The heading spans its block: four columns of 16 with their gaps make 17 * 4 -
        // 1 = 67. Changing a price column's width means changing the 17 as well.
        if (i == 3 || i == 3 + porGrupo)
            cab.addLabel({x, 17, 17.0 * porGrupo - 1, 4.5}, i == 3 ? u"Preços Anteriores"_s : u"Preços Atualizados"_s)
                .setFont(report::Arial(7, true))
                .setAlignment(Qt::AlignHCenter);
        cab.addLabel({x, 21.5, c.largura, 4.5}, c.titulo).setFont(report::Arial(7, true)).setAlignment(c.alinhamento);
        // Tied to the data by the field name made from the column's index, at the same place and
        // width as its heading.
        det.addLabel({x, 0, c.largura, 4.5}, report::field(campos.at(i))).setFont(report::Arial(7))
            .setAlignment(c.alinhamento);
        x += c.largura + 1;
    }
    cab.addLine({0, 26.5}, {largura, 26.5});
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 8);
    resumo.addLine({0, 0.5}, {largura, 0.5});
    resumo.addLabel({0, 2, 40, 4}, u"Sistema Vendrix"_s).setFont(report::Arial(6));
    resumo.addLabel({largura - 50, 2, 50, 5}, u"Itens %1"_s.arg(produtos.size())).setFont(report::Arial(8, true))
        .setAlignment(Qt::AlignRight);
    return r;
}

} // namespace vx::stock
