#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_Desenvolve203;

// Desenvolve: ABRASF 2.03 over SOAP 1.1 without an action, the message
// escaped in the "xml" element of an operation element of the system's
// service namespace ("tns"); the reply inside "return". No client
// certificate on the connection.
class TVIVoNFSeProviderDesenvolve203
    : public TProvedorABRASFv2ComNameSpace<TVIVoNFSeProviderDesenvolve203, TNFSeW_Desenvolve203>
{
public:
    TVIVoNFSeProviderDesenvolve203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                   const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // The system takes no RPS without its CNAE, which its layout always
    // carries: a note without one stops here (X147), before anything is
    // written, naming the RPS.
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    // The RPS query is signed over the whole request, which the published
    // schema has no room for: the query is checked as the layout defines it.
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
};

class TNFSeW_Desenvolve203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Desenvolve203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
