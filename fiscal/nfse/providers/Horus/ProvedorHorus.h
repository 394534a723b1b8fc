#pragma once

#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// Horus: the ABRASF 1.0 messages escaped in "xml" (its row), at a host of
// each city: the city's alias ("teste" in homologation), a dot and the
// system's domain, under the row's scheme. A production city without its
// alias stops before anything is sent: the host would start with a dot.
class TVIVoNFSeProviderHorus : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;

    // The city's address ("https://teste.<domínio>"); empty without an alias.
    QString EnderecoDaCidade() const;
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // The alias is checked with the message, before any validation or send.
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;

private:
    // The row with the city's address in its service namespace; the wire
    // keeps a reference to it.
    MembroABRASF m_linhaDaCidade;
};

} // namespace vx::nfse
