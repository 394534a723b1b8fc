#pragma once

#include "core/util/Currency.h"
#include "core/util/Setting.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace vx {
class Session;
class TT_CLI;
class TT_EMP;
}

namespace vx::finance {

// The one company (by its CNPJ) for which the batch screen offers "Gerar
// Boletos"; the service's base address is the digital bank's gateway of
// the PIX settings ("<base>bt/token", "<base>bt/boleto").
const Setting &CnpjDoRegistroDeBoletos();
bool RegistroDeBoletosDisponivel(const QString &cnpjDaEmpresa);

// A marked title of the batch list.
struct TituloParaRegistro
{
    int nrtit = 0, seqtit = 0;
    Currency valtit, jurdia, mulven;
    QDate ventit;
    QString numnf, decta;
    int codcli = 0, empcli = 0;
};

// The registration array, keys in the service's order, every character
// below 32 or above 127 written as a \u escape. `clientes` holds the
// customer of each title, in the same order.
QByteArray CorpoDoRegistro(const QList<TituloParaRegistro> &titulos, const QList<TT_CLI> &clientes,
                           const TT_EMP &empresa);
// The token request's body.
QByteArray CorpoDoToken(const QString &clientId, const QString &segredo);

// Registers the marked titles at the service with the credentials of the
// carrier (the first four characters of the carrier box): TLS verified, 15 s
// for the registration. Nothing is written locally. The service's refusals
// and an empty token are errors with its status and answer.
void RegistrarBoletos(Session &session, const QString &portador, const QList<TituloParaRegistro> &titulos,
                      const TT_EMP &empresa, const QString &caFile = {});

} // namespace vx::finance
