#pragma once

#include "core/util/Setting.h"
#include "fiscal/nfse/codes/NFSeTipos.h"

#include <QString>

namespace vx::nfse {

class TVIVoNFSeX;

// The company's register as the component's configuration reads it. The
// secrets arrive in the clear from the register (sealed at rest) and go
// into the settings sealed at once.
struct EmpresaParaNFSe
{
    QString pathDoProvedor, layoutNfsv, versaoNfsv;
    QString caminhoDoCertificado, senhaDoCertificado, numeroDeSerie;
    QString cnpjPrefeitura, cnpj, inscMun, razao;
    QString userWeb, senhaWeb, fraseSecWeb, chaveAcessoWeb, chaveAutorizWeb;
    QString estado, caminhoNfs, logoPrefeitura, prefeitura, logoNfs;
};

struct ProxyDaNFSe
{
    QString host, porta, usuario, senha;
};

// What else the configuration takes: the environment letter, the company's
// city code, the proxy and the chosen emission type (0 normal to 4 FS-DA;
// -1 when none is chosen), and the fallback schema folders.
struct AmbienteDaNFSe
{
    QString modo = QStringLiteral("P");
    QString emitIbge;
    ProxyDaNFSe proxy;
    int tipoDeEmissao = -1;
    QStringList pastasDeSchemasReserva;
};

// The printed document's settings that follow the configuration.
struct ImpressaoDaNFSe
{
    bool padraoNacional = false; // the national layout's document
    QString logoPrefeitura, prefeitura, pathPdf, logoPrestador;
    TnfseProvedor provedor = TnfseProvedor::proNenhum;
    bool producao = false;
};

// The access keys some integrators give the installation (not the company)
// for their systems: installation secrets, kept sealed in the settings.
namespace ChavesDeIntegrador {
extern const Setting AgiliEloTech; // 32 letters and digits
extern const Setting ISSNet;       // A999.A9999.A9999-9
extern const Setting Sigep;        // A999.A9999.A9999
extern const Setting IIBrasil;     // 24 characters of Base64 ending in "=="
// The key of `provedor`'s integrator; empty for other systems and when the
// installation has none.
QString Para(TnfseProvedor provedor);
} // namespace ChavesDeIntegrador

// Applies the company's register to the component in the order the city
// selection needs: signing stack, certificate (dropping the one loaded),
// general, issuer, web services, files, then the city code last, which
// selects the provider, and the integrator's key for it. Validates nothing:
// a missing certificate or credential shows when the component uses it.
ImpressaoDaNFSe ConfigurarNFSe(TVIVoNFSeX &nfse, const EmpresaParaNFSe &empresa, const AmbienteDaNFSe &ambiente);

} // namespace vx::nfse
