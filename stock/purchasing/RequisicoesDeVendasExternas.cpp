/*
 * Lists requisition lines from T_ITSREQ summed per product, writes off the lines of chosen
 * products and shows the open lines behind one product. The list and the write-off build their
 * WHERE from the same filter through one helper, so with an equal filter both select by the same
 * conditions; the detail query takes just a product and optional dates. Writing off moves ST to
 * 'Q', which drops a line from the details, and from the list unless written-off lines are asked
 * for.
 */
#include "stock/purchasing/RequisicoesDeVendasExternas.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Digitados.h"
#include "core/util/Error.h"
#include "stock/inventory/DatasNoBanco.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace sql = procedures::sql;

namespace {

// The conditions, later joined with AND, and the values for their "?" marks. Binding is by
// position, so both lists must grow in the same order.
struct Condicoes
{
    QStringList onde;
    QVariantList valores;
};

// The filters over the requisition lines, whose columns take `r` before
// them ("r." in the list, the table's name in the write-off).
Condicoes condicoes(const Session &s, const FiltroDasRequisicoes &f, const QString &r)
{
    Condicoes c;
    // Adds a condition with its single value, putting the prefix in place of "@": with "r.",
    // "@CDVEN = ?" becomes "r.CDVEN = ?".
    const auto requisicao = [&](const QString &condicao, const QVariant &valor) {
        c.onde << QString(condicao).replace(u"@"_s, r);
        c.valores << valor;
    };
    // Added whatever the filter holds, so the list of conditions is never empty and callers can
    // join it straight after WHERE or AND.
    c.onde << (f.mostrarBaixadas ? u"%1ST IN ('A', 'Q')"_s.arg(r) : u"%1ST = 'A'"_s.arg(r));
    if (!f.preVenda.trimmed().isEmpty())
        requisicao(f.vendaExterna ? u"@NRVENEXT = ?"_s : u"@NRVEN = ?"_s, CodigoDigitado(f.preVenda, u"pré-venda"_s));
    if (!f.empresa.trimmed().isEmpty())
        requisicao(u"@CDEMP = ?"_s, CodigoDigitado(f.empresa, u"empresa"_s));
    if (!f.vendedor.trimmed().isEmpty())
        requisicao(u"@CDVEN = ?"_s, CodigoDigitado(f.vendedor, u"vendedor"_s));
    // A customer is keyed by code and register company together; the code alone could match
    // customers of several companies.
    if (!f.cliente.trimmed().isEmpty()) {
        requisicao(u"@CDCLI = ?"_s, CodigoDigitado(f.cliente, u"cliente"_s));
        requisicao(u"@EMPCLI = ?"_s, f.empresaCadastro);
    }
    if (!f.codigo.trimmed().isEmpty())
        requisicao(u"@CDITEM = ?"_s, CodigoDigitado(f.codigo, u"produto"_s));
    // Both ends are inclusive: the same day in `de` and `ate` covers 00:00:00 to 23:59:59 of that
    // day.
    if (f.de)
        requisicao(colunaDeData(s, r + u"DATA"_s) + u" >= ?"_s, valorDeData(s, QDateTime(*f.de, QTime(0, 0))));
    if (f.ate)
        requisicao(colunaDeData(s, r + u"DATA"_s) + u" <= ?"_s, valorDeData(s, QDateTime(*f.ate, QTime(23, 59, 59))));
    // The product's filters.
    QStringList produto;
    // Kept apart until the EXISTS is added, so that these values follow those of the conditions
    // before it.
    QVariantList valores;
    if (!f.grupo.trimmed().isEmpty()) {
        produto << u"p.CDGRUIT = ?"_s;
        valores << CodigoDigitado(f.grupo, u"grupo"_s);
    }
    if (!f.fornecedor.trimmed().isEmpty()) {
        produto << u"p.CDFOR = ? AND p.CDEMP = ?"_s;
        valores << CodigoDigitado(f.fornecedor, u"fornecedor"_s) << f.empresaCadastro;
    }
    // Not trimmed, because a leading blank changes the search; "pap" becomes "PAP%" and matches
    // only from the start.
    const QString descricao = f.produto.toUpper();
    if (!descricao.trimmed().isEmpty()) {
        produto << u"p.DEITEM LIKE ? ESCAPE '\\'"_s;
        // A text that begins with a blank is looked for anywhere, blank
        // included: " NET" finds "PAPEL NETO" and not "CANETA".
        const QString t = EscaparLike(descricao);
        valores << (descricao.startsWith(u' ') ? u"%"_s + t + u"%"_s : t + u"%"_s);
    }
    if (!f.fabricante.trimmed().isEmpty()) {
        produto << u"p.MRCITEM LIKE ? ESCAPE '\\'"_s;
        valores << LikeContendo(f.fabricante.toUpper());
    }
    // The product is tested in a subquery because the UPDATE has no join to T_ITENS. The prefix is
    // essential here: a bare CDITEM would resolve to the product's own column and the test would
    // no longer tie to the requisition line.
    if (!produto.isEmpty()) {
        c.onde << u"EXISTS (SELECT 1 FROM T_ITENS p WHERE p.CDITEM = %1CDITEM AND p.CDEMP = %1EMPITEM AND %2)"_s.arg(
            r, produto.join(u" AND "_s));
        c.valores << valores;
    }
    return c;
}

} // namespace

// Gives one row per product with what is still to be attended: lines asking 10 and 5, with 4 and
// null attended, give 15 - 4 = 11. The stock is a subquery since joining T_SALDOIT would repeat
// the requisition lines and inflate those sums.
QList<ItemRequisitado> ListarItensRequisitados(Session &s, const FiltroDasRequisicoes &f)
{
    const Condicoes c = condicoes(s, f, u"r."_s);
    QSqlQuery q = s.exec(
        u"SELECT r.CDITEM, i.CDEMP, i.DEITEM, i.UNDVEN, i.COD_DO_FAB, i.MRCITEM, "
        "SUM(COALESCE(r.QTDE_SOL, 0)) - SUM(COALESCE(r.QTDE_ATE, 0)), i.QTEMBITEM, "
        "(SELECT SUM(sd.SALDO) FROM T_SALDOIT sd WHERE sd.CDITEM = i.CDITEM AND sd.EMPITEM = i.CDEMP), i.PESOBR, "
        "i.VALCMP FROM T_ITSREQ r JOIN T_ITENS i ON i.CDITEM = r.CDITEM AND i.CDEMP = r.EMPITEM WHERE "_s +
            c.onde.join(u" AND "_s) +
            u" GROUP BY r.CDITEM, i.CDITEM, i.CDEMP, i.DEITEM, i.UNDVEN, i.COD_DO_FAB, i.MRCITEM, i.QTEMBITEM, i.PESOBR, "
            "i.VALCMP ORDER BY i.DEITEM, r.CDITEM"_s,
        c.valores);
    QList<ItemRequisitado> r;
    while (q.next()) {
        ItemRequisitado i;
        i.cditem = q.value(0).toInt();
        i.empitem = q.value(1).toInt();
        i.deitem = q.value(2).toString().trimmed();
        i.undven = q.value(3).toString().trimmed();
        i.codDoFab = q.value(4).toString().trimmed();
        i.mrcitem = q.value(5).toString().trimmed();
        i.solicitado = sql::money(q.value(6));
        i.qtembitem = sql::money(q.value(7));
        i.saldo = sql::money(q.value(8));
        i.pesobr = sql::money(q.value(9));
        i.valcmp = sql::money(q.value(10));
        r << i;
    }
    return r;
}

// Applies the filter again for each product, so lines of a chosen product outside the filter stay
// as they are. Returns the sum of the commands' results; an empty `produtos` gives 0.
int BaixarRequisicoes(Session &s, const FiltroDasRequisicoes &f, const QList<std::pair<int, int>> &produtos,
                      const Clock &relogio)
{
    const Condicoes c = condicoes(s, f, u"T_ITSREQ."_s);
    int n = 0;
    // One transaction spans all products, committed once after the loop.
    Transaction tx(s);
    for (const auto &[cditem, empitem] : produtos) {
        // The order follows the statement: the DTALTREQ stamp, the product's key, then the
        // filter's values.
        QVariantList v{sql::bind(relogio.now()), cditem, empitem};
        v << c.valores;
        n += s.command(u"UPDATE T_ITSREQ SET ST = 'Q', DTALTREQ = ? WHERE CDITEM = ? AND EMPITEM = ? AND "_s +
                           c.onde.join(u" AND "_s),
                       v);
    }
    tx.commit();
    return n;
}

// Takes open lines only, even when the list also showed written-off ones, and leaves them
// unsummed, with asked and attended quantities side by side.
QList<LinhaDaRequisicaoExterna> DetalhesDaRequisicao(Session &s, int cditem, int empitem, const std::optional<QDate> &de,
                                               const std::optional<QDate> &ate)
{
    // The left joins keep a line whose product, customer or seller has no register row; its name
    // then comes out empty.
    QString sql = u"SELECT r.CDEMP, r.NRVEN, c.DECLI, r.CDITEM, i.DEITEM, r.QTDE_SOL, r.QTDE_ATE, r.ST, r.NRVENEXT, "
                  "v.DEVEN, r.DATA FROM T_ITSREQ r LEFT JOIN T_ITENS i ON i.CDITEM = r.CDITEM AND i.CDEMP = r.EMPITEM "
                  "LEFT JOIN T_CLI c ON c.CDCLI = r.CDCLI AND c.CDEMP = r.EMPCLI LEFT JOIN T_VENDE v ON v.CDVEN = "
                  "r.CDVEN WHERE r.ST = 'A' AND r.CDITEM = ? AND r.EMPITEM = ?"_s;
    QVariantList v{cditem, empitem};
    if (de) {
        sql += u" AND "_s + colunaDeData(s, u"r.DATA"_s) + u" >= ?"_s;
        v << valorDeData(s, QDateTime(*de, QTime(0, 0)));
    }
    if (ate) {
        sql += u" AND "_s + colunaDeData(s, u"r.DATA"_s) + u" <= ?"_s;
        v << valorDeData(s, QDateTime(*ate, QTime(23, 59, 59)));
    }
    QSqlQuery q = s.exec(sql + u" ORDER BY r.DATA, r.NRVEN"_s, v);
    QList<LinhaDaRequisicaoExterna> r;
    while (q.next()) {
        LinhaDaRequisicaoExterna l;
        l.cdemp = q.value(0).toInt();
        l.nrven = q.value(1).toInt();
        l.decli = q.value(2).toString().trimmed();
        l.cditem = q.value(3).toInt();
        l.deitem = q.value(4).toString().trimmed();
        // The local string `sql` doesn't hide the namespace alias here, because a name before "::"
        // is looked up only among namespaces, types and templates.
        l.qtdeSol = sql::money(q.value(5));
        l.qtdeAte = sql::money(q.value(6));
        l.st = q.value(7).toString().trimmed();
        l.nrvenext = q.value(8).toInt();
        l.deven = q.value(9).toString().trimmed();
        l.data = sql::dateTime(q.value(10));
        r << l;
    }
    return r;
}

} // namespace vx::stock
