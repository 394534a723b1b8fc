#pragma once

#include "installer/setup/DadosDaInstalacao.h"

#include <QString>
#include <QTextStream>

namespace vx {
class Clock;
}

namespace vx::installer {

// The window's fields from an INI file (group "Instalacao"); the secrets
// never come from it: the administrator's password, its confirmation and
// the CSC token are the first three lines of `segredos`.
CamposDaInstalacao LerCamposDoArquivo(const QString &arquivo, QTextStream &segredos);

// The embedded database "vendrix.db" in the Vendrix home through the
// program's schema route, then the first access in one transaction. A
// database that already has users is left as it is. Throws vx::Error.
void InstalarNoBancoEmbutido(const CamposDaInstalacao &campos, const Clock &clock);

// `instalador_vendrix --sem-janela <arquivo>`: 0 on success, 1 with
// "Falha durante a instalacao: " and the reason on `erros`.
int ExecutarSemJanela(const QString &arquivo, QTextStream &segredos, QTextStream &saida, QTextStream &erros);

} // namespace vx::installer
