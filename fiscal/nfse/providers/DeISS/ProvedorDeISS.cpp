/*
 * Connects the DeISS 2.03 service to the shared ABRASF v2 flow and adjusts the RPS writer to its
 * layout. The environment in the configuration picks one pair of service namespace and action
 * base, and that pair is demanded before a request is prepared and again when the transport is
 * built. The transport wraps each call in a request element and takes the reply out of its output
 * element. The writer sets its fixed occurrences once, but decides on the ISS amount for each
 * note.
 */
#include "fiscal/nfse/providers/DeISS/ProvedorDeISS.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;


TVIVoNFSeProviderDeISS203::TVIVoNFSeProviderDeISS203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                     const vx::IniFile &definicao)
    : TProvedorABRASFv2ComConferencia(configuracoes, ssl, definicao)
{
    // The range query writes its final number also when it equals the first.
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
}

QString TVIVoNFSeProviderDeISS203::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.03"_s, u"abrasf-2/2.03"_s, u"nfse_v2-03.xsd"_s);
    // The substitution is signed as a whole message too, over the signed RPS.
    d.AssinarSubstituicao = true;
    return d.Texto();
}

void TVIVoNFSeProviderDeISS203::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderDeISS203>(u"TVIVoNFSeProviderDeISS203"_s);
}

bool TVIVoNFSeProviderDeISS203::producao() const
{
    // Configuracoes() is reached here through a const_cast because this method is const; the
    // configuration is just read.
    auto &c = const_cast<TVIVoNFSeProviderDeISS203 *>(this)->Configuracoes();
    return c.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
}

EnderecosDoAmbiente TVIVoNFSeProviderDeISS203::Enderecos() const
{
    return EnderecosDoAmbiente::Exigir(ConfigWebServices, producao());
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderDeISS203::CriarTransporte()
{
    // Read at every operation, so a change of environment takes both.
    const EnderecosDoAmbiente e = Enderecos();
    // The flag is copied to the connection before the transport is built on that same connection.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    // "<tns:<operation>Request>" holding the escaped header and message;
    // outputXML holds the reply as escaped text.
    return std::make_unique<T>(
        m_ssl,
        [e](const ChamadaNFSe &c) {
            // The addresses are captured by value, so this transport keeps the pair it was created
            // with. An operation X gives the element tns:XRequest and an action of the base
            // followed by X.
            return T::OperacaoAbrasf(c, u"tns:"_s + c.Operacao + u"Request"_s, {}, e.AcaoBase + c.Operacao,
                                     {u"xmlns:tns=\""_s + T::ComoAtributo(e.NameSpace) + u'"'});
        },
        [](const QString &corpo, const ChamadaNFSe &) { return T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}); });
}

void TVIVoNFSeProviderDeISS203::exigirEnderecos() const { Enderecos(); }

bool TVIVoNFSeProviderDeISS203::ConferirAntesDePreparar(TNFSeWebserviceResponse &r)
{
    // A city without its addresses is stopped by this call, not by the return value, which is true
    // whenever the line below is reached.
    exigirEnderecos();
    return true;
}

void TVIVoNFSeProviderDeISS203::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    exigirEnderecos();
    TVIVoNFSeProviderABRASFv2::PrepararSubstituiNFSe(r);
}

TNFSeW_DeISS203::TNFSeW_DeISS203(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_DeISS203::Configuracao();
}

void TNFSeW_DeISS203::Configuracao()
{
    // The base configuration runs first; called later, it could overwrite the values set below.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrValTotTrib = 1;
    NrOcorrDescCond = NrOcorrDescIncond = 1;
    NrOcorrValorDeducoes = 1;
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorInss = 1;
    NrOcorrOutrasRet = 1;
    NrOcorrCodigoPaisTomador = 1;
}

bool TNFSeW_DeISS203::GerarXml()
{
    const TNFSe &n = NFSe;
    const bool retido = n.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao;
    // The cities are compared as text. Without withholding, incidence 3550308 and provider code
    // "3550308" give -1 and no ISS amount; with withholding and a taker that is not a substitute
    // the value is 1. Both branches assign, so nothing carries over from an earlier call, and the
    // base must write afterwards.
    if (!retido && QString::number(n.Servico.MunicipioIncidencia) == n.Prestador.Endereco.CodigoMunicipio)
        NrOcorrValorIss = -1;
    else
        NrOcorrValorIss = n.Tomador.TomadorSubstitutoTributario == TnfseSimNao::snNao ? 1 : -1;
    return TNFSeW_ABRASFv2::GerarXml();
}

} // namespace vx::nfse
