#pragma once

#include "fiscal/dfe/ws/ErrosDFe.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <memory>

namespace vx {
class HttpSession;
}
namespace vx::dfe {

class CertificadoA1;

// The security layer of a fiscal-document component: the company's A1
// certificate, XML signing, digests and the SOAP exchange over HTTPS with
// the client certificate. The settings copy what it needs into it as they
// change. The certificate is opened once from the first source configured
// (PKCS#12 data, file, https address, or the serial number of a file in the
// "certificados" folder of the Vendrix home) and stays open until a source
// or the password changes; its key never leaves memory. One HTTP session
// (open connections to each authority) belongs to one certificate.
class TDFeSSL
{
public:
    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL &) = delete;
    TDFeSSL &operator=(const TDFeSSL &) = delete;

    void setArquivoPFX(const QString &v);
    void setDadosPFX(const QByteArray &v);
    void setURLPFX(const QString &v);
    void setNumeroSerie(const QString &v);
    // The password as SecretBox cipher text.
    void setSenhaCifrada(const QString &v);
    // A certificate already opened by the caller takes the place of the sources.
    void setCertificado(std::shared_ptr<const CertificadoA1> certificado);
    void setProxy(const QString &host, const QString &port, const QString &user, const QString &passCifrada);
    void setTimeOut(int ms) { m_timeOut = ms; }
    // TLS 1.2 (the authorities' protocol, and the default) or 1.3; never lower.
    void setTLS13(bool v) { m_tls13 = v; }
    void setArquivoCA(const QString &v) { m_arquivoCA = v; }
    void setNameSpaceURI(const QString &v) { m_nameSpace = v; }
    QString NameSpaceURI() const { return m_nameSpace; }
    // Present the client certificate in the HTTPS exchange.
    bool UseCertificateHTTP = true;
    // Headers the next posts carry besides the content type (SOAP 1.1's
    // SOAPAction, for one).
    QList<QPair<QByteArray, QByteArray>> CabecalhosExtras;
    // The HTTP method of EnviarCorpo: the REST systems also query with GET
    // (no body is sent then).
    QByteArray MetodoHttp = QByteArrayLiteral("POST");

    // Set from any thread; the exchange in course and the waits stop.
    void setCancelamento(std::shared_ptr<std::atomic<bool>> cancelar) { m_cancelar = std::move(cancelar); }

    bool CertificadoConfigurado() const;
    // Opens the certificate when needed; raises EVIVoDFeException.
    std::shared_ptr<const CertificadoA1> Certificado();
    QDateTime CertDataVenc();
    QString CertCNPJ();
    QString CertNumeroSerie();

    // Posts the envelope and returns the reply text. Raises
    // EVIVoDFeExceptionTimeOut or EVIVoDFeExceptionTransmissao (with whether
    // the request went out whole); with validarCodigo a failing HTTP status
    // raises too, with the reason of the SOAP fault when there is one.
    QString Enviar(const QString &envelope, const QString &url, const QString &soapAction,
                   const QString &mimeType = {}, const QString &authorization = {}, bool validarCodigo = true);
    // Posts a body already in its wire bytes with its whole content type.
    QString EnviarCorpo(const QByteArray &corpo, const QString &url, const QByteArray &contentType,
                        const QString &authorization = {}, bool validarCodigo = true);
    int HTTPResultCode() const { return m_httpResultCode; }
    // The last reply's body as it came, for replies that are no text (a PDF).
    const QByteArray &CorpoRecebido() const { return m_corpoRecebido; }
    // 10060 after a time-out (as the socket layer of the original), 0 after success.
    int InternalErrorCode() const { return m_internalErrorCode; }
    bool RequisicaoEnviada() const { return m_requisicaoEnviada; }
    // Connections the session opened so far (a reused one is not counted again).
    int ConexoesAbertas() const;

    // Enveloped XML-DSig over the element `infElement` (by local name) of
    // the XML, the signature appended to `docElement` (the root when empty).
    // Returns the signed XML without declaration.
    QString Assinar(const QString &xml, const QString &docElement, const QString &infElement);
    // SHA-1 of the data, signed with the certificate's key when `assinar`,
    // as Base64 or upper-case hex.
    QString CalcHash(const QByteArray &dados, bool assinar, bool base64);

private:
    void descartarCertificado();
    std::shared_ptr<const CertificadoA1> abrir();

    QString m_arquivoPFX, m_urlPFX, m_numeroSerie, m_senhaCifrada;
    QByteArray m_dadosPFX;
    QByteArray m_corpoRecebido;
    std::shared_ptr<const CertificadoA1> m_certificado;
    bool m_certificadoDoChamador = false;
    QString m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassCifrada;
    int m_timeOut = 5000;
    bool m_tls13 = false;
    QString m_arquivoCA;
    QString m_nameSpace;
    std::shared_ptr<std::atomic<bool>> m_cancelar;
    std::unique_ptr<vx::HttpSession> m_sessao;
    int m_httpResultCode = 0;
    int m_internalErrorCode = 0;
    bool m_requisicaoEnviada = false;
    int m_conexoes = 0;
};

// Reads the reason of a SOAP 1.1 or 1.2 fault with the safe XML parser;
// empty when the text is no fault.
QString MotivoDaFalhaSoap(const QString &resposta);

} // namespace vx::dfe
