#pragma once

#include "core/util/AmbienteFiscal.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::nfse {

// Whether the company uses the national NFS-e standard: its layout column,
// or, when blank, a provider folder named after the standard.
bool UsaPadraoNacional(const QString &layoutNfsv, const QString &pathDoProvedor);
// 0 without the national standard; 1 for version "1", "1.0" or "1.00"
// (a comma read as the point); 2 for any other version, blank included.
int VersaoPadraoNacional(const QString &layoutNfsv, const QString &pathDoProvedor, const QString &versaoNfsv);
// "P" or "H": the NFS-e environment, else the NF-e one, else production.
using vx::ModoNFSe;
// The folder above "PadraoNacional" (and above its version folder) when it
// holds that folder; else the first fallback that does; else the folder
// itself. Always with a trailing separator.
QString PastaSchemasNFSe(const QString &pasta, const QStringList &pastasReserva = {});
// The first value that is not blank, trimmed.
QString PrimeiroPreenchido(const QStringList &valores);
// `nome` inside `pasta`, unless it is already absolute (a drive, a share or
// a path from the root).
QString ResolverCaminhoArquivo(const QString &pasta, const QString &nome);

// Where the ISS of an invoice is due and whether the company must issue it
// on its city's own portal instead.
struct TomadorDaIncidencia
{
    bool carregado = false;
    QString cidade;
    QString uf;
};

// The IBGE code of the city where the ISS is due: the taker's city code
// when known, else looked up by the taker's city name and state.
QString IBGEIncidenciaISS(Session &session, const QString &destIbge, const TomadorDaIncidencia &tomador);

// The message that stops a send which must go through the city's portal,
// or nothing when the send may go on. A company flagged for the portal
// flow (T_EMP.USANFSAREVUVERI) whose city row has the flow
// (T_CID.FLUXONFSPORTAL) issues the invoices whose ISS is due in its city on
// the portal whose address the city row keeps.
std::optional<QString> VerificarFluxoDoPortal(Session &session, int cdemp, const QString &destIbge,
                                              const TomadorDaIncidencia &tomador);

} // namespace vx::nfse
