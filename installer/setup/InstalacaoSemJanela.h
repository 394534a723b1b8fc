#pragma once

#include "installer/setup/Instalacao.h"

#include <QString>
#include <QTextStream>

namespace vx {
class Clock;
}

namespace vx::installer {

// The window's fields from an INI file (group "Instalacao"; for
// "Banco=PostgreSQL" also "Servidor", "Porta", "NomeDoBanco",
// "Administrador" and "Usuario", the program's login); the secrets
// never come from it but from `segredos`, one a line: the administrator's
// password, its confirmation, the CSC token and, for "Banco=PostgreSQL",
// the server administrator's password (used once) and the application
// login's password (empty: one is generated).
struct PedidoDeInstalacao
{
    CamposDaInstalacao campos;
    BancoEscolhido banco;
};
PedidoDeInstalacao LerPedidoDoArquivo(const QString &arquivo, QTextStream &segredos);

// `instalador_vendrix --sem-janela <arquivo>`: the window's steps but the
// desktop launcher; 0 on success, 1 with "Falha durante a instalação: " and
// the reason on `erros`.
int ExecutarSemJanela(const QString &arquivo, QTextStream &segredos, QTextStream &saida, QTextStream &erros);

} // namespace vx::installer
