#pragma once

#include <QList>
#include <QString>

namespace vx::app {

// One line of "servidor.txt": fixed columns 1-30 name, 31-60 server
// address, 61-90 database, 91-140 logo file.
struct LinhaDeServidor
{
    QString nome;      // trimmed, upper case
    QString endereco;  // trimmed, upper case
    QString banco;     // trimmed, upper case
    QString logo;      // trimmed
};

// The server list and the writer of the connection file behind the
// start-up server chooser.
namespace ServidorDeBanco {

QList<LinhaDeServidor> LerListaDeServidores(const QString &arquivo);
// "servidor.txt" in the Vendrix home.
QString ArquivoDaLista();

// Writes a server choice to the connection file and to the connection
// settings: host "." means "Localhost"; the maker's database server (any
// letter case) goes through the local end of the tunnel, "127.0.0.1,15531";
// otherwise the address is "host,port". A server named without a port keeps
// the port the connection file gives it when it is the server already
// configured, else takes PostgreSQL's 5432 for that driver and 1433 for any
// other.
void GravarConfiguracoes(const QString &Servidor, const QString &Banco, const QString &Driver);

// The loaded port; "1433" when the server names none.
QString ConexaoPorta();
// The first 14 characters of the loaded server address.
QString ConexaoServidorCurto();

} // namespace ServidorDeBanco
} // namespace vx::app
