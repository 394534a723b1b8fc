#pragma once

#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// DSF 1.00 on ABRASF 1.0 (its row): the messages in the ABRASF 2.0x
// namespace, the fixed header of version "3", both in CDATA as "arg0" and
// "arg1" of the "V3" operations, the replies under "return". What is its
// own: on the wire every occurrence of that namespace in the message is
// written with one slash after the scheme, as the system names it; the
// message is signed and saved before, as the layout defines it.
class TVIVoNFSeProviderDSF : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

    // "http://www.abrasf.org.br/nfse.xsd" → "http:/www.abrasf.org.br/nfse.xsd", everywhere.
    static QString AlterarNameSpace(const QString &mensagem);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
};

} // namespace vx::nfse
