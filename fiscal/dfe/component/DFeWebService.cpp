/*
 * Runs one call to a fiscal web service: builds the SOAP envelope, sends it, saves both messages
 * and extracts the reply. Executar drives the steps in a fixed order, and a derived service fills
 * in the overridable ones: address, action, data and reply handling. The steps pass data through
 * shared members, from FPDadosMsg to FPEnvelopeSoap, then FPRetornoWS (the raw reply) and FPRetWS
 * (the part taken out of it), so a step run early sees empty or stale text. Settings, logging,
 * file writing, signing and transport come from the owner, which must outlive the service.
 */
#include "fiscal/dfe/component/DFeWebService.h"

#include "fiscal/dfe/TextoXml.h"

#include "fiscal/dfe/component/VIVoDFe.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <QDateTime>

#include <libxml/tree.h>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// A plain text test for an opening tag without prefix; nothing is parsed, so it is cheap on large
// messages.
bool assinado(const QString &texto) { return texto.contains(u"<signature"_s, Qt::CaseInsensitive); }

// Depth-first search in document order over n, its descendants and its following siblings. The
// node name holds no namespace prefix, so "retorno" also finds <ns:Retorno>. A null n gives null.
xmlNodePtr procurar(xmlNodePtr n, const QString &nome)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (QString::fromUtf8(reinterpret_cast<const char *>(n->name)).compare(nome, Qt::CaseInsensitive) == 0)
            return n;
        if (xmlNodePtr f = procurar(n->children, nome))
            return f;
    }
    return nullptr;
}

} // namespace

// Serialises a copy in a document of its own, so the source tree stays untouched. Namespaces
// declared on an ancestor would be missing from the fragment; reconciling declares them within the
// copy.
QString XmlDoElemento(xmlNodePtr n)
{
    xmlDocPtr d = xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"));
    xmlNodePtr copia = xmlDocCopyNode(n, d, 1);
    xmlDocSetRootElement(d, copia);
    xmlDOMWrapReconcileNamespaces(nullptr, copia, 0);
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, d, copia, 0, 0);
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    // The copy is the root of d and is freed with it.
    xmlFreeDoc(d);
    return s;
}

namespace {

// With child elements, gives those elements serialised and drops the text between them:
// <r><a/>x<b/></r> gives <a/><b/>. Without them, gives the decoded text, so a reply carried as
// escaped XML or CDATA comes out as XML: <r>&lt;a/&gt;</r> gives <a/>.
QString conteudo(xmlNodePtr n)
{
    QString out;
    bool temElemento = false;
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) {
            out += XmlDoElemento(c);
            temElemento = true;
        }
    if (temElemento)
        return out.trimmed();
    xmlChar *t = xmlNodeGetContent(n);
    out = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
    xmlFree(t);
    return out;
}

} // namespace

// An empty result means either that the element is absent or that it has no content.
QString ConteudoDoElemento(const QString &xml, const QString &nome)
{
    TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    xmlNodePtr n = procurar(xmlDocGetRootElement(doc.handle()), nome);
    return n ? conteudo(n) : QString();
}

// FPSoapVersion is the prefix of the envelope tags and must match a prefix declared in
// FPSoapEnvelopeAtributtes; a service that changes one has to change the other.
TDFeWebService::TDFeWebService(TVIVoDFe &owner)
    : FPSoapVersion(u"soap12"_s),
      FPSoapEnvelopeAtributtes(u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                               u"xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                               u"xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\""_s),
      FPHeaderElement(u"nfeCabecMsg"_s), FPBodyElement(u"nfeDadosMsg"_s), FPConfiguracoes(owner.Configuracoes()),
      FPDFeOwner(owner)
{
}

TDFeWebService::~TDFeWebService() = default;

void TDFeWebService::Clear()
{
    FPDadosMsg.clear();
    FPRetornoWS.clear();
    FPRetWS.clear();
    FPMsg.clear();
}

// The owner's log comes first, and setting tratado there suppresses the display. An empty message
// is dropped, which is how the default GerarMsgLog keeps quiet.
void TDFeWebService::FazerLog(const QString &msg, bool exibir)
{
    if (msg.isEmpty())
        return;
    bool tratado = false;
    FPDFeOwner.FazerLog(msg, tratado);
    if (!tratado && exibir && FPConfiguracoes.WebServices().Visualizar && FPDFeOwner.OnExibirMensagem)
        FPDFeOwner.OnExibirMensagem(msg);
}

void TDFeWebService::GerarException(const QString &msg, const std::exception *e)
{
    FPDFeOwner.GerarException(msg, e);
}

void TDFeWebService::PrepararServico()
{
    Clear();
    DefinirURL();
    if (FPURL.isEmpty())
        GerarException(u"URL não definida para: "_s + NomeDaClasse());
    DefinirServicoEAction();
    if (FPServico.isEmpty())
        GerarException(u"Servico não definido para: "_s + NomeDaClasse());
    if (FPSoapAction.isEmpty())
        GerarException(u"SoapAction não definido para: "_s + NomeDaClasse());
    // "*" lets a service state that it has no SOAPAction: it passes the empty check above and is
    // then sent as empty.
    if (FPSoapAction == u"*")
        FPSoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction()
{
    FPServico.clear();
    FPSoapAction.clear();
    GerarException(u"DefinirServicoEAction não implementado para: "_s + NomeDaClasse());
}

void TDFeWebService::DefinirURL()
{
    GerarException(u"DefinirURL não implementado para: "_s + NomeDaClasse());
}

void TDFeWebService::DefinirDadosMsg()
{
    FPDadosMsg.clear();
    GerarException(u"DefinirDadosMsg não implementado para: "_s + NomeDaClasse());
}

bool TDFeWebService::TratarResposta()
{
    GerarException(u"TratarResposta não implementado para: "_s + NomeDaClasse());
    return false;
}

QString TDFeWebService::GerarVersaoDadosSoap()
{
    GerarException(u"GerarVersaoDadosSoap não implementado para: "_s + NomeDaClasse());
    return {};
}

// Needs FPServico and FPDadosMsg already set: the first becomes the namespace of the header and
// body elements, the second is inserted unescaped and so must be well-formed XML. An empty
// FPHeaderElement leaves out the header, and GerarVersaoDadosSoap is then not called from here.
void TDFeWebService::DefinirEnvelopeSoap()
{
    QString env = u'<' + FPSoapVersion + u":Envelope "_s + FPSoapEnvelopeAtributtes + u'>';
    if (!FPHeaderElement.isEmpty())
        env += u'<' + FPSoapVersion + u":Header><"_s + FPHeaderElement + u" xmlns=\""_s + FPServico + u"\">"_s +
               GerarCabecalhoSoap() + u"</"_s + FPHeaderElement + u"></"_s + FPSoapVersion + u":Header>"_s;
    env += u'<' + FPSoapVersion + u":Body><"_s + FPBodyElement + u" xmlns=\""_s + FPServico + u"\">"_s + FPDadosMsg +
           u"</"_s + FPBodyElement + u"></"_s + FPSoapVersion + u":Body></"_s + FPSoapVersion + u":Envelope>"_s;
    FPEnvelopeSoap = env;
}

QString TDFeWebService::GerarCabecalhoSoap() { return GerarUFSoap() + GerarVersaoDadosSoap(); }

// With the default settings this gives <cUF>35</cUF>.
QString TDFeWebService::GerarUFSoap()
{
    return u"<cUF>"_s + QString::number(FPConfiguracoes.WebServices().UFCodigo()) + u"</cUF>"_s;
}

QString TDFeWebService::GerarPrefixoWSDL() { return FPDFeOwner.GetNameSpaceURI() + u"/wsdl/"_s; }

QString TDFeWebService::GerarPrefixoArquivo()
{
    return QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s);
}

QString TDFeWebService::GerarMsgLog() { return {}; }
QString TDFeWebService::GerarMsgErro(const std::exception &) { return {}; }

// An empty FPArqEnv turns saving off for the service. The prefix is taken once so that the data
// file and its "-soap" companion share the same time stamp.
void TDFeWebService::SalvarEnvio()
{
    if (FPArqEnv.isEmpty())
        return;
    const QString prefixo = GerarPrefixoArquivo();
    if (FPConfiguracoes.Geral().Salvar)
        FPDFeOwner.Gravar(prefixo + u'-' + FPArqEnv + u".xml"_s, FPDadosMsg, {}, assinado(FPDadosMsg));
    if (FPConfiguracoes.WebServices().Salvar)
        FPDFeOwner.Gravar(prefixo + u'-' + FPArqEnv + u"-soap.xml"_s, FPEnvelopeSoap, {}, assinado(FPEnvelopeSoap));
}

void TDFeWebService::SalvarResposta()
{
    if (FPArqResp.isEmpty())
        return;
    const QString prefixo = GerarPrefixoArquivo();
    if (FPConfiguracoes.Geral().Salvar)
        FPDFeOwner.Gravar(prefixo + u'-' + FPArqResp + u".xml"_s, FPRetWS, {}, true);
    if (FPConfiguracoes.WebServices().Salvar)
        FPDFeOwner.Gravar(prefixo + u'-' + FPArqResp + u"-soap.xml"_s, FPRetornoWS, {}, true);
}

void TDFeWebService::FinalizarServico() {}

void TDFeWebService::VerificarSemResposta()
{
    if (!FPRetWS.isEmpty())
        return;
    QString msg = u"Erro ao obter resposta do webservice."_s;
    if (!FPRetornoWS.isEmpty())
        // What came is shown as it came, cut short: it is no reply this
        // service can read, and a hostile one can be large.
        msg += u"\r\n"_s + FPRetornoWS.left(2000);
    throw EVIVoDFeException(msg);
}

// The wrappers are tried in the order given and the first with content wins, so an empty element
// does not hide a later candidate. Unreadable XML is turned into EVIVoDFeException, the type
// Executar logs and lets the owner's log handle.
void TDFeWebService::ExtrairRetorno(const QStringList &wrappers)
{
    FPRetWS.clear();
    try {
        TVIVoXmlDocument doc;
        doc.LoadFromXml(FPRetornoWS);
        for (const QString &w : wrappers) {
            if (xmlNodePtr n = procurar(xmlDocGetRootElement(doc.handle()), w)) {
                FPRetWS = conteudo(n);
                if (!FPRetWS.isEmpty())
                    break;
            }
        }
    } catch (const EVIVoException &e) {
        throw EVIVoDFeException(u"Erro ao obter resposta do webservice: a resposta não é um XML aceitável ("_s +
                                e.message() + u")."_s);
    }
    VerificarSemResposta();
}

void TDFeWebService::AssinarXML(const QString &conteudoXML, const QString &docElement, const QString &infElement,
                                const QString &msgErro)
{
    try {
        FPDadosMsg = FPDFeOwner.SSL().Assinar(conteudoXML, docElement, infElement);
    } catch (const std::exception &e) {
        GerarException(msgErro.isEmpty() ? MensagemDaExcecao(e) : msgErro + u"\r\n"_s + MensagemDaExcecao(e));
    }
}

void TDFeWebService::EnviarDados()
{
    FPRetWS.clear();
    FPRetornoWS.clear();
    TDFeSSL &ssl = FPDFeOwner.SSL();
    // The expiry is compared in UTC and shown in local time. Without a configured certificate, or
    // with VerificarValidade off, the call goes ahead unchecked.
    if (ssl.CertificadoConfigurado() && FPConfiguracoes.Certificados().VerificarValidade) {
        const QDateTime vence = ssl.CertDataVenc();
        if (vence < QDateTime::currentDateTimeUtc())
            throw EVIVoDFeException(u"Data de Validade do Certificado já expirou: "_s +
                                    vence.toLocalTime().toString(u"dd/MM/yyyy"_s));
    }
    // Works on a copy: FPEnvelopeSoap keeps the text that SalvarEnvio wrote and OnTransmitted
    // receives.
    QString envelope = FPEnvelopeSoap;
    // A signed envelope is sent as it was signed; any other goes in the UTF-8 normal form.
    if ((FPMimeType.isEmpty() || FPMimeType.contains(u"xml"_s, Qt::CaseInsensitive)) && !envelope.isEmpty() &&
        !assinado(envelope))
        envelope = NormalizarXmlUtf8(envelope);
    bool retentar = true;
    while (retentar) {
        // Cleared before each attempt, so another round happens only if OnTransmitError asks for
        // it again.
        retentar = false;
        bool tratado = false;
        FPRetWS.clear();
        FPRetornoWS.clear();
        int http = 0, interno = 0;
        try {
            // A handler here replaces the built-in transport. It reports failure through a
            // non-zero interno, which is thrown so that both routes share the error handling
            // below; the http code alone does not count as failure.
            if (FPDFeOwner.OnTransmit) {
                QString resposta;
                FPDFeOwner.OnTransmit(envelope, FPURL, FPSoapAction, FPMimeType, resposta, http, interno);
                FPRetornoWS = resposta;
                if (interno != 0)
                    throw EVIVoDFeException(u"Erro ao Transmitir"_s);
            } else {
                try {
                    FPRetornoWS = ssl.Enviar(envelope, FPURL, FPSoapAction, FPMimeType, FPAuthorizationHeader,
                                             FPValidateReturnCode);
                } catch (...) {
                    // The codes are copied out before rethrowing because OnTransmitError and the
                    // time-out test below need them.
                    http = ssl.HTTPResultCode();
                    interno = ssl.InternalErrorCode();
                    throw;
                }
            }
        } catch (const std::exception &) {
            if (FPDFeOwner.OnTransmitError)
                FPDFeOwner.OnTransmitError(http, interno, FPURL, envelope, FPSoapAction, retentar, tratado);
            // A time-out is never retried here: the request may have arrived.
            if (interno == 10060)
                throw;
            // Without a handler both flags stay false and the error goes up. With retentar the
            // loop runs again; with tratado alone the method returns normally and TratarResposta
            // meets whatever reply there is, usually none.
            if (!retentar && !tratado)
                throw;
            if (tratado && !retentar)
                break;
        }
    }
}

// Errors raised before the try block, such as a missing URL or a failure to build the data, go
// straight to the caller without the "ERRO" log entry.
bool TDFeWebService::Executar()
{
    FazerLog(u"Inicio "_s + NomeDaClasse(), false);
    PrepararServico();
    // Calls FinalizarServico on every way out from here on, by return or exception. It is set up
    // after PrepararServico, so a failed preparation does not trigger it. The catch is needed
    // because an exception leaving a destructor would end the program.
    struct Finalizar
    {
        TDFeWebService *s;
        ~Finalizar()
        {
            try {
                s->FinalizarServico();
            } catch (...) {
                // Restoring the settings cannot fail in a way worth more than the error in course.
            }
        }
    } finalizar{this};

    DefinirDadosMsg();
    DefinirEnvelopeSoap();
    // Saved before sending, so the request is kept even when the transmission fails.
    SalvarEnvio();

    bool resultado = false;
    try {
        EnviarDados();
        // The inner try covers reply handling alone: a reply that cannot be processed is still
        // logged and saved before the error continues, while a failed transmission skips both.
        try {
            resultado = TratarResposta();
            if (FPDFeOwner.OnTransmitted)
                FPDFeOwner.OnTransmitted(FPEnvelopeSoap, FPDFeOwner.SSL().HTTPResultCode());
        } catch (...) {
            FazerLog(GerarMsgLog(), true);
            SalvarResposta();
            throw;
        }
        FazerLog(GerarMsgLog(), true);
        SalvarResposta();
    } catch (const EVIVoDFeException &e) {
        bool tratado = false;
        FPDFeOwner.FazerLog(u"ERRO: "_s + e.message(), tratado);
        // An owner that marks the error as handled in its log gets false instead of an exception.
        if (tratado)
            return false;
        throw;
    } catch (const std::exception &e) {
        GerarException(GerarMsgErro(e), &e);
        return false;
    }
    return resultado;
}

} // namespace vx::dfe
