#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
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
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    // In homologation the system knows its test city only (5002704).
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
};

// The ISSNet 2.04 RPS: the service's country for a taker abroad when the
// service is exported or chargeable; for a Simples Nacional provider (or an
// individual micro-entrepreneur) the city parameters "TagAliquotaObrigSN"
// and "TagValorISSObrigSN" make the rate and the ISS value always written.
class TNFSeW_ISSNet204 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    bool GerarXml() override;
};

} // namespace vx::nfse
