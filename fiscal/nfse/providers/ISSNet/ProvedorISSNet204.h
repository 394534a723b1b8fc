#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// ISSNet on ABRASF 2.04 (its row: header and message as they are in the
// "nfse:" operation). What is its own: the query of the notes' viewing
// address ("ConsultarUrlNfse"), by one criterion (NFS-e number, else RPS,
// else issue day, else competence month), after its checks (X130, X129,
// X108, X103, X104, X132); every "Links" of the reply is a summary.
class TVIVoNFSeProviderISSNet204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderISSNet204(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                               const vx::IniFile &definicao);
    static void Registrar();

    // The query's one criterion; `hoje` bounds a competence month not over yet.
    static QString CriterioDoLink(const TInfConsultaLinkNFSe &c, const QDate &hoje);

protected:
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
};

} // namespace vx::nfse
