/*
 * Fits the ABRASF v2 provider to Prodata by way of its definition, its SOAP transport and its
 * writer. The constructor settles the definition, passes it to the base and keeps the service
 * namespace read from it. CriarTransporte later puts that namespace into each request, while
 * CriarEscritor supplies a writer whose occurrence switches differ from the base's.
 */
#include "fiscal/nfse/providers/Prodata/ProvedorProdata.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

vx::IniFile definicaoDe(const vx::IniFile &d) { return DefinicaoOuPadrao(d, TVIVoNFSeProviderProdata201::DefinicaoPadrao()); }

} // namespace

// The definition is resolved once for the base and once for the namespace, so both come from the
// same source, given or built in.
TVIVoNFSeProviderProdata201::TVIVoNFSeProviderProdata201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicaoDe(definicao)),
      m_ssl(ssl), m_nsServico(definicaoDe(definicao).value(u"Geral"_s, u"NameSpaceServico"_s))
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = ConfigAssinar.RpsSubstituirNFSe = true;
}

QString TVIVoNFSeProviderProdata201::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.01"_s;
    d.PastaSchemas = u"abrasf-2/2.01"_s;
    d.Schema = u"nfse_v2_01.xsd"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarRps,CancelarNfse,SubstituirNfse"_s;
    d.GeralExtra = u"NameSpaceServico=http://services.nfse.prodata.example\n"_s;
    return d.Texto();
}

void TVIVoNFSeProviderProdata201::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderProdata201>(u"TVIVoNFSeProviderProdata201"_s); }

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderProdata201::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    // The request lambda captures its own copy of the namespace, so it does not reach back into
    // the provider.
    const QString ns = m_nsServico;
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            // An operation named Foo gives the element ser:FooRequest and an action of the
            // namespace, a slash and Foo; without the xmlns:ser declaration the prefix would be
            // unbound.
            return T::OperacaoAbrasf(c, u"ser:"_s + c.Operacao + u"Request"_s, {}, ns + u'/' + c.Operacao,
                                     {u"xmlns:ser=\""_s + T::ComoAtributo(ns) + u'"'});
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            // The content under outputXML is taken out first, so the cleaning steps work on it and
            // not on the envelope around it.
            return AplicarLimpeza({u"DecodificarEntidadesXml"_s, u"RemoverEspacosEntreTags"_s, u"RemoverDeclaracaoXml"_s},
                                  T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}));
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderProdata201::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Prodata201>(*this, nfse);
}

TNFSeW_Prodata201::TNFSeW_Prodata201(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // A base constructor cannot dispatch to this override, so the settings are applied here.
    TNFSeW_Prodata201::Configuracao();
}

void TNFSeW_Prodata201::Configuracao()
{
    // The base goes first; run afterwards, it could overwrite the values below.
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = 1;
    NrOcorrAliquota = 1;
    NrOcorrValorIss = -1;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
}

} // namespace vx::nfse
