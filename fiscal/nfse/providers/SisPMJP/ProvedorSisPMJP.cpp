/*
 * Adapts the shared ABRASF v2 member provider to a service whose operations are named after the
 * call with "Request" added and whose reply travels in outputXML. The transport functions wrap the
 * message, then unwrap the reply, check it for the expected element and strip its prefixes before
 * it is read. The writer decides anew for each document whether the ISS amount is written, just
 * before the base writer runs.
 */
#include "fiscal/nfse/providers/SisPMJP/ProvedorSisPMJP.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// Serves both as the namespace bound to "nfse" and as the start of each action, so changing it
// alters both.
const QString kNsServico = u"http://nfse.abrasf.org.br"_s;

QString respostaDe(const QString &operacao) { return RespostaAbrasfDaOperacao(operacao); }

} // namespace

TVIVoNFSeProviderSisPMJP202::TVIVoNFSeProviderSisPMJP202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TProvedorABRASFv2DoMembro(configuracoes, ssl, definicao)
{
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderSisPMJP202::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.02"_s, u"abrasf-2/2.02"_s, u"nfse_v2_02.xsd"_s);
    // Only the batch is signed.
    d.AssinarRps = d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    return d.Texto();
}

void TVIVoNFSeProviderSisPMJP202::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSisPMJP202>(u"TVIVoNFSeProviderSisPMJP202"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSisPMJP202::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            respostaDe(c.Operacao);
            // GerarNfse, for example, becomes the element "nfse:GerarNfseRequest", and its action
            // is the namespace, a "/" and "GerarNfse".
            return T::OperacaoAbrasf(c, u"nfse:"_s + c.Operacao + u"Request"_s, {}, kNsServico + u'/' + c.Operacao,
                                     {u"xmlns:nfse=\""_s + kNsServico + u'"'});
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            const QString resposta = respostaDe(c.Operacao);
            const QString t = DecodificarAcentosNomeados(T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}));
            // The check runs while the prefixes are still there, and the bare name matches with or
            // without one. A reply lacking it raises an exception instead of being read as an
            // empty result.
            if (!t.contains(resposta))
                throw EVIVoNFSeException(u"Resposta sem o elemento %1 (outputXML/%1)."_s.arg(resposta));
            return AplicarLimpeza({u"RemoverPrefixosNFSe"_s}, t);
        });
}

TNFSeW_SisPMJP202::TNFSeW_SisPMJP202(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_SisPMJP202::Configuracao();
}

void TNFSeW_SisPMJP202::Configuracao()
{
    // Base settings first, then the city's two differences, which the base call could otherwise
    // overwrite.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
}

bool TNFSeW_SisPMJP202::EscreveValorIss(TnfseSimNao simples, TnfseRegimeEspecialTributacao regime)
{
    using R = TnfseRegimeEspecialTributacao;
    // A company under Simples gets the amount only as retMicroempresaMunicipal. Any other answer
    // also admits retMicroempresarioEmpresaPP, so that regime gives false with snSim and true
    // without it.
    if (simples == TnfseSimNao::snSim)
        return regime == R::retMicroempresaMunicipal;
    return regime == R::retMicroempresaMunicipal || regime == R::retMicroempresarioEmpresaPP;
}

bool TNFSeW_SisPMJP202::GerarXml()
{
    // Decided again for each RPS: two notes of one batch may differ.
    NrOcorrValorIss = EscreveValorIss(NFSe.OptanteSimplesNacional, NFSe.RegimeEspecialTributacao) ? 1 : -1;
    return TNFSeW_ABRASFv2::GerarXml();
}

} // namespace vx::nfse
