/*
 * Sets up an ABRASF 2.03 provider on the shared member base: the definition text gives the
 * defaults, the constructor adjusts the settings and the transport factory builds the SOAP
 * channel. The writer takes the ABRASF writer's configuration and then picks the number of
 * decimals of the rate from a city parameter.
 */
#include "fiscal/nfse/providers/RLZ/ProvedorRLZ.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderRLZ203::TVIVoNFSeProviderRLZ203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                 const vx::IniFile &definicao)
    : TProvedorABRASFv2DoMembro(configuracoes, ssl, definicao)
{
    ConfigGeral().UseCertificateHTTP = false;
}

QString TVIVoNFSeProviderRLZ203::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.03"_s, u"abrasf-2/2.03"_s, u"nfse_v2-03.xsd"_s);
    d.ConsultaDeLote = true;
    // Only these three signatures are switched off; the others stay as the shared definition set
    // them.
    d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    return d.Texto();
}

void TVIVoNFSeProviderRLZ203::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderRLZ203>(u"TVIVoNFSeProviderRLZ203"_s); }

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderRLZ203::CriarTransporte()
{
    // The transport works over the shared `m_ssl`, so the flag is cleared on it before the
    // transport is built.
    m_ssl.UseCertificateHTTP = false;
    return TransporteSoapDaCidade::RequestAbrasf(m_ssl, {u"DecodificarEntidadesXml"_s, u"RemoverDeclaracaoXml"_s});
}

TNFSeW_RLZ203::TNFSeW_RLZ203(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // A virtual call made while the base constructor runs cannot reach this override, so it is
    // called here.
    TNFSeW_RLZ203::Configuracao();
}

void TNFSeW_RLZ203::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    // Runs after the base configuration so that this choice stands: a rate of 2.5 has two places,
    // or four with the parameter.
    FormatoAliq = Provider().ConfigGeral().Params.TemParametro(u"Aliquota4Casas"_s) ? vx::dfe::TVIVoTipoCampo::tcDe4
                                                                                     : vx::dfe::TVIVoTipoCampo::tcDe2;
}

} // namespace vx::nfse
