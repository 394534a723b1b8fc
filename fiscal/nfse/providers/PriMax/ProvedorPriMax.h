#pragma once

#include "fiscal/nfse/providers/WebFisco/ProvedorWebFisco.h"

namespace vx::nfse {

// PriMax: WebFisco's layout and protocol at addresses of its own. A city may
// name its own SOAPAction base ("ProSoapAction", "HomSoapAction" of its
// section), used unchanged before the built-in one.
class TVIVoNFSeProviderPriMax : public TVIVoNFSeProviderWebFisco
{
public:
    using TVIVoNFSeProviderWebFisco::TVIVoNFSeProviderWebFisco;
    static void Registrar();
    QString SoapActionURL() const override;
};

} // namespace vx::nfse
