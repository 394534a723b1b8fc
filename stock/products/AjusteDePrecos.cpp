#include "stock/products/AjusteDePrecos.h"

#include "core/db/Session.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "stock/products/Exato.h"

#include <QSqlQuery>

#include <span>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

const Exato Um = Exato::inteiro(1);
const Exato Cem = Exato::inteiro(100);

Exato mais(Exato valor, Currency p)
{
    return valor * (Um + Exato::de(p) / Cem);
}

Exato menos(Exato valor, Currency p)
{
    return valor * (Um - Exato::de(p) / Cem);
}

Currency guardado(Exato v)
{
    return v.arredondado(4).paraCurrency();
}

Currency valor(const QVariant &v)
{
    return Currency::fromVariant(v).roundedHalfAwayFromZero(4);
}

} // namespace

PrecosAjustaveis NovosPrecos(const PrecosAjustaveis &a, const RegrasDoAjuste &r)
{
    Exato custo = Exato::de(a.custo), compra = Exato::de(a.valcmp), venda = Exato::de(a.preco),
          minimo = Exato::de(a.precomin), atacado = Exato::de(a.precoatac);
    if (r.custo)
        custo = mais(custo, *r.custo);
    if (r.compra)
        compra = mais(Exato::de(a.valcmp), *r.compra);
    if (r.venda) {
        const auto [regra, p] = *r.venda;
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
    if (r.atacado) {
        const auto [regra, p] = *r.atacado;
        switch (regra) {
        case RegraDoAtacado::CustoMais: atacado = mais(custo, p); break;
        case RegraDoAtacado::VendaMenos: atacado = menos(venda, p); break;
        case RegraDoAtacado::AtacadoMais: atacado = mais(Exato::de(a.precoatac), p); break;
        case RegraDoAtacado::AtacadoMenos: atacado = menos(Exato::de(a.precoatac), p); break;
        }
    }
    return {guardado(compra), guardado(custo), guardado(venda), guardado(minimo), guardado(atacado)};
}

QList<ProdutoDoAjuste> ProdutosDoAjuste(Session &s, const FiltroDoAjuste &f, const RegrasDoAjuste &regras)
{
    const bool matriz = f.cidades.cidadeDaMatriz();
    const QString p = matriz ? u"a"_s : u"c"_s;
    QString sql = u"SELECT a.CDITEM, a.CDEMP, a.DEITEM, a.UNDVEN, a.MRCITEM, %1.VALCMP, %1.CUSTO, %1.PRECO, %1.PRECOMIN, "
                  "%1.PRECOATAC, %1.MARGEM, %1.MARGEMATAC FROM T_ITENS a "_s.arg(p);
    QVariantList v;
    // Elsewhere than the head office's city only products with a price row
    // of the city are selected.
    if (!matriz) {
        sql += u"JOIN T_CUSTOCID c ON c.CDITEM = a.CDITEM AND c.EMPITEM = a.CDEMP AND c.CODIBGE = ? "_s;
        v << f.cidades.ibgeEmpLog;
    }
    QStringList w;
    if (f.grupo) {
        w << u"a.CDGRUIT = ?"_s;
        v << *f.grupo;
    }
    if (!f.fabricante.trimmed().isEmpty()) {
        w << u"a.MRCITEM LIKE ?"_s;
        v << u"%"_s + f.fabricante.trimmed() + u"%"_s;
    }
    if (!f.unidade.isEmpty()) {
        w << u"a.UNDVEN = ?"_s;
        v << f.unidade;
    }
    if (!f.descricao.isEmpty()) {
        w << u"a.DEITEM LIKE ?"_s;
        v << (f.descricao.startsWith(u' ') ? u"%"_s : QString()) + f.descricao.trimmed() + u"%"_s;
    }
    if (!w.isEmpty())
        sql += u"WHERE "_s + w.join(u" AND "_s);
    sql += u" ORDER BY a.CDITEM, a.CDEMP"_s;
    QSqlQuery q = s.exec(sql, v);
    QList<ProdutoDoAjuste> r;
    while (q.next()) {
        ProdutoDoAjuste x;
        x.cditem = q.value(0).toLongLong();
        x.empitem = q.value(1).toLongLong();
        x.deitem = q.value(2).toString();
        x.undven = q.value(3).toString().trimmed();
        x.mrcitem = q.value(4).toString().trimmed();
        x.antigos = {valor(q.value(5)), valor(q.value(6)), valor(q.value(7)), valor(q.value(8)), valor(q.value(9))};
        x.margem = valor(q.value(10));
        x.margematac = valor(q.value(11));
        x.novos = NovosPrecos(x.antigos, regras);
        r << x;
    }
    return r;
}

namespace {

// The price columns written, in the statements' order.
const QStringList ColunasDoPreco{u"CUSTO"_s,    u"VALCMP"_s,    u"PRECO"_s,     u"PRECOMIN"_s,
                                 u"MARGEM"_s,   u"PRECOATAC"_s, u"MARGEMATAC"_s};

QVariantList valoresDoPreco(const ProdutoDoAjuste &x, const RegrasDoAjuste &r)
{
    const PrecosAjustaveis &n = x.novos;
    return {n.custo.toVariant(),    n.valcmp.toVariant(),
            n.preco.toVariant(),    n.precomin.toVariant(),
            r.margem.value_or(x.margem).toVariant(), n.precoatac.toVariant(),
            r.margemAtacado.value_or(x.margematac).toVariant()};
}

procedures::Parameters historico(const ProdutoDoAjuste &x, const ContextoDoAjuste &c, const QDateTime &agora)
{
    const PrecosAjustaveis &o = x.antigos, &n = x.novos;
    procedures::Parameters h;
    h("cdemp", c.empresaLogada)("cditem", x.cditem)("oldprc", o.preco.toVariant())("newprc", n.preco.toVariant())(
        "oldprcmin", o.precomin.toVariant())("newprcmin", n.precomin.toVariant())("oldvalcmp", o.valcmp.toVariant())(
        "newvalcmp", n.valcmp.toVariant())("oldprecoatac", o.precoatac.toVariant())(
        "newprecoatac", n.precoatac.toVariant())("oldcusto", o.custo.toVariant())("newcusto", n.custo.toVariant())(
        "datalt", agora)("USUARIO", c.usuario.trimmed().toUpper())("cdibge", QString::number(c.cidades.ibgeEmpLog))(
        "empitem", QString::number(x.empitem));
    return h;
}

// The products made of a changed one take the same change.
void seguirNosProdutosFinais(Session &s, const ProdutoDoAjuste &x, const Clock &relogio)
{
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

// The new prices of a run of products in one statement: the rows' values
// joined to the price source by its key. The register also takes the
// description (as stored, accents folded) and its stamp.
void gravarPrecos(Session &s, std::span<const ProdutoDoAjuste> lote, const RegrasDoAjuste &r, const ContextoDoAjuste &c,
                  const QDateTime &agora)
{
    const bool matriz = c.cidades.cidadeDaMatriz();
    const bool sqlite = s.dialect().isSQLite();
    QStringList colunas{u"cditem"_s, u"cdemp"_s};
    for (const QString &p : ColunasDoPreco)
        colunas << p.toLower();
    if (matriz)
        colunas << u"deitem"_s;
    // PostgreSQL types a VALUES list by its first row: the casts say what each column holds.
    QStringList tipos{u"BIGINT"_s, u"BIGINT"_s};
    for (qsizetype i = 0; i < ColunasDoPreco.size(); ++i)
        tipos << u"NUMERIC"_s;
    if (matriz)
        tipos << u"VARCHAR(60)"_s;
    QStringList marcas;
    for (const QString &t : tipos)
        marcas << (sqlite ? u"?"_s : u"CAST(? AS %1)"_s.arg(t));
    const QString linha = u"("_s + marcas.join(u", "_s) + u")"_s;
    QStringList linhas;
    QVariantList valores;
    for (const ProdutoDoAjuste &x : lote) {
        linhas << linha;
        valores << x.cditem << x.empitem << valoresDoPreco(x, r);
        if (matriz)
            valores << RemoveAcentos(x.deitem);
    }
    const QString tabela = matriz ? u"T_ITENS"_s : u"T_CUSTOCID"_s;
    QStringList sets;
    for (const QString &p : ColunasDoPreco)
        sets << u"%1 = v.%2"_s.arg(p, p.toLower());
    QVariantList fixos{agora};
    if (matriz) {
        sets << u"DEITEM = v.deitem"_s << u"DTALTERACAO = ?"_s << u"updatedAt = ?"_s;
        fixos << agora;
    } else {
        sets << u"DtAlteracao = ?"_s;
    }
    QString onde = u"%1.CDITEM = v.cditem AND %1.%2 = v.cdemp"_s.arg(tabela, matriz ? u"CDEMP"_s : u"EMPITEM"_s);
    QVariantList depois;
    if (!matriz) {
        onde += u" AND %1.CODIBGE = ?"_s.arg(tabela);
        depois << c.cidades.ibgeEmpLog;
    }
    const QString v = u"v(%1) AS (VALUES %2)"_s.arg(colunas.join(u", "_s), linhas.join(u", "_s));
    // Both engines read the rows from a common table expression.
    s.command(u"WITH %1 UPDATE %2 SET %3 FROM v WHERE %4"_s.arg(v, tabela, sets.join(u", "_s), onde),
              valores + fixos + depois);
}

void gravarLote(Session &s, std::span<const ProdutoDoAjuste> lote, const RegrasDoAjuste &r, const ContextoDoAjuste &c,
                const QDateTime &agora, const Clock &relogio)
{
    gravarPrecos(s, lote, r, c, agora);
    QList<procedures::Parameters> mudancas;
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
    const QDateTime agora = relogio.now();
    constexpr qsizetype PorLote = 500;
    Transaction t(s);
    int feitos = 0;
    for (qsizetype inicio = 0; inicio < produtos.size(); inicio += PorLote) {
        const std::span<const ProdutoDoAjuste> lote(produtos.constData() + inicio,
                                                    size_t(qMin(PorLote, produtos.size() - inicio)));
        try {
            Transaction l(s);
            gravarLote(s, lote, regras, c, agora, relogio);
            l.commit();
        } catch (const Error &) {
            // The run's statements failed: product by product, to name the
            // one that cannot be written (its error ends the whole run).
            for (const ProdutoDoAjuste &x : lote) {
                try {
                    Transaction um(s);
                    gravarLote(s, std::span(&x, 1), regras, c, agora, relogio);
                    um.commit();
                } catch (const Error &e) {
                    throw Error(u"Não foi possível ajustar o produto %1 (%2): %3. Nenhum preço foi alterado."_s
                                    .arg(x.cditem)
                                    .arg(x.deitem.trimmed(), e.message()));
                }
            }
        }
        feitos += int(lote.size());
        if (andamento)
            andamento(feitos, int(produtos.size()));
    }
    t.commit();
    return feitos;
}

std::unique_ptr<report::Report> RelatorioDoAjuste(const QList<ProdutoDoAjuste> &produtos, const QString &empresa,
                                                  bool atacadista, const QDateTime &emissao)
{
    using report::BandKind;
    using O = report::PageSetup::Orientation;
    auto r = std::make_unique<report::Report>(
        report::PageSetup::a4(atacadista ? O::Landscape : O::Portrait).setMargins(10, 10, 10, 10));
    const QString titulo = u"TABELA DE PREÇO AJUSTADA"_s;
    r->info().title = titulo;
    const double largura = atacadista ? 277 : 190;
    // The columns: title, place, width; prices before and after.
    struct Coluna
    {
        QString titulo;
        std::function<QString(const ProdutoDoAjuste &)> texto;
        double largura;
        Qt::Alignment alinhamento;
    };
    auto preco = [](Currency PrecosAjustaveis::*campo, bool novo) {
        return [campo, novo](const ProdutoDoAjuste &p) { return ((novo ? p.novos : p.antigos).*campo).toString(2, true); };
    };
    QList<Coluna> colunas{{u"Código"_s, [](const ProdutoDoAjuste &p) { return QString::number(p.cditem); }, 14,
                           Qt::AlignRight},
                          {u"Descrição"_s, [](const ProdutoDoAjuste &p) { return p.deitem.trimmed().left(40); }, 0,
                           Qt::AlignLeft},
                          {u"Und"_s, [](const ProdutoDoAjuste &p) { return p.undven; }, 9, Qt::AlignHCenter}};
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
    cab.addLabel({largura - 50, 0, 50, 5}, report::pageText(u"Página# %1"_s)).setFont(report::Arial(8))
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
        if (i == 3 || i == 3 + porGrupo)
            cab.addLabel({x, 17, 17.0 * porGrupo - 1, 4.5}, i == 3 ? u"Preços Anteriores"_s : u"Preços Atualizados"_s)
                .setFont(report::Arial(7, true))
                .setAlignment(Qt::AlignHCenter);
        cab.addLabel({x, 21.5, c.largura, 4.5}, c.titulo).setFont(report::Arial(7, true)).setAlignment(c.alinhamento);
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
