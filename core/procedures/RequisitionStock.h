#pragma once

// Shared by the procedures' implementations; not part of the interface.

#include "core/procedures/SqlSupport.h"
#include "core/procedures/StockLedger.h"

#include <QHash>

#include <optional>

namespace vx::procedures {

// One stock requisition line of a sale (t_itsrqv).
struct RequisitionLine
{
    qint64 registro = 0;
    qint64 cdemp = 0;
    qint64 nrven = 0;
    qint64 cditem = 0;
    QVariant empitem;
    qint64 empven = 0;
    Currency qtde;
    QString status;
    QString restringe;

    // An effective line: "E" unrestricted, or "A" restricted.
    bool takesStock() const
    {
        return (status == u"A" && restringe == u"S") || (status == u"E" && restringe == u"N");
    }
    qint64 owner() const { return empitem.isValid() && !empitem.isNull() ? empitem.toLongLong() : 1; }
};

// What the stock rule of a line does when it goes from `before` (none for a
// new line) to `after`: the quantity and direction of its movement, or none.
struct StockEffect
{
    Currency qtde;
    QString st;
};
std::optional<StockEffect> stockEffect(const std::optional<RequisitionLine> &before, const RequisitionLine &after);

// What a line's movement takes from its sale: the header's user, date and
// customer, and the greatest note and cost of the sale's items of the product.
struct SaleHeaderFacts
{
    QVariant user, emission, customer, customerCompany;
};
struct SaleItemFacts
{
    QVariant obs, valor;
};

StockMovement requisitionMovement(const RequisitionLine &line, const StockEffect &effect,
                                  const SaleHeaderFacts &header, SaleItemFacts items, const QDateTime &when);

// The headers and item facts of the sales of some lines, read in one batch.
class RequisitionSales
{
public:
    // The sales of the t_itsrqv lines that `linesCondition` selects.
    void addReads(sql::Batch &reads, const QString &linesCondition, const QVariantList &values);
    // Sales given by number and company.
    void addReads(sql::Batch &reads, const QList<QPair<qint64, qint64>> &sales);
    void read(const sql::Batch &reads);

    // NULL facts for a sale that does not exist, as the rule reads them.
    SaleHeaderFacts header(qint64 nrven, qint64 empven) const;
    // The item facts as the sale's rows stood when read; none match a line
    // without owner company.
    SaleItemFacts items(const RequisitionLine &line) const;

private:
    struct ItemKey
    {
        qint64 nrven, empven, cditem, cdemp, empitem;
        friend bool operator==(const ItemKey &, const ItemKey &) = default;
        friend size_t qHash(const ItemKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.nrven, k.empven, k.cditem, k.cdemp, k.empitem);
        }
    };

    QList<int> m_headerReads, m_itemReads;
    QHash<QPair<qint64, qint64>, SaleHeaderFacts> m_headers;
    QHash<ItemKey, SaleItemFacts> m_items;
};

// A change of the status (and restriction) or of the quantity of the lines
// that a condition on t_itsrqv selects, with the stock effect of each line,
// in a batch of reads and a batch of writes that a caller may share with
// other work.
class RequisitionChange
{
public:
    RequisitionChange(const Session &session, QString condition, QVariantList values);
    void setStatus(const QString &status, const std::optional<QString> &restringe);
    void setQuantity(Currency qtde);
    void setRestriction(const QString &restringe) { m_restringe = restringe.left(1); }
    // The sale's user as a statement earlier in the same writes leaves it.
    void setSaleUser(const QVariant &user) { m_saleUser = user; }

    void addReads(sql::Batch &reads);
    // The lines as read; their movements are figured.
    const QList<RequisitionLine> &read(const sql::Batch &reads, const QDateTime &when);
    void addWrites(sql::Batch &writes);
    // The lines the change's own UPDATE reached (0 before it ran).
    qint64 linesUpdated(const sql::Batch &writes) const;
    void written(const sql::Batch &writes);
    // Runs the writes that hold the change's, as StockPosting::runWrites.
    void runWrites(Session &session, sql::Batch &writes, Transaction *commit = nullptr);

private:
    QString m_condition;
    QVariantList m_values;
    std::optional<QString> m_status, m_restringe;
    std::optional<Currency> m_qtde;
    std::optional<QVariant> m_saleUser;
    const Session &m_session;
    int m_linesRead = -1;
    int m_update = -1;
    QList<RequisitionLine> m_lines;
    RequisitionSales m_sales;
    StockPosting m_stock;
};

} // namespace vx::procedures
