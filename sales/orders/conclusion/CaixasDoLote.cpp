/*
 * Reads the undelivered boxes of an item from T_LOTE, narrows them to those still within their
 * validity date, and keeps an order's box list in step with its lines. The link from box to line
 * is a hash keyed by the box's AUTOCOD, filled by tomadas and read by the two removal methods. A
 * box missing from that hash is matched by its item code instead.
 */
#include "sales/orders/conclusion/CaixasDoLote.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::sales::pedidos {

using namespace Qt::StringLiterals;

namespace {

QDate data(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Only the first ten characters are parsed, so a time after the date is ignored; text in
    // another format gives an invalid date.
    return QDate::fromString(v.toString().left(10), u"yyyy-MM-dd"_s);
}

} // namespace

QList<CaixaDoPedido> CaixasDoItem(Session &s, int cditem, const QList<qint64> &jaNoPedido, OrdemDasCaixas ordem)
{
    QString sql = u"SELECT AUTOCOD, CDITEM, LOTE, CAIXA, QTDE, VALIDADE FROM T_LOTE WHERE CDITEM = ? "
                  "AND COALESCE(ENTREGUE, 'N') <> 'S'"_s;
    QVariantList v{cditem};
    // With no boxes to exclude the clause is left out, since an empty NOT IN () is not valid SQL.
    if (!jaNoPedido.isEmpty()) {
        QStringList marcas;
        for (qint64 id : jaNoPedido) {
            marcas << u"?"_s;
            v << id;
        }
        sql += u" AND AUTOCOD NOT IN (%1)"_s.arg(marcas.join(u", "_s));
    }
    // The order is one of a fixed set of columns, never a text from outside.
    switch (ordem) {
    case OrdemDasCaixas::ValidadeEPeso: sql += u" ORDER BY VALIDADE, QTDE, AUTOCOD"_s; break;
    case OrdemDasCaixas::Lote: sql += u" ORDER BY LOTE, AUTOCOD"_s; break;
    case OrdemDasCaixas::Caixa: sql += u" ORDER BY CAIXA, AUTOCOD"_s; break;
    case OrdemDasCaixas::Validade: sql += u" ORDER BY VALIDADE, AUTOCOD"_s; break;
    case OrdemDasCaixas::Peso: sql += u" ORDER BY QTDE, AUTOCOD"_s; break;
    }
    QSqlQuery q = s.exec(sql, v);
    QList<CaixaDoPedido> r;
    while (q.next()) {
        CaixaDoPedido c;
        c.autocod = q.value(0).toLongLong();
        c.cditem = q.value(1).toInt();
        c.Lote = q.value(2).toInt();
        c.Caixa = q.value(3).toInt();
        c.Peso = q.value(4).isNull() ? Currency() : Currency::fromVariant(q.value(4));
        c.Validade = data(q.value(5));
        r << c;
    }
    return r;
}

// A box expiring today still counts as valid, while one without a date is dropped.
QList<CaixaDoPedido> CaixasValidas(const QList<CaixaDoPedido> &caixas, const QDate &hoje)
{
    QList<CaixaDoPedido> r;
    for (const CaixaDoPedido &c : caixas)
        if (c.Validade.isValid() && c.Validade >= hoje)
            r << c;
    return r;
}

void LinhasDasCaixas::tomadas(const QList<CaixaDoPedido> &caixas, int item)
{
    for (const CaixaDoPedido &c : caixas)
        m_linha.insert(c.autocod, item);
}

qsizetype LinhasDasCaixas::removerDaLinha(QList<CaixaDoPedido> &caixas, int item, int cditem)
{
    const qsizetype saiu = caixas.removeIf([&](const CaixaDoPedido &c) {
        const auto linha = m_linha.constFind(c.autocod);
        return linha == m_linha.cend() ? c.cditem == cditem : *linha == item;
    });
    for (auto i = m_linha.begin(); i != m_linha.end();) {
        if (i.value() == item) {
            i = m_linha.erase(i);
            continue;
        }
        if (i.value() > item)
            --i.value();
        ++i;
    }
    return saiu;
}

qsizetype LinhasDasCaixas::podar(QList<CaixaDoPedido> &caixas, int ultima, const QSet<int> &itens)
{
    const qsizetype saiu = caixas.removeIf([&](const CaixaDoPedido &c) {
        const auto linha = m_linha.constFind(c.autocod);
        return linha == m_linha.cend() ? !itens.contains(c.cditem) : *linha > ultima;
    });
    m_linha.removeIf([ultima](const QHash<qint64, int>::iterator &i) { return i.value() > ultima; });
    return saiu;
}

} // namespace vx::sales::pedidos
