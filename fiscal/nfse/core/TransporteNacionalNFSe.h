#pragma once

#include "fiscal/nfse/core/RespostasNFSe.h"
#include "fiscal/nfse/core/TransporteNFSe.h"

#include <QString>

namespace vx::dfe {
class TDFeSSL;
}

namespace vx::nfse {

// What the national API answered, read from its JSON reply.
struct RetornoNacional
{
    QString ChaveAcesso, IdDps, DataHoraProcessamento;
    // The document the reply carries (the NFS-e or the registered event),
    // inflated; empty when there is none.
    QString Xml;
    TNFSeEventoCollection Erros, Alertas;
};

// The national NFS-e API: REST over HTTPS with the company's certificate.
// A request is one JSON object whose member (the message's CampoJson) holds
// the signed XML gzip-compressed and Base64-encoded; it is posted to the
// endpoint followed by the message's resource. The reply is JSON; a refusal
// comes as HTTP 4xx with the list of errors, which is handed back like any
// reply so that the city's codes reach the user. Any other status outside
// 2xx, an empty reply or one that is no JSON object raises.
class TransporteNacionalNFSe : public ITransporteNFSe
{
public:
    explicit TransporteNacionalNFSe(vx::dfe::TDFeSSL &ssl) : m_ssl(ssl) {}
    QString Enviar(const ChamadaNFSe &chamada) override;

    // The operation's own path after the endpoint, in place of the
    // message's resource when set, and its method. A GET sends no body; its
    // path is the request. A reply whose body is a PDF comes back byte for
    // byte as Latin-1 text (toLatin1() gives the file); a refusal of a GET
    // (HTTP 4xx with a JSON object) is handed back like a reply.
    QString Caminho;
    QByteArray Metodo = QByteArrayLiteral("POST");

    // Base64 of the gzip of the text's UTF-8 bytes.
    static QString Empacotar(const QString &xml);
    // The reverse, bounded in size; raises EVIVoNFSeException on text that
    // is no Base64 of a gzip stream.
    static QString Desempacotar(const QString &base64);
    // The reply's members; raises EVIVoNFSeException when it is no JSON object.
    static RetornoNacional LerRetorno(const QString &json);
    // The registered event's own fields (infEvento: Id, verAplic, ambGer,
    // nSeqEvento, dhProc, nDFe) read by the safe parser into `inf`; the
    // request's fields stay. False when the text holds no infEvento.
    static bool LerInfEvento(const QString &xml, TInfEvento &inf);

private:
    QString consultar(const ChamadaNFSe &chamada);
    vx::dfe::TDFeSSL &m_ssl;
};

} // namespace vx::nfse
