#pragma once

// A stand-in for a state tax authority's NF-e web services (layout 4.00,
// SOAP 1.2) on 127.0.0.1, for the DF-e tests and benchmarks.
//
// It speaks HTTPS with the test CA's server certificate, asks for a client
// certificate of the test CA (SefazPki::a1()), keeps connections alive, and
// checks every request as an authority would: method and path, the SOAP 1.2
// content type and its action, the envelope (no header in 4.00, the body
// element and its namespace), the request's root, namespace and version, the
// size of the data message, the request against its published schema, and
// the XML signatures with the xmlsec1 tool. A request that fails a check gets
// an HTTP 500 SOAP fault naming the check, and the check is listed in
// problemas(), which a test expects empty.
//
// Replies are built as the authority builds them, with the texts of
// cstat.json, and are validated against the published reply schemas before
// they go out (a reply of its own that fails is listed in problemas() too):
//   status          107 (or roteiro().cStatStatus: 108, 109)
//   authorisation   synchronous 104 + protNFe (100, or roteiro().protocolos:
//                   539, 204, 225 ...); asynchronous 103 + receipt; a batch
//                   rejection (roteiro().cStatLote, e.g. 225)
//   receipt         105 while roteiro().emProcessamento lasts, then 104 with
//                   the protocols, each carrying the digest of the request;
//                   106 for an unknown receipt
//   consultation    100 with the protocol; 101 with the cancellation event
//                   (cancelar()); 217 for a key it never authorised
//   disablement     102; 563 when the same range was disabled before
//   events          128 with one answer per event: 135 (or roteiro().eventos:
//                   136, 155, a rejection), 572 for an Id that is not its
//                   fields, 573 for an event registered before, 493 for a
//                   detail its schema refuses (listed as a problem); each
//                   evento's signature checked by xmlsec1 and its detail by
//                   its own schema; a registered cancellation makes the
//                   consultation answer 101
//   distribution    the CNPJ's documents after the last NSU asked, a page
//                   at a time (138), 137 when none is left; asked again
//                   within an hour of the end (137, or the last NSU
//                   reached), 656 (counted in consumosIndevidos())
// With assinarProtocolos each authorisation protocol carries the
// authority's signature over infProt.
// The event and distribution addresses carry the place of their section
// ("/ws/AN/NFeRecepcaoEvento4"), which Pedido::lugar gives back.
// and on demand the next reply is an HTTP 500 fault, late, dropped, or a
// raw body (hostile replies). With VX_SEFAZ_DEBUG=<file> in the environment
// a signed element that xmlsec1 refused is kept in that file.

#include "tests/support/StandIn.h"
#include "tests/support/TestCertificate.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx::test {

// An A1-style certificate: an RSA key and a certificate whose common name
// carries the company's CNPJ, as PKCS#12.
struct CertificadoDeTeste
{
    QByteArray pkcs12;
    QByteArray senha;
    QString cnpj;
};

class SefazPki
{
public:
    // Issued by the test CA for two days: the client certificate the stand-in accepts.
    static const CertificadoDeTeste &a1();
    // Issued by the test CA, expired a day ago.
    static const CertificadoDeTeste &a1Vencido();
    // Signed by nobody the stand-in trusts.
    static const CertificadoDeTeste &a1DeOutraAC();
    // The authority's own certificate, of the test ICP-Brasil
    // (TestIcpBrasil::caFile() holds its chain), that signs protocols.
    static const TestCertificate &autoridade();
};

class SefazStandIn
{
public:
    struct Opcoes
    {
        bool exigirCertificadoDoCliente = true;
        bool verificarAssinaturas = true;
        StandInServer::Certificate certificado = StandInServer::CaSigned;
        // 0: a free port.
        quint16 porta = 0;
        // Off: plain HTTP, for a client that is tried without TLS.
        bool tls = true;
        // Authorisation protocols signed over infProt by the authority's
        // certificate (SefazPki::autoridade()), as some authorities send them.
        bool assinarProtocolos = false;
    };

    // What the next requests are answered with.
    struct Roteiro
    {
        int cStatStatus = 107;
        int tMed = 1;
        // Take synchronous batches for later processing (reply 103).
        bool processarDepois = false;
        // Receipt queries answered 105 before the batch counts as processed.
        int emProcessamento = 1;
        // Protocol status of each document of a batch, in order; missing ones are 100.
        QList<int> protocolos;
        // Protocol status by the document's number (nNF of its key), over
        // `protocolos`: one document refused among batches sent one by one.
        QMap<int, int> protocoloPorNumero;
        // A batch rejected as a whole (e.g. 225): no receipt, no protocol.
        int cStatLote = 0;
        // Protocols carrying another digest, or another document's key.
        QString digValForcado;
        QString chaveForcada;
        // Status of each event of a batch, in order; missing ones are 135.
        QList<int> eventos;
        // Every event's answer carries this key instead of its own.
        QString chaveDoEventoForcada;
        // The answers of a batch come in the reverse order of its events.
        bool inverterRespostas = false;
        // Documents of a distribution page.
        int documentosPorPagina = 50;
        // The next distribution query is answered with this status (656 ...).
        int cStatDistribuicao = 0;
    };

    // QuedaDepoisDeAtender: the request is processed in full (a batch is
    // authorised) and the connection dropped before the answer goes out.
    enum class Falha { Http500, Atraso, Queda, QuedaDepoisDeAtender };

    SefazStandIn();
    explicit SefazStandIn(const Opcoes &opcoes);
    ~SefazStandIn();
    SefazStandIn(const SefazStandIn &) = delete;
    SefazStandIn &operator=(const SefazStandIn &) = delete;

    // "https://127.0.0.1:<port>/ws/<servico>", e.g. servico "NFeAutorizacao4".
    QString url(const QString &servico) const;
    // An endpoint table (the format of VIVoNFeServicos) whose given sections
    // (e.g. "NFCe_SP_H") send every service here, with QR-code and
    // consultation addresses for NFC-e sections.
    QString tabelaDeServicos(const QStringList &secoes) const;

    void setRoteiro(const Roteiro &roteiro);
    Roteiro roteiro() const;
    // The next request fails as asked (Atraso: answered after `ms`).
    void falharProxima(Falha falha, int ms = 0);
    // The next request is answered with this body as it stands.
    void responderProxima(const QByteArray &corpo, int status = 200);
    // Registers a cancellation of an authorised key (consultation then answers 101).
    void cancelar(const QString &chave);
    // A document another issuer had authorised (a supplier's NF-e): the
    // consultation of its key answers 100 with a protocol of this digest;
    // with `tpAmb` (1 production, 2 homologation) only a consultation in that
    // environment knows it, another one answers 217.
    void autorizarDeOutroEmitente(const QString &chave, const QString &digVal, int tpAmb = 0);
    // Puts a document in the distribution of a CNPJ or CPF under the next
    // NSU, as the authority sends it (gzip, then Base64); returns the NSU.
    // `schema` is the docZip's schema attribute ("resNFe_v1.01.xsd").
    QString distribuir(const QString &cnpj, const QString &schema, const QByteArray &documento);
    // The docZip text as given (corrupt or hostile documents).
    QString distribuirBruto(const QString &cnpj, const QString &schema, const QString &docZip);
    // As an hour passing: no CNPJ is kept waiting any more.
    void esquecerConsultasDaDistribuicao();
    int consumosIndevidos() const;
    // "key|code|sequence" of every event registered, in order.
    QStringList eventosRegistrados() const;

    struct Pedido
    {
        QString servico;  // "NFeAutorizacao4" ...
        QString lugar;    // "AN", "SVRS", "SP" ... for the services addressed by place
        QString acao;     // the SOAP action of the content type
        QByteArray envelope;
        QByteArray mensagem; // the request XML (unzipped)
        QString clienteCertificado;
    };
    QList<Pedido> pedidos() const;
    int quantidade(const QString &servico) const;
    QStringList problemas() const;
    int conexoes() const;
    StandInServer &servidor();

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
    std::unique_ptr<StandInServer> m_servidor;
};

} // namespace vx::test
