/*
 * Builds one SELECT for the price table from the filter, turns its rows into products priced by
 * PrecoDeTabela, and lays such a list out as printer pages. The query text and its bound values
 * grow side by side, so a new condition must add both at the same point. TabelaMatricial prints
 * the precoTab already worked out by ProdutosDaTabela and calculates no price itself.
 */
#include "stock/products/ConsultaDaTabelaDePreco.h"

#include "core/db/Dialect.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

QList<ProdutoDaTabela> ProdutosDaTabela(Session &s, const FiltroDaTabela &f)
{
    const bool matriz = f.cidades.cidadeDaMatriz();
    // In another city the prices are the city's, and only products with a
    // city price row and a group are listed.
    const QString precos = matriz ? u"a.PRECOMIN, a.PRECO, a.ULTCMP, a.PRECOATAC"_s
                                  : u"c.PRECOMIN, c.PRECO, c.ULTCMP, c.PRECOATAC"_s;
    // The alias whose prices are filtered must be the one whose prices are selected: the product's
    // own row in the head office's city, the city row elsewhere.
    const QString p = matriz ? u"a"_s : u"c"_s;
    QString sql = u"SELECT a.CDITEM, a.DEITEM, a.UNDVEN, a.MRCITEM, g.DEGRU, a.QTEMBITEM, %1, "
                  "(SELECT SUM(x.SALDO) FROM T_SALDOIT x WHERE x.CDITEM = a.CDITEM AND x.EMPITEM = a.CDEMP) "
                  "AS SLDATUAL FROM T_ITENS a "_s.arg(precos);
    // Values are bound by position, in the order of the question marks in the finished text: city
    // (when joined), company, group, subgroup, manufacturer, description.
    QVariantList v;
    if (matriz) {
        sql += u"LEFT JOIN T_GRITENS g ON g.CDGRU = a.CDGRUIT LEFT JOIN T_SUBGR sg ON sg.CDSUB = a.SUBGRU "_s;
    } else {
        sql += u"JOIN T_CUSTOCID c ON c.CDITEM = a.CDITEM AND c.EMPITEM = a.CDEMP AND c.CODIBGE = ? "
               "JOIN T_GRITENS g ON g.CDGRU = a.CDGRUIT LEFT JOIN T_SUBGR sg ON sg.CDSUB = a.SUBGRU "_s;
        v << f.cidades.ibgeEmpLog;
    }
    // A NULL price fails the comparison and is left out like a 0, while a NULL ATIVOSN counts as
    // active.
    QStringList w{p + u".PRECO > 0"_s, u"COALESCE(a.ATIVOSN, '') <> 'N'"_s,
                  u"(a.EMPIT IS NULL OR a.EMPIT = 0 OR a.EMPIT = ?)"_s};
    v << f.empresa;
    // A product with no balance rows sums to NULL, which is not above 0, so it is left out here
    // too.
    if (!f.mostrarSemSaldo)
        w << u"(SELECT SUM(x.SALDO) FROM T_SALDOIT x WHERE x.CDITEM = a.CDITEM AND x.EMPITEM = a.CDEMP) > 0"_s;
    if (f.grupo) {
        w << u"g.CDGRU = ?"_s;
        v << *f.grupo;
    }
    if (f.subgrupo) {
        w << u"sg.CDSUB = ?"_s;
        v << *f.subgrupo;
    }
    // The typed texts match as typed, "%" and "_" included, and case aside
    // on both engines.
    const Dialect &d = s.dialect();
    const QString escape = u" ESCAPE '\\'"_s;
    if (!f.fabricante.isEmpty()) {
        w << d.ciLike(u"a.MRCITEM"_s, u"?"_s) + escape;
        v << EscaparLike(f.fabricante) + u"%"_s;
    }
    if (!f.descricao.isEmpty()) {
        // A leading blank searches inside the description: " AZUL" becomes "% AZUL%" and finds the
        // word after another one, while "AZUL" becomes "AZUL%" and must start it.
        w << d.ciLike(u"a.DEITEM"_s, u"?"_s) + escape;
        v << (f.descricao.startsWith(u' ') ? u"%"_s : QString()) + EscaparLike(f.descricao) + u"%"_s;
    }
    if (f.atacado)
        w << p + u".PRECOATAC > 0"_s;
    sql += u"WHERE "_s + w.join(u" AND "_s) + u" ORDER BY a.DEITEM, a.MRCITEM, a.CDITEM"_s;
    QList<ProdutoDaTabela> r;
    QSqlQuery q = s.exec(sql, v);
    while (q.next()) {
        ProdutoDaTabela t;
        t.cditem = q.value(0).toLongLong();
        t.deitem = q.value(1).toString().left(40);
        t.undven = q.value(2).toString();
        t.mrcitem = q.value(3).toString();
        t.degru = q.value(4).toString();
        t.qtembitem = Currency::fromVariant(q.value(5));
        // The price list put in for %1 fills columns 6 to 9 and the balance follows at 10; adding
        // or reordering a price shifts these indexes.
        t.precomin = Currency::fromVariant(q.value(6));
        t.preco = Currency::fromVariant(q.value(7));
        t.ultcmp = q.value(8);
        t.precoatac = Currency::fromVariant(q.value(9));
        t.sldatual = Currency::fromVariant(q.value(10));
        t.precoTab = PrecoDeTabela(f.atacado ? t.precoatac : t.preco, f.taxa, f.acrescimo);
        r << t;
    }
    return r;
}

// The inner loop alone advances the product index, and each page takes at least one product, so
// the outer loop ends. 120 products give pages of 51, 51 and 18; an empty list gives no lines, not
// even a heading.
QStringList TabelaMatricial(const QList<ProdutoDaTabela> &produtos, const CabecalhoDaTabela &c)
{
    constexpr int PorPagina = 51;
    auto campo = [](const QString &t, int n) { return PreencheTexto(t, u" "_s, u"R"_s, qint8(n)); };
    const QString regua = Replica(u"-"_s, 132);
    QStringList r;
    for (qsizetype i = 0; i < produtos.size();) {
        r << QString(QChar(15)) + u"TABELA DE PREÇOS: "_s + c.tabela;
        r << u"EMPRESA: "_s + c.empresa + (c.grupo.isEmpty() ? QString() : u"  -  GRUPO: "_s + c.grupo);
        r << QString();
        // These widths repeat those of the product rows below; change both together or the
        // headings leave their columns.
        r << campo(u"CODIGO"_s, 8) + campo(u"DESCRICAO"_s, 50) + campo(u"UND"_s, 8) + campo(u"PRECO"_s, 14);
        r << regua;
        for (int n = 0; n < PorPagina && i < produtos.size(); ++n, ++i) {
            const ProdutoDaTabela &p = produtos.at(i);
            // The code goes whole: four characters cut longer codes.
            r << campo(QString::number(p.cditem), 8) + campo(p.deitem.left(60), 50) + campo(p.undven.left(20), 8) +
                     campo(p.precoTab.toString(2, true), 14);
        }
        r << regua + u"\r"_s;
        r << u"VALIDADE: "_s + c.validade.toString(u"dd/MM/yyyy"_s);
        r << QString(QChar(12));
    }
    return r;
}

} // namespace vx::stock
