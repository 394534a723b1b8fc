#include "installer/setup/Instalacao.h"

#include "installer/setup/EntradaDoAtalho.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Files.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vx::installer {

Instalacao::Instalacao(CamposDaInstalacao campos, BancoEscolhido banco, const Clock &clock)
    : m_campos(std::move(campos)), m_banco(std::move(banco)), m_clock(clock)
{
}

QList<Instalacao::Etapa> Instalacao::etapas(bool comAtalho)
{
    const bool pg = m_banco.tipo == TipoDeBanco::PostgreSQL;
    QList<Etapa> r{
        {QStringLiteral("Preparando dados da empresa e do usuario."), [this] { PrepararDadosInstalacao(); }},
        {pg ? QStringLiteral("Criando o usuario de acesso e o banco no PostgreSQL.")
            : QStringLiteral("Preparando o banco de dados neste computador."),
         [this] { PrepararBanco(); }},
        {QStringLiteral("Criando a estrutura do banco de dados."), [this] { AplicarEstrutura(); }},
        {QStringLiteral("Criando o arquivo de conexao local."), [this] { CriarArquivoDeConexao(); }},
        {QStringLiteral("Gravando a empresa, o vendedor e o administrador."), [this] { GravarCadastros(); }},
    };
    if (comAtalho)
        r << Etapa{QStringLiteral("Criando atalho na area de trabalho."), [] { CriarAtalho(); }};
    return r;
}

void Instalacao::PrepararDadosInstalacao()
{
    m_dados.reset();
    m_dados = installer::PrepararDadosInstalacao(m_campos);
}

void Instalacao::GarantirDadosPreparados() const
{
    if (!m_dados)
        throw Error(QStringLiteral("Os dados da instalacao ainda nao foram preparados."));
}

TVendrixDbConnectionInfo Instalacao::conexaoDoBanco() const
{
    if (m_banco.tipo == TipoDeBanco::PostgreSQL)
        return ConexaoDoPapel(m_banco.postgres);
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = VendrixHome::file(QStringLiteral("vendrix.db"));
    return info;
}

void Instalacao::PrepararBanco()
{
    GarantirDadosPreparados();
    if (m_banco.tipo == TipoDeBanco::PostgreSQL)
        PrepararPapelEBanco(m_banco.postgres, m_banco.tentativas);
    else
        GarantirBancoEmbutido();
}

void Instalacao::AplicarEstrutura()
{
    GarantirDadosPreparados();
    Session session;
    ConectarComTentativas(session, conexaoDoBanco(), m_banco.tentativas);
    // A database left by an earlier installation is brought forward, never
    // recreated.
    AtualizarEstruturaDoBanco(session);
    session.close();
}

void Instalacao::CriarArquivoDeConexao()
{
    GarantirDadosPreparados();
    if (m_banco.tipo == TipoDeBanco::SQLite) {
        // The embedded database needs no file; one left by an earlier
        // installation would send the program to that other database.
        for (const QString &f : {ArquivoIniDeConexao(), ArquivoZipDeConexao(),
                                 VendrixHome::file(QStringLiteral("conexao_local.ini")),
                                 VendrixHome::file(QStringLiteral("conexao_local.zip"))})
            if (QFileInfo::exists(f) && !QFile::remove(f))
                throw Error(QStringLiteral("Nao foi possivel remover o arquivo de conexao anterior: ") + f);
        GravarSenhaDoLoginDaAplicacao({});
        EsquecerConfiguracaoDeConexao();
        return;
    }
    const ServidorPostgres &s = m_banco.postgres;
    ConfiguracaoDeConexao c;
    c.Servidor = s.servidor.trimmed();
    c.Banco = s.banco.trimmed();
    c.Porta = s.porta.trimmed();
    c.Driver = QStringLiteral("PostgreSQL");
    // The password first: a file that names the server without the key to
    // it would leave a program that cannot connect.
    GravarSenhaDoLoginDaAplicacao(s.senhaDoPapel);
    GravarConfiguracaoDeConexao(c);
}

void Instalacao::GravarCadastros()
{
    GarantirDadosPreparados();
    Session session;
    ConectarComTentativas(session, conexaoDoBanco(), m_banco.tentativas);
    shell::InstalacaoInicial::Instalar(session, *m_dados, m_clock);
    session.close();
}

void Instalacao::CriarAtalho()
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        throw Error(QStringLiteral("Nao foi possivel localizar a area de trabalho do usuario."));
    const QString destino = QDir(pasta).filePath(QStringLiteral("vendrix.desktop"));
    GravaArquivoSeguro(destino, EntradaDoAtalho().toUtf8());
    // Desktops start a launcher only when it is executable by its owner.
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                       | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

ExecucaoDasEtapas::Resultado ExecucaoDasEtapas::executar(const QList<Instalacao::Etapa> &etapas)
{
    Resultado r;
    const int total = int(etapas.size());
    for (int i = 0; i < total; ++i) {
        if (m_parar) {
            r.interrompida = true;
            r.mensagem = QStringLiteral("Instalacao interrompida pelo usuario.");
            return r;
        }
        r.etapa = i + 1;
        if (aoIniciarEtapa)
            aoIniciarEtapa(i + 1, total, etapas.at(i).legenda);
        try {
            etapas.at(i).executar();
        } catch (const Error &e) {
            r.mensagem = e.message();
            return r;
        } catch (const std::exception &e) {
            r.mensagem = QString::fromUtf8(e.what());
            return r;
        }
    }
    r.concluida = true;
    return r;
}

QString TextoDaEtapa(int atual, int total, const QString &legenda)
{
    if (total <= 0)
        return legenda;
    return QStringLiteral("Etapa %1/%2: %3").arg(atual).arg(total).arg(legenda);
}

QString TextoDoTempoDecorrido(qint64 segundos)
{
    const qint64 s = qMax<qint64>(0, segundos);
    return QStringLiteral("Tempo decorrido: %1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString EntradaDoAtalho()
{
    return QString::fromUtf8(Constants::EntradaDoAtalho);
}

} // namespace vx::installer
