#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/providers/Giap/ProvedorGiap.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// Giap in layout 1.01: the batch is the ABRASF 1.0 one (its row gives the
// "_v03" namespaces, the ns3/ns4 prefixes and the signed LoteRps), posted
// whole through the Giap wire; the query by verification code, the
// cancellation and the replies are Giap's.
class TVIVoNFSeProviderGiap101 : public OperacoesGiap<TVIVoNFSeProviderABRASFv1>
{
public:
    TVIVoNFSeProviderGiap101(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                             const vx::IniFile &definicao);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    // A status other than 200 with a plain-text "messages" is one error
    // carrying the status; messages given as values are one error each.
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;
};

// The 1.01 writer: the ABRASF 1.0 RPS with the rate always written for a
// Simples Nacional issuer; a note the system accepted is written as its
// "CompNfse" document, whose "ns4" prefix is declared on the root.
class TNFSeW_Giap101 : public TNFSeW_ABRASFv1
{
public:
    using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
    bool GerarXml() override;

private:
    void gerarNfse();
};

} // namespace vx::nfse
