/*
 * Talks to the national API in JSON, with the XML documents packed as gzip and Base64 inside it.
 * Metodo and Caminho are set before Enviar, which posts the packed message or, for a GET, leaves
 * the call to consultar; both return the reply's text and keep it in m_retorno. LerRetorno then
 * turns JSON text into fields and unpacks the document through Desempacotar, and LerInfEvento
 * reads an unpacked event. Both ways of sending change the headers of the shared connection and
 * must put them back even when the send throws.
 */
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"

#include "core/net/OrderedJson.h"
#include "core/util/Error.h"
#include "core/util/Zlib.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// A document of the national API is a few hundred kilobytes at most; the
// bound keeps a small hostile stream from inflating into gigabytes.
constexpr qsizetype kMaiorDocumento = 16 * 1024 * 1024;

// The API writes its members in either case ("Codigo", "codigo").
QJsonValue membro(const QJsonObject &o, const QString &nome)
{
    for (auto it = o.constBegin(); it != o.constEnd(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Numbers and strings read alike: 42 and "42" both give "42". A missing member, or one of another
// type, gives an empty string.
QString texto(const QJsonObject &o, const QString &nome)
{
    const QJsonValue v = membro(o, nome);
    return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

TNFSeEventoCollection mensagens(const QJsonObject &o, const QString &lista)
{
    TNFSeEventoCollection r;
    const QJsonValue v = membro(o, lista);
    // A single object in place of a list is treated as a list of one; any other value gives no
    // messages.
    const QJsonArray itens = v.isArray() ? v.toArray() : v.isObject() ? QJsonArray{v} : QJsonArray{};
    for (const QJsonValue &i : itens) {
        const QJsonObject m = i.toObject();
        r.append({texto(m, u"Codigo"_s), texto(m, u"Descricao"_s), texto(m, u"Complemento"_s)});
    }
    return r;
}

} // namespace

QString TransporteNacionalNFSe::Empacotar(const QString &xml)
{
    return QString::fromLatin1(vx::Zlib::gzip(xml.toUtf8()).toBase64());
}

QString TransporteNacionalNFSe::Desempacotar(const QString &base64)
{
    const auto decodificado =
        QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Decoding is strict: only blanks around the text are tolerated. Empty text needs its own
    // test, because it decodes without error to no bytes.
    if (!decodificado || base64.trimmed().isEmpty())
        throw EVIVoNFSeException(u"O documento devolvido pela API nacional não está em Base64."_s);
    try {
        return QString::fromUtf8(vx::Zlib::gunzip(*decodificado, kMaiorDocumento));
    } catch (const vx::Error &e) {
        // Turned into the exception type used for bad Base64, so callers handle one type for an
        // unreadable document.
        throw EVIVoNFSeException(u"O documento devolvido pela API nacional não pôde ser descompactado: "_s +
                                 e.message());
    }
}

RetornoNacional TransporteNacionalNFSe::LerRetorno(const QString &json)
{
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &erro);
    // Two cases share the exception: text that does not parse gives the parser's reason, while
    // valid JSON of another kind, such as "[]", gives "outro valor".
    if (erro.error != QJsonParseError::NoError || !d.isObject())
        throw EVIVoNFSeException(u"A resposta da API nacional não é um objeto JSON: "_s +
                                 (erro.error != QJsonParseError::NoError ? erro.errorString() : u"outro valor"_s) +
                                 u'.');
    const QJsonObject o = d.object();
    RetornoNacional r;
    r.ChaveAcesso = texto(o, u"chaveAcesso"_s);
    r.IdDps = texto(o, u"idDps"_s);
    r.DataHoraProcessamento = texto(o, u"dataHoraProcessamento"_s);
    r.Erros = mensagens(o, u"erros"_s);
    r.Alertas = mensagens(o, u"alertas"_s);
    // The first member with content wins, so a reply with both keeps the NFS-e. Absent members are
    // skipped here because Desempacotar raises on empty text.
    for (const QString &campo : {u"nfseXmlGZipB64"_s, u"eventoXmlGZipB64"_s})
        if (const QString b64 = texto(o, campo); !b64.isEmpty()) {
            r.Xml = Desempacotar(b64);
            break;
        }
    return r;
}

bool TransporteNacionalNFSe::LerInfEvento(const QString &xml, TInfEvento &inf)
{
    if (xml.trimmed().isEmpty())
        return false;
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    vx::dfe::TVIVoXmlNode *raiz = doc.Root();
    // Accepts infEvento as the root or as a direct child of the root, not deeper. When it is not
    // found, `inf` is left untouched.
    vx::dfe::TVIVoXmlNode *n = raiz && raiz->LocalName() == u"infEvento" ? raiz
                               : raiz                                   ? raiz->Childrens().FindAnyNs(u"infEvento"_s)
                                                                        : nullptr;
    if (!n)
        return false;
    // An absent field reads as empty text, so the numbers below become 0 and overwrite what `inf`
    // held.
    auto campo = [&](const QString &nome) {
        vx::dfe::TVIVoXmlNode *f = n->Childrens().FindAnyNs(nome);
        return f ? f->Content().trimmed() : QString();
    };
    inf.ID = n->Attribute(u"Id"_s);
    inf.verAplic = campo(u"verAplic"_s);
    inf.ambGer = campo(u"ambGer"_s).toInt();
    inf.nSeqEvento = campo(u"nSeqEvento"_s).toInt();
    inf.dhProc = vx::dfe::StringToDateTimeFiscal(campo(u"dhProc"_s));
    inf.nDFe = campo(u"nDFe"_s);
    return true;
}

QString TransporteNacionalNFSe::Enviar(const ChamadaNFSe &c)
{
    // The comparison is exact; any other value of Metodo takes the posting path below.
    if (Metodo == "GET")
        return consultar(c);
    if (c.CampoJson.isEmpty())
        throw EVIVoNFSeException(u"A mensagem %1 não diz em que campo a API nacional a recebe."_s.arg(c.Operacao));
    m_envio.clear();
    m_retorno.clear();
    vx::OrderedJson j;
    j.add(c.CampoJson, Empacotar(c.Mensagem));
    const QByteArray corpo = j.toJson();
    // The body as sent, so the document in it is still packed; Desempacotar makes it readable.
    // Stored before the send, it is there when that throws.
    m_envio = QString::fromUtf8(corpo);
    m_ssl.CabecalhosExtras = {{QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
    try {
        m_retorno = m_ssl.EnviarCorpo(corpo, c.URL + (Caminho.isEmpty() ? c.Recurso : Caminho),
                                      QByteArrayLiteral("application/json"), {}, false);
    } catch (...) {
        m_ssl.CabecalhosExtras.clear();
        throw;
    }
    m_ssl.CabecalhosExtras.clear();
    const int status = m_ssl.HTTPResultCode();
    const bool ok = status >= 200 && status < 300;
    if (!ok) {
        // A refusal of the document is a reply with its errors; anything
        // else outside 2xx is a failure of the call, told with its reason.
        const QJsonDocument d = QJsonDocument::fromJson(m_retorno.toUtf8());
        const bool recusa = status >= 400 && status < 500 && d.isObject() && !membro(d.object(), u"erros"_s).isUndefined();
        if (!recusa)
            VerificarStatusHttp(status, c.URL, m_retorno);
    }
    // An empty reply with a status outside 2xx has already raised above, as it is no JSON object;
    // this is the empty 2xx.
    if (m_retorno.trimmed().isEmpty())
        throw EVIVoNFSeException(u"O webservice da prefeitura respondeu sem conteúdo."_s);
    // Applies to 2xx replies too: a web page sent with status 200 stops here, quoted in short, and
    // does not reach LerRetorno.
    if (!QJsonDocument::fromJson(m_retorno.toUtf8()).isObject())
        throw EVIVoNFSeException(u"A resposta da API nacional não é um objeto JSON: "_s + MotivoDoErroHttp(m_retorno));
    return m_retorno;
}

QString TransporteNacionalNFSe::consultar(const ChamadaNFSe &c)
{
    // A GET has no body, so the path stands as the request in Envio and is also what the address
    // below is built from.
    m_envio = Caminho.isEmpty() ? c.Recurso : Caminho;
    m_retorno.clear();
    m_ssl.CabecalhosExtras = {{QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json, application/pdf")}};
    m_ssl.MetodoHttp = QByteArrayLiteral("GET");
    // Undoes the connection's settings on every way out, exceptions included. Enviar does not set
    // the method itself, so a "GET" left behind would turn its next post into a query.
    struct Restaurar
    {
        vx::dfe::TDFeSSL &s;
        ~Restaurar()
        {
            s.CabecalhosExtras.clear();
            s.MetodoHttp = QByteArrayLiteral("POST");
        }
    } restaurar{m_ssl};
    m_retorno = m_ssl.EnviarCorpo({}, c.URL + m_envio, QByteArrayLiteral("application/json"), {}, false);
    const int status = m_ssl.HTTPResultCode();
    // The PDF is recognised by its first bytes in the raw body, not by a content type.
    if (m_ssl.CorpoRecebido().startsWith("%PDF-")) {
        // The body is left out of the error, since binary data would be quoted as the reason.
        if (status < 200 || status >= 300)
            VerificarStatusHttp(status, c.URL, QString());
        // Latin-1 maps each byte from 0 to 255 to one character, which is what makes the way back
        // lossless.
        m_retorno = QString::fromLatin1(m_ssl.CorpoRecebido());
        return m_retorno;
    }
    const QJsonDocument d = QJsonDocument::fromJson(m_retorno.toUtf8());
    // A 404 with a JSON object is returned, a 404 with a page raises, and a 500 raises even with
    // JSON. A 2xx text is not checked for being an object here; LerRetorno raises if it is none.
    const bool resposta = (status >= 200 && status < 300) || (status >= 400 && status < 500 && d.isObject());
    if (!resposta)
        VerificarStatusHttp(status, c.URL, m_retorno);
    if (m_retorno.trimmed().isEmpty())
        throw EVIVoNFSeException(u"O webservice da prefeitura respondeu sem conteúdo."_s);
    return m_retorno;
}

} // namespace vx::nfse
