/*
 * Opens the company's certificate on demand and uses it to sign XML, to sign digests and to
 * identify the client in HTTPS exchanges. The setters only store values and drop what was built
 * from the old ones; Certificado then opens and caches the certificate at the next use. Enviar
 * builds the content type and leaves the exchange to EnviarCorpo, which fills the request, runs it
 * on the shared session, records the outcome and turns failures into exceptions. The certificate
 * and the session go together: replacing the first also discards the second.
 */
#include "fiscal/dfe/ws/DFeSSL.h"

#include "core/net/HttpClient.h"
#include "core/util/LibCrypto.h"
#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"

#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// A reply's text in the character set it says it is in: the charset of its
// Content-Type, else the encoding of its XML declaration; UTF-8 when it says
// nothing. A city server answering in ISO-8859-1 keeps its accents.
QString TextoDaResposta(const QByteArray &contentType, const QByteArray &corpo)
{
    static const QRegularExpression charset(u"charset\\s*=\\s*\"?([A-Za-z0-9_.:-]+)"_s, QRegularExpression::CaseInsensitiveOption);
    // The declaration counts only at the very start of the body, after optional white space.
    static const QRegularExpression declaracao(u"^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9_.:-]+)[\"']"_s,
                                               QRegularExpression::CaseInsensitiveOption);
    QString nome = charset.match(QString::fromLatin1(contentType)).captured(1);
    // The first 200 bytes are enough to hold an XML declaration, and Latin-1 maps every byte, so
    // this look-up works before the real character set is known.
    if (nome.isEmpty())
        nome = declaracao.match(QString::fromLatin1(corpo.left(200))).captured(1);
    const QString n = nome.toLower();
    // ISO-8859-1 is read as windows-1252, which has the same letters and adds printable characters
    // in 0x80 to 0x9F. Any other name, known or not, falls through to UTF-8.
    if (n == u"iso-8859-1"_s || n == u"latin1"_s || n == u"iso8859-1"_s || n == u"windows-1252"_s || n == u"cp1252"_s) {
        QStringDecoder d("windows-1252");
        return d.decode(corpo);
    }
    return QString::fromUtf8(corpo);
}

// Replies of these services are small; a larger one is refused unread.
constexpr qint64 kMaiorResposta = 16 * 1024 * 1024;

// An empty setting means an empty password and skips the decryption.
QByteArray decifrar(const QString &cifrada)
{
    return cifrada.isEmpty() ? QByteArray() : vx::SecretBox::decrypt(cifrada).toUtf8();
}

// The bytes are overwritten before the array is released; clear alone would leave the password in
// freed memory.
void apagar(QByteArray &b)
{
    libcrypto().OPENSSL_cleanse(b.data(), size_t(b.size()));
    b.clear();
}

// Gives the serial number as upper-case hex with two digits per byte: 2587 comes out as 0A1B, with
// the leading zero. The search in abrir compares this text exactly, so a configured serial number
// has to be in the same form. A failed conversion gives an empty string.
QString serialDe(const CertificadoA1 &c)
{
    const ASN1_INTEGER *sn = libcrypto().X509_get0_serialNumber(static_cast<X509 *>(c.certificado()));
    BIGNUM *bn = libcrypto().ASN1_INTEGER_to_BN(sn, nullptr);
    char *hex = bn ? libcrypto().BN_bn2hex(bn) : nullptr;
    const QString out = hex ? QString::fromLatin1(hex).toUpper() : QString();
    liberarDoOpenSsl(hex);
    libcrypto().BN_free(bn);
    return out;
}

// Depth-first search that tests the node itself before its descendants, ignoring the namespace
// prefix and the case. A null node gives null, so calls can be nested without a check between
// them.
const TVIVoXmlNode *procurar(const TVIVoXmlNode *n, const QString &local)
{
    if (!n)
        return nullptr;
    if (n->LocalName().compare(local, Qt::CaseInsensitive) == 0)
        return n;
    for (const TVIVoXmlNode *c : n->Elements())
        if (const TVIVoXmlNode *f = procurar(c, local))
            return f;
    return nullptr;
}

} // namespace

// Tries the SOAP 1.2 reason, then the SOAP 1.1 text, then the whole text of the fault. A reply
// that does not parse, such as an HTML error page, gives an empty reason instead of raising, so
// the caller can still report the HTTP status.
QString MotivoDaFalhaSoap(const QString &resposta)
{
    try {
        TVIVoXmlDocument doc;
        doc.LoadFromXml(resposta);
        const TVIVoXmlNode *falha = procurar(doc.Root(), u"Fault"_s);
        if (!falha)
            return {};
        // SOAP 1.2: Reason/Text; SOAP 1.1: faultstring.
        if (const TVIVoXmlNode *t = procurar(procurar(falha, u"Reason"_s), u"Text"_s))
            return t->Content().trimmed();
        if (const TVIVoXmlNode *t = procurar(falha, u"faultstring"_s))
            return t->Content().trimmed();
        return falha->Content().simplified();
    } catch (const EVIVoException &) {
        return {};
    }
}

TDFeSSL::TDFeSSL() = default;
TDFeSSL::~TDFeSSL() = default;

// Keeps a certificate supplied by the caller, because it cannot be opened again from the sources.
// The source setters therefore clear m_certificadoDoChamador before calling this; in the other
// order the caller's certificate would stay in use.
void TDFeSSL::descartarCertificado()
{
    if (!m_certificadoDoChamador)
        m_certificado.reset();
    // The open connections were made with the old certificate.
    m_sessao.reset();
}

void TDFeSSL::setArquivoPFX(const QString &v)
{
    m_arquivoPFX = v;
    m_certificadoDoChamador = false;
    descartarCertificado();
}

// Storing one source does not clear the others; when several are filled, the order in abrir
// decides.
void TDFeSSL::setDadosPFX(const QByteArray &v)
{
    m_dadosPFX = v;
    m_certificadoDoChamador = false;
    descartarCertificado();
}

void TDFeSSL::setURLPFX(const QString &v)
{
    m_urlPFX = v;
    m_certificadoDoChamador = false;
    descartarCertificado();
}

void TDFeSSL::setNumeroSerie(const QString &v)
{
    m_numeroSerie = v;
    m_certificadoDoChamador = false;
    descartarCertificado();
}

void TDFeSSL::setSenhaCifrada(const QString &v)
{
    m_senhaCifrada = v;
    // The password belongs to the configured sources, so a certificate given by the caller, and
    // its session, survive a change of it.
    if (!m_certificadoDoChamador)
        descartarCertificado();
}

// A null pointer hands control back to the sources: the flag becomes false and the next
// Certificado() call opens the configured one.
void TDFeSSL::setCertificado(std::shared_ptr<const CertificadoA1> certificado)
{
    m_certificadoDoChamador = bool(certificado);
    m_certificado = std::move(certificado);
    m_sessao.reset();
}

// The values are read at each exchange, and the password stays encrypted until then.
void TDFeSSL::setProxy(const QString &host, const QString &port, const QString &user, const QString &passCifrada)
{
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyUser = user;
    m_proxyPassCifrada = passCifrada;
}

bool TDFeSSL::CertificadoConfigurado() const
{
    return m_certificado || !m_numeroSerie.isEmpty() || !m_dadosPFX.isEmpty() || !m_arquivoPFX.isEmpty() ||
           !m_urlPFX.isEmpty();
}

// The first source filled decides, in the order data, file, address, serial number. A failure
// there raises and the later sources are not tried.
std::shared_ptr<const CertificadoA1> TDFeSSL::abrir()
{
    if (!m_dadosPFX.isEmpty()) {
        QByteArray senha = decifrar(m_senhaCifrada);
        return std::make_shared<const CertificadoA1>(CertificadoA1::carregar(m_dadosPFX, senha));
    }
    if (!m_arquivoPFX.isEmpty()) {
        QByteArray senha = decifrar(m_senhaCifrada);
        return std::make_shared<const CertificadoA1>(CertificadoA1::carregarArquivo(m_arquivoPFX, senha));
    }
    if (!m_urlPFX.isEmpty()) {
        const QUrl url(m_urlPFX);
        // The file carries the private key, so an address without HTTPS is refused before any
        // request is made.
        if (url.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0)
            throw EVIVoDFeException(u"O endereço do certificado digital (URLPFX) deve usar HTTPS: %1"_s.arg(m_urlPFX));
        vx::HttpRequest r;
        r.url = m_urlPFX;
        r.caFile = m_arquivoCA;
        // The download gets at least 10 seconds: the default of 5000 ms becomes 10000, while 30000
        // stays as it is.
        r.timeoutMs = std::max(m_timeOut, 10000);
        r.maxBodyBytes = 1024 * 1024;
        r.cancel = m_cancelar;
        const vx::HttpResponse resp = vx::HttpClient::perform(r);
        if (!resp.ok())
            throw EVIVoDFeException(u"Não foi possível obter o certificado digital de %1: %2"_s.arg(
                url.host(), resp.error.isEmpty() ? u"HTTP %1"_s.arg(resp.status) : resp.error));
        QByteArray senha = decifrar(m_senhaCifrada);
        return std::make_shared<const CertificadoA1>(CertificadoA1::carregar(resp.body, senha));
    }
    if (!m_numeroSerie.isEmpty()) {
        const QDir pasta(vx::VendrixHome::file(u"certificados"_s));
        const QStringList arquivos =
            pasta.entryList({u"*.pfx"_s, u"*.p12"_s, u"*.PFX"_s, u"*.P12"_s}, QDir::Files, QDir::Name);
        // Files are tried in name order with the one configured password, and the first whose
        // serial number matches is returned. Opening failures are passed over, so a wrong password
        // also ends in the "não encontrado" error below.
        for (const QString &a : arquivos) {
            QByteArray senha = decifrar(m_senhaCifrada);
            try {
                auto c = std::make_shared<const CertificadoA1>(
                    CertificadoA1::carregarArquivo(pasta.filePath(a), senha));
                if (serialDe(*c) == m_numeroSerie)
                    return c;
            } catch (const EVIVoDFeException &) {
                // Another company's file or another password: not this one.
            }
        }
        throw EVIVoDFeException(u"Certificado digital de número de série %1 não encontrado na pasta %2"_s.arg(
            m_numeroSerie, QDir::toNativeSeparators(pasta.path())));
    }
    throw EVIVoDFeException(u"Certificado digital não informado: configure o certificado A1 da empresa."_s);
}

// When abrir raises, nothing is cached and the next call tries again.
std::shared_ptr<const CertificadoA1> TDFeSSL::Certificado()
{
    if (!m_certificado)
        m_certificado = abrir();
    return m_certificado;
}

// These three open the certificate if it is not open yet, so they can raise and, with an address
// as source, use the network.
QDateTime TDFeSSL::CertDataVenc() { return Certificado()->validoAte(); }
QString TDFeSSL::CertCNPJ() { return Certificado()->cnpj(); }
QString TDFeSSL::CertNumeroSerie() { return serialDe(*Certificado()); }

int TDFeSSL::ConexoesAbertas() const { return m_conexoes; }

QString TDFeSSL::Enviar(const QString &envelope, const QString &url, const QString &soapAction,
                        const QString &mimeType, const QString &authorization, bool validarCodigo)
{
    QByteArray tipo = mimeType.isEmpty() ? QByteArrayLiteral("application/soap+xml; charset=utf-8") : mimeType.toUtf8();
    // SOAP 1.2 carries the action as a parameter of the content type, for example
    // application/soap+xml; charset=utf-8; action="X". It is also added to a mimeType given by the
    // caller; SOAP 1.1 callers leave soapAction empty and use CabecalhosExtras.
    if (!soapAction.isEmpty())
        tipo += "; action=\"" + soapAction.toUtf8() + '"';
    return EnviarCorpo(envelope.toUtf8(), url, tipo, authorization, validarCodigo);
}

QString TDFeSSL::EnviarCorpo(const QByteArray &bytes, const QString &url, const QByteArray &tipo,
                             const QString &authorization, bool validarCodigo)
{
    // The results of the previous exchange are cleared first, so that an exception raised before
    // sending, such as a certificate that does not open, does not leave old values in the getters.
    m_httpResultCode = 0;
    m_internalErrorCode = 0;
    m_requisicaoEnviada = false;
    m_corpoRecebido.clear();
    vx::HttpRequest r;
    r.method = MetodoHttp;
    r.url = url;
    if (MetodoHttp != "GET") {
        r.body = bytes;
        r.setHeader("Content-Type", tipo);
    }
    for (const auto &[nome, valor] : CabecalhosExtras)
        r.setHeader(nome, valor);
    if (!authorization.isEmpty())
        r.setHeader("Authorization", authorization.toUtf8());
    // A redirect is not followed, so the document and the client certificate go only to the
    // address requested.
    r.followRedirects = false;
    // Zero or a negative time falls back to 5000 ms. Connecting gets at most 10 seconds of it:
    // with 30000 the connection limit is 10000, with 5000 it is 5000.
    r.timeoutMs = m_timeOut > 0 ? m_timeOut : 5000;
    r.connectTimeoutMs = std::min(r.timeoutMs, 10000);
    r.maxBodyBytes = kMaiorResposta;
    r.tls = m_tls13 ? vx::HttpRequest::Tls::Tls13 : vx::HttpRequest::Tls::Tls12;
    r.cancel = m_cancelar;
    QString ca = m_arquivoCA;
    // Without a configured CA file, the one in the Vendrix home is used if it exists.
    if (ca.isEmpty() && QFileInfo::exists(vx::VendrixHome::file(u"certificados/icp-brasil.pem"_s)))
        ca = vx::VendrixHome::file(u"certificados/icp-brasil.pem"_s);
    r.caFile = ca;
    // Declared outside the block because the request holds raw pointers to the certificate and its
    // key; this reference keeps them valid until perform returns.
    std::shared_ptr<const CertificadoA1> cert;
    if (UseCertificateHTTP) {
        cert = Certificado();
        r.clientCertificate = cert->certificado();
        r.clientPrivateKey = cert->chavePrivada();
    }
    QByteArray senhaProxy;
    if (!m_proxyHost.isEmpty()) {
        r.proxy = m_proxyPort.isEmpty() ? m_proxyHost : m_proxyHost + u':' + m_proxyPort;
        r.proxyUser = m_proxyUser;
        senhaProxy = decifrar(m_proxyPassCifrada);
        r.proxyPassword = QString::fromUtf8(senhaProxy);
    }
    // Created on first use and again after a certificate change; in between, it is reused so that
    // connections can stay open.
    if (!m_sessao)
        m_sessao = std::make_unique<vx::HttpSession>();
    const vx::HttpResponse resp = vx::HttpClient::perform(r, m_sessao.get());
    // Done right after the exchange, ahead of the checks below that can raise.
    apagar(senhaProxy);
    // Adds up over the object's life, unlike the other results, which describe the last exchange.
    m_conexoes += resp.newConnections;
    m_httpResultCode = resp.status;
    m_requisicaoEnviada = resp.requestSent;
    const QString host = QUrl(url).host();
    // No complete reply arrived. Both exceptions below carry requestSent, because a request that
    // went out may have been processed: the caller has to query the document's status before
    // sending it again.
    if (!resp.completed) {
        if (resp.timedOut) {
            m_internalErrorCode = 10060;
            throw EVIVoDFeExceptionTimeOut(
                resp.requestSent
                    ? u"Tempo de espera esgotado na comunicação com %1: o pedido foi enviado e a resposta não "
                      u"chegou. Consulte a situação do documento antes de enviá-lo de novo."_s.arg(host)
                    : u"Tempo de espera esgotado na comunicação com %1: o pedido não chegou a ser enviado."_s.arg(host),
                resp.requestSent);
        }
        m_internalErrorCode = 1;
        QString msg = resp.error;
        if (resp.certificateRejected)
            msg += u" Nada foi enviado: confira a data e a hora do computador e a cadeia de certificados "
                   u"instalada para o endereço %1."_s.arg(url);
        if (resp.requestSent)
            msg += u" O pedido foi enviado: consulte a situação do documento antes de enviá-lo de novo."_s;
        // The status is 0 because no complete reply came.
        throw EVIVoDFeExceptionTransmissao(msg, resp.requestSent, 0, resp.certificateRejected);
    }
    // Stored before the status check, so the body of an error reply can still be read after the
    // exception.
    m_corpoRecebido = resp.body;
    const QString corpo = TextoDaResposta(resp.header("Content-Type"), resp.body);
    // Without validarCodigo the text is returned whatever the status, and the caller has to look
    // at HTTPResultCode. With it, a 500 whose fault says Falha ends the message in "HTTP 500:
    // Falha"; with no reason found it ends in "HTTP 500.".
    if (validarCodigo && !resp.ok()) {
        const QString motivo = MotivoDaFalhaSoap(corpo);
        throw EVIVoDFeExceptionTransmissao(
            u"O webservice %1 respondeu com erro HTTP %2%3"_s.arg(host).arg(resp.status).arg(
                motivo.isEmpty() ? u"."_s : u": "_s + motivo),
            true, resp.status);
    }
    return corpo;
}

QString TDFeSSL::Assinar(const QString &xml, const QString &docElement, const QString &infElement)
{
    TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    TVIVoXmlNode *raiz = doc.Root();
    TVIVoXmlNode *destino = raiz;
    // docElement may name the root itself or one of its children. A missing root or child leaves
    // destino null, which ends in the error below.
    if (!docElement.isEmpty() && raiz && raiz->LocalName() != docElement)
        destino = raiz->Childrens().FindAnyNs(docElement);
    TVIVoXmlNode *inf = destino ? destino->Childrens().FindAnyNs(infElement) : nullptr;
    if (!inf)
        throw EVIVoDFeException(u"Elemento %1 não encontrado para assinar."_s.arg(infElement));
    // The signature is added to the parsed document, so the text returned is a new serialization
    // of it and not the input with a piece inserted. Changing the result afterwards can invalidate
    // the signature.
    AssinadorXml::assinar(doc, inf, destino, *Certificado());
    doc.SaveOptions = TSaveOption::AsXML | TSaveOption::NoDeclaration;
    return QString::fromUtf8(doc.XmlBytes()).trimmed();
}

// The plain digest has 20 bytes, which gives 40 hex digits or 28 Base64 characters. The signed
// result has the length of the key's signature: 256 bytes for a 2048-bit RSA key, or 344 Base64
// characters.
QString TDFeSSL::CalcHash(const QByteArray &dados, bool assinar, bool base64)
{
    QByteArray hash;
    if (!assinar) {
        hash = QCryptographicHash::hash(dados, QCryptographicHash::Sha1);
    } else {
        // The raw key pointer stays valid after this statement because m_certificado keeps the
        // certificate open.
        EVP_PKEY *chave = static_cast<EVP_PKEY *>(Certificado()->chavePrivada());
        EVP_MD_CTX *ctx = libcrypto().EVP_MD_CTX_new();
        size_t tamanho = 0;
        // The signing calls hash the data themselves, so it is passed in unhashed. The chain stops
        // at the first failure, including a null context, and the last call, with no buffer, only
        // asks for the maximum signature size.
        bool ok = ctx && libcrypto().EVP_DigestSignInit(ctx, nullptr, libcrypto().EVP_sha1(), nullptr, chave) == 1 &&
                  libcrypto().EVP_DigestSignUpdate(ctx, dados.constData(), size_t(dados.size())) == 1 &&
                  libcrypto().EVP_DigestSignFinal(ctx, nullptr, &tamanho) == 1;
        if (ok) {
            hash.resize(qsizetype(tamanho));
            ok = libcrypto().EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char *>(hash.data()), &tamanho) == 1;
            // The second call stores the real length, which can be shorter than the maximum, so
            // the array is cut to it.
            hash.resize(qsizetype(tamanho));
        }
        // Freed before the check, so the exception does not leak the context.
        libcrypto().EVP_MD_CTX_free(ctx);
        if (!ok)
            throw EVIVoDFeException(u"Não foi possível assinar com a chave do certificado digital."_s);
    }
    return base64 ? QString::fromLatin1(hash.toBase64()) : QString::fromLatin1(hash.toHex().toUpper());
}

} // namespace vx::dfe
