/*
 * Connects the ABRASF 2 layout to the DataSmart service, which takes the user, password and city
 * name in the body beside the message. The city name is checked before a message is prepared and
 * read again when the transport is created. The transport turns each of four operations into a
 * pair of linked elements and takes the reply's text out of its wrapping. Cancellation replies
 * have their own reader here, as an error may come back in the wrapping of a send.
 */
#include "fiscal/nfse/providers/DataSmart/ProvedorDataSmart.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/ConfirmacaoDoCancelamento.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QHash>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;

} // namespace

TVIVoNFSeProviderDataSmart202::TVIVoNFSeProviderDataSmart202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                             const vx::IniFile &definicao)
    : TProvedorABRASFv2ComConferencia(configuracoes, ssl, definicao)
{
    const vx::IniFile &d = DefinicaoOuPadrao(definicao, DefinicaoPadrao());
    // This namespace serves twice in the transport: as the "dat" prefix and as the start of the
    // SOAP action.
    m_nsServico = d.value(u"Geral"_s, u"NameSpaceServico"_s);
    // The HTTP certificate is turned off here and again on the SSL object in CriarTransporte; the
    // call identifies itself by the user and password in the body.
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    ConfigGeral().Particularidades.PermiteTagOutrasInformacoes = true;
}

QString TVIVoNFSeProviderDataSmart202::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderDataSmart202"));
}

void TVIVoNFSeProviderDataSmart202::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderDataSmart202>(u"TVIVoNFSeProviderDataSmart202"_s);
}

// Outside production the name is fixed and AliasCidade is not consulted, so a missing alias shows
// up only in production. There it is trimmed, and an empty or blank one throws.
QString TVIVoNFSeProviderDataSmart202::Prefeitura() const
{
    auto &c = const_cast<TVIVoNFSeProviderDataSmart202 *>(this)->Configuracoes();
    if (c.WebServices().Ambiente != vx::dfe::TVIVoTipoAmbiente::taProducao)
        return u"BANCO_DEMONSTRACAO"_s;
    const QString alias = ConfigGeral().Params.ValorParametro(u"AliasCidade"_s).trimmed();
    if (alias.isEmpty())
        throw EVIVoNFSeException(
            u"Não informado o parâmetro AliasCidade da cidade na tabela de cidades da NFS-e (Params), exigido pelo "
            u"provedor DataSmart em produção."_s);
    return alias;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderDataSmart202::CriarTransporte()
{
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    m_ssl.UseCertificateHTTP = false;
    using T = TransporteSoapDaCidade;
    // The operation points to the element "1", which carries the escaped
    // header and message, the escaped credentials and the city.
    const QString ns = m_nsServico, usuario = e.WSUser, senha = e.WSSenha(), prefeitura = Prefeitura();
    return std::make_unique<T>(
        m_ssl,
        [ns, usuario, senha, prefeitura](const ChamadaNFSe &c) {
            // Maps each accepted operation to the element that carries its data. An operation that
            // is not in the table gives an empty name and throws before its body is built, so a
            // new service needs an entry here.
            static const QHash<QString, QString> internos{{u"GerarNfse"_s, u"GerarNfseEnvio"_s},
                                                          {u"ConsultarNfsePorRps"_s, u"ConsultarNfsePorRpsEnvio"_s},
                                                          {u"ConsultarNfseFaixa"_s, u"ConsultarNfseFaixaEnvio"_s},
                                                          {u"CancelarNfse"_s, u"CancelarNfseEnvio"_s}};
            const QString interno = internos.value(c.Operacao);
            if (interno.isEmpty())
                throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(c.Operacao));
            DadosDoFio d;
            // For "GerarNfse" the body has two siblings: "dat:GerarNfse", whose parameters point
            // to "#1", and "nfse:GerarNfseEnvio" with the id "1". The reference and the id must
            // stay equal. Header, message, credentials and city go through ComoTexto, so that a
            // character such as an ampersand in a password does not break the XML.
            d.Mensagem = u"<dat:"_s + c.Operacao + u"><parameters href=\"#1\"/></dat:"_s + c.Operacao + u"><nfse:"_s
                         + interno + u" id=\"1\"><nfseCabecMsg>"_s + T::ComoTexto(c.Cabecalho)
                         + u"</nfseCabecMsg><nfseDadosMsg>"_s + T::ComoTexto(c.Mensagem) + u"</nfseDadosMsg><Username>"_s
                         + T::ComoTexto(usuario) + u"</Username><Password>"_s + T::ComoTexto(senha)
                         + u"</Password><Prefeitura>"_s + T::ComoTexto(prefeitura) + u"</Prefeitura></nfse:"_s + interno
                         + u'>';
            // Namespace and operation are joined with nothing between them, so any separator the
            // action needs has to end the namespace in the definition.
            d.Acao = ns + c.Operacao;
            d.NameSpaces = {u"xmlns:dat=\""_s + T::ComoAtributo(ns) + u'"', u"xmlns:nfse=\""_s + kNsAbrasf + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            // The reply's message is the content of "outputXML" inside "return".
            return T::ConteudoPeloCaminho(corpo, {u"return"_s, u"outputXML"_s});
        },
        QStringList{usuario, senha});
}

bool TVIVoNFSeProviderDataSmart202::ConferirAntesDePreparar(TNFSeWebserviceResponse &r)
{
    // Called only for its exception: in production without an alias the request stops at this
    // check. The result is dropped, and the method has no false outcome.
    Prefeitura();
    return true;
}

TNFSeW_DataSmart202::TNFSeW_DataSmart202(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // The base constructor cannot reach this override through a virtual call, so it is called
    // here, by its qualified name.
    TNFSeW_DataSmart202::Configuracao();
}

void TNFSeW_DataSmart202::Configuracao()
{
    // The layout's values are loaded first, then replaced where this system differs.
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrCodTribMun_1 = -1;
    NrOcorrCodTribMun_2 = -1;
    // The note's other information, when it has some.
    NrOcorrOutrasInformacoes = 0;
    GerarIDDeclaracao = false;
    GerarIDRps = true;
}

// A blank reply is X201 and goes no further. Otherwise the messages are read first, and the
// confirmation only when they hold no error and the reply is not wrapped as a send's.
void TVIVoNFSeProviderDataSmart202::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    try {
        // This has to come before the test of r.Erros below, which relies on the messages already
        // being in the response.
        LerMensagensDeRetorno(r.ArquivoRetorno, r);
        vx::dfe::TVIVoXmlDocument doc;
        // The document is parsed within the limits set for fiscal documents.
        doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
        // An error reply comes wrapped as a send's; its messages are all it says.
        if (!r.Erros.isEmpty() || vx::dfe::FindInTreeAnyNs(doc.Root(), u"gerarNfseResponse"_s))
            return;
        LerConfirmacaoDoCancelamento(vx::dfe::FindInTreeAnyNs(doc.Root(), u"RetCancelamento"_s), u"Confirmacao"_s, r);
    } catch (const std::exception &e) {
        // Whatever standard exception the reading raises, for instance on malformed XML, ends as
        // X999 in the response instead of reaching the caller.
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

} // namespace vx::nfse
