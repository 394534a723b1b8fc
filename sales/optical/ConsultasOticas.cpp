/*
 * Answers questions about customers and items with SELECT statements on the caller's Session and
 * copies the rows into plain structs. User values travel as bound parameters, so the text of a
 * condition and the value pushed for it have to stay in the same order. The item-by-order search
 * runs one FROM and WHERE text twice, grouped by order and then by seller, so both lists describe
 * the same rows. Nothing is kept between calls.
 */
#include "sales/optical/ConsultasOticas.h"

#include "sales/optical/ValoresDoBanco.h"

#include "core/db/Dialect.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {


QString padrao(const QString &campo)
{
    return LikeComecandoOuContendo(campo);
}

} // namespace

QList<ClienteEncontrado> PesquisarClientes(Session &s, const FiltroDeClientes &filtro)
{
    FiltroDeClientes f = filtro;
    // A tax number clears the name and trade name in the local copy, so the caller's filter is
    // untouched; the city still narrows the result.
    if (!f.cpf.trimmed().isEmpty())
        f.nome = f.fantasia = QString();
    const Dialect &d = s.dialect();
    QString sql = u"SELECT CDCLI, DECLI, FANTCLI, CNPJ_CPFCLI, INSC_RGCLI, CIDCLI, ESTCLI, FONECLI, FONE2, FONE3, ENDCLI, "
                  "NUMCLI, BAICLI FROM T_CLI WHERE ATIVOCLI = 'S'"_s;
    QVariantList v;
    if (!f.nome.trimmed().isEmpty()) {
        // The ESCAPE clause makes a backslash in the bound pattern quote the next character, so it
        // has to go with whatever pattern is bound here.
        sql += u" AND "_s + d.ciLike(u"DECLI"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << padrao(f.nome);
    }
    if (!f.fantasia.trimmed().isEmpty()) {
        sql += u" AND "_s + d.ciLike(u"FANTCLI"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << padrao(f.fantasia);
    }
    if (!f.cpf.trimmed().isEmpty()) {
        sql += u" AND CNPJ_CPFCLI = ?"_s;
        v << f.cpf;
    }
    if (!f.cidade.trimmed().isEmpty()) {
        sql += u" AND "_s + d.ciLike(u"CIDCLI"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        // Escaping comes before the final percent sign, which must stay a wildcard: Belo becomes
        // Belo% and matches the start of the city name.
        v << EscaparLike(f.cidade) + u"%"_s;
    }
    QSqlQuery q = s.exec(sql + u" ORDER BY DECLI, CDCLI"_s, v);
    QList<ClienteEncontrado> out;
    while (q.next()) {
        ClienteEncontrado c;
        c.cdcli = q.value(0).toLongLong();
        // The pointer list follows the SELECT list from column 1 (DECLI) to column 12 (BAICLI);
        // adding or moving a column means changing both.
        int k = 1;
        for (QString *t : {&c.decli, &c.fantcli, &c.cnpj, &c.insc, &c.cidcli, &c.estcli, &c.fonecli, &c.fone2, &c.fone3,
                           &c.endcli, &c.numcli, &c.baicli})
            *t = q.value(k++).toString();
        out << c;
    }
    return out;
}

QList<Reserva> ReservasDoItem(Session &s, qint64 cditem)
{
    // COALESCE keeps orders whose type is NULL, since a plain comparison with NULL would drop
    // them. Two open orders of 2 and 3 by one customer come back as one row of 5.
    QSqlQuery q = s.exec(u"SELECT C.CDCLI, C.DECLI, C.CIDCLI, C.DDDCLI, C.FONECLI, SUM(L.QTDESOL_IV) "
                         "FROM T_ITSVEN L JOIN T_VENDAS V ON V.NRVEN_V = L.NRVEN_IV AND V.CDEMP_V = L.EMPVEN "
                         "JOIN T_CLI C ON C.CDCLI = V.CDCLI_V "
                         "WHERE L.CDITEM_IV = ? AND V.STATUS_V = 'A' AND COALESCE(V.TPVEN_V, '') <> 'ORC' "
                         "GROUP BY C.CDCLI, C.DECLI, C.CIDCLI, C.DDDCLI, C.FONECLI ORDER BY C.DECLI, C.CDCLI"_s,
                         {cditem});
    QList<Reserva> out;
    while (q.next())
        out << Reserva{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), DinheiroDoBanco(q.value(5))};
    return out;
}

Currency TotalReservado(const QList<Reserva> &r)
{
    Currency t;
    for (const Reserva &x : r)
        t += x.qtde;
    return t;
}

ItensEntrePedidos ItensEntreOsPedidos(Session &s, qint64 cditem, const QString &status, const QDate &inicio,
                                      const QDate &fim)
{
    // The status and seller tests in WHERE discard lines without an order or seller despite the
    // LEFT JOINs; a missing item or customer record still leaves the line in.
    QString onde = u" FROM T_ITSVEN L LEFT JOIN T_ITENS I ON I.CDITEM = L.CDITEM_IV AND I.CDEMP = L.EMPITEM "
                   "LEFT JOIN T_VENDAS V ON V.NRVEN_V = L.NRVEN_IV AND V.CDEMP_V = L.EMPVEN "
                   "LEFT JOIN T_CLI C ON C.CDCLI = V.CDCLI_V LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V "
                   "WHERE L.CDITEM_IV = ? AND L.STATUS_IV = ? AND V.STATUS_V = ? AND VE.ATIVOSN = 'S'"_s;
    QVariantList v{cditem, status, status};
    // The start date bounds the line's own date and the end date the order's;
    // either period takes the other date as its other bound when it is given.
    const QDateTime de = inicio.startOfDay(), ate(fim, QTime(23, 59, 59));
    // With both dates given, the line's date and the order's date each get both bounds, four
    // conditions in total. With just a start, the line's date alone is tested; with just an end,
    // the order's date alone.
    for (const auto &[dado, coluna] : {std::pair{inicio.isValid(), u"L.EMISVEN_IV"_s},
                                       std::pair{fim.isValid(), u"V.EMISVEN_V"_s}}) {
        if (!dado)
            continue;
        if (inicio.isValid()) {
            onde += u" AND "_s + coluna + u" >= ?"_s;
            v << de;
        }
        if (fim.isValid()) {
            onde += u" AND "_s + coluna + u" <= ?"_s;
            v << ate;
        }
    }
    ItensEntrePedidos r;
    QSqlQuery q = s.exec(u"SELECT L.NRVEN_IV, V.CDCLI_V, C.DECLI, V.EMISVEN_V, I.SLDATUAL, SUM(L.QTDESOL_IV)"_s + onde
                             + u" GROUP BY L.NRVEN_IV, V.CDCLI_V, C.DECLI, V.EMISVEN_V, I.SLDATUAL"
                               " ORDER BY V.EMISVEN_V, L.NRVEN_IV"_s,
                         v);
    while (q.next()) {
        // The struct's order differs from the query's: the date is column 3 and the name column 2,
        // the quantity 5 and the stock 4.
        ItemNoPedido p{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(3).toDateTime(), q.value(2).toString(),
                       DinheiroDoBanco(q.value(5)), DinheiroDoBanco(q.value(4))};
        r.total += p.qtde;
        r.pedidos << p;
    }
    q.finish();
    QSqlQuery w = s.exec(u"SELECT V.CDVEN_V, VE.DEVEN, SUM(L.QTDESOL_IV)"_s + onde
                             + u" GROUP BY V.CDVEN_V, VE.DEVEN ORDER BY SUM(L.QTDESOL_IV) DESC, V.CDVEN_V"_s,
                         v);
    while (w.next())
        r.vendedores << ItemDoVendedor{w.value(0).toLongLong(), w.value(1).toString(), DinheiroDoBanco(w.value(2))};
    return r;
}

QString DicaDoItem(Session &s, qint64 cditem)
{
    // One row is read, so when an item has rows for several companies the sort decides that the
    // lowest company code is shown.
    QSqlQuery q = s.exec(u"SELECT cditem, deitem, preco, vlrpara_v, precomin, vlrminpa_v, sldatual FROM t_itens "
                         "WHERE cditem = ? ORDER BY cdemp"_s,
                         {cditem});
    if (!q.next())
        return {};
    const auto v = [&](int i) { return DinheiroDoBanco(q.value(i)).toString(2); };
    return QStringList{u"Código......: "_s + q.value(0).toString(),
                       u"Descricao...: "_s + q.value(1).toString().trimmed(),
                       QString(),
                       u"Vlr. Venda 1:    "_s + v(2),
                       u"Vlr. Venda 2:    "_s + v(3),
                       QString(),
                       u"Vlr. Min 1..:    "_s + v(4),
                       u"Vlr. Min 2..:    "_s + v(5),
                       QString(),
                       u"Saldo Est...:    "_s + v(6)}
        .join(u'\n');
}

} // namespace vx::sales::otica
