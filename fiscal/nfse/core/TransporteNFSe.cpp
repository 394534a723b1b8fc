/*
 * Posts one call to a city's web service and returns the message found in the answer, or raises
 * with a reason the user can read. Enviar fills a copy of the wire model from the call, has
 * PrepararEnvio build the request, posts it through EnviarComCabecalhos and checks the status
 * before it looks at the content. SOAP replies are then cut by ExtrairRetorno; the other forms are
 * handed on once they prove not to be a web page. The connection is shared state: its result code
 * has to be read before another request goes through it.
 */
#include "fiscal/nfse/core/TransporteNFSe.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace vx::nfse {

ITransporteNFSe::~ITransporteNFSe() = default;

namespace {

// Text of an element: the five XML escapes, nothing else.
QString escapar(const QString &texto) { return texto.toHtmlEscaped().replace(u"&#39;"_s, u"&apos;"_s); }

} // namespace

// The sources are tried from the most specific to the least: SOAP fault, JSON member, plain text.
// A JSON reply without a matching member falls through and is quoted as text.
QString MotivoDoErroHttp(const QString &corpo)
{
    if (corpo.trimmed().isEmpty())
        return {};
    if (QString falha = vx::dfe::MotivoDaFalhaSoap(corpo); !falha.isEmpty())
        return falha;
    const QJsonDocument d = QJsonDocument::fromJson(corpo.toUtf8());
    if (d.isObject()) {
        const QJsonObject o = d.object();
        // QJsonObject iterates in key order, so with both "title" and "erro" present "erro" is
        // returned; the order of the names in the inner list does not decide. Values that are not
        // strings are passed over.
        for (auto it = o.constBegin(); it != o.constEnd(); ++it)
            for (const char16_t *chave : {u"mensagem", u"message", u"title", u"erro"})
                if (it.key().compare(QStringView(chave), Qt::CaseInsensitive) == 0 && it.value().isString())
                    return it.value().toString();
    }
    static const QRegularExpression marcacao(u"<[^>]*>"_s);
    QString t = corpo;
    // Each tag becomes a space, so words held apart only by tags do not run together; simplified()
    // then folds the runs of spaces.
    t.replace(marcacao, u" "_s);
    t = t.simplified();
    return t.size() > 200 ? t.left(200) + u"…"_s : t;
}

void VerificarStatusHttp(int status, const QString &url, const QString &corpo)
{
    if (status >= 200 && status < 300)
        return;
    const QString motivo = MotivoDoErroHttp(corpo);
    // Only the host of the address goes into the text, not its path or query. The reason is filled
    // in last, so a "%1" inside a reply is not taken for a placeholder.
    throw vx::dfe::EVIVoDFeExceptionTransmissao(u"O webservice %1 respondeu com erro HTTP %2%3"_s.arg(
                                                    QUrl(url).host())
                                                    .arg(status)
                                                    .arg(motivo.isEmpty() ? u"."_s : u": "_s + motivo),
                                                true, status);
}

QString TransporteNFSe::MensagemAbrasf(const ChamadaNFSe &c)
{
    // The three-value arg() replaces in a single pass, so percent signs in the header or message
    // stay as they are. The "nfse" prefix is bound by the declaration Enviar puts into NameSpaces.
    return u"<nfse:%1><nfseCabecMsg>%2</nfseCabecMsg><nfseDadosMsg>%3</nfseDadosMsg></nfse:%1>"_s.arg(
        c.Operacao, escapar(c.Cabecalho), escapar(c.Mensagem));
}

QString TransporteNFSe::ExtrairRetorno(const QString &corpo, const QString &operacao)
{
    // The body is a fragment; the added element gives it the single root XML requires.
    vx::dfe::TVIVoXmlDocument doc;
    // The reply comes from outside: the safe parser, with its limits.
    doc.LoadFromXml(u"<corpo>"_s + corpo + u"</corpo>"_s);
    vx::dfe::TVIVoXmlNode *raiz = doc.Root();
    // For the operation "CancelarNfse" this looks for "CancelarNfseResponse". When it is absent
    // the first element is taken, and the search for outputXML below falls back the same way.
    vx::dfe::TVIVoXmlNode *resposta = raiz ? raiz->Childrens().FindAnyNs(operacao + u"Response"_s) : nullptr;
    if (!resposta && raiz && raiz->Childrens().Count() > 0)
        resposta = raiz->Childrens().Items(0);
    vx::dfe::TVIVoXmlNode *saida = resposta ? resposta->Childrens().FindAnyNs(u"outputXML"_s) : nullptr;
    if (!saida && resposta && resposta->Childrens().Count() > 0)
        saida = resposta->Childrens().Items(0);
    if (!saida)
        throw vx::dfe::EVIVoDFeException(u"Resposta sem a mensagem de retorno de %1."_s.arg(operacao));
    return saida->Content().trimmed();
}

QString TransporteNFSe::Enviar(const ChamadaNFSe &c)
{
    // A copy, so that what is filled in for this call does not stay in the model for the next one.
    DadosDoFio d = m_modelo;
    const bool soap = m_forma == TFormaDoFio::Soap11 || m_forma == TFormaDoFio::Soap12;
    d.Mensagem = soap ? MensagemAbrasf(c) : c.Mensagem;
    d.Acao = c.SoapAction;
    d.NameSpaces = {u"xmlns:nfse=\""_s + escapar(c.NameSpace) + u'"'};
    if (d.MimeType.isEmpty())
        d.MimeType = m_forma == TFormaDoFio::Soap12 ? u"application/soap+xml"_s : u"text/xml"_s;
    // The model's file name wins, then the call's, then one made of the prefix: "can" gives
    // "can-env.xml".
    if (d.NomeArquivo.isEmpty())
        d.NomeArquivo = c.NomeArquivo.isEmpty() ? c.Prefixo + u"-env.xml"_s : c.NomeArquivo;
    // Emptied first, so a call that fails does not show the bodies of the one before. The masked
    // request is stored before posting and therefore survives a failed send.
    m_envio.clear();
    m_retorno.clear();
    const PedidoNoFio p = PrepararEnvio(m_forma, d);
    m_envio = QString::fromUtf8(p.CopiaParaSalvar);
    m_retorno = EnviarComCabecalhos(m_ssl, p, c.URL);
    // The reason of a failing status is told whatever the reply is: a SOAP
    // fault, a JSON message or a line of text.
    VerificarStatusHttp(m_ssl.HTTPResultCode(), c.URL, m_retorno);
    // Stands after the status check: an empty 500 is reported as an HTTP error, and only an empty
    // 2xx gets here.
    if (m_retorno.trimmed().isEmpty())
        throw vx::dfe::EVIVoDFeException(u"O webservice da prefeitura respondeu sem conteúdo."_s);
    const QString corpo = ExtrairConteudoBody(m_forma, m_retorno);
    if (soap)
        return ExtrairRetorno(corpo, c.Operacao);
    // The forms without an envelope hand the reply on as the message: a web
    // page (a portal's maintenance notice, with HTTP 200) is none, and would
    // otherwise read as a reply without errors.
    static const QRegularExpression pagina(u"^\\s*(<\\?xml[^>]*\\?>\\s*)?(<!DOCTYPE\\s+html|<html[\\s>])"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    // The pattern is tied to the start of the reply, so a message that carries HTML further in
    // still passes.
    if (pagina.match(corpo).hasMatch())
        throw EVIVoNFSeException(u"O webservice %1 respondeu com uma página em vez da mensagem: %2"_s.arg(
            QUrl(c.URL).host(), MotivoDoErroHttp(corpo)));
    return corpo;
}

QString BaseURL(const QString &url)
{
    if (url.isEmpty())
        return {};
    const qsizetype esquema = url.indexOf(u"//"_s);
    // The search skips the scheme's own slashes: with "//" at 6 it starts at 8, and a "/" found at
    // 12 keeps 13 characters.
    const qsizetype barra = url.indexOf(u'/', esquema < 0 ? 0 : esquema + 2);
    return barra < 0 ? url : url.left(barra + 1);
}

QString ExtrairHtmlRetorno(const QString &retorno)
{
    static const QString abre = u"<codigo_html>"_s, fecha = u"</codigo_html>"_s;
    const qsizetype inicio = retorno.indexOf(abre);
    if (inicio < 0)
        return {};
    const qsizetype fim = retorno.indexOf(fecha, inicio + abre.size());
    // Without an end tag everything from the start tag on is kept. With the start at 5 and the end
    // tag at 40, its 14 characters make the length 40 + 14 - 5 = 49.
    QString html = fim < 0 ? retorno.mid(inicio) : retorno.mid(inicio, fim + fecha.size() - inicio);
    return html.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
}

QString EnviarComCabecalhos(vx::dfe::TDFeSSL &ssl, const PedidoNoFio &pedido, const QString &url,
                            const QList<QPair<QByteArray, QByteArray>> &extras)
{
    // Replaces the extra headers the connection held. They are cleared on both ways out, since the
    // next request over it would otherwise send them too.
    ssl.CabecalhosExtras = pedido.Cabecalhos + extras;
    try {
        QString retorno = ssl.EnviarCorpo(pedido.Corpo, url, pedido.ContentType, {}, false);
        ssl.CabecalhosExtras.clear();
        return retorno;
    } catch (...) {
        ssl.CabecalhosExtras.clear();
        throw;
    }
}

void PostarPedido(vx::dfe::TDFeSSL &ssl, const PedidoNoFio &pedido, const QString &url, QString &retorno)
{
    retorno.clear();
    // Assigned before the status is checked, so the caller has the body when that raises; if the
    // send itself throws, `retorno` stays empty.
    retorno = EnviarComCabecalhos(ssl, pedido, url);
    VerificarStatusHttp(ssl.HTTPResultCode(), url, retorno);
    if (retorno.trimmed().isEmpty())
        throw EVIVoNFSeException(QStringLiteral("O webservice da prefeitura respondeu sem conteúdo."));
}

} // namespace vx::nfse
