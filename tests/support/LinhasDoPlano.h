#pragma once

#include "core/db/Session.h"
#include "core/util/Currency.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace vx::test {

// The plan lines the engine gives a statement with "?" marks: SQLite's
// EXPLAIN QUERY PLAN details with the values bound; PostgreSQL's EXPLAIN
// with the values written in as literals, so the plan is the one those
// values get.
inline QStringList LinhasDoPlano(Session &s, const QString &sql, const QVariantList &valores)
{
    QStringList linhas;
    if (s.dialect().isSQLite()) {
        QSqlQuery q = s.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, valores);
        while (q.next())
            linhas << q.value(3).toString();
        return linhas;
    }
    QString comValores;
    qsizetype n = 0;
    for (const QChar ch : sql) {
        if (ch != u'?' || n >= valores.size()) {
            comValores += ch;
            continue;
        }
        const QVariant v = valores.at(n++);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            comValores += v.toString();
            break;
        default: {
            QString texto = v.typeId() == qMetaTypeId<Currency>() ? v.value<Currency>().toInvariantString()
                                                                   : v.toString();
            texto.replace(u'\'', QStringLiteral("''"));
            comValores += u'\'' + texto + u'\'';
        }
        }
    }
    QSqlQuery q = s.exec(QStringLiteral("EXPLAIN ") + comValores);
    while (q.next())
        linhas << q.value(0).toString();
    return linhas;
}

} // namespace vx::test
