/*
 * Reads what the order consultation offers as pick lists for a set of orders, and gathers the
 * details of one chosen order. The list methods differ in their SQL but pass the executed query to
 * one shared helper, which turns its rows into items. The detail method runs five queries one
 * after another and fills a single record from them. No result is kept between calls, so the
 * methods can be used in any order.
 */
#include "sales/orders/consultation/ListasDaConsulta.h"

#include "core/db/Session.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::consulta {

namespace {

// The parts joined, each separator only after a part that is not blank.
QString junta(const QStringList &partes, const QStringList &separadores)
{
    // With the separators " - " and ", ", the parts "Rua A", "" and "Recife" give "Rua A -
    // Recife": the blank middle part brings no comma.
    QString t;
    for (int i = 0; i < partes.size(); ++i) {
        t += partes[i];
        if (i < separadores.size() && !partes[i].trimmed().isEmpty())
            t += separadores[i];
    }
    return t;
}

// Columns are read by position, so every SELECT passed here must give the code first and the name
// second.
QList<ItemDaLista> lista(QSqlQuery q)
{
    QList<ItemDaLista> itens;
    while (q.next())
        itens << ItemDaLista{q.value(0), q.value(1).toString().trimmed()};
    return itens;
}

} // namespace

QList<ItemDaLista> ListasDaConsulta::VendedoresDoPeriodo(std::optional<int> empresa, const QDate &de,
                                                         const QDate &ate) const
{
    // The orders are looked up in a sub-select rather than joined, so a seller with many orders
    // still comes out once.
    QString sql = u"SELECT cdven, deven FROM t_vende WHERE cdven IN (SELECT cdven_v FROM t_vendas WHERE 1=1"_s;
    QVariantList v;
    if (empresa) {
        // Placeholders are bound by position: the company's condition and value go in together,
        // before the two bounds of the period.
        sql += u" AND cdemp_v = ?"_s;
        v << *empresa;
    }
    sql += u" AND emisven_v >= ? AND emisven_v <= ?) ORDER BY deven, cdven"_s;
    v << PeriodoDasVendas(de, ate);
    return lista(m_session.exec(sql, v));
}

QList<ItemDaLista> ListasDaConsulta::IndicadoresDoPeriodo(const QDate &de, const QDate &ate) const
{
    return lista(m_session.exec(u"SELECT cdindic, apelindic FROM t_cadindic WHERE cdindic IN (SELECT DISTINCT indicpor FROM "
                                "t_vendas WHERE emisven_v >= ? AND emisven_v <= ?) ORDER BY apelindic, cdindic"_s,
                                PeriodoDasVendas(de, ate)));
}

// The clause is appended after "WHERE 1=1", so it must be empty or start with AND. The inner join
// to t_tpgto lets its conditions name columns of that table as well as of t_vendas.
QList<ItemDaLista> ListasDaConsulta::TiposDaConsulta(const Clausula &clausula) const
{
    // The clause is built by ClausulaDaConsulta: fixed text with every chosen value bound.
    return lista(m_session.exec(u"SELECT cdtpg, detpg FROM t_tpgto WHERE TRIM(COALESCE(detpg, '')) <> '' AND cdtpg IN "
                                "(SELECT t_vendas.cdtpg_v FROM t_vendas INNER JOIN t_tpgto ON t_vendas.cdtpg_v = "
                                "t_tpgto.cdtpg WHERE 1=1"_s
                                    + clausula.sql + u") ORDER BY detpg, cdtpg"_s,
                                clausula.valores));
}

DetalheDoPedido ListasDaConsulta::Detalhe(qint64 nrven, int empresa, int cdcli, int empcli, bool consumidor) const
{
    DetalheDoPedido d;
    if (consumidor) {
        QSqlQuery q = m_session.exec(u"SELECT ende, bair, cida, complem, pref FROM t_endent WHERE nrven = ?"_s, {nrven});
        // If several address rows exist the last one read stays; with none, both texts remain
        // empty.
        while (q.next()) {
            d.endereco = junta({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}, {u" - "_s, u", "_s});
            d.referencia = junta({q.value(3).toString(), q.value(4).toString()}, {u", "_s});
        }
    } else {
        QSqlQuery q = m_session.exec(
            u"SELECT endcli, numcli, baicli, cidcli, compcli, prefcli FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s,
            {cdcli, empcli});
        if (q.next()) {
            // Built by hand because the dash depends on street and number together: "Rua A", "10",
            // "Centro", "Recife" give "Rua A, 10 - Centro, Recife", and a number without a street
            // still gets its dash.
            const QString end = q.value(0).toString(), num = q.value(1).toString();
            QString t = end;
            if (!end.trimmed().isEmpty())
                t += u", "_s;
            t += num;
            if (!(end + num).trimmed().isEmpty())
                t += u" - "_s;
            t += junta({q.value(2).toString(), q.value(3).toString()}, {u", "_s});
            d.endereco = t;
            d.referencia = junta({q.value(4).toString(), q.value(5).toString()}, {u", "_s});
        }
    }
    {
        QSqlQuery q = m_session.exec(u"SELECT obsagrup FROM t_obsagup WHERE nrven = ? AND empven = ?"_s, {nrven, empresa});
        // Without a row the note stays nullopt, which differs from a note recorded as empty text.
        while (q.next())
            d.observacaoDoAgrupamento = q.value(0).toString();
    }
    {
        QSqlQuery q = m_session.exec(u"SELECT qtdesol_iv, mp, precven_iv, precopromo, precmin_iv FROM t_itsven "
                                     "WHERE nrven_iv = ? AND empven = ?"_s,
                                     {nrven, empresa});
        while (q.next()) {
            if (q.value(1).toString() == u"S"_s)
                continue;
            const Currency qtde = Currency::fromVariant(q.value(0));
            const Currency promo = Currency::fromVariant(q.value(3));
            d.precoDeLista += qtde * Currency::fromVariant(q.value(2));
            // A promotional price above zero takes the place of the minimum one. Quantity 2, list
            // 10, promotion 8 and minimum 9 add 20 to the list total and 16 to the minimum total;
            // with promotion 0 the latter gets 18.
            d.precoMinimo += qtde * (promo > Currency() ? promo : Currency::fromVariant(q.value(4)));
        }
    }
    d.temVeiculos =
        m_session.scalar(u"SELECT COUNT(*) FROM t_veiculos WHERE numdoc = ? AND empdoc = ?"_s, {nrven, empresa}).toInt() > 0;
    d.temItensPendentes =
        m_session.scalar(u"SELECT COUNT(*) FROM t_itsreq WHERE nrven = ? AND empven = ?"_s, {nrven, empresa}).toInt() > 0;
    return d;
}

} // namespace vx::sales::consulta
