#pragma once

#include "core/orm/Record.h"

#include <QVariantMap>

#include <memory>
#include <vector>

namespace vx {
class Session;
}

namespace vx::orm {

// The query adapter: the connection a DAO runs its statements on (the main
// data module's or the entity layer's own).
class TSimpleQuery
{
public:
    explicit TSimpleQuery(Session &session) : m_session(session) {}
    static std::shared_ptr<TSimpleQuery> New(Session &session) { return std::make_shared<TSimpleQuery>(session); }
    Session &session() const { return m_session; }

private:
    Session &m_session;
};

// The clause texts of a DAO's next find. Texts are program-written SQL
// fragments without their keyword ("nome asc", " Ativo = 'S' "); every value
// goes in as a named parameter (":nome") through param(). A text that holds a
// statement separator or a comment outside quotes is refused, so a fragment
// can never carry a second statement.
class Clauses
{
public:
    void addFields(const QString &text) { append(m_fields, text); }
    void addJoin(const QString &text) { append(m_join, text); }
    void addWhere(const QString &text) { append(m_where, text); }
    void addGroupBy(const QString &text) { append(m_groupBy, text); }
    void addOrderBy(const QString &text) { append(m_orderBy, text); }
    void param(const QString &name, const QVariant &value);
    void clear();

    const QString &fields() const { return m_fields; }
    const QString &join() const { return m_join; }
    const QString &where() const { return m_where; }
    const QString &groupBy() const { return m_groupBy; }
    const QString &orderBy() const { return m_orderBy; }
    const QVariantMap &params() const { return m_params; }

private:
    static void append(QString &clause, const QString &text);
    QString m_fields, m_join, m_where, m_groupBy, m_orderBy;
    QVariantMap m_params;
};

// The untyped work of the generic DAO over one definition. Statements name
// tables and columns from the definition only; values are bound parameters.
class DaoCore
{
public:
    DaoCore(std::shared_ptr<TSimpleQuery> query, const TableDef &def);
    virtual ~DaoCore();

    const TableDef &tableDef() const { return *m_def; }
    Session &session() const { return m_query->session(); }
    Clauses &clauses() { return m_clauses; }

    // Fills `into` with the row whose key columns all equal `key`; leaves it
    // at its initial values when no row matches. Returns whether one did.
    bool findByKey(const QVariant &key, Record &into);
    // The same with one value per key column, in declaration order.
    bool findByKeys(const QVariantList &keys, Record &into);
    // Runs the select built from the clauses; `next` hands out a new record per
    // row. The clauses are cleared afterwards, whatever happens.
    void findWithClauses(const std::function<Record &()> &next);
    // The select the clauses build now (for logs and tests).
    QString selectSql() const;

    // One row with every written column; the value the database assigns to
    // the auto-increment column is read back into the record (RETURNING).
    void insert(Record &record);
    // The row whose key columns equal the record's key values receives every
    // written column. Returns the number of rows changed.
    int update(Record &record);
    int remove(const Record &record);

    // A record value as it is bound for its column: texts as texts (the empty
    // text, not NULL), no date as NULL, amounts at their scale, passwords as
    // salted hashes and secrets encrypted.
    static QVariant toParameter(const ColumnDef &column, const QVariant &value);
    // The same for a value written into the column: refused, naming the
    // column, when the column cannot hold it (RecusarValorQueNaoCabe).
    static QVariant toWrittenParameter(const ColumnDef &column, QStringView table, const QVariant &value);
    // A column value read from the database, for the record.
    static QVariant fromColumn(const ColumnDef &column, const QVariant &value);

private:
    void requireKey(const char *operation) const;
    QString keyCondition(QVariantList &values, const Record *record, const QVariantList *keys) const;
    void fillFrom(class QSqlQuery &query, Record &into) const;
    void runComputedReads(Record &record);

    std::shared_ptr<TSimpleQuery> m_query;
    const TableDef *m_def;
    Clauses m_clauses;
};

template<typename T>
class TSimpleDAO;

// The clause builder of a DAO: each call appends its text to its clause and
// returns the builder; End() returns the DAO.
template<typename T>
class TSimpleDAOSQLAttribute
{
public:
    explicit TSimpleDAOSQLAttribute(TSimpleDAO<T> &dao) : m_dao(dao) {}
    TSimpleDAOSQLAttribute &Fields(const QString &text) { return m_dao.clauses().addFields(text), *this; }
    TSimpleDAOSQLAttribute &Join(const QString &text) { return m_dao.clauses().addJoin(text), *this; }
    TSimpleDAOSQLAttribute &Where(const QString &text) { return m_dao.clauses().addWhere(text), *this; }
    TSimpleDAOSQLAttribute &GroupBy(const QString &text) { return m_dao.clauses().addGroupBy(text), *this; }
    TSimpleDAOSQLAttribute &OrderBy(const QString &text) { return m_dao.clauses().addOrderBy(text), *this; }
    TSimpleDAOSQLAttribute &Param(const QString &name, const QVariant &value)
    {
        return m_dao.clauses().param(name, value), *this;
    }
    TSimpleDAO<T> &End() { return m_dao; }

private:
    TSimpleDAO<T> &m_dao;
};

template<typename T>
using TEntityList = std::vector<std::unique_ptr<T>>;

// The generic DAO over one entity class.
template<typename T>
class TSimpleDAO : public DaoCore
{
public:
    explicit TSimpleDAO(std::shared_ptr<TSimpleQuery> query) : DaoCore(std::move(query), T::definition()) {}
    static std::shared_ptr<TSimpleDAO> New(std::shared_ptr<TSimpleQuery> query)
    {
        return std::make_shared<TSimpleDAO>(std::move(query));
    }

    // A new entity of the row whose key equals `key` (every key column is
    // compared with it); with no such row, a new entity at its initial values.
    std::unique_ptr<T> Find(int key)
    {
        auto e = std::make_unique<T>();
        findByKey(key, *e);
        return e;
    }
    std::unique_ptr<T> FindByKeys(const QVariantList &keys)
    {
        auto e = std::make_unique<T>();
        findByKeys(keys, *e);
        return e;
    }
    // Empties `list`, then adds one entity per row of the select the clauses build.
    TSimpleDAO &Find(TEntityList<T> &list)
    {
        list.clear();
        findWithClauses([&list]() -> Record & { return *list.emplace_back(std::make_unique<T>()); });
        return *this;
    }
    // The same into the DAO's own list, for grids (List()).
    TSimpleDAO &Find() { return Find(m_list); }
    const TEntityList<T> &List() const { return m_list; }

    TSimpleDAOSQLAttribute<T> SQL() { return TSimpleDAOSQLAttribute<T>(*this); }

    TSimpleDAO &Insert(T &entity) { return insert(entity), *this; }
    TSimpleDAO &Update(T &entity) { return update(entity), *this; }
    TSimpleDAO &Delete(const T &entity) { return remove(entity), *this; }

private:
    TEntityList<T> m_list;
};

} // namespace vx::orm
