#include "app/forms/ServidorDeBanco.h"

#include "core/db/Conexao.h"
#include "core/db/ConnectionFile.h"
#include "core/db/ConnectionInfo.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QFile>

namespace vx::app::ServidorDeBanco {

QString ArquivoDaLista()
{
    return VendrixHome::file(QStringLiteral("servidor.txt"));
}

QList<LinhaDeServidor> LerListaDeServidores(const QString &arquivo)
{
    QList<LinhaDeServidor> linhas;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return linhas;
    const QString texto = QString::fromLatin1(f.readAll());
    for (QString l : texto.split(u'\n')) {
        l.remove(u'\r');
        if (l.trimmed().isEmpty())
            continue;
        LinhaDeServidor s;
        s.nome = l.mid(0, 30).trimmed().toUpper();
        s.endereco = l.mid(30, 30).trimmed().toUpper();
        s.banco = l.mid(60, 30).trimmed().toUpper();
        s.logo = l.mid(90, 50).trimmed();
        linhas.append(s);
    }
    return linhas;
}

namespace {

// The port the connection file gives the server it already names: a list
// line without a port chooses that server again, not another port of it.
QString PortaDoServidorAtual(const QString &host)
{
    try {
        CarregarConfiguracaoDeConexao();
    } catch (const Error &) {
        return {};
    }
    const ConfiguracaoDeConexao &atual = ConfiguracaoDeConexaoAtual();
    if (host.compare(atual.Servidor.section(u',', 0, 0).trimmed(), Qt::CaseInsensitive) != 0)
        return {};
    return atual.Porta.trimmed();
}

} // namespace

void GravarConfiguracoes(const QString &Servidor, const QString &Banco, const QString &Driver)
{
    const QString texto = Servidor.trimmed();
    const qsizetype virgula = texto.indexOf(u',');
    QString host = virgula >= 0 ? texto.left(virgula).trimmed() : texto;
    QString porta = virgula >= 0 ? texto.mid(virgula + 1).trimmed() : QString();
    if (host == u".")
        host = QStringLiteral("Localhost");
    if (porta.isEmpty())
        porta = PortaDoServidorAtual(host);

    const QString central = TConectaServidor::EnderecoDoServidorCentral().section(u',', 0, 0).trimmed();
    QString endereco;
    if (!central.isEmpty() && host.compare(central, Qt::CaseInsensitive) == 0) {
        endereco = QStringLiteral("127.0.0.1,15531");
        porta = QStringLiteral("15531");
    } else {
        // A server named without a port listens on its engine's own.
        if (porta.isEmpty())
            porta = DriverDoTexto(Driver) == tddPostgreSQL ? QStringLiteral("5432") : QStringLiteral("1433");
        endereco = host + u',' + porta;
    }

    ConfiguracaoDeConexao nova;
    // The login stays the installation's: this screen does not ask it.
    try {
        CarregarConfiguracaoDeConexao();
        nova.Usuario = ConfiguracaoDeConexaoAtual().Usuario;
    } catch (const Error &) {
        // An unreadable file names no login; the default one serves.
    }
    nova.Servidor = endereco;
    nova.Banco = Banco;
    nova.Driver = Driver;
    nova.Porta = porta;
    GravarConfiguracaoDeConexao(nova);
    nova.Carregada = true;
    ConfiguracaoDeConexaoAtual() = nova;
}

QString ConexaoPorta()
{
    const QString porta = ConfiguracaoDeConexaoAtual().Porta.trimmed();
    return porta.isEmpty() ? QStringLiteral("1433") : porta;
}

QString ConexaoServidorCurto()
{
    return ConfiguracaoDeConexaoAtual().Servidor.left(14);
}

} // namespace vx::app::ServidorDeBanco
