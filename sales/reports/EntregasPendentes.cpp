/*
 * Builds the SQL for quantities sold but not yet delivered, and the choices offered by the filters
 * that narrow it. The product list and the orders behind one product share the same base
 * condition, pending expression and period filter, so both judge a line in the same way. Each
 * query grows a WHERE text and a value list side by side. A condition and its value must be added
 * together and in the same order, because the placeholders are matched by position.
 */
#include "sales/reports/EntregasPendentes.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "sales/reports/PeriodoDaConsulta.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;

namespace {

// The separations not yet on a load, summed per order line before they
// meet the line: a line with two separation rows counts once.
const QString SeparadoPorLinha =
    u"LEFT JOIN (SELECT nrven, empven, seqitsven, cditem, SUM(qtdesep) AS qtdesep FROM t_itsep WHERE nrrom IS NULL "
    "AND COALESCE(stsep, 'A') <> 'C' GROUP BY nrven, empven, seqitsven, cditem) sp ON sp.cditem = i.cditem_iv AND "
    "sp.nrven = i.nrven_iv AND sp.empven = i.empven AND sp.seqitsven = i.registro "_s;

// Gives the pending quantity of one order line, which the callers wrap in SUM. With 10 ordered and
// 4 delivered it is 6; by separation, with 7 separated and on no load, it is 3. The COALESCE on sp
// matters because a line without separations finds no row in the LEFT JOIN, and a NULL there would
// drop the line from the sum.
QString pendente(const FiltroDePendentes &f)
{
    return f.pelaSeparacao ? u"COALESCE(i.qtdesol_iv, 0) - COALESCE(sp.qtdesep, 0)"_s
                           : u"COALESCE(i.qtdesol_iv, 0) - COALESCE(i.qtdeate_iv, 0)"_s;
}

// Appends to a condition that already has text, since its parts start with AND. Both queries call
// it, so a filter added here also narrows the order details.
void periodo(const FiltroDePendentes &f, QString &w, QVariantList &v)
{
    LimitarPeriodo(w, v, u"v.emisven_v"_s, f.de, f.ate);
    if (!f.tipo.trimmed().isEmpty()) {
        w += u" AND v.tpent = ?"_s;
        v << f.tipo.trimmed().left(1).toUpper();
    }
    if (f.empresa > 0) {
        w += u" AND v.cdemp_v = ?"_s;
        v << f.empresa;
    }
}

// COALESCE gives empty columns a default, because a comparison with NULL would silently exclude
// the row: an empty st counts as 'S', an empty entregue as not delivered.
const QString Base = u"COALESCE(i.st, 'S') = 'S' AND COALESCE(v.status_v, 'A') <> 'C' AND "
                     "COALESCE(v.tpent, '') NOT IN ('O', 'R') AND COALESCE(i.entregue, 'N') <> 'S'"_s;

} // namespace

// "Retornado" needs its own case: its first letter would give R, a type that Base excludes. Other
// entries keep their first letter, so "vem buscar" gives V and a blank entry stays empty, which
// applies no filter.
QString LetraDoTipoDeEntrega(const QString &entrada)
{
    const QString t = entrada.trimmed();
    if (t.compare(u"Retornado"_s, Qt::CaseInsensitive) == 0)
        return u"C"_s;
    return t.left(1).toUpper();
}

QList<PagamentoDoPeriodo> PagamentosDoPeriodo(Session &s, const QDate &de, const QDate &ate)
{
    // Keeps the WHERE valid when neither date sets a bound.
    QString w = u"1 = 1"_s;
    QVariantList v;
    LimitarPeriodo(w, v, u"v.emisven_v"_s, de, ate);
    // The inner join leaves out orders whose payment code has no row in t_tpgto.
    QSqlQuery q = s.exec(u"SELECT DISTINCT t.cdtpg, t.detpg FROM t_vendas v JOIN t_tpgto t ON t.cdtpg = v.cdtpg_v "
                         "WHERE %1 ORDER BY t.cdtpg"_s.arg(w),
                         v);
    QList<PagamentoDoPeriodo> r;
    while (q.next())
        r << PagamentoDoPeriodo{q.value(0).toInt(), q.value(1).toString().trimmed()};
    return r;
}

QStringList TiposDeEntregaDoPeriodo(Session &s, const QDate &de, const QDate &ate)
{
    QString w = u"v.tpent IN ('I', 'E', 'V', 'C')"_s;
    QVariantList v;
    LimitarPeriodo(w, v, u"v.emisven_v"_s, de, ate);
    QSqlQuery q = s.exec(u"SELECT DISTINCT v.tpent FROM t_vendas v WHERE %1"_s.arg(w), v);
    // The query has no ORDER BY; the set only answers which letters occur, and the table below
    // fixes the order of the names.
    QSet<QString> letras;
    while (q.next())
        letras.insert(q.value(0).toString().trimmed().toUpper());
    const struct
    {
        const char16_t *letra, *nome;
    } tipos[] = {{u"I", u"Imediata"}, {u"E", u"Entregar"}, {u"V", u"Vem Buscar"}, {u"C", u"Retornado"}};
    QStringList r;
    for (const auto &t : tipos)
        if (letras.contains(QString::fromUtf16(t.letra)))
            r << QString::fromUtf16(t.nome);
    return r;
}

QList<ItemPendente> ItensComEntregaPendente(Session &s, const FiltroDePendentes &f)
{
    QString w = Base;
    QVariantList v;
    periodo(f, w, v);
    const struct
    {
        int valor;
        const char *coluna;
    } codigos[] = {{f.produto, "it.cditem"}, {f.vendedor, "v.cdven_v"},     {f.fornecedor, "it.cdfor"},
                   {f.grupo, "it.cdgruit"},  {f.cliente, "c.cdcli"},        {f.deposito, "i.cdemp_iv"},
                   {f.tipoPgto, "v.cdtpg_v"}};
    // Codes of zero or less add no condition. The column names come from the fixed table above,
    // while the values are bound.
    for (const auto &c : codigos)
        if (c.valor > 0) {
            w += u" AND %1 = ?"_s.arg(QLatin1StringView(c.coluna));
            v << c.valor;
        }
    if (!f.descricao.trimmed().isEmpty()) {
        w += u" AND "_s + s.dialect().ciLike(u"it.deitem"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeContendo(f.descricao);
    }
    if (!f.fabricante.trimmed().isEmpty()) {
        w += u" AND "_s + s.dialect().ciLike(u"it.mrcitem"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        // The blank test trims, but the pattern keeps the text as typed, so outer spaces take part
        // in the match.
        v << u"%"_s + EscaparLike(f.fabricante) + u"%"_s;
    }
    // HAVING tests the sum, not each line: pending amounts of 6 and -2 give 4. Grouping by the
    // line's own description means a product sold under two descriptions yields two rows.
    QSqlQuery q = s.exec(u"SELECT it.cditem, i.deitem_iv, it.cdfor, it.mrcitem, fo.defor, SUM(%1) FROM t_itens it "
                         "JOIN t_itsven i ON i.cditem_iv = it.cditem AND i.empitem = it.cdemp "
                         "JOIN t_vendas v ON v.nrven_v = i.nrven_iv AND v.cdemp_v = i.empven "
                         "JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                         "LEFT JOIN t_for fo ON fo.cdfor = it.cdfor %3"
                         "WHERE %2 GROUP BY it.cditem, i.deitem_iv, it.cdfor, it.mrcitem, fo.defor "
                         "HAVING SUM(%1) > 0 ORDER BY i.deitem_iv, it.cditem"_s.arg(pendente(f), w, SeparadoPorLinha),
                         v);
    QList<ItemPendente> r;
    // The struct's order differs from the SELECT's: cdfor, column 2, comes before the description,
    // column 1.
    while (q.next())
        r << ItemPendente{q.value(0).toInt(), q.value(2).toInt(), q.value(1).toString().trimmed(),
                          q.value(3).toString().trimmed(), q.value(4).toString().trimmed(), sql::money(q.value(5))};
    return r;
}

QList<PedidoPendente> PedidosDoItemPendente(Session &s, const FiltroDePendentes &f, int cditem)
{
    QString w = Base + u" AND i.cditem_iv = ?"_s;
    // The product code goes in first because its placeholder precedes those that periodo adds.
    QVariantList v{cditem};
    periodo(f, w, v);
    QSqlQuery q = s.exec(u"SELECT v.cdemp_v, v.nrven_v, v.emisven_v, v.cdcli_v, c.decli, v.tpent, SUM(%1) FROM t_vendas v "
                         "JOIN t_itsven i ON i.nrven_iv = v.nrven_v AND i.empven = v.cdemp_v "
                         "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli %3"
                         "WHERE %2 GROUP BY v.cdemp_v, v.nrven_v, v.emisven_v, v.cdcli_v, c.decli, v.tpent "
                         "HAVING SUM(%1) > 0 ORDER BY v.nrven_v, v.cdemp_v"_s.arg(pendente(f), w, SeparadoPorLinha),
                         v);
    QList<PedidoPendente> r;
    while (q.next())
        r << PedidoPendente{q.value(0).toInt(), q.value(3).toInt(), q.value(1).toLongLong(), sql::dateTime(q.value(2)),
                            q.value(4).toString().trimmed(), q.value(5).toString().trimmed(), sql::money(q.value(6))};
    return r;
}

} // namespace vx::sales::relatorios
