#pragma once

#include "core/db/PgConnection.h"

#include <QSqlDriver>
#include <QSqlError>

#include <memory>

namespace vx {

// Qt's SQL interface over vx::pg::Connection, so that every QSqlQuery,
// QSqlQueryModel and QSqlDatabase of the program reaches PostgreSQL in one
// round trip per statement (Qt's own driver takes three: PREPARE, EXECUTE,
// DEALLOCATE) with the values bound, never written into the text.
class PgDriver : public QSqlDriver
{
public:
    explicit PgDriver(QObject *parent = nullptr);
    ~PgDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &options) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &table) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QVariant handle() const override;

    pg::Connection &connection() const { return *m_connection; }
    // The failure as Qt reports it: the server's text, its SQLSTATE as the
    // native code (08006 for a lost connection).
    static QSqlError errorOf(const pg::Failure &failure, QSqlError::ErrorType type);

private:
    bool control(const char *command);
    std::unique_ptr<pg::Connection> m_connection;
};

} // namespace vx
