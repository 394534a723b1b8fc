#include "core/procedures/ProductMerge.h"

#include "core/db/Session.h"
#include "core/orm/TableDef.h"
#include "core/procedures/SqlSupport.h"

namespace vx::procedures {

namespace {

constexpr ParamDecl UnificaItens[] = {pInt("oldcditem"), pInt("newcditem")};

const QString Products = QStringLiteral("T_ITENS");

// The balance row of the other product with the same company and owner
// company as the T_SALDOIT row being changed.
QString sameBalanceOf()
{
    return QStringLiteral("FROM T_SALDOIT o WHERE o.CDITEM = ? AND o.CDEMP = T_SALDOIT.CDEMP AND "
                          "o.EMPITEM = T_SALDOIT.EMPITEM");
}

} // namespace

QList<ProductCodeColumn> productCodeColumns(const QList<const orm::TableDef *> &tables)
{
    return orm::referencesTo(tables, Products, u"CDITEM");
}

void stp_unificaitens(Session &s, const Parameters &in, const QList<const orm::TableDef *> &tables, const Clock &clock)
{
    RequireTransaction(s, "stp_unificaitens");
    const Arguments a("stp_unificaitens", UnificaItens, in);
    const qint64 oldItem = a.toInt("oldcditem");
    const qint64 newItem = a.toInt("newcditem");
    if (oldItem <= 0 || newItem <= 0)
        throw Error(QStringLiteral("Informe o código do produto de origem e o do produto de destino da unificação."));
    if (oldItem == newItem)
        throw Error(QStringLiteral("O produto de origem e o de destino da unificação são o mesmo (%1): nada foi "
                                   "alterado.")
                        .arg(oldItem));
    const QList<ProductCodeColumn> columns = productCodeColumns(tables);

    Transaction unit(s);
    // The product rows are the lock of their stock: taken in code order, as
    // the stock postings take them.
    sql::Batch reads;
    const int locked = reads.add(
        QStringLiteral("SELECT CDITEM FROM T_ITENS WHERE CDITEM IN (?, ?) ORDER BY CDITEM") + sql::forUpdate(s),
        {oldItem, newItem});
    reads.run(s);
    QList<qint64> found;
    for (const QVariantList &r : reads.rows(locked))
        found << r.value(0).toLongLong();
    for (const qint64 item : {oldItem, newItem})
        if (!found.contains(item))
            throw Error(QStringLiteral("O produto %1 não está cadastrado: a unificação não foi feita.").arg(item));

    const QVariant now = sql::bind(QVariant(clock.now()));
    sql::Batch writes;
    // Balances of both products in the same company and owner company: the
    // old one's quantity goes into the new one's row, which the key keeps
    // unique, and the old row goes.
    writes.add(QStringLiteral("UPDATE T_SALDOIT SET SALDO = ROUND(COALESCE(SALDO, 0) + (SELECT COALESCE(SUM(o.SALDO), 0) "
                              "%1), 4) WHERE CDITEM = ? AND EXISTS (SELECT 1 %1)")
                   .arg(sameBalanceOf()),
               {oldItem, newItem, oldItem});
    writes.add(QStringLiteral("DELETE FROM T_SALDOIT WHERE CDITEM = ? AND EXISTS (SELECT 1 %1)").arg(sameBalanceOf()),
               {oldItem, newItem});
    writes.add(QStringLiteral("UPDATE T_ITENS SET UPDATEDAT = ?, SLDATUAL = ROUND(COALESCE(SLDATUAL, 0) + "
                              "COALESCE((SELECT o.SLDATUAL FROM T_ITENS o WHERE o.CDITEM = ?), 0), 4) WHERE CDITEM = ?"),
               {now, oldItem, newItem});
    // Every other reference, and the balances the new product did not have.
    for (const ProductCodeColumn &c : columns) {
        if (c.table.compare(Products, Qt::CaseInsensitive) == 0)
            continue;
        // Names from the table definitions, never from input.
        writes.add(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(c.table, c.column), {newItem, oldItem});
    }
    writes.add(QStringLiteral("DELETE FROM T_ITENS WHERE CDITEM = ?"), {oldItem});
    writes.commit(unit);
}

} // namespace vx::procedures
