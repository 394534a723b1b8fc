/*
 * Turns a procedure's declared arguments into named columns for an INSERT, and builds UPDATE
 * statements with every value bound rather than written into the text.
 */
#include "core/procedures/ProcedureSupport.h"

#include "core/db/Session.h"

#include <cstring>

namespace vx::procedures {

sql::Columns argumentColumns(const Arguments &args, std::initializer_list<const char *> skip)
{
    sql::Columns cols;
    const std::span<const ParamDecl> signature = args.signature();
    for (std::size_t i = 0; i < signature.size(); ++i) {
        bool skipped = false;
        // Names match without regard to ASCII case, so a skip of "CDEMP" also drops a parameter
        // declared as "cdemp".
        for (const char *s : skip)
            skipped = skipped || qstricmp(s, signature[i].name) == 0;
        if (!skipped)
            cols << qMakePair(QString::fromLatin1(signature[i].name), args.at(qsizetype(i)));
    }
    return cols;
}

QVariant insertArguments(Session &session, const QString &table, const Arguments &args,
                         std::initializer_list<const char *> skip, const QString &returning)
{
    return sql::insert(session, table, argumentColumns(args, skip), returning);
}

int update(Session &session, const QString &table, const sql::Columns &columns, const QString &condition,
           const QVariantList &conditionValues)
{
    QStringList sets;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        sets << name + QStringLiteral(" = ?");
        // The value is fitted to this table's column before it is bound.
        values << sql::bind(sql::fit(table, name, value));
    }
    // The marks are positional: the condition stands after the SET list, so its values must follow
    // the columns' values.
    values << conditionValues;
    return session.command(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), condition), values);
}

} // namespace vx::procedures
