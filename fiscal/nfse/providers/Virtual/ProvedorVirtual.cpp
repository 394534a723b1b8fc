/*
 * Connects the ABRASF 2.02 base to this service by supplying only what differs: a definition with
 * every signature off, the SOAP wrapping and a writer with its own occurrence rules. The transport
 * is made of two functions, one that builds the request from a call and one that unwraps the
 * reply. Both go by the operation's name, so the static name helpers must agree with what the
 * service expects.
 */
#include "fiscal/nfse/providers/Virtual/ProvedorVirtual.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

const QString kNsServico = u"http://nfse.abrasf.org.br"_s;

} // namespace

QString TVIVoNFSeProviderVirtual202::RespostaDaOperacao(const QString &operacao)
{
    return operacao == u"ConsultarNfsePorFaixa"_s ? u"ConsultarNfsePorFaixaResposta"_s : RespostaAbrasfDaOperacao(operacao);
}

// Upper-casing covers the regular names, so "ConsultarNfsePorRps" gives "CONSULTARNFSEPORRPS". The
// range query needs its own case because its action also drops the "Por".
QString TVIVoNFSeProviderVirtual202::AcaoDaOperacao(const QString &operacao)
{
    return operacao == u"ConsultarNfsePorFaixa"_s ? u"CONSULTARNFSEFAIXA"_s : operacao.toUpper();
}

TVIVoNFSeProviderVirtual202::TVIVoNFSeProviderVirtual202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderVirtual202::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.02"_s, u"abrasf-2/2.02"_s, u"nfse_v2_02.xsd"_s);
    // Nothing is signed.
    d.AssinarRps = d.AssinarLote = d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    return d.Texto();
}

void TVIVoNFSeProviderVirtual202::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderVirtual202>(u"TVIVoNFSeProviderVirtual202"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderVirtual202::CriarTransporte()
{
    // Copied from the configuration each time a transport is made, since the SSL object is held by
    // reference and may carry another setting.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            RespostaDaOperacao(c.Operacao);
            return T::OperacaoAbrasf(c, u"nfse:"_s + c.Operacao + u"Request"_s, {},
                                     kNsServico + u"action/awsnfsebarradogarcas."_s + AcaoDaOperacao(c.Operacao),
                                     {u"xmlns:nfse=\""_s + kNsServico + u'"'});
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            // The two names are the path to the escaped answer; the last argument is the element
            // expected inside it, which differs from the usual one for the range query.
            return LerRespostaEscapada(corpo, {u"return"_s, u"outputXML"_s}, RespostaDaOperacao(c.Operacao));
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderVirtual202::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Virtual202>(*this, nfse);
}

TNFSeW_Virtual202::TNFSeW_Virtual202(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // Called with its class name because a virtual call made during the base constructor does not
    // reach this class.
    TNFSeW_Virtual202::Configuracao();
}

void TNFSeW_Virtual202::Configuracao()
{
    // The base settings come first so that the assignments below have the last word.
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss = 1;
    NrOcorrOutrasRet = NrOcorrAliquota = NrOcorrDescIncond = NrOcorrDescCond = 1;
    NrOcorrInscEstInter = NrOcorrRespRetencao = NrOcorrCodigoPaisServico = NrOcorrMunIncid = NrOcorrRazaoSocialInterm = 1;
}

} // namespace vx::nfse
