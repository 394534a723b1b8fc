/*
 * Builds one product query from whichever filters are filled in and turns its rows into ItemMGV
 * records. Blank filters add no condition, so with all of them blank every product is returned.
 */
#include "devices/scale/ConsultaItensMGV.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

// Refuses text that is not a whole number, naming the field in the error, before any query runs.
qint64 inteiro(const QString &texto, const QString &campo)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(u"%1 inválido: %2"_s.arg(campo, texto.trimmed()));
    return v;
}

} // namespace

QList<ItemMGV> ConsultarItensMGV(Session &s, const FiltroItensMGV &f)
{
    QString sql = u"SELECT CDITEM, DEITEM, PRECO, CDGRUIT, UNDVEN FROM T_ITENS WHERE 1 = 1"_s;
    // Values are bound by position: each condition added must append its value in the same step.
    QVariantList valores;
    if (!f.Grupo.trimmed().isEmpty()) {
        sql += u" AND CDGRUIT = ?"_s;
        valores << inteiro(f.Grupo.left(3), u"Grupo"_s);
    }
    if (!f.Codigo.trimmed().isEmpty()) {
        sql += u" AND CDITEM = ?"_s;
        valores << inteiro(f.Codigo, u"Código"_s);
    }
    if (!f.Descricao.trimmed().isEmpty()) {
        sql += u" AND DEITEM LIKE ? ESCAPE '\\'"_s;
        const QString texto = EscaparLike(f.Descricao.trimmed());
        // The blank is looked for in the untrimmed text: "leite" searches "leite%", while " leite"
        // searches "%leite%".
        valores << (f.Descricao.startsWith(u' ') ? u"%"_s + texto + u'%' : texto + u'%');
    }
    if (!f.UND.trimmed().isEmpty()) {
        sql += u" AND UNDVEN = ?"_s;
        valores << f.UND.trimmed();
    }
    sql += u" ORDER BY DEITEM"_s;
    QSqlQuery q = s.exec(sql, valores);
    QList<ItemMGV> itens;
    while (q.next()) {
        ItemMGV i;
        i.Codigo = q.value(0).toLongLong();
        i.Descricao = q.value(1).toString();
        i.Preco = Currency::fromVariant(q.value(2));
        i.Grupo = q.value(3).toInt();
        i.UND = q.value(4).toString().left(3);
        // No column is read for this field, so every item carries the same text.
        i.Validade = u"000"_s;
        itens.append(i);
    }
    return itens;
}

} // namespace vx::devices
