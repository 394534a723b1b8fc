#include "fiscal/nfse/core/TransporteNFSe.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

ITransporteNFSe::~ITransporteNFSe() = default;

namespace {

// Text of an element: the five XML escapes, nothing else.
QString escapar(const QString &texto) { return texto.toHtmlEscaped().replace(u"&#39;"_s, u"&apos;"_s); }

} // namespace

QString TransporteSoap11::Envelope(const ChamadaNFSe &c)
{
    QString e = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                u"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                u"<soapenv:Body>"_s;
    e += u"<nfse:%1 xmlns:nfse=\"%2\">"_s.arg(c.Operacao, escapar(c.NameSpace));
    e += u"<nfseCabecMsg>"_s + escapar(c.Cabecalho) + u"</nfseCabecMsg>"_s;
    e += u"<nfseDadosMsg>"_s + escapar(c.Mensagem) + u"</nfseDadosMsg>"_s;
    e += u"</nfse:%1></soapenv:Body></soapenv:Envelope>"_s.arg(c.Operacao);
    return e;
}

QString TransporteSoap11::ExtrairRetorno(const QString &envelope, const QString &operacao)
{
    vx::dfe::TVIVoXmlDocument doc;
    // The reply comes from outside: the safe parser, with its limits.
    doc.LoadFromXml(envelope);
    vx::dfe::TVIVoXmlNode *raiz = doc.Root();
    vx::dfe::TVIVoXmlNode *corpo = raiz ? raiz->Childrens().FindAnyNs(u"Body"_s) : nullptr;
    if (!corpo)
        throw vx::dfe::EVIVoDFeException(u"Resposta sem o corpo SOAP (Body)."_s);
    vx::dfe::TVIVoXmlNode *resposta = corpo->Childrens().FindAnyNs(operacao + u"Response"_s);
    if (!resposta && corpo->Childrens().Count() > 0)
        resposta = corpo->Childrens().Items(0);
    vx::dfe::TVIVoXmlNode *saida = resposta ? resposta->Childrens().FindAnyNs(u"outputXML"_s) : nullptr;
    if (!saida && resposta && resposta->Childrens().Count() > 0)
        saida = resposta->Childrens().Items(0);
    if (!saida)
        throw vx::dfe::EVIVoDFeException(u"Resposta SOAP sem a mensagem de retorno de %1."_s.arg(operacao));
    return saida->Content().trimmed();
}

QString TransporteSoap11::Enviar(const ChamadaNFSe &c)
{
    m_envio = Envelope(c);
    m_retorno.clear();
    m_ssl.CabecalhosExtras = {{QByteArrayLiteral("SOAPAction"), '"' + c.SoapAction.toUtf8() + '"'}};
    try {
        m_retorno = m_ssl.Enviar(m_envio, c.URL, {}, u"text/xml; charset=utf-8"_s);
    } catch (...) {
        m_ssl.CabecalhosExtras.clear();
        throw;
    }
    m_ssl.CabecalhosExtras.clear();
    return ExtrairRetorno(m_retorno, c.Operacao);
}

} // namespace vx::nfse
