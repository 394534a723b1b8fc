#pragma once

#include "core/db/Session.h"
#include "core/util/QtForward.h"

#include <QSqlQuery>
#include <QStringList>

#include <memory>

namespace vx {

class iConexao
{
public:
    virtual ~iConexao() = default;
    // Opens the connection when it is closed and returns it.
    virtual Session &Connect() = 0;
};

// The connection to the application database, configured lazily from the
// process-wide connection settings on the first Connect.
class TConexao : public iConexao
{
public:
    TConexao();
    ~TConexao() override;
    static std::shared_ptr<iConexao> New();

    // The connection, open or not.
    Session &GetConn();
    // A new query on GetConn; the caller owns it.
    QSqlQuery CriarQuery();
    Session &Connect() override;

protected:
    virtual void ConfigurarConexao();
    // Procedure name and first words of the failure block in the daily log.
    virtual QString NomeDoProcedimento() const { return QStringLiteral("TConexao.Connect"); }
    virtual QString DetalheDaFalha() const;

    std::unique_ptr<Session> FConn;
};

// The connection to the maker's central database "acessos". Its address is a
// setting (VENDRIX_CENTRAL_SERVER, "host,port"); with none configured the
// program never tries to reach it.
class TConectaServidor : public TConexao
{
public:
    static std::shared_ptr<iConexao> New();
    static QString EnderecoDoServidorCentral();

protected:
    void ConfigurarConexao() override;
    QString NomeDoProcedimento() const override { return QStringLiteral("TConectaServidor.Connect"); }
    QString DetalheDaFalha() const override;
};

class iControllerUsistemaInterfaces
{
public:
    virtual ~iControllerUsistemaInterfaces() = default;
};

// Process-wide holder of the entity layer's connection. Created on first use;
// it never connects by itself. Released only by Terminar.
class TSistemaControl : public iConexao, public iControllerUsistemaInterfaces
{
public:
    static TSistemaControl &GetInstance();
    static iControllerUsistemaInterfaces &New() { return GetInstance(); }
    static void Terminar();
    static bool Existe();

    Session &Connect() override { return Conexao->Connect(); }
    std::unique_ptr<TConexao> Conexao;

private:
    TSistemaControl();
};

class TControlerServidor : public iConexao, public iControllerUsistemaInterfaces
{
public:
    static TControlerServidor &GetInstance();
    static iControllerUsistemaInterfaces &New() { return GetInstance(); }
    static void Terminar();

    Session &Connect() override { return Conexao->Connect(); }
    std::unique_ptr<TConectaServidor> Conexao;

private:
    TControlerServidor();
};

// Parameterised SQL on the shared connection, chained as
// q->Clear(); q->Sql() << "SELECT … WHERE X = :X"; q->Param("X", v).Open();
class iModelConnectionGenericQuery
{
public:
    virtual ~iModelConnectionGenericQuery() = default;
    virtual QStringList &Sql() = 0;
    virtual iModelConnectionGenericQuery &Clear() = 0;
    virtual iModelConnectionGenericQuery &Param(const QString &aName, const QVariant &aValue) = 0;
    virtual iModelConnectionGenericQuery &Open() = 0;
    virtual iModelConnectionGenericQuery &ExecSql() = 0;
    virtual QSqlQuery &DataSet() = 0;
    virtual iModelConnectionGenericQuery &DataSource(QSqlQueryModel &aValue) = 0;
};

class TModelconnectionFiredacQuery final : public iModelConnectionGenericQuery
{
public:
    // Binds to TSistemaControl's connection, opening it when needed.
    TModelconnectionFiredacQuery();
    explicit TModelconnectionFiredacQuery(Session &session);
    static std::shared_ptr<iModelConnectionGenericQuery> New();

    QStringList &Sql() override { return m_sql; }
    iModelConnectionGenericQuery &Clear() override;
    iModelConnectionGenericQuery &Param(const QString &aName, const QVariant &aValue) override;
    iModelConnectionGenericQuery &Open() override;
    iModelConnectionGenericQuery &ExecSql() override;
    QSqlQuery &DataSet() override { return m_query; }
    iModelConnectionGenericQuery &DataSource(QSqlQueryModel &aValue) override;

private:
    QString text() const { return m_sql.join(u'\n'); }
    Session &m_session;
    QStringList m_sql;
    QVariantMap m_params;
    QSqlQuery m_query;
};

class iModelConnections
{
public:
    virtual ~iModelConnections() = default;
    virtual iModelConnectionGenericQuery &firedac() = 0;
};

// Hands out one wrapper for its whole life: a caller that needs two open
// result sets at once takes two factories.
class TModelconnections final : public iModelConnections
{
public:
    static std::shared_ptr<iModelConnections> New();
    iModelConnectionGenericQuery &firedac() override;

private:
    std::shared_ptr<iModelConnectionGenericQuery> FFiredac;
};

} // namespace vx
