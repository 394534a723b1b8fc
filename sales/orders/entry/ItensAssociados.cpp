/*
 * Reads from the database the products suggested along with a sold one, then keeps the user's
 * marks and a running total over that list in memory. SelecaoDeAssociados takes the rows the query
 * returns, and the marked ones come out as fixed-width text lines. The list must arrive unmarked,
 * as the query leaves it, because the running total starts at zero and changes only with a mark or
 * a quantity.
 */
#include "sales/orders/entry/ItensAssociados.h"

#include "core/db/Session.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

QList<ItemAssociado> ItensAssociados(Session &s, int cdemp, int cditem, int empitem, ListaDeAssociados lista)
{
    const bool peloCusto = lista == ListaDeAssociados::PeloCusto;
    // The placeholders are filled in textual order, so the logged company comes first, for the
    // balance subquery, before the sold product's code and company. A product without stock rows
    // gets balance 0 instead of null, and one missing from t_itens drops out through the join.
    QString sql = u"SELECT a.cditem, a.empitem, a.cditagr, a.empitagr, i.deitem, %1, i.qtembitem, "
                  "(SELECT COALESCE(SUM(l.saldo), 0) FROM t_saldoit l WHERE l.cditem = a.cditagr "
                  "AND l.empitem = a.empitagr AND l.cdemp = ?), "
                  "(SELECT COALESCE(SUM(g.saldo), 0) FROM t_saldoit g WHERE g.cditem = a.cditagr "
                  "AND g.empitem = a.empitagr) "
                  "FROM t_itagreg a JOIN t_itens i ON i.cditem = a.cditagr AND i.cdemp = a.empitagr "
                  "WHERE a.cditem = ? AND a.empitem = ?"_s.arg(peloCusto ? u"i.custo"_s : u"i.preco"_s);
    // The condition sums the stock of all companies, so a product at 0 in the logged company still
    // appears when another one holds some.
    if (peloCusto)
        sql += u" AND (SELECT COALESCE(SUM(g.saldo), 0) FROM t_saldoit g WHERE g.cditem = a.cditagr "
               "AND g.empitem = a.empitagr) > 0"_s;
    sql += u" ORDER BY a.empitem, a.autocod"_s;
    QSqlQuery q = s.exec(sql, {cdemp, cditem, empitem});
    QList<ItemAssociado> out;
    while (q.next()) {
        ItemAssociado a;
        a.cditem = q.value(0).toInt();
        a.empitem = q.value(1).toInt();
        a.cditagr = q.value(2).toInt();
        a.empitagr = q.value(3).toInt();
        a.deitem = q.value(4).toString().trimmed();
        a.preco = DecimalDoBanco(q.value(5));
        a.qtemb = DecimalDoBanco(q.value(6));
        a.saldo = DecimalDoBanco(q.value(7));
        a.sldatual = DecimalDoBanco(q.value(8));
        // The list after a typed row suggests one of each; a suggested
        // product's own list suggests what all the companies hold.
        a.qtde = peloCusto ? Decimal::fromInt(1) : a.sldatual;
        out << a;
    }
    return out;
}

QString LinhaDoItemAssociado(const ItemAssociado &i)
{
    // "0000,0000": four places on each side of the comma; a negative
    // quantity (a balance below 0) keeps its sign before them.
    const Currency q = ParaMoeda(i.qtde);
    // The sign is taken off first because integer division would lose it for values between -1 and
    // 0. For -2.5 the raw value is -25000, which gives 2 and 5000, hence "-0002,5000".
    const qint64 bruto = q.raw() < 0 ? -q.raw() : q.raw();
    const QString quantidade = u"%1%2,%3"_s.arg(q.raw() < 0 ? u"-"_s : QString())
                                   .arg(bruto / Currency::Scale, 4, 10, QLatin1Char('0'))
                                   .arg(bruto % Currency::Scale, 4, 10, QLatin1Char('0'));
    // The widths are minimums: a longer code widens the line instead of being cut.
    return u"%1 %2 %3"_s.arg(i.cditagr, 8, 10, QLatin1Char('0')).arg(i.empitagr, 3, 10, QLatin1Char('0')).arg(quantidade);
}

void SelecaoDeAssociados::alternar(int linha)
{
    if (linha < 0 || linha >= m_itens.size())
        return;
    ItemAssociado &i = m_itens[linha];
    i.marcado = !i.marcado;
    if (i.marcado)
        m_total = m_total + i.total();
    else
        m_total = m_total - i.total();
}

void SelecaoDeAssociados::definirQuantidade(int linha, Decimal qtde)
{
    if (linha < 0 || linha >= m_itens.size())
        return;
    // The old share must leave the total before the quantity changes, since total() multiplies by
    // the current one. At price 10, going from 1 to 3 takes off 10 and adds 30.
    ItemAssociado &i = m_itens[linha];
    // A marked row's share of the total follows its new quantity.
    if (i.marcado)
        m_total = m_total - i.total();
    i.qtde = qtde;
    if (i.marcado)
        m_total = m_total + i.total();
}

QStringList SelecaoDeAssociados::linhasMarcadas() const
{
    QStringList linhas;
    for (const ItemAssociado &i : m_itens)
        if (i.marcado)
            linhas << LinhaDoItemAssociado(i);
    return linhas;
}

} // namespace vx::sales::pedidos
