/*
 * Turns one order and its lines into a single JSON text. The header row is found by its key and
 * supplies the order number and company that select the lines. Header and lines go through the
 * same object builder, which follows the entity's column definitions and formats each value by its
 * declared type, not by what the database driver returned.
 */
#include "sales/orders/consultation/PedidoJSON.h"

#include "sales/orders/consultation/FiltroDaConsulta.h"

#include "core/db/Session.h"
#include "core/entities/TT_ITSVEN.h"
#include "core/entities/TT_VENDAS.h"
#include "core/orm/TableDef.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::sales::consulta {

namespace {

// A JSON string with every character outside 32-127 (and the quote and
// backslash) escaped, so the payload is ASCII.
QString texto(const QString &t)
{
    QString s = u"\""_s;
    for (QChar c : t) {
        const ushort u = c.unicode();
        if (c == u'"' || c == u'\\') {
            s += u'\\';
            s += c;
        } else if (u < 32 || u > 127) {
            s += u"\\u"_s + QString::number(u, 16).rightJustified(4, u'0');
        } else {
            s += c;
        }
    }
    return s + u'"';
}

QString numeroDecimal(const QString &invariante)
{
    return SemZerosNoFim(invariante, u'.');
}

// A null never reaches the payload as null for the types listed: it becomes an empty text, 0,
// false or the zero date. A new column type needs its own case, or it falls through to the final
// "null".
QString valor(const orm::ColumnDef &c, const QVariant &v)
{
    switch (c.type) {
    case orm::ValueType::String:
        return texto(v.isNull() ? QString() : v.toString());
    case orm::ValueType::Integer:
    case orm::ValueType::SmallInt:
        return QString::number(v.isNull() ? 0 : v.toString().toLongLong());
    case orm::ValueType::Currency:
        return numeroDecimal(Currency::fromVariant(v).toInvariantString());
    case orm::ValueType::Double:
    case orm::ValueType::Real:
        // The shortest form that reads back as the same double, so 0.1 is not written with a long
        // tail of digits.
        return v.isNull() ? u"0"_s : QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case orm::ValueType::Boolean:
        return v.toBool() ? u"true"_s : u"false"_s;
    case orm::ValueType::DateTime:
    case orm::ValueType::Time: {
        QDateTime d = MomentoDoBanco(v);
        if (!d.isValid())
            d = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        return texto(d.toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s));
    }
    }
    return u"null"_s;
}

// The definition drives the loop, not the record: a column the query did not return is still
// written, with the value a null would have, and extra database columns are ignored.
QString objeto(const orm::TableDef &def, const QSqlRecord &r)
{
    QStringList membros;
    for (const orm::ColumnDef &c : def.columns) {
        if (c.isIgnored())
            continue;
        QString chave = c.propertyName();
        if (!chave.isEmpty())
            chave[0] = chave[0].toLower();
        const int i = r.indexOf(c.bareColumnName());
        membros << texto(chave) + u":"_s + valor(c, i >= 0 ? r.value(i) : QVariant());
    }
    return u"{"_s + membros.join(u',') + u"}"_s;
}

} // namespace

QString PedidoJSON(Session &session, qint64 autocod)
{
    QSqlQuery venda = session.exec(u"SELECT * FROM t_vendas WHERE autocod_v = ?"_s, {autocod});
    if (!venda.next())
        throw Error(u"Pedido selecionado nao foi encontrado."_s);
    const QSqlRecord cabecalho = venda.record();
    const QVariant nrven = cabecalho.value(cabecalho.indexOf(u"nrven_v"_s));
    const QVariant empresa = cabecalho.value(cabecalho.indexOf(u"cdemp_v"_s));
    const QString textoDaVenda = objeto(TT_VENDAS::definition(), cabecalho);
    // Releases the header's result before the next query runs; the record, the two keys and the
    // finished text are already copies.
    venda.finish();

    QStringList itens;
    QSqlQuery q = session.exec(u"SELECT * FROM t_itsven WHERE nrven_iv = ? AND empven = ? ORDER BY registro"_s,
                               {nrven, empresa});
    // An order without lines gives an empty "itens" array, not an error.
    while (q.next())
        itens << objeto(TT_ITSVEN::definition(), q.record());
    return u"{\"venda\":"_s + textoDaVenda + u",\"itens\":["_s + itens.join(u',') + u"]}"_s;
}

} // namespace vx::sales::consulta
