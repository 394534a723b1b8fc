/*
 * Sets up the ABRASF 2.00 variant used by Digifred on top of the shared provider. The definition
 * offers every operation of the layout, the transport uses one prefix and suffix for all of them,
 * and the writer changes a few formats after the base has configured itself.
 */
#include "fiscal/nfse/providers/Digifred/ProvedorDigifred.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderDigifred200::TVIVoNFSeProviderDigifred200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TProvedorABRASFv2DoMembro(configuracoes, ssl, definicao)
{
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
}

// No schema of the 2.00 layout is published with the program: the
// messages are checked by the layout's field rules.
QString TVIVoNFSeProviderDigifred200::DefinicaoPadrao()
{
    // No schema folder or file is set here, unlike version and services.
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    // Every operation of the layout, the four queries among them.
    d.Servicos = TodosOsServicosABRASFv2();
    return d.Texto();
}

void TVIVoNFSeProviderDigifred200::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderDigifred200>(u"TVIVoNFSeProviderDigifred200"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderDigifred200::CriarTransporte()
{
    // The certificate choice is copied to the connection before the transport is created on it.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // The last argument returns the output unchanged, as this service needs no further treatment
    // of its reply text.
    return TransporteSoapDaCidade::AbrasfNoPrefixo(m_ssl, u"ns2"_s, u"Request"_s, u"/"_s,
                                                   [](const QString &saida) { return saida; });
}

TNFSeW_Digifred200::TNFSeW_Digifred200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_Digifred200::Configuracao();
}

void TNFSeW_Digifred200::Configuracao()
{
    // Base defaults come first, so that the four assignments below prevail.
    TNFSeW_ABRASFv2::Configuracao();
    // Issue date and competence both carry the time of day, so the competence is not reduced to a
    // date or a month.
    FormatoEmissao = vx::dfe::TVIVoTipoCampo::tcDatHor;
    FormatoCompetencia = vx::dfe::TVIVoTipoCampo::tcDatHor;
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrCodigoPaisServico = -1;
}

} // namespace vx::nfse
