/*
 * Adapts the shared ABRASF 2.02 provider to one city system by setting its services, its SOAP
 * envelope and a few number formats. The base classes build and read the messages; this code wraps
 * each one under the namespace and action of the current environment and takes the answer out of
 * the outputXML element. The addresses are checked before a message is prepared and read again
 * when the transport is created.
 */
#include "fiscal/nfse/providers/eReceita/ProvedoreReceita.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProvidereReceita202::TVIVoNFSeProvidereReceita202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TProvedorABRASFv2ComConferencia(configuracoes, ssl, definicao)
{
    ConfigGeral().UseCertificateHTTP = false;
    // Sets the synchronous batch as the send mode, although the definition below also lists the
    // asynchronous and unit services.
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
}

QString TVIVoNFSeProvidereReceita202::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.02"_s;
    d.PastaSchemas = u"abrasf-2/2.02"_s;
    d.Schema = u"nfse_v2_02.xsd"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,"
                 u"CancelarNfse,SubstituirNfse"_s;
    d.AssinarRpsSubstituicao = false;
    // The city names its range query without the "Por" of the layout.
    d.Operacoes = {{u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixa"_s}};
    return d.Texto();
}

void TVIVoNFSeProvidereReceita202::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProvidereReceita202>(u"TVIVoNFSeProvidereReceita202"_s);
}

bool TVIVoNFSeProvidereReceita202::producao()
{
    return Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProvidereReceita202::CriarTransporte()
{
    // Read at every operation, so a change of environment takes both.
    const EnderecosDoAmbiente e = EnderecosDoAmbiente::Exigir(ConfigWebServices, producao());
    // Turned off on the connection object too, since the constructor only changes the
    // configuration.
    m_ssl.UseCertificateHTTP = false;
    using T = TransporteSoapDaCidade;
    // The addresses are captured by value because the lambda runs after this method has returned.
    return std::make_unique<T>(
        m_ssl,
        [e](const ChamadaNFSe &c) {
            // For CancelarNfse the request element is nfs:CancelarNfseRequest and the action is
            // AcaoBase followed by CancelarNfse. The namespace goes through ComoAtributo because
            // it lands inside a quoted attribute.
            return T::OperacaoAbrasf(c, u"nfs:"_s + c.Operacao + u"Request"_s, u"nfs:"_s, e.AcaoBase + c.Operacao,
                                     {u"xmlns:nfs=\""_s + T::ComoAtributo(e.NameSpace) + u'"'});
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            return DecodificarAcentosNomeados(T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}));
        });
}

bool TVIVoNFSeProvidereReceita202::ConferirAntesDePreparar(TNFSeWebserviceResponse &r)
{
    // The result is dropped: the call is made for its check alone, so that it comes before any
    // message is built.
    EnderecosDoAmbiente::Exigir(ConfigWebServices, producao());
    return true;
}

TNFSeW_eReceita202::TNFSeW_eReceita202(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // The qualified call names this class's own version; while the base constructor runs, a
    // virtual call cannot reach it.
    TNFSeW_eReceita202::Configuracao();
}

void TNFSeW_eReceita202::Configuracao()
{
    // The base settings come first, so that the three below replace them and are not overwritten.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrAliquota = 1;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
}

} // namespace vx::nfse
