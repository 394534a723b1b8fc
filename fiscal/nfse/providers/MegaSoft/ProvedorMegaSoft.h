#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_MegaSoft200;

// MegaSoft: the ABRASF 2.00 RPS reduced, under the system's own schema
// namespace with the header version "1.00"; two operations only, the unit
// send ("ws:GerarNfseRequest", header and message in CDATA) and the query
// by RPS ("ws:ConsultarNfsePorRpsRequest", escaped, by RPS number only).
class TVIVoNFSeProviderMegaSoft200
    : public TProvedorABRASFv2ComNameSpace<TVIVoNFSeProviderMegaSoft200, TNFSeW_MegaSoft200>
{
public:
    TVIVoNFSeProviderMegaSoft200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The query's "IdentificacaoRps" keeps its "Numero" only.
    static QString SoONumeroDoRps(const QString &mensagem);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
};

// No series, type, status, contact, competence, regime, item code or CNAE;
// the municipal code after the city, the description always.
class TNFSeW_MegaSoft200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_MegaSoft200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool GerarXml() override;

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
