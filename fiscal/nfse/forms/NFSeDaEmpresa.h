#pragma once

#include "fiscal/nfse/emissao/ConfiguracaoDaNFSe.h"

#include <QString>

namespace vx {
class Session;
class TT_CONFIG;
class TT_EMP;
}
namespace vx::dfe {
class TDFeSSL;
}
namespace vx::shell {
struct CamposFiscaisDoMenu;
}

namespace vx::nfse {

class TVIVoNFSeX;

// The IBGE code of the company's city, as T_CID holds it; empty when the
// city is not there.
QString IbgeDaEmpresa(Session &session, const TT_EMP &empresa);

// The proxy of the fiscal settings, as the NF-e sends through it.
ProxyDaNFSe ProxyDosCamposFiscais(const shell::CamposFiscaisDoMenu &fiscais);

// The component configured from the company's register and the
// configuration row, for the emission type chosen (-1: none), and the
// company's certificate and the proxy put in the signing stack the
// component sends with: every screen that talks to the city starts from here.
ImpressaoDaNFSe ConfigurarNFSeDaEmpresa(TVIVoNFSeX &nfse, dfe::TDFeSSL &ssl, Session &session, const TT_EMP &empresa,
                                        const TT_CONFIG &config, const ProxyDaNFSe &proxy, int tipoDeEmissao = -1);

} // namespace vx::nfse
