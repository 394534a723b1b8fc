#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SmarAPD on ABRASF 2.04: two forms of the same messages, chosen by the
// city's "SubVersao" parameter. 1: the plain form of 2.03 (the message in
// CDATA inside "xml", no action, the answer under "return"), RPS unsigned.
// Any other value (or none): the request form of its row, RPS signed only
// for 0. The value is this object's, read from its own city: two providers
// of two cities never share it.
class TVIVoNFSeProviderSmarAPD204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSmarAPD204(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                const vx::IniFile &definicao);
    static void Registrar();
    int SubVersao() const { return m_subVersao; }

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    int m_subVersao = 0;
};

} // namespace vx::nfse
