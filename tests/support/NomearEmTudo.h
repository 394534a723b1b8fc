#pragma once

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/migration/EsquemaBase.h"
#include "core/orm/Unificacao.h"
#include "core/procedures/SqlSupport.h"
#include "tests/support/DbFixture.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace vx::test {

// A value for a column a row must fill (a key of its own, NOT NULL without
// a default): different for each `n`.
inline QVariant ValorDeEnchimento(const orm::ColumnDef &c, int n)
{
    switch (c.type) {
    case orm::ValueType::String:
        return QStringLiteral("U%1").arg(n);
    case orm::ValueType::DateTime:
        return procedures::sql::bind(QVariant(QDateTime(QDate(2024, 3, 1), QTime(8, 0))));
    case orm::ValueType::Time:
        return QStringLiteral("08:00:00");
    case orm::ValueType::Boolean:
        return false;
    default:
        return 9000 + n;
    }
}

// One row in every table with a column whose reference mark names the key
// `tabela`.`coluna`, every such column holding `valor` (as text in a text
// column); the configuration's one row is updated instead when it exists.
// Returns the marked columns.
inline QList<orm::ColumnRef> NomearEmTudo(Session &s, const char *tabela, const char *coluna, int valor)
{
    const QList<orm::ColumnRef> marcadas =
        ReferenciasA(s.dialect(), QString::fromLatin1(tabela), QString::fromLatin1(coluna));
    QStringList tabelas;
    for (const orm::ColumnRef &c : marcadas)
        if (!tabelas.contains(c.table, Qt::CaseInsensitive))
            tabelas << c.table;
    int n = 0;
    for (const QString &t : tabelas) {
        const orm::TableDef &def = EsquemaBase::Tabela(t)->definicao(s.dialect());
        // Rows written with keys of their own come first.
        if (const orm::ColumnDef *k = def.autoIncColumn())
            AlinharIdentidade(s, t, k->bareColumnName());
        QStringList nomes;
        QVariantList valores;
        for (const orm::ColumnDef &c : def.columns) {
            if (orm::listsColumn(marcadas, {t, c.bareColumnName()})) {
                nomes << c.columnName();
                valores << (c.type == orm::ValueType::String ? QVariant(QString::number(valor)) : QVariant(valor));
            } else if ((c.isKey() && !c.isAutoInc()) || (c.has(orm::ColumnFlag::NotNull) && !c.defaultSql)) {
                nomes << c.columnName();
                valores << ValorDeEnchimento(c, ++n);
            }
        }
        if (t.compare(QStringLiteral("T_CONFIG"), Qt::CaseInsensitive) == 0
            && s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_CONFIG")).toInt() > 0) {
            QStringList sets;
            for (const QString &nome : nomes)
                sets << nome + QStringLiteral(" = ?");
            s.command(QStringLiteral("UPDATE T_CONFIG SET %1").arg(sets.join(QStringLiteral(", "))), valores);
        } else {
            const QStringList marcas(nomes.size(), QStringLiteral("?"));
            s.command(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(t, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                      valores);
        }
    }
    return marcadas;
}

} // namespace vx::test
