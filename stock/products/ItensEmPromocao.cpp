/*
 * Reports how promoted items sold, drills into one item's sales, and moves the validity date of
 * the promotions that hold given items. Both readings build their SQL from lists of conditions
 * with a parallel list of bound values, so a condition and its value must be added together, in
 * the order their placeholders appear in the finished statement. They share the period helper and
 * the rule for which promotion headers count, which keeps the list and its drill-down on the same
 * promotions. Sales come from v_fatgeral, and quantities are net of returns in both.
 */
#include "stock/products/ItensEmPromocao.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "stock/products/Digitado.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

namespace vx::stock {

using namespace Qt::StringLiterals;

namespace {

// The period and header status conditions on a sales alias `f` and a
// header alias `p`.
void periodo(const FiltroDosItensEmPromocao &f, QStringList &onde, QVariantList &v, const QString &vendas)
{
    // Each end of the period works alone: an invalid date adds neither condition nor value, so the
    // placeholders still match the values. Both ends are inclusive.
    if (f.inicio.isValid()) {
        onde << vendas + u".emisven_v >= ?"_s;
        v << procedures::sql::bind(QDateTime(f.inicio, QTime(0, 0)));
    }
    if (f.fim.isValid()) {
        onde << vendas + u".emisven_v <= ?"_s;
        v << procedures::sql::bind(QDateTime(f.fim, QTime(23, 59, 59)));
    }
}

// The promotion headers kept: the lowest code among those created at or
// after each one's creation.
const QString CabecalhoValido = u"p.AUTOCOD = (SELECT MIN(p2.AUTOCOD) FROM T_PROMO p2 WHERE p2.DTCRIACAO >= p.DTCRIACAO)"_s;

} // namespace

// The session is kept by reference, so it must outlive this object.
ItensEmPromocao::ItensEmPromocao(Session &session) : m_session(session) {}

// The sales are summed in a subquery and joined to the promotion rows; the row loop then works out
// the average price and drops the rows SQL did not filter.
QList<ItemEmPromocao> ItensEmPromocao::Consultar(const FiltroDosItensEmPromocao &f)
{
    const Dialect &d = m_session.dialect();
    QVariantList v;
    QStringList vendas;
    periodo(f, vendas, v, u"fg"_s);
    // Grouping by item and company leaves at most one sales row per item. That row repeats beside
    // each promotion row of the item, which is why the outer query takes MIN of it: with 3
    // promotion rows and 10 units sold, MIN gives 10 where SUM would give 30.
    const QString somaDasVendas =
        u"(SELECT fg.cditem, fg.cdemp, SUM(COALESCE(fg.vendida, 0) - COALESCE(fg.devolvida, 0)) AS qtde, "
        "SUM(COALESCE(fg.totalven, 0) - COALESCE(fg.totaldev, 0)) AS total FROM v_fatgeral fg%1 "
        "GROUP BY fg.cditem, fg.cdemp)"_s.arg(vendas.isEmpty() ? QString() : u" WHERE "_s + vendas.join(u" AND "_s));
    // The header rule is always present, so the WHERE below is never empty.
    QStringList onde{CabecalhoValido};
    // With a period, an item needs sales in it to be listed.
    if (f.inicio.isValid() || f.fim.isValid())
        onde << u"sv.cditem IS NOT NULL"_s;
    if (!f.status.trimmed().isEmpty()) {
        onde << u"p.ST = ?"_s;
        v << f.status.trimmed();
    }
    if (!f.grupo.trimmed().isEmpty()) {
        onde << u"it.CDGRUIT = ?"_s;
        v << InteiroDigitado(f.grupo, u"o grupo"_s);
    }
    if (!f.subgrupo.trimmed().isEmpty()) {
        onde << u"it.SUBGRU = ?"_s;
        v << InteiroDigitado(f.subgrupo, u"o subgrupo"_s);
    }
    if (!f.fornecedor.trimmed().isEmpty()) {
        onde << u"it.CDFOR = ?"_s;
        v << InteiroDigitado(f.fornecedor, u"o fornecedor"_s);
    }
    // The ESCAPE clause makes the backslash the escape character of the pattern, here and for the
    // brand.
    if (!f.descricao.trimmed().isEmpty()) {
        onde << d.ciLike(u"it.DEITEM"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeComecandoCom(RemoveAcentos(f.descricao));
    }
    if (!f.marca.trimmed().isEmpty()) {
        onde << d.ciLike(u"it.MRCITEM"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeComecandoCom(f.marca);
    }
    // The sales subquery sits in the FROM, ahead of the WHERE, so the period values must come
    // first in the value list, as they do. With several promotions, the item shows its lowest
    // promotional price and the sum of its targets.
    QSqlQuery q = m_session.exec(
        u"SELECT it.CDITEM, it.CDEMP, it.DEITEM, it.MRCITEM, it.UNDVEN, g.DEGRU, s.DESUB, it.CUSTO, it.PRECO, "
        "it.PRECOMIN, it.PRECOATAC, MIN(b.PRECOPROMO), SUM(COALESCE(b.META, 0)), MIN(COALESCE(sv.qtde, 0)), "
        "MIN(COALESCE(sv.total, 0)) FROM T_ITPROMO b JOIN T_PROMO p ON b.CDPROMO = p.AUTOCOD AND b.EMPROMO = p.CDEMP "
        "JOIN T_ITENS it ON it.CDITEM = b.CDITEM AND it.CDEMP = b.EMPITEM LEFT JOIN T_GRITENS g ON g.CDGRU = it.CDGRUIT "
        "LEFT JOIN T_SUBGR s ON s.CDSUB = it.SUBGRU LEFT JOIN %1 sv ON sv.cditem = b.CDITEM AND sv.cdemp = b.EMPITEM "
        "WHERE %2 GROUP BY it.CDITEM, it.CDEMP, it.DEITEM, it.MRCITEM, it.UNDVEN, g.DEGRU, s.DESUB, it.CUSTO, it.PRECO, "
        "it.PRECOMIN, it.PRECOATAC ORDER BY it.DEITEM, it.CDITEM"_s.arg(somaDasVendas, onde.join(u" AND "_s)),
        v);
    QList<ItemEmPromocao> r;
    while (q.next()) {
        ItemEmPromocao i;
        i.cditem = q.value(0).toInt();
        i.empitem = q.value(1).toInt();
        i.deitem = q.value(2).toString();
        i.mrcitem = q.value(3).toString();
        i.undven = q.value(4).toString();
        i.degru = q.value(5).toString();
        i.desub = q.value(6).toString();
        i.custo = ValorDaCelula(q.value(7));
        i.preco = ValorDaCelula(q.value(8));
        i.precomin = ValorDaCelula(q.value(9));
        i.precoatac = ValorDaCelula(q.value(10));
        i.promocional = ValorDaCelula(q.value(11));
        i.meta = ValorDaCelula(q.value(12));
        i.qtdeVendida = ValorDaCelula(q.value(13));
        const Currency total = ValorDaCelula(q.value(14));
        // The average exists only for a positive net quantity, which also avoids dividing by zero:
        // 250.00 over 10 units gives 25.00.
        if (i.qtdeVendida > Currency())
            i.precoMed = total / i.qtdeVendida;
        // Items returned more than sold are left out: 2 sold and 5 returned make -3. A net of
        // exactly zero stays, without an average price.
        if (i.qtdeVendida < Currency())
            continue;
        // An average equal to the promotional price still passes: with a promotion at 9.90, an
        // average of 9.90 stays and 10.00 goes. Items without an average go too.
        if (f.abaixoDaPromocao && !(i.precoMed && *i.precoMed <= i.promocional))
            continue;
        r << i;
    }
    return r;
}

// Picks one of two query shapes. The promotion view joins sales to promotion rows and so shows a
// sale under each promotion it matches; the other views only test that such a promotion exists.
TabelaDeDetalhe ItensEmPromocao::Detalhar(DetalheDaPromocao qual, int cditem, int empitem,
                                          const FiltroDosItensEmPromocao &f)
{
    QVariantList v{cditem, empitem};
    QStringList onde{u"f.cditem = ?"_s, u"f.cdemp = ?"_s};
    periodo(f, onde, v, u"f"_s);
    // The promotion the sale took part in: a header of the item (with the
    // status asked for), its price not below the price charged when asked.
    QStringList promo{u"b.CDITEM = f.cditem"_s, u"b.EMPITEM = f.cdemp"_s, CabecalhoValido};
    // Kept apart from the sale values because the promotion conditions come after the sale
    // conditions in each statement; they are appended to the main list once they are complete.
    QVariantList vp;
    if (!f.status.trimmed().isEmpty()) {
        promo << u"p.ST = ?"_s;
        vp << f.status.trimmed();
    }
    // Here the test is made on the price charged in each sale line, while the item list compares
    // the average price of the whole period.
    if (f.abaixoDaPromocao)
        promo << u"f.precopraticado <= b.PRECOPROMO"_s;
    const QString liquido = u"SUM(COALESCE(f.vendida, 0)) - SUM(COALESCE(f.devolvida, 0))"_s;
    // There is no ELSE, so a net quantity that is not positive gives null, and the cell is shown
    // blank.
    const QString medio = u"CASE WHEN %1 > 0 THEN SUM(COALESCE(f.totalven, 0) - COALESCE(f.totaldev, 0)) / (%1) END"_s.arg(
        liquido);
    QString sql;
    TabelaDeDetalhe t;
    if (qual == DetalheDaPromocao::Promocao) {
        // In this view the start date also limits the creation date of the promotion, besides
        // limiting the sales. Its value follows the status value, as the conditions do.
        if (f.inicio.isValid()) {
            promo << u"p.DTCRIACAO >= ?"_s;
            vp << procedures::sql::bind(QDateTime(f.inicio, QTime(0, 0)));
        }
        t.colunas = {u"Promocao"_s, u"descricao"_s, u"Criacao"_s, u"Validade"_s, u"Preco"_s, u"PrecoMed"_s};
        sql = u"SELECT p.AUTOCOD, p.DESCRICAO, p.DTCRIACAO, p.DTVAL, b.PRECOPROMO, %1 FROM v_fatgeral f "
              "JOIN T_ITPROMO b ON b.CDITEM = f.cditem AND b.EMPITEM = f.cdemp JOIN T_PROMO p ON b.CDPROMO = p.AUTOCOD "
              "AND b.EMPROMO = p.CDEMP WHERE %2 GROUP BY p.AUTOCOD, p.DESCRICAO, p.DTCRIACAO, p.DTVAL, b.PRECOPROMO "
              "HAVING %3 > 0 ORDER BY p.AUTOCOD DESC"_s.arg(medio, (onde + promo).join(u" AND "_s), liquido);
        v << vp;
    } else {
        // Each sale line counts once, however many promotion rows the item has.
        onde << u"EXISTS (SELECT 1 FROM T_ITPROMO b JOIN T_PROMO p ON b.CDPROMO = p.AUTOCOD AND b.EMPROMO = p.CDEMP "
                "WHERE %1)"_s.arg(promo.join(u" AND "_s));
        v << vp;
        const QString w = onde.join(u" AND "_s);
        switch (qual) {
        case DetalheDaPromocao::Clientes:
            t.colunas = {u"Código"_s, u"Cliente"_s, u"QtdeVendida"_s, u"Peds"_s, u"PrecoMed"_s};
            sql = u"SELECT f.cdcli_v, f.decli, %1, COUNT(DISTINCT f.nrven_v), %2 FROM v_fatgeral f WHERE %3 "
                  "GROUP BY f.cdcli_v, f.decli HAVING %1 > 0 ORDER BY 3 DESC"_s.arg(liquido, medio, w);
            break;
        case DetalheDaPromocao::Pedidos:
            // Orders are also grouped by f.cdemp_v, which is not shown, so equal order numbers
            // from two companies stay on separate lines.
            t.colunas = {u"Pedido"_s, u"Emissão"_s, u"vendedor"_s, u"QtdeVendida"_s, u"PrecoMed"_s};
            sql = u"SELECT f.nrven_v, f.emisven_v, f.deven, %1, %2 FROM v_fatgeral f WHERE %3 "
                  "GROUP BY f.nrven_v, f.emisven_v, f.deven, f.cdemp_v HAVING %1 > 0 ORDER BY 4 DESC"_s.arg(liquido, medio,
                                                                                                          w);
            break;
        default:
            // Total and PrecoMedio use gross sales, while PrecoMed takes the returned amount off
            // first. With 300.00 sold, 50.00 returned and a net of 5 units, PrecoMedio is 60.00
            // and PrecoMed 50.00.
            t.colunas = {u"Código"_s, u"Vendedor"_s, u"Total"_s, u"Peds"_s, u"QtdeItens"_s, u"PrecoMedio"_s,
                         u"PrecoMed"_s};
            sql = u"SELECT f.cdven_v, f.deven, SUM(COALESCE(f.totalven, 0)), COUNT(DISTINCT f.nrven_v), %1, "
                  "CASE WHEN %1 > 0 THEN SUM(COALESCE(f.totalven, 0)) / (%1) END, %2 FROM v_fatgeral f WHERE %3 "
                  "GROUP BY f.cdven_v, f.deven HAVING %1 > 0 ORDER BY 5 DESC"_s.arg(liquido, medio, w);
            break;
        }
    }
    QSqlQuery q = m_session.exec(sql, v);
    Currency soma;
    // The zero-based position of the net quantity, one less than the ORDER BY number of the same
    // query: sellers order by 5 and read column 4. Moving a column means changing both.
    const int colunaDoTotal = qual == DetalheDaPromocao::Vendedores ? 4 : qual == DetalheDaPromocao::Pedidos ? 3 : 2;
    while (q.next()) {
        QVariantList l;
        for (int c = 0; c < t.colunas.size(); ++c) {
            const QVariant x = q.value(c);
            // The column title decides the format, so renaming a title can change how its cells
            // appear. Matching cells become text with two decimals, and nulls become blank.
            const bool valor = t.colunas[c].startsWith(u"Qtde"_s) || t.colunas[c].startsWith(u"Preco"_s)
                               || t.colunas[c] == u"Total";
            l << (valor ? QVariant(x.isNull() ? QString() : ValorDaCelula(x).toString(2)) : x);
        }
        if (qual != DetalheDaPromocao::Promocao)
            soma += ValorDaCelula(q.value(colunaDoTotal));
        t.linhas << l;
    }
    // The promotion view totals its number of lines; the others total the net quantity.
    t.total = qual == DetalheDaPromocao::Promocao ? QString::number(t.linhas.size()) : soma.toString(2);
    return t;
}

int ItensEmPromocao::NovaValidade(const QList<int> &cditens, const QDate &validade)
{
    // Refused before the transaction opens, so a bad date touches nothing.
    if (!validade.isValid())
        throw Error(u"Informe uma data válida para a nova validade."_s);
    Transaction t(m_session);
    int alterados = 0;
    try {
        // The commit is reached only after every item's update has run. An empty list commits
        // nothing and returns 0.
        for (int cditem : cditens)
            alterados += m_session.command(
                u"UPDATE T_PROMO SET DTVAL = ? WHERE AUTOCOD IN (SELECT CDPROMO FROM T_ITPROMO WHERE CDITEM = ?)"_s,
                {procedures::sql::bind(QDateTime(validade, QTime(0, 0))), cditem});
        t.commit();
    } catch (const Error &e) {
        // The message gains its context while the original detail is passed on.
        throw Error(u"A validade das promoções não foi alterada: %1"_s.arg(e.message()), e.detail());
    }
    return alterados;
}

} // namespace vx::stock
