/*
 * Sends ABRASF 2.03 messages over SOAP after rewriting their text into the element names the
 * service expects. CriarTransporte ties the steps together: one callback passes the outgoing
 * message through Reescrever and declares the prefix it introduced, the other strips the XML
 * declaration from the reply. Replies to a send and to a query by RPS are read by the base and
 * then scanned again for ISS codes that StrToSituacaoTributaria does not recognise. Such codes
 * become alerts, not errors.
 */
#include "fiscal/nfse/providers/Citta/ProvedorCitta.h"

#include "fiscal/dfe/xml/XmlDocument.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {
// Used twice by the transport: bound to the "nfse" prefix and as the start of the SOAP action.
// Both change together with this text.
const QString kNsServico = u"http://nfse.abrasf.org.br"_s;
}

// The SSL object is kept by reference and not owned, so it must outlive the provider.
TVIVoNFSeProviderCitta203::TVIVoNFSeProviderCitta203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                     const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderCitta203::DefinicaoPadrao()
{
    // Starts from a definition with all the services enabled and adjusts it before turning it into
    // text; changes to d after Texto would have no effect.
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.03"_s, u"abrasf-2/2.03"_s, u"nfse_v2-03.xsd"_s);
    // Nothing is signed with the system's default settings.
    d.AssinarRps = d.AssinarLote = d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    return d.Texto();
}

void TVIVoNFSeProviderCitta203::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderCitta203>(u"TVIVoNFSeProviderCitta203"_s);
}

// Works on plain text, not on a parsed document, so its replacements depend on the exact spelling
// and on there being no space between the tags they match.
QString TVIVoNFSeProviderCitta203::Reescrever(const QString &mensagem, const QString &operacao)
{
    // An XML declaration is only allowed at the very start of a document, and this message ends up
    // inside a SOAP envelope.
    QString t = RemoverDeclaracaoXml(mensagem).trimmed();
    t.remove(u" xmlns=\"http://www.abrasf.org.br/nfse.xsd\""_s);
    // Maps each operation to the root the layout writes and the root the service takes. Most only
    // gain the prefix, but the batches and the range query also change name: "EnviarLoteRpsEnvio"
    // becomes "nfse:RecepcionarLoteRpsEnvio".
    static const QHash<QString, std::pair<QString, QString>> raizes{
        {u"RecepcionarLoteRps"_s, {u"EnviarLoteRpsEnvio"_s, u"nfse:RecepcionarLoteRpsEnvio"_s}},
        {u"RecepcionarLoteRpsSincrono"_s, {u"EnviarLoteRpsSincronoEnvio"_s, u"nfse:RecepcionarLoteRpsSincronoEnvio"_s}},
        {u"GerarNfse"_s, {u"GerarNfseEnvio"_s, u"nfse:GerarNfseEnvio"_s}},
        {u"ConsultarLoteRps"_s, {u"ConsultarLoteRpsEnvio"_s, u"nfse:ConsultarLoteRpsEnvio"_s}},
        {u"ConsultarNfsePorRps"_s, {u"ConsultarNfseRpsEnvio"_s, u"nfse:ConsultarNfseRpsEnvio"_s}},
        {u"ConsultarNfsePorFaixa"_s, {u"ConsultarNfseFaixaEnvio"_s, u"nfse:ConsultarNfsePorFaixaEnvio"_s}},
        {u"ConsultarNfseServicoPrestado"_s,
         {u"ConsultarNfseServicoPrestadoEnvio"_s, u"nfse:ConsultarNfseServicoPrestadoEnvio"_s}},
        {u"ConsultarNfseServicoTomado"_s, {u"ConsultarNfseServicoTomadoEnvio"_s, u"nfse:ConsultarNfseServicoTomadoEnvio"_s}},
        {u"CancelarNfse"_s, {u"CancelarNfseEnvio"_s, u"nfse:CancelarNfseEnvio"_s}},
        {u"SubstituirNfse"_s, {u"SubstituirNfseEnvio"_s, u"nfse:SubstituirNfseEnvio"_s}},
    };
    // An operation missing from the table keeps its root. The pattern covers the opening and
    // closing tags and requires a space or ">" after the name, so a longer name with the same
    // beginning is left alone.
    const auto it = raizes.constFind(operacao);
    if (it != raizes.cend())
        t.replace(QRegularExpression(u"(</?)"_s + it->first + u"([\\s>])"_s), u"\\1"_s + it->second + u"\\2"_s);
    // The prefix test covers both the asynchronous and the synchronous batch.
    if (operacao.startsWith(u"RecepcionarLoteRps"_s)) {
        // The batch's RPS in lower case, both tags, signed or not.
        t.replace(u"<Rps><InfDecla"_s, u"<rps><InfDecla"_s);
        // The closing tag is recognised by what stands before it: the end of
        // "InfDeclaracaoPrestacaoServico" when unsigned, the signature otherwise. Other "Rps"
        // elements in the batch keep their capital letter.
        t.replace(u"Servico></Rps>"_s, u"Servico></rps>"_s);
        t.replace(u"</Signature></Rps>"_s, u"</Signature></rps>"_s);
    }
    return t;
}

TnfseSituacaoTributaria TVIVoNFSeProviderCitta203::StrToSituacaoTributaria(bool &ok, QStringView s) const
{
    const QStringView t = s.trimmed();
    ok = t == u"0" || t == u"1";
    return t == u"0" ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
}

void TVIVoNFSeProviderCitta203::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    // The alert scan adds to Alertas only, so it does not turn a reply the base accepted into a
    // failure.
    TVIVoNFSeProviderABRASFv2::TratarRetornoEmitir(r);
    AlertarIssRetidoDesconhecido(r);
}

void TVIVoNFSeProviderCitta203::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporRps(r);
    AlertarIssRetidoDesconhecido(r);
}

void TVIVoNFSeProviderCitta203::AlertarIssRetidoDesconhecido(TNFSeWebserviceResponse &r) const
{
    if (r.ArquivoRetorno.trimmed().isEmpty())
        return;
    vx::dfe::TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &) {
        return; // the base reading already told what is wrong with the reply
    }
    // Visits the whole tree with an explicit stack, so IssRetido is found at any depth and in each
    // note of the reply. The stack holds bare pointers into doc, which must stay alive during the
    // loop. Siblings are taken last first, so alerts can come in reverse document order.
    std::vector<const vx::dfe::TVIVoXmlNode *> pendentes{doc.Root()};
    while (!pendentes.empty()) {
        const vx::dfe::TVIVoXmlNode *n = pendentes.back();
        pendentes.pop_back();
        if (!n)
            continue;
        if (n->LocalName() == u"IssRetido"_s) {
            const QString codigo = n->Content().trimmed();
            // Only ok matters here; the converted value is discarded. A code "2" raises an alert,
            // an empty element does not.
            bool ok = false;
            StrToSituacaoTributaria(ok, codigo);
            if (!ok && !codigo.isEmpty())
                r.Alertas.append({u"IssRetido"_s,
                                  u"Código \"%1\" de IssRetido não reconhecido pelo sistema; a nota não teve a retenção do ISS lida."_s
                                      .arg(codigo),
                                  u"Confira a retenção do ISS da nota na prefeitura."_s});
        }
        for (const vx::dfe::TVIVoXmlNode *f : n->Elements())
            pendentes.push_back(f);
    }
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderCitta203::CriarTransporte()
{
    // The setting is copied when the transport is created, so a later change of it reaches the SSL
    // object with the next transport.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            DadosDoFio d;
            d.Mensagem = Reescrever(c.Mensagem, c.Operacao);
            d.Acao = kNsServico + u'/' + c.Operacao;
            // Reescrever writes "nfse:" names without declaring the prefix; this declaration binds
            // it, and without it the message would use an unbound prefix.
            d.NameSpaces = {u"xmlns:nfse=\""_s + kNsServico + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) { return RemoverDeclaracaoXml(corpo.trimmed()).trimmed(); });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderCitta203::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Citta203>(*this, nfse);
}

TNFSeW_Citta203::TNFSeW_Citta203(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // The base constructor cannot dispatch to this override, so it is run here.
    TNFSeW_Citta203::Configuracao();
}

void TNFSeW_Citta203::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    // Set after the base's configuration so that the base cannot undo it.
    GerarIDRps = true;
}

} // namespace vx::nfse
