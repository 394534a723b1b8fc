/*
 * Connects the ABRASF 2.00 layout to a service whose requests and messages share one namespace by
 * default. The constructor resolves the definition and stores the service namespace, which
 * CriarTransporte declares as ns2 on the request. The writer adds no rules to the layout's own, so
 * the differences lie in the definition and the envelope.
 */
#include "fiscal/nfse/providers/Mitra/ProvedorMitra.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// Needed twice in the constructor, for the base class and for the namespace field, because the
// base is initialised first.
vx::IniFile definicaoDe(const vx::IniFile &d) { return DefinicaoOuPadrao(d, TVIVoNFSeProviderMitra200::DefinicaoPadrao()); }

} // namespace

TVIVoNFSeProviderMitra200::TVIVoNFSeProviderMitra200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicaoDe(definicao)),
      m_ssl(ssl), m_nsServico(definicaoDe(definicao).value(u"Geral"_s, u"NameSpaceServico"_s))
{
    ConfigGeral().UseCertificateHTTP = false;
}

// The system's schema "rps_importacao_manual.xsd" does not come with the
// program: the messages are checked by the layout's field rules.
QString TVIVoNFSeProviderMitra200::DefinicaoPadrao()
{
    // One string serves as message namespace, header namespace and service namespace, so editing
    // it changes all three.
    const QString ns = u"http://nfse.mitra.example/cruzeiro/nfse/xsd/rps_importacao_manual.xsd"_s;
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    d.NameSpace = ns;
    d.Cabecalho = u"<cabecalho xmlns=\""_s + ns + u"\" versao=\"2.00\"><versaoDados>2.00</versaoDados></cabecalho>"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarRps,CancelarNfse,SubstituirNfse"_s;
    d.GeralExtra = u"NameSpaceServico="_s + ns + u'\n';
    return d.Texto();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderMitra200::CriarTransporte()
{
    // The SSL object is held by reference and may be shared, so the setting is applied again
    // whenever a transport is created, in line with the constructor's configuration.
    m_ssl.UseCertificateHTTP = false;
    using T = TransporteSoapDaCidade;
    const QString ns = m_nsServico;
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            // An operation named GerarNfse is sent as ns2:GerarNfseRequest; the suffix belongs to
            // the element and is not part of the operation name.
            return T::OperacaoAbrasf(c, u"ns2:"_s + c.Operacao + u"Request"_s, {}, {},
                                     {u"xmlns:ns2=\""_s + T::ComoAtributo(ns) + u'"'});
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            return T::ConteudoPeloCaminho(corpo, {u"return"_s, u"outputXML"_s});
        });
}

void TVIVoNFSeProviderMitra200::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderMitra200>(u"TVIVoNFSeProviderMitra200"_s); }

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderMitra200::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Mitra200>(*this, nfse);
}

TNFSeW_Mitra200::TNFSeW_Mitra200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_Mitra200::Configuracao();
}

// Keeps the base settings as they are; any occurrence rule particular to this writer belongs after
// the base call.
void TNFSeW_Mitra200::Configuracao() { TNFSeW_ABRASFv2::Configuracao(); }

} // namespace vx::nfse
