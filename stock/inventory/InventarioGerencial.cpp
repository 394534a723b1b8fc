#include "stock/inventory/InventarioGerencial.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "stock/inventory/ConsultaDoEstoque.h"
#include "stock/inventory/DatasNoBanco.h"

using namespace Qt::StringLiterals;

namespace vx::stock::inventario {

namespace Constants {
// Ranges of products whose totals PostgreSQL works out at once: on a
// million products each range's grouping is what one process does in
// well under a second.
constexpr int FaixasNoPostgreSQL = 8;
} // namespace Constants

ConsultaPaginada Inventario(const Session &s, const FiltroDoInventario &f)
{
    QVariantList valores;
    QString daEmpresa;
    if (f.empresa) {
        daEmpresa = u" AND x.CDEMP = ?"_s;
        valores << *f.empresa;
    }
    auto preco = [](bool visivel, const char *coluna) {
        return visivel ? u"a.%1"_s.arg(QLatin1String(coluna)) : u"CAST(NULL AS DECIMAL(18, 4))"_s;
    };
    const QString custo = preco(f.precos.custo, "CUSTO"), venda = preco(f.precos.venda, "PRECO"),
                  compra = preco(f.precos.compra, "VALCMP"), minimo = preco(f.precos.minimo, "PRECOMIN");
    // A page looks its products' balances up.
    // A blank activity counts as deactivated and reads so.
    QString interna =
        u"SELECT a.CDITEM AS CODIGO, COALESCE(a.DEITEM, '') AS DESCRICAO, a.UNDVEN AS UND, a.MRCITEM AS MARCA, "
        "a.CDFOR, fo.DEFOR, a.EMINITEM, a.DATAULTENT, %1 AS CUSTO, %2 AS PRECO, "
        "(SELECT SUM(x.SALDO) FROM T_SALDOIT x WHERE x.CDITEM = a.CDITEM AND x.EMPITEM = a.CDEMP%3) AS SALDOEMP, "
        "a.COD_DO_FAB, COALESCE(NULLIF(TRIM(a.ATIVOPROD), ''), 'N') AS ATIVOPROD, "
        "(SELECT SUM(x.SALDO) FROM T_SALDOIT x WHERE x.CDITEM = a.CDITEM AND x.EMPITEM = a.CDEMP) AS SLDATUAL, "
        "%4 AS VALCMP, %5 AS PRECOMIN FROM T_ITENS a LEFT JOIN T_FOR fo ON fo.CDFOR = a.CDFOR"_s.arg(
            custo, venda, daEmpresa, compra, minimo);
    // The totals read only what they sum and what the conditions test: the
    // supplier (one row per code, so its join neither adds nor drops a
    // product) stays out, and the balance rows are summed per product (of
    // the store, when one is chosen) before they are joined to the products,
    // instead of two lookups per product.
    const QString agrupada =
        u"SELECT a.EMINITEM, %1 AS CUSTO, %2 AS PRECO, s.SALDOEMP, %3 AS VALCMP, %4 AS PRECOMIN FROM T_ITENS a "
        "LEFT JOIN (SELECT x.CDITEM, x.EMPITEM, SUM(x.SALDO) AS SALDOEMP FROM T_SALDOIT x"_s.arg(custo, venda, compra,
                                                                                                 minimo);
    const QString daLoja = f.empresa ? u" WHERE x.CDEMP = ?"_s : QString();
    const QVariantList valoresDaLoja = f.empresa ? QVariantList{*f.empresa} : QVariantList();
    QStringList w;
    QVariantList condicoes;
    auto cond = [&](const QString &sql, const QVariantList &v = {}) {
        w << sql;
        condicoes += v;
    };
    if (!f.fabricante.trimmed().isEmpty())
        cond(u"a.MRCITEM LIKE ? ESCAPE '\\'"_s, {LikeComecandoCom(f.fabricante)});
    if (f.grupo)
        cond(u"COALESCE(a.CDGRUIT, 0) = ?"_s, {*f.grupo});
    if (f.subgrupo)
        cond(u"a.SUBGRU = ?"_s, {*f.subgrupo});
    if (f.familia)
        cond(u"a.FAMILIAIT = ?"_s, {*f.familia});
    if (f.fornecedor) {
        if (*f.fornecedor == 0)
            cond(u"COALESCE(a.CDFOR, 0) = 0"_s);
        else
            cond(u"a.CDFOR = ?"_s, {*f.fornecedor});
    }
    if (!f.descricao.trimmed().isEmpty())
        cond(u"UPPER(a.DEITEM) LIKE ? ESCAPE '\\'"_s, {LikeComecandoCom(f.descricao.toUpper())});
    // An empty activity counts as deactivated; the "only deactivated" box
    // narrows what "show deactivated" lets in. PostgreSQL keeps no
    // statistics of the expression and takes it for one product in two
    // hundred, which plans a million products as a few thousand; the plain
    // comparison beside it (which implies it) it estimates from the
    // column's own.
    const QString ativo = u"COALESCE(NULLIF(TRIM(a.ATIVOPROD), ''), 'N')"_s;
    if (!f.mostrarDesativados)
        cond(u"(a.ATIVOPROD = 'S' OR "_s + ativo + u" = 'S')"_s);
    if (f.somenteDesativados)
        cond(ativo + u" <> 'S'"_s);
    const QString onde = w.isEmpty() ? QString() : u" WHERE "_s + w.join(u" AND "_s);
    interna += onde;
    valores += condicoes;

    QStringList externa;
    const QString saldo = u"COALESCE(d.SALDOEMP, 0)"_s;
    if (f.somenteDestaEmpresa)
        externa << saldo + u" > 0"_s;
    switch (f.saldos) {
    case Saldos::SemSaldo:
        externa << saldo + u" <= 0"_s;
        break;
    case Saldos::ComSaldo:
        externa << saldo + u" > 0"_s;
        break;
    case Saldos::EstoqueMinimo:
        externa << saldo + u" <= COALESCE(d.EMINITEM, 0)"_s;
        break;
    case Saldos::SaldoNegativo:
        externa << saldo + u" < 0"_s;
        break;
    case Saldos::Ambos:
        break;
    }
    const auto lista = [externa, saldo](const QString &deProdutos) {
        QString sql = u"SELECT d.*, %1 * d.VALCMP AS TOTALCMP, %1 * d.CUSTO AS TOTALCUS, %1 * d.PRECOMIN AS TOTALMIN, "
                      "%1 * d.PRECO AS TOTALVEN FROM ("_s.arg(saldo) +
                      deProdutos + u") d"_s;
        if (!externa.isEmpty())
            sql += u" WHERE "_s + externa.join(u" AND "_s);
        return sql;
    };

    ConsultaPaginada c;
    c.selecao = lista(interna);
    c.valores = valores;
    c.ordem = {{u"DESCRICAO"_s}, {u"CODIGO"_s}};
    c.ajustes = stock::consulta::AjustesDasListasDoEstoque();
    auto positivo = [](const char *coluna) {
        return u"COALESCE(SUM(CASE WHEN t.%1 > 0 THEN t.%1 END), 0)"_s.arg(QLatin1String(coluna));
    };
    const QString somas = QStringList{positivo("TOTALCMP"), positivo("TOTALCUS"), positivo("TOTALMIN"),
                                      positivo("TOTALVEN"), positivo("SALDOEMP"), u"COUNT(*)"_s}
                              .join(u", "_s);
    // A product and its balance rows lie in one range of codes.
    const auto totais = [=](const std::optional<consulta::FaixaDeProdutos> &faixa) {
        const QString somadas =
            lista(agrupada + consulta::NaFaixa(daLoja, u"x.CDITEM"_s, faixa) +
                  u" GROUP BY x.CDITEM, x.EMPITEM) s ON s.CDITEM = a.CDITEM AND s.EMPITEM = a.CDEMP"_s +
                  consulta::NaFaixa(onde, u"a.CDITEM"_s, faixa));
        const QVariantList daFaixa = consulta::ValoresDaFaixa(faixa);
        return FatiaDaLeitura{u"SELECT "_s + somas + u" FROM ("_s + somadas + u") t"_s,
                              valoresDaLoja + daFaixa + condicoes + daFaixa};
    };
    using Coluna = ConsultaPaginada::TotaisPorFaixa::Coluna;
    // The grouping per product runs in one process whatever the plan:
    // PostgreSQL works eight ranges of products out side by side.
    consulta::TotaisPorProduto(c, totais,
                               {Coluna::Soma, Coluna::Soma, Coluna::Soma, Coluna::Soma, Coluna::Soma, Coluna::Contagem},
                               Constants::FaixasNoPostgreSQL);
    return c;
}

ConsultaPaginada Movimentado(const Session &s, const FiltroDoMovimentado &f)
{
    QStringList w{u"m.ESPECIE = 'I'"_s};
    QVariantList valores;
    const QString ativo = u"COALESCE(NULLIF(TRIM(it.ATIVOPROD), ''), 'S')"_s;
    if (!f.mostrarDesativados)
        w << ativo + u" = 'S'"_s;
    if (f.somenteDesativados)
        w << ativo + u" <> 'S'"_s;
    if (f.empresa) {
        w << u"m.CDEMP = ?"_s;
        valores << *f.empresa;
    }
    if (f.inicio) {
        w << colunaDeData(s, u"m.DATA"_s) + u" >= ?"_s;
        valores << valorDeData(s, f.inicio->startOfDay());
    }
    if (f.fim) {
        w << colunaDeData(s, u"m.DATA"_s) + u" < ?"_s;
        valores << valorDeData(s, f.fim->addDays(1).startOfDay());
    }
    const QString custo = f.verCusto ? u"m.CUSTO"_s : u"CAST(NULL AS DECIMAL(18, 4))"_s;
    ConsultaPaginada c;
    c.selecao = u"SELECT m.NRLAN, m.DATA, COALESCE(m.ST, '') AS ST, m.QTDE, m.CDEMP, m.CDITEM, "
                "COALESCE(it.DEITEM, '') AS DEITEM, %1 AS CUSTO, "
                "CASE WHEN m.ST = 'E' THEN m.QTDE END AS ENTRADAS, CASE WHEN m.ST = 'E' THEN NULL ELSE m.QTDE END "
                "AS SAIDAS FROM T_MOVEST m JOIN T_ITENS it ON it.CDITEM = m.CDITEM AND it.CDEMP = m.EMPITEM WHERE "_s
                    .arg(custo) +
                w.join(u" AND "_s);
    c.valores = valores;
    const QString segunda = f.ordem == FiltroDoMovimentado::Ordem::Data     ? u"DATA"_s
                            : f.ordem == FiltroDoMovimentado::Ordem::Status ? u"ST"_s
                                                                            : u"QTDE"_s;
    c.ordem = {{u"DEITEM"_s}, {segunda}, {u"NRLAN"_s}};
    c.totais = u"SELECT COALESCE(SUM(t.ENTRADAS * t.CUSTO), 0), COALESCE(SUM(t.SAIDAS * t.CUSTO), 0), COUNT(*) "
               "FROM ("_s +
               c.selecao + u") t"_s;
    c.valoresDosTotais = valores;
    return c;
}

} // namespace vx::stock::inventario
