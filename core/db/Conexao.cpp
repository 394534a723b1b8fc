/*
 * Opens database connections on demand and runs SQL with named parameters over them. A connection
 * object owns one Session, left unconfigured until the first Connect, which fills it from the
 * connection file or, for the central server, from the environment, and then opens it. Two
 * process-wide holders keep one such object each, and a query wrapper made without a session takes
 * the one of TSistemaControl.
 */
#include "core/db/Conexao.h"

#include "core/db/ConnectionFile.h"
#include "core/db/DailyLog.h"
#include "core/db/FalhaDeConexao.h"

#include <QSqlQueryModel>

namespace vx {

namespace {
QString quoted(const QString &v)
{
    // The quotes make a blank value visible in the log, as in Server="".
    return u'"' + v + u'"';
}
} // namespace

TConexao::TConexao() : FConn(std::make_unique<Session>()) {}
TConexao::~TConexao() = default;

std::shared_ptr<iConexao> TConexao::New()
{
    return std::make_shared<TConexao>();
}

Session &TConexao::GetConn()
{
    return *FConn;
}

QSqlQuery TConexao::CriarQuery()
{
    return GetConn().newQuery();
}

void TConexao::ConfigurarConexao()
{
    if (FConn->isConfigured())
        return;
    CarregarConfiguracaoDeConexao();
    const ConfiguracaoDeConexao &s = ConfiguracaoDeConexaoAtual();
    TVendrixDbDriver kind = DriverDoTexto(s.Driver);
    // A blank driver is worked out from the server and database texts instead.
    if (s.Driver.trimmed().isEmpty())
        kind = DriverPadraoDaConfiguracao(s.Servidor, s.Banco);
    // SQLite needs only the database; any other driver needs the server as well.
    const bool complete = !s.Banco.trimmed().isEmpty() && (kind == tddSQLite || !s.Servidor.trimmed().isEmpty());
    if (!complete) {
        // Nothing is thrown here: the session stays unconfigured, Connect goes on to open(), and a
        // later Connect goes through the settings again.
        GravaLogDiarioSeguro(QStringLiteral("TConexao.ConfigurarConexao"),
                             QStringLiteral("Configuracao de conexao incompleta. Server=%1 Database=%2 Port=%3 Driver=%4")
                                 .arg(quoted(s.Servidor.trimmed()), quoted(s.Banco.trimmed()),
                                      quoted(s.Porta.trimmed()), quoted(s.Driver.trimmed())));
        return;
    }
    TVendrixDbConnectionInfo info = TVendrixDbConnectionInfo::Empty();
    info.DriverID = s.Driver;
    info.Driver = kind;
    info.Server = s.Servidor;
    info.Database = s.Banco;
    // A ",port" in the server text is split off here: PostgreSQL reads a
    // comma in the host as a list of hosts.
    info.Port = PortaDaConfiguracao(s);
    info.UserName = UsuarioDaConfiguracao(s);
    info.Password = SenhaDoLoginDaAplicacao();
    ConfiguraFDConnection(info, FConn.get());
}

QString TConexao::DetalheDaFalha() const
{
    return QStringLiteral("Falha ao abrir conexao principal. ") + DescricaoDaConexao(FConn->info());
}

Session &TConexao::Connect()
{
    if (FConn->isOpen())
        return *FConn;
    // Configuring and opening share one try block, so a failure in either is logged under the
    // class's own procedure name and then reaches the caller unchanged. ConfigurarConexao is
    // virtual, which lets TConectaServidor use this same path.
    try {
        ConfigurarConexao();
        FConn->open();
    } catch (const std::exception &e) {
        GravaLogDiarioSeguro(NomeDoProcedimento(), DetalheDaFalha(), &e);
        throw;
    }
    return *FConn;
}

std::shared_ptr<iConexao> TConectaServidor::New()
{
    return std::make_shared<TConectaServidor>();
}

QString TConectaServidor::EnderecoDoServidorCentral()
{
    return qEnvironmentVariable("VENDRIX_CENTRAL_SERVER").trimmed();
}

void TConectaServidor::ConfigurarConexao()
{
    if (FConn->isConfigured())
        return;
    // Without an address this throws before open() is reached; Connect logs the error and passes
    // it on.
    const QString address = EnderecoDoServidorCentral();
    if (address.isEmpty())
        throw DbError(QStringLiteral("O servidor central não está configurado."));
    TVendrixDbConnectionInfo info = TVendrixDbConnectionInfo::Empty();
    info.Driver = tddPostgreSQL;
    info.DriverID = QStringLiteral("PG");
    info.Server = address;
    info.Database = QStringLiteral("acessos");
    info.UserName = QStringLiteral("webuser");
    info.Password = SenhaDoLoginDaAplicacao();
    ConfiguraFDConnection(info, FConn.get());
}

QString TConectaServidor::DetalheDaFalha() const
{
    // The login is named but the password left out, since this text goes into the daily log.
    const TVendrixDbConnectionInfo &i = FConn->info();
    return QStringLiteral("Falha ao abrir conexao do servidor. Server=%1 Database=%2 Driver=%3 User=%4")
        .arg(quoted(i.Server), quoted(i.Database), quoted(i.DriverID), quoted(i.UserName));
}

namespace {
// Empty until GetInstance fills it and again after Terminar, so a later GetInstance builds a new
// holder with an unconfigured session.
std::unique_ptr<TSistemaControl> &sistemaInstance()
{
    static std::unique_ptr<TSistemaControl> instance;
    return instance;
}
std::unique_ptr<TControlerServidor> &servidorInstance()
{
    static std::unique_ptr<TControlerServidor> instance;
    return instance;
}
} // namespace

TSistemaControl::TSistemaControl() : Conexao(std::make_unique<TConexao>())
{
    // GetConn only hands back the session; opening waits for Connect.
    Conexao->GetConn();
}

TSistemaControl &TSistemaControl::GetInstance()
{
    auto &p = sistemaInstance();
    if (!p)
        p.reset(new TSistemaControl());
    return *p;
}

// Destroys the session with the holder, so references obtained from Connect must no longer be
// used.
void TSistemaControl::Terminar()
{
    sistemaInstance().reset();
}

bool TSistemaControl::Existe()
{
    return sistemaInstance() != nullptr;
}

TControlerServidor::TControlerServidor() : Conexao(std::make_unique<TConectaServidor>())
{
    Conexao->GetConn();
}

TControlerServidor &TControlerServidor::GetInstance()
{
    auto &p = servidorInstance();
    if (!p)
        p.reset(new TControlerServidor());
    return *p;
}

void TControlerServidor::Terminar()
{
    servidorInstance().reset();
}

TModelconnectionFiredacQuery::TModelconnectionFiredacQuery()
    : TModelconnectionFiredacQuery(TSistemaControl::GetInstance().Connect())
{
}

// The session is kept by reference and must outlive the wrapper.
TModelconnectionFiredacQuery::TModelconnectionFiredacQuery(Session &session)
    : m_session(session), m_query(session.newQuery())
{
}

std::shared_ptr<iModelConnectionGenericQuery> TModelconnectionFiredacQuery::New()
{
    return std::make_shared<TModelconnectionFiredacQuery>();
}

iModelConnectionGenericQuery &TModelconnectionFiredacQuery::Clear()
{
    // Ends the previous result set before its text and parameters go, leaving nothing of it for
    // the next statement.
    m_query.finish();
    m_sql.clear();
    m_params.clear();
    return *this;
}

iModelConnectionGenericQuery &TModelconnectionFiredacQuery::Param(const QString &aName, const QVariant &aValue)
{
    // A repeated name replaces its value: Param("X", 1) followed by Param("X", 2) binds 2.
    m_params.insert(aName, aValue);
    return *this;
}

iModelConnectionGenericQuery &TModelconnectionFiredacQuery::Open()
{
    // Text and parameters stay in place, so the same statement can be run again with only some
    // values changed.
    m_query = m_session.execNamed(text(), m_params);
    return *this;
}

iModelConnectionGenericQuery &TModelconnectionFiredacQuery::ExecSql()
{
    m_query = m_session.execNamed(text(), m_params);
    m_query.finish();
    return *this;
}

iModelConnectionGenericQuery &TModelconnectionFiredacQuery::DataSource(QSqlQueryModel &aValue)
{
    // The result goes to the model alone; DataSet() still shows the query of the last Open or
    // ExecSql.
    aValue.setQuery(m_session.execNamed(text(), m_params));
    return *this;
}

std::shared_ptr<iModelConnections> TModelconnections::New()
{
    return std::make_shared<TModelconnections>();
}

iModelConnectionGenericQuery &TModelconnections::firedac()
{
    // The wrapper is shared by later calls and keeps its text and parameters, so a new statement
    // starts with Clear.
    if (!FFiredac)
        FFiredac = TModelconnectionFiredacQuery::New();
    return *FFiredac;
}

} // namespace vx
