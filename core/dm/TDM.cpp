#include "core/dm/TDM.h"

#include "core/db/ConnectionFile.h"
#include "core/db/ConnectionInfo.h"
#include "core/dm/TunelSsh.h"
#include "core/util/Error.h"

#include <QCoreApplication>
#include <QThread>

namespace vx {

TDM::TDM(QObject *parent)
    : QObject(parent),
      m_conn(std::make_unique<Session>()),
      m_tunel(std::make_unique<TTunelSsh>(
          [this](const QString &etapa, const QString &mensagem) { ExibirStatusProcessamento(etapa, mensagem); }))
{
    setObjectName(QStringLiteral("DM"));
}

TDM::~TDM()
{
    {
        std::lock_guard lock(m_consultaLock);
        m_consultas.clear();
    }
    FecharTunel();
}

const std::array<QColor, 50> &TDM::cores()
{
    static const std::array<QColor, 50> palette = [] {
        std::array<QColor, 50> p;
        p.fill(QColor(0, 0, 0));
        // Entry 15 was the system's info-background colour; the usual one.
        const QRgb listed[] = {0x000000, 0x800000, 0x008000, 0x000080, 0xFF0000, 0x008080, 0x808080, 0xFFFF00,
                               0x0000FF, 0x808000, 0x00FF00, 0x808080, 0x800080, 0xC0DCC0, 0xFFFFE1, 0xC0C0C0,
                               0xFFFBF0, 0x00FFFF, 0xA6CAF0, 0xFFFFFF, 0xC0C0C0, 0xFF00FF, 0xA0A0A4};
        for (int i = 0; i < 23; ++i)
            p[size_t(i + 1)] = QColor::fromRgb(listed[i]);
        return p;
    }();
    return palette;
}

void TDM::AutorizarConexaoPorLogin()
{
    m_conexaoLiberadaPorLogin = true;
    m_atualizacaoBancoLiberadaPorLogin = true;
}

void TDM::CancelarFluxoDeConexaoLogin()
{
    m_conexaoLiberadaPorLogin = false;
    m_atualizacaoBancoLiberadaPorLogin = false;
    m_conn->unconfigure();
    FecharTunel();
    OcultarStatusProcessamento();
}

bool TDM::ConectarFiredac()
{
    CarregarConfiguracaoDeConexao();
    const ConfiguracaoDeConexao &s = ConfiguracaoDeConexaoAtual();
    TVendrixDbDriver driver = DriverDoTexto(s.Driver);
    if (s.Driver.trimmed().isEmpty())
        driver = DriverPadraoDaConfiguracao(s.Servidor, s.Banco);
    if (s.Banco.trimmed().isEmpty() || (driver != tddSQLite && s.Servidor.trimmed().isEmpty()))
        return false;

    TVendrixDbConnectionInfo info;
    info.Driver = driver;
    info.DriverID = s.Driver;
    info.Database = s.Banco.trimmed();
    if (driver != tddSQLite) {
        if (TunelConfigurado()) {
            AbrirTunnelInvisivel();
            info.Server = QStringLiteral("127.0.0.1");
            info.Port = QString::number(m_tunel->PortaLocal());
        } else {
            // The server as written; a ",port" is split off for the driver.
            info.Server = s.Servidor.trimmed();
        }
        info.UserName = QStringLiteral("webuser");
        info.Password = SenhaDoLoginDaAplicacao();
    }
    ConfiguraFDConnection(info, m_conn.get());
    m_bancouser = info.Database;
    return true;
}

void TDM::antesDeConectar()
{
    if (!m_conexaoLiberadaPorLogin)
        throw AbortoSilencioso();
    ConectarFiredac();
}

void TDM::depoisDeConectar()
{
    const bool rodar = m_atualizacaoBancoLiberadaPorLogin && !(m_online && m_online());
    // Whatever happens, the migration runs at most once per release.
    m_atualizacaoBancoLiberadaPorLogin = false;
    if (!rodar || !m_atualizador)
        return;
    try {
        m_atualizador->AtualizarBanco(*m_conn);
    } catch (const Error &e) {
        throw Error(QStringLiteral("Falha ao atualizar a estrutura do banco de dados: ") + e.message(), e.detail());
    } catch (const std::exception &e) {
        throw Error(QStringLiteral("Falha ao atualizar a estrutura do banco de dados: ") + QString::fromUtf8(e.what()));
    }
}

Session &TDM::Conectar()
{
    if (m_conn->isOpen())
        return *m_conn;
    antesDeConectar();
    m_conn->open();
    try {
        depoisDeConectar();
    } catch (...) {
        m_conn->close();
        throw;
    }
    return *m_conn;
}

void TDM::Desconectar()
{
    m_conn->close();
}

bool TDM::Conectado() const
{
    return m_conn->isOpen();
}

QSqlQuery TDM::CriarQuery()
{
    return Conectar().newQuery();
}

void TDM::ExibirStatusProcessamento(const QString &AEtapa, const QString &AMensagem)
{
    if (m_status) {
        m_status->IniciarEtapa(AEtapa, AMensagem);
        m_statusVisivel = true;
    }
    // Let the window paint before the long blocking step that follows.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents();
}

void TDM::OcultarStatusProcessamento()
{
    if (m_status && m_statusVisivel) {
        m_status->FinalizarEtapa();
        m_statusVisivel = false;
    }
}

bool TDM::TunelConfigurado()
{
    CarregarConfiguracaoDeConexao();
    return ConfiguracaoDeConexaoAtual().Porta.trimmed() == QString::number(TConfiguracaoDoTunel::PortaDoTunel);
}

bool TDM::PortaDoTunelAcessivel()
{
    return TTunelSsh::PortaAcessivel(m_tunel->PortaLocal());
}

bool TDM::VerificarTunelAtivo()
{
    return m_tunel->VerificarAtivo();
}

void TDM::AbrirTunnelInvisivel()
{
    if (!TunelConfigurado())
        return;
    m_tunel->Abrir(TConfiguracaoDoTunel::Carregar());
}

void TDM::FecharTunel()
{
    m_tunel->Fechar();
}

bool TDM::TunelAtivo() const
{
    return m_tunel->ProcessoEmExecucao();
}

void TDM::liberarConsulta(QThread *thread)
{
    std::unique_ptr<Session> gone;
    {
        std::lock_guard lock(m_consultaLock);
        auto it = m_consultas.find(thread);
        if (it == m_consultas.end())
            return;
        gone = std::move(it->second);
        m_consultas.erase(it);
    }
}

Session &TDM::GetConnConsulta()
{
    QThread *thread = QThread::currentThread();
    Session *consulta = nullptr;
    bool nova = false;
    {
        std::lock_guard lock(m_consultaLock);
        auto &slot = m_consultas[thread];
        if (!slot) {
            slot = std::make_unique<Session>();
            nova = true;
        }
        consulta = slot.get();
    }
    if (nova && QCoreApplication::instance() && thread != QCoreApplication::instance()->thread())
        connect(thread, &QThread::finished, this, [this, thread] { liberarConsulta(thread); }, Qt::DirectConnection);
    if (consulta->isOpen())
        return *consulta;
    if (!m_conn->isConfigured() || (m_conn->info().Server.trimmed().isEmpty() && m_conn->info().Database.trimmed().isEmpty()))
        ConectarFiredac();
    consulta->configure(m_conn->info());
    consulta->open();
    return *consulta;
}

} // namespace vx
