/*
 * Composes the user's message for a failed connection and the one-line description of its
 * settings. The message is chosen by driver first and then by the server's code, and names the
 * database that was tried.
 */
#include "core/db/FalhaDeConexao.h"

namespace vx {

namespace {

QString aspas(const QString &v)
{
    return u'"' + v + u'"';
}

} // namespace

QString MensagemDaFalhaDeConexao(const TVendrixDbConnectionInfo &info, const QString &codigoDoServidor)
{
    const QString banco = aspas(info.Database);
    // Tested before the server's code, since a SQLite database is a file with no server or port to
    // name.
    if (info.Driver == tddSQLite)
        return QStringLiteral("Não foi possível abrir o banco de dados deste terminal, o arquivo %1.\n\n"
                              "Verifique se o arquivo e a sua pasta existem e se o usuário do sistema pode "
                              "gravar neles.")
            .arg(banco);
    // Server and port are shown as info holds them, so defaults appear only if they were filled in
    // beforehand.
    const QString onde = QStringLiteral("no servidor %1, porta %2").arg(info.Server, info.Port);
    const QString usuario = aspas(info.UserName);
    if (codigoDoServidor == u"28P01")
        return QStringLiteral("O banco de dados %1, %2, recusou a senha do usuário %3.\n\n"
                              "Verifique a senha do banco de dados configurada neste terminal: ela vem %4, "
                              "e precisa ser a mesma do usuário %3 no servidor.")
            .arg(banco, onde, usuario, OrigemDaSenhaDoLogin());
    if (codigoDoServidor == u"28000")
        return QStringLiteral("O banco de dados %1, %2, recusou o acesso do usuário %3.\n\n"
                              "Verifique se esse usuário existe no servidor e se o servidor aceita conexões "
                              "deste terminal (arquivo pg_hba.conf do PostgreSQL).")
            .arg(banco, onde, usuario);
    if (codigoDoServidor == u"3D000")
        return QStringLiteral("O banco de dados %1 não existe %2.\n\n"
                              "Verifique o nome do banco de dados no arquivo de conexão deste terminal.")
            .arg(banco, onde);
    // Any other code ends here, as does an empty one, so the advice covers the server, the network
    // and the password together.
    return QStringLiteral("Não foi possível conectar ao banco de dados %1 %2.\n\n"
                          "Verifique se o servidor está ligado e o PostgreSQL em execução nele; se o endereço e a "
                          "porta do arquivo de conexão estão corretos e se a rede deste terminal chega ao servidor; "
                          "e se a senha do banco de dados está configurada neste terminal (ela vem %3).")
        .arg(banco, onde, OrigemDaSenhaDoLogin());
}

QString DescricaoDaConexao(const TVendrixDbConnectionInfo &info)
{
    // The values go in with a single arg call, so a "%2" inside a database name is not taken for a
    // placeholder.
    return QStringLiteral("Server=%1 Database=%2 Port=%3 Driver=%4 User=%5")
        .arg(aspas(info.Server), aspas(info.Database), aspas(info.Port), aspas(info.DriverID), aspas(info.UserName));
}

} // namespace vx
